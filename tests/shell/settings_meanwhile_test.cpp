// The settings windows over a row another workstation changed or added after the window read it:
// a save over values this window shows writes nothing, says so once and shows the row as stored;
// a change to columns the window does not show is no reason to refuse. Another workstation is a
// connection of its own to the same database.
#include "pictures.h"
#include "shell_database.h"

#include "forms_common/form_controls.h"
#include "shell/k_c_setting_window.h"
#include "shell/k_setting_window.h"
#include "shell/organisation_dialog.h"
#include "support/changed_meanwhile.h"
#include "support/other_workstation.h"

#include <QLineEdit>

#include <functional>

namespace {

class SettingsMeanwhile : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        prompter.everyAnswer = MsgAnswer::Yes;
    }
};
VELMARIS_ON_EVERY_ENGINE(SettingsMeanwhile);

// A settings window as opened, the box of a column it shows, and its Save.
struct Window {
    std::unique_ptr<QWidget> window;
    QWidget* box;
    std::function<bool()> save;
};

Window office()
{
    auto window = std::make_unique<Frm_K_Setting>();
    auto* shown = window.get();
    return {std::move(window), shown->TxT[2], [shown] { return shown->S_Data(g_ID_SH); }};
}

Window print()
{
    auto window = std::make_unique<frm_K_C_Setting>();
    auto* shown = window.get();
    return {std::move(window), shown->TxT[0], [shown] { return shown->S_Data(); }};
}

struct Case {
    const char* what;
    std::function<Window()> open;
    QString before;     // run before the window opens
    QString meanwhile;  // run by the other workstation after it read
    QString row;        // the row as the test compares it
    bool refused;
    QVariantList values = {};  // bound to `meanwhile`
};

}

TEST_P(SettingsMeanwhile, ASaveOverValuesChangedMeanwhileWritesNothing)
{
    const QString officeRow = QStringLiteral("SELECT ID_SH, TOP_Select, SXM1, SX1, SMS_Z FROM K_Setting ORDER BY ID_SH");
    const QString printRow = QStringLiteral("SELECT ID_St, Add_Company, Titr_Cart, Matn_R_Hadis FROM K_C_Setting ORDER BY ID_St");
    const QString printPictures =
        QStringLiteral("SELECT ID_St, Add_Company, Size_Logo, Size_Cart, Size_CartM FROM K_C_Setting ORDER BY ID_St");
    const QByteArray logo = pictureOfSize(3000, Qt::red);
    const std::vector<Case> cases = {
        {"office caption changed", office, {}, QStringLiteral("UPDATE K_Setting SET SXM1 = 'x'"), officeRow, true},
        {"office caption set from NULL", office, QStringLiteral("UPDATE K_Setting SET SX1 = NULL"),
         QStringLiteral("UPDATE K_Setting SET SX1 = 'x'"), officeRow, true},
        {"office row added", office, QStringLiteral("DELETE FROM K_Setting"),
         QStringLiteral("INSERT INTO K_Setting (ID_SH, SXM1) VALUES (") + QString::number(g_ID_SH) + QStringLiteral(", 'x')"),
         officeRow, true},
        {"office message setting of the SMS window changed", office, {}, QStringLiteral("UPDATE K_Setting SET SMS_Z = 1"),
         officeRow, false},
        {"print address changed", print, {}, QStringLiteral("UPDATE K_C_Setting SET Add_Company = 'x'"), printRow, true},
        {"print row added", print, QStringLiteral("DELETE FROM K_C_Setting"),
         QStringLiteral("INSERT INTO K_C_Setting (ID_St, Add_Company) VALUES (-10, 'x')"), printRow, true},
        // The pictures are written with the texts: a logo another workstation chose is not put
        // back to the one this window read.
        {"print logo chosen", print, {}, QStringLiteral("UPDATE K_C_Setting SET Pic_Logo = ?, Size_Logo = ?"),
         printPictures, true, {logo, logo.size()}},
        {"print card picture chosen where there was none", print,
         QStringLiteral("UPDATE K_C_Setting SET Pic_Cart = NULL, Size_Cart = NULL"),
         QStringLiteral("UPDATE K_C_Setting SET Pic_Cart = ?, Size_Cart = ?"), printPictures, true, {logo, logo.size()}},
    };
    OtherWorkstation other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.before.isEmpty())
            ASSERT_TRUE(exec(c.before));
        Window window = c.open();
        other.exec(c.meanwhile, c.values);
        const QStringList left = rows(c.row);
        MDL_Set_Text(window.box, QStringLiteral("تازه"));
        prompter.messages.clear();
        EXPECT_EQ(window.save(), !c.refused);
        if (c.refused) {
            EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
            EXPECT_EQ(rows(c.row), left);
            // The row as stored is shown again, and a save from there goes through.
            EXPECT_NE(MDL_Get_Text(window.box), QStringLiteral("تازه"));
            MDL_Set_Text(window.box, QStringLiteral("تازه"));
            prompter.messages.clear();
            EXPECT_TRUE(window.save());
        }
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_TRUE(rows(c.row).join(QLatin1Char(' ')).contains(QStringLiteral("تازه")));
        // What this window saved is not taken for another's change.
        MDL_Set_Text(window.box, QStringLiteral("ديگر"));
        EXPECT_TRUE(window.save());
    }
}

// The organisation's one row, named or given its code by another workstation after the dialog
// read it: nothing written, the message once and the stored name shown again.
TEST_P(SettingsMeanwhile, TheOrganisationNamedMeanwhileIsNotWrittenOver)
{
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM Setting"), {}, Con));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO Setting (Code_Company, Name_Company, Matn, Company_Add, ServerName) "
                                    "VALUES (0, '', 'x', 'y', 'Velmaris')"),
                     {}, Con));
    const struct {
        const char* what;
        QString meanwhile;
    } cases[] = {
        {"named", QStringLiteral("UPDATE Setting SET Name_Company = 'خيريه ديگر'")},
        {"given its code", QStringLiteral("UPDATE Setting SET Code_Company = 1")},
    };
    const QString row = QStringLiteral("SELECT Code_Company, Name_Company, Matn, Company_Add FROM Setting");
    OtherWorkstation other(g_DBName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_Code_Company = 0;
        g_Name_Company.clear();
        frmTSetting dialog;
        other.exec(c.meanwhile);
        const QStringList left = rows(row, Con);
        dialog.TxT[5]->setText(QStringLiteral("خيريه نمونه"));
        prompter.messages.clear();
        EXPECT_FALSE(dialog.S_Data());
        EXPECT_EQ(prompter.texts(), QStringList{ChangedMeanwhileText});
        EXPECT_EQ(rows(row, Con), left);
        EXPECT_EQ(dialog.TxT[5]->text(), scalar(QStringLiteral("SELECT Name_Company FROM Setting"), {}, Con).toString());
        EXPECT_EQ(g_Code_Company, 0);
        ASSERT_TRUE(exec(QStringLiteral("UPDATE Setting SET Code_Company = 0, Name_Company = ''"), {}, Con));
    }
}
