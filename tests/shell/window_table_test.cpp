// The window table's look-ups and the opener: keys, numbers, titles and list keys as the table
// holds them, and windows opening only once they are registered.
#include "core/globals.h"
#include "forms_common/form_show.h"
#include "shell/users.h"
#include "shell/window_table.h"
#include "support/scripted_prompter.h"

#include <QDialog>
#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(WindowTable, NumbersOfKeys)
{
    // Number 0 stands for a key the table does not hold, the empty key included, so the rows after
    // the exact-match remark all expect 0.
    const struct {
        const char* key;
        int number;
    } cases[] = {
        {"Frm_K_Setting", 3},  // the first of its two rows
        {"frm_K_G_Velmar", 2},
        {"frmTSetting", 205},
        {"zn_K_Velmar", 1},
        {"frm_KM_Barcode_T", 26},
        {"MD_Restore_Data", 101},
        {"frm_KM_Alert", 110},
        {"frmTUser", 103},
        // Keys are compared exactly: case and blanks count.
        {"frm_k_setting", 0},
        {"FRMTUSER", 0},
        {"Frm_K_Setting ", 0},
        {"", 0},
        {"frm_K_C_Setting", 0},
        {"frm_Nowhere", 0},
        {" Frm_K_Setting", 0},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each key that fails, named by the
    // streamed text.
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Window_Number(QString::fromUtf8(c.key)), c.number) << c.key;
}

TEST(WindowTable, TitlesWithinTheShortcutSlots)
{
    // Frm_K_Setting stands in slots 3 and 99 under two titles. The look-up by key takes the first,
    // so the title of slot 99 never comes back from here, while the look-up by title below still
    // leads from it to the same key.
    EXPECT_EQ(MDL_Window_Caption(QStringLiteral("Frm_K_Setting")), QStringLiteral("تنظيمات ولمارين"));
    // The key is in the table under number 110, so the empty title comes from its slot and not
    // from an unknown key. Slot 103 still yields a title and slot 104 does not, which pins the
    // limit between them.
    EXPECT_EQ(MDL_Window_Caption(QStringLiteral("frm_KM_Alert")), QString());  // slot 110
    EXPECT_EQ(MDL_Window_Caption(QStringLiteral("frm_Z_GUsers")), QString());  // slot 104
    EXPECT_EQ(MDL_Window_Caption(QStringLiteral("frmTUser")), QStringLiteral("تعريف كاربران"));  // slot 103
    EXPECT_EQ(MDL_Window_Caption(QString()), QString());

    EXPECT_EQ(MDL_Window_Name(QStringLiteral("تنظيمات برنامه")), QStringLiteral("Frm_K_Setting"));
    EXPECT_EQ(MDL_Window_Name(QStringLiteral("مشخصات موسسه")), QString());  // slot 205
    EXPECT_EQ(MDL_Window_Name(QStringLiteral("تنظيمات ارتباط با حسابدراي")), QStringLiteral("frm_H_Setting"));
    EXPECT_EQ(MDL_Window_Name(QString()), QString());
}

TEST(WindowTable, PermissionKeysOfLists)
{
    // A list can have a key without a window row, as list 1 does, or no key at all, as lists 0 and
    // 11; both end at window 0.
    const struct {
        int list;
        const char* key;
        int window;
    } cases[] = {
        {45, "frm_K_Ghabz", 30}, {98, "frmTUser", 103},        {24, "zn_B_Kelvash", 12},
        {41, "zn_A_KHavale", 16}, {57, "zn_K_Ghabz_Tasvie", 33}, {1, "zn_S_Kelvash", 0},
        {75, "zn_M_HG_Kasr", 0},  {11, "", 0},                   {0, "", 0},
        // Lists whose window rows the table holds are governed by those rows.
        {50, "zn_K_Khadamat", 43}, {62, "zn_B_Tasvie", 70},    {80, "zn_K_BB_Sefaresh", 61},
        {83, "zn_K_BB_Tahvil", 64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MDL_Permission_Key(c.list), QString::fromUtf8(c.key)) << c.list;
        // This chains the two look-ups: list 45 gives frm_K_Ghabz, which gives window 30. An empty
        // key passes through and gives 0.
        EXPECT_EQ(MDL_Window_Number(MDL_Permission_Key(c.list)), c.window) << c.list;
    }
}

TEST(WindowTable, SlotsHoldTheirNumbers)
{
    const auto& table = MDL_Windows();
    // Slot 0 stays empty because 0 is the answer for an unknown key.
    EXPECT_TRUE(table[0].Name_Win.isEmpty());
    EXPECT_EQ(table[99].Name_Win, QStringLiteral("Frm_K_Setting"));
    EXPECT_EQ(table[99].Caption_Win, QStringLiteral("تنظيمات برنامه"));
    QSet<QString> titles;
    int filled = 0;
    for (int n = 0; n < WindowSlots; ++n) {
        if (table[n].Name_Win.isEmpty())
            continue;
        ++filled;
        // The index and the stored number must agree, so a row put into the wrong slot fails here.
        EXPECT_EQ(table[n].ID_Win, n);
        // Titles must be unique among the filled slots, since a title alone has to lead to one
        // key. Keys may repeat. The check comes before the insert, or each title would find
        // itself.
        EXPECT_FALSE(titles.contains(table[n].Caption_Win)) << n;
        titles.insert(table[n].Caption_Win);
    }
    // Adding or removing a row of the table changes this count.
    EXPECT_EQ(filled, 54);
}

// A window opens only through its registration; nothing pretends to open before.
class OpeningWindows : public ::testing::Test {
protected:
    // Registers a form under `key` whose window is named `name`; counts the windows built.
    void registerForm(const QString& key, const QString& name)
    {
        // The name is captured by value because the builder runs after registerForm has returned,
        // when the reference may no longer be valid.
        MDL_Register_Form(key, [this, name](QWidget*) {
            ++built;
            auto* dialog = new QDialog;
            // The prompter knows a window by this object name, not by the key it was registered
            // under.
            dialog->setObjectName(name);
            return dialog;
        });
    }

    ScriptedPrompter prompter;
    // Each test gets a new fixture, so the count starts at 0.
    int built = 0;
};

TEST_F(OpeningWindows, UnregisteredWindowsOpenNothing)
{
    for (const char* key : {"zn_K_Velmar", "frm_B_Naghd", "MD_Back_Data", "frmSQL", "", "frm_Nowhere"})
        EXPECT_FALSE(MDL_Open_Window(QString::fromUtf8(key))) << key;
    EXPECT_TRUE(prompter.windowsShown.isEmpty());
    // An unregistered key is turned down silently, unlike a missing right, which shows a message.
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(OpeningWindows, RegisteredWindowsOpenByTheirKind)
{
    prompter.reject({"frm_B_Naghd"});
    g_Is_Master = true;
    int listOpened = 0;
    int operations = 0;
    // A list is registered by its number but opened by its key: zn_K_Velmar below reaches list 40.
    MDL_Register_List(40, [&] { ++listOpened; });
    MDL_Register_Window(QStringLiteral("MD_Back_Data"), [&] { ++operations; });
    registerForm(QStringLiteral("frm_B_Naghd"), QStringLiteral("frm_B_Naghd"));

    // A key in other capitals or with a blank is no key: nothing opens.
    for (const char* key : {"ZN_K_VELMAR", "md_back_data", "frm_b_naghd", "frm_B_Naghd "})
        EXPECT_FALSE(MDL_Open_Window(QString::fromUtf8(key))) << key;
    EXPECT_EQ(built, 0);
    // Neither counter can go below 0, so a sum of 0 proves both are 0.
    EXPECT_EQ(listOpened + operations, 0);

    EXPECT_TRUE(MDL_Open_Window(QStringLiteral("zn_K_Velmar")));
    EXPECT_TRUE(MDL_Open_Window(QStringLiteral("MD_Back_Data")));
    EXPECT_TRUE(MDL_Open_Window(QStringLiteral("frm_B_Naghd")));
    EXPECT_EQ(listOpened, 1);
    EXPECT_EQ(operations, 1);
    // Only the form shows a dialog; the list and the operation merely raise their counters, so one
    // name is expected.
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frm_B_Naghd")});
}

TEST_F(OpeningWindows, KeysMarkedForTheRightsOnlyOpenNothingEvenWhenRegistered)
{
    prompter.reject({"frmTSetting"});
    // Master rights are set so that the refusals below cannot come from a missing right.
    g_Is_Master = true;
    registerForm(QStringLiteral("frmTSetting"), QStringLiteral("frmTSetting"));
    registerForm(QStringLiteral("frm_Z_GUsers"), QStringLiteral("frm_Z_GUsers"));
    EXPECT_FALSE(MDL_Open_Window(QStringLiteral("frmTSetting")));
    EXPECT_FALSE(MDL_Open_Window(QStringLiteral("frm_Z_GUsers")));
    EXPECT_EQ(built, 0);
    // The menus open them as forms.
    EXPECT_TRUE(MDL_Open_Form(QStringLiteral("frmTSetting")));
}

TEST_F(OpeningWindows, ARefusedFormIsNeitherBuiltNorShown)
{
    prompter.reject({"frm_KM_Barcode"});
    prompter.answers = {MsgAnswer::Yes};
    // Rights are held as window numbers padded to three digits. frm_KM_Barcode_T is window 26, so
    // this entry does not cover it although both keys build a window of the same name.
    g_EN_List = QStringList{QStringLiteral("025")};  // window 25, not 26
    registerForm(QStringLiteral("frm_KM_Barcode_T"), QStringLiteral("frm_KM_Barcode"));
    registerForm(QStringLiteral("frm_KM_Barcode"), QStringLiteral("frm_KM_Barcode"));

    EXPECT_FALSE(MDL_Open_Window(QStringLiteral("frm_KM_Barcode_T")));
    // The right is checked before the builder runs, so a refusal leaves the count at 0.
    EXPECT_EQ(built, 0);
    // ASSERT ends the test here if no message came, since the next line reads the first one.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد"));

    EXPECT_TRUE(MDL_Open_Window(QStringLiteral("frm_KM_Barcode")));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frm_KM_Barcode")});
}

TEST_F(OpeningWindows, AWindowUnderASecondKeyIsJudgedByThatKey)
{
    prompter.reject({"frm_KM_Barcode"});
    // This is the reverse of the test above: the right to 26 alone opens the window through its
    // second key, without a message.
    g_EN_List = QStringList{QStringLiteral("026")};
    registerForm(QStringLiteral("frm_KM_Barcode_T"), QStringLiteral("frm_KM_Barcode"));
    EXPECT_TRUE(MDL_Open_Window(QStringLiteral("frm_KM_Barcode_T")));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frm_KM_Barcode")});
}

}  // namespace
