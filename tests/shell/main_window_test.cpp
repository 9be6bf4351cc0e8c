// The main window: its menus by program kind, registration and rights; the status bar; the
// background picture and skins kept per user; the drop of a backup file; the exit and its logs.
#include "shell_database.h"

#include "core/status_socket.h"
#include "shell/look_settings.h"
#include "shell/main_window.h"
#include "shell/menu_commands.h"
#include "shell/window_table.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkDatagram>
#include <QStatusBar>
#include <QTest>
#include <QUdpSocket>
#include <memory>

namespace {

// Forms registered under their keys, counting what was built.
struct FormCounter {
    int built = 0;
    void add(const QString& key)
    {
        // The factory keeps a pointer to this counter, so a form may be built only while the
        // counter lives. The count rises when a form is built, not when it is registered.
        MDL_Register_Form(key, [this, key](QWidget*) {
            ++built;
            auto* dialog = new QDialog;
            dialog->setObjectName(key);
            return dialog;
        });
    }
};

// Finds an entry by its object name, for example MNU_Modir_5. The result is null for an entry that
// does not exist, and callers use it unchecked.
QAction* entry(QMenuBar* bar, const QString& array, int index)
{
    return bar->findChild<QAction*>(QStringLiteral("%1_%2").arg(array).arg(index));
}

// Top menus as captions, in the order the bar shows them.
QStringList visibleMenus(QMenuBar* bar)
{
    QStringList captions;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            captions << action->text();
    return captions;
}

TEST(MenuTable, GuardsAreTheWindowNumbersThatJudgeTheEntries)
{
    // Guards are not unique: entries 5 and 7 of MNU_K_Tarif both give 3, so one right opens or
    // closes both, as EntriesAreJudgedByTheUsersWindows shows.
    const struct {
        const char* menu;
        int index;
        int guard;
    } cases[] = {
        {"MNU_K_Tarif", 0, 1},    {"MNU_K_Tarif", 5, 3},   {"MNU_K_Tarif", 7, 3},  {"MNU_K_Komak", 4, 16},
        {"MNU_K_Komak", 36, 0},   {"MNU_K_Hesab", 11, 70}, {"MNU_BB", 6, 64},      {"MNU_Modir", 0, 100},
        {"MNU_Modir", 5, 103},    {"MNU_Modir", 9, 205},   {"MNU_Modir", 21, 104}, {"MNU_Exit", 1, 0},
    };
    for (const auto& c : cases) {
        const MenuCommand* command = MDL_Menu_Command(QLatin1String(c.menu), c.index);
        // Stops here on a missing entry, which the next line would dereference.
        ASSERT_NE(command, nullptr) << c.menu << " " << c.index;
        EXPECT_EQ(MDL_Menu_Guard(*command), c.guard) << c.menu << " " << c.index;
    }
}

TEST(MenuTable, ProgramKindsShowTheirMenus)
{
    // The lists are compared in order. Menus 7 and 9 belong to each kind, and kind 5 has nothing
    // else; kind 3 adds one, which makes the three captions of KindThreeShowsThreeMenus.
    const struct {
        int kind;
        std::vector<int> menus;
    } cases[] = {{1, {0, 7, 9}}, {2, {1, 2, 7, 9}}, {3, {3, 7, 9}}, {4, {1, 7, 9}}, {5, {7, 9}}};
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Menus_Of_Kind(c.kind), c.menus) << c.kind;
}

class MainWindow : public ShellDatabase {
protected:
    // Sets the globals the window displays but opens no window, because each test first arranges
    // its user, rights and stored settings and then calls open().
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        g_Today = QStringLiteral("1394/06/01");
        g_Name_Company = QStringLiteral("موسسه خيريه");
        g_Today_Long = QStringLiteral("يكشنبه 1 شهريور 1394");
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown, so without this the window would still be
        // alive while the base takes its own state down.
        window.reset();
        ShellDatabase::TearDown();
    }

    // The fixture keeps ownership; the pointer returned is good until the next open() or TearDown.
    MDIMainForm* open()
    {
        window = std::make_unique<MDIMainForm>();
        window->resize(1000, 700);
        window->show();
        return window.get();
    }

    std::unique_ptr<MDIMainForm> window;
    FormCounter forms;
};

TEST_P(MainWindow, KindThreeShowsThreeMenus)
{
    open();
    EXPECT_EQ(visibleMenus(window->menuBar()),
              (QStringList{QStringLiteral("واحد ولمارين"), QStringLiteral("مديريت برنامه"), QStringLiteral("خروج")}));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Velmaris - موسسه خيريه"));
}

TEST_P(MainWindow, StatusBarPanels)
{
    // Set before open(), because the panels are read straight afterwards with no refresh in
    // between.
    g_Name_U = QStringLiteral("سارا");
    open();
    EXPECT_EQ(window->Panel(1)->text(), QStringLiteral("1394/06/01"));
    EXPECT_EQ(window->Panel(3)->text(), QStringLiteral(" كاربر: سارا"));
    EXPECT_EQ(window->Panel(4)->text(), QStringLiteral("يكشنبه 1 شهريور 1394"));
    EXPECT_EQ(window->Panel(5)->text(), QStringLiteral("انتخاب پوسته"));
    EXPECT_EQ(window->Panel(6)->text(), QStringLiteral("نسخه نرم افزار 3.2.230"));
}

TEST_P(MainWindow, EntriesAreOfferedOnceTheirWindowsAreRegistered)
{
    prompter.reject({"frm_K_C_Setting"});
    // The master's rights leave registration as the only thing that can disable an entry.
    logInAsMaster();
    open();
    QMenuBar* bar = window->menuBar();
    const struct {
        const char* array;
        int index;
    } entries[] = {{"MNU_K_Tarif", 0}, {"MNU_K_Tarif", 7}, {"MNU_K_Komak", 36}, {"MNU_Modir", 1}, {"MNU_Modir", 5}};
    for (const auto& e : entries)
        EXPECT_FALSE(entry(bar, e.array, e.index)->isEnabled()) << e.array << e.index;
    EXPECT_TRUE(entry(bar, "MNU_Exit", 1)->isEnabled());

    int lists = 0;
    int restores = 0;
    // These numbers are not the guards: the two list entries triggered below have guards 1 and
    // 103, so lists are registered under a numbering of their own.
    MDL_Register_List(40, [&] { ++lists; });
    MDL_Register_List(98, [&] { ++lists; });
    MDL_Register_Window(QStringLiteral("MD_Restore_Data"), [&] { ++restores; });
    forms.add(QStringLiteral("frm_K_C_Setting"));
    // The menu was built before the registrations, so its entries have to be judged again.
    MDL_Refresh_Menu_States(bar);
    // The third entry is left out because its window is still not registered; it serves as the
    // control and must stay disabled.
    for (const auto& e : {entries[0], entries[1], entries[3], entries[4]})
        EXPECT_TRUE(entry(bar, e.array, e.index)->isEnabled()) << e.array << e.index;
    EXPECT_FALSE(entry(bar, "MNU_K_Komak", 36)->isEnabled());

    entry(bar, "MNU_K_Tarif", 0)->trigger();
    entry(bar, "MNU_Modir", 5)->trigger();  // the user list, not the user editor
    entry(bar, "MNU_Modir", 1)->trigger();
    entry(bar, "MNU_K_Tarif", 7)->trigger();
    EXPECT_EQ(lists, 2);
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frm_K_C_Setting")});
}

TEST_P(MainWindow, EntriesAreJudgedByTheUsersWindows)
{
    prompter.reject({"frm_KM_Barcode", "frm_K_C_Setting"});
    prompter.everyAnswer = MsgAnswer::Yes;  // the refusals
    // Rights are window numbers padded to three digits, so 025 stands for window 25.
    logIn(7, {QStringLiteral("025")});
    open();
    // With the forms registered beforehand, a refusal below can come only from the user's rights.
    for (const char* key : {"frm_KM_Barcode", "frm_KM_Barcode_T", "frm_K_C_Setting", "Frm_K_Setting"})
        forms.add(QString::fromUtf8(key));

    const struct {
        const char* array;
        int index;
        bool opens;
    } cases[] = {
        {"MNU_K_Ghabz", 10, true},   // window 25
        {"MNU_K_Ghabz", 20, false},  // window 26, though the user holds 25
        {"MNU_K_Tarif", 7, false},   // the print settings go with window 3
        {"MNU_K_Tarif", 5, false},   // window 3
    };
    for (const auto& c : cases) {
        prompter.messages.clear();
        EXPECT_EQ(MDL_Menu_Run(*MDL_Menu_Command(QString::fromUtf8(c.array), c.index)), c.opens) << c.array << c.index;
        // A refusal shows exactly one message, and an entry that opens shows none.
        EXPECT_EQ(prompter.messages.size(), c.opens ? 0u : 1u) << c.array << c.index;
    }
    // One form for four attempts: a refused entry must be turned away before its form is built.
    EXPECT_EQ(forms.built, 1);

    // A user given window 3 opens both settings windows.
    prompter.reject({"Frm_K_Setting"});
    // Only the list is replaced, with no new login or window, so the rights must be read at each
    // run.
    g_EN_List = {QStringLiteral("003")};
    prompter.messages.clear();
    EXPECT_TRUE(MDL_Menu_Run(*MDL_Menu_Command(QStringLiteral("MNU_K_Tarif"), 7)));
    EXPECT_TRUE(MDL_Menu_Run(*MDL_Menu_Command(QStringLiteral("MNU_K_Tarif"), 5)));
    EXPECT_EQ(prompter.messages.size(), 0u);
}

TEST_P(MainWindow, GoodsFinderOnlyWithoutAnAccountingYear)
{
    logInAsMaster();
    int finder = 0;
    MDL_Register_Window(QStringLiteral("MDL_Anbar_FindKala"), [&] { ++finder; });
    const MenuCommand& goods = *MDL_Menu_Command(QStringLiteral("MNU_K_Komak"), 36);
    // Any refusal here comes from the year and not from rights, since the master is logged in. It
    // is also silent, as the empty message list at the end shows.
    g_Dore = 94;
    EXPECT_FALSE(MDL_Menu_Run(goods));
    g_Dore = 0;
    EXPECT_TRUE(MDL_Menu_Run(goods));
    EXPECT_EQ(finder, 1);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_P(MainWindow, BackgroundPictureFollowsTheUsersChoice)
{
    logIn(7);
    const QString picture = home->file(QStringLiteral("pic.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture));

    // Stored before the window opens: a picture that no longer exists must leave the background
    // hidden and not stop the start.
    MDL_Save_Look_Value(MDL_PicBack_Key(), home->file(QStringLiteral("missing.jpg")));
    open();
    EXPECT_FALSE(window->Picture1->isVisible());

    // Queues the answer of the file dialog; an empty string stands for cancelling it.
    prompter.files.push_back(picture);
    window->MNU_Exit_Click(4);
    EXPECT_TRUE(window->Picture1->isVisible());
    // The image is only 40 by 30, so an equal size shows that the background fills its parent and
    // does not take the picture's own size.
    EXPECT_EQ(window->Picture1->size(), window->Picture1->parentWidget()->size());
    EXPECT_EQ(MDL_Look_Value(QStringLiteral("3PicBack")), picture);

    prompter.files.push_back(QString());
    window->MNU_Exit_Click(4);  // cancelled: nothing changes
    EXPECT_EQ(MDL_Look_Value(QStringLiteral("3PicBack")), picture);

    window->MNU_Exit_Click(5);
    EXPECT_FALSE(window->Picture1->isVisible());
    // The second argument is what comes back when nothing is stored. Getting an empty text instead
    // proves that the choice of no picture was saved and not merely deleted.
    EXPECT_EQ(MDL_Look_Value(QStringLiteral("3PicBack"), QStringLiteral("unset")), QString());

    // The next start brings the default picture back.
    MDL_Read_Look_Settings();
    EXPECT_EQ(MDL_Look_Value(QStringLiteral("3PicBack")), MDL_Program_Folder() + QStringLiteral("/Media/Back.jpg"));
}

TEST_P(MainWindow, LookSettingsArePerUser)
{
    logIn(7);
    MDL_Save_Look_Value(QStringLiteral("sknForm"), 4);
    MDL_Save_Look_Value(QStringLiteral("MDI_Skin"), 6);
    MDL_Read_Look_Settings();
    EXPECT_EQ(g_Skin_Form, 4);
    EXPECT_EQ(g_Skin_MDI, 6);
    // User 8 has stored nothing and gets the defaults 2 and 10. They differ from user 7's 4 and 6,
    // so values left over from the first user would show.
    logIn(8);
    MDL_Read_Look_Settings();
    EXPECT_EQ(g_Skin_Form, 2);
    EXPECT_EQ(g_Skin_MDI, 10);
}

TEST_P(MainWindow, SkinAnswers)
{
    logIn(7);
    open();
    // Answers count from 1 and are stored from 0, so 5 becomes 4. The cases build on each other:
    // an empty answer, a cancel and 0 keep the 4 of the first. For 300 the expected 0 is also what
    // the answer 1 left.
    const struct {
        std::optional<QString> answer;
        int stored;
    } cases[] = {{QStringLiteral("5"), 4}, {QString(), 4}, {std::nullopt, 4}, {QStringLiteral("0"), 4},
                 {QStringLiteral("13"), 12}, {QStringLiteral("1"), 0}, {QStringLiteral("300"), 0}};
    for (const auto& c : cases) {
        prompter.inputs.push_back(c.answer);
        window->MNU_Exit_Click(3);
        EXPECT_EQ(g_Skin_Form, c.stored) << c.answer.value_or(QStringLiteral("<cancel>")).toStdString();
        EXPECT_EQ(MDL_Look_Value(QStringLiteral("sknForm")), QString::number(c.stored));
    }
    // The main window's skin follows the same rule, 3 becoming 2, but has its own global and its
    // own key.
    prompter.inputs.push_back(QStringLiteral("3"));
    window->Changh_Skin();
    EXPECT_EQ(g_Skin_MDI, 2);
    EXPECT_EQ(MDL_Look_Value(QStringLiteral("MDI_Skin")), QStringLiteral("2"));
}

TEST_P(MainWindow, DroppedBackupGoesThroughTheRestoreRight)
{
    prompter.everyAnswer = MsgAnswer::Yes;  // the refusal
    QStringList restored;
    // Takes the place of the real restore and only records the path, so no database is
    // overwritten.
    mainWindowHooks().restoreFrom = [&](const QString& file) { restored << file; };
    logIn(7, {QStringLiteral("100")});
    open();
    // The user holds 100 while restoring needs 101; the file name is fine, so the one message
    // comes from the missing right.
    EXPECT_FALSE(window->Drop_File(QStringLiteral("/tmp/a.bak")));  // refused
    EXPECT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(restored.isEmpty());

    g_EN_List = {QStringLiteral("101")};
    prompter.messages.clear();
    // With the right given, a wrong file is turned down without a message. Only the last extension
    // counts, so a.bak.zip is no backup.
    EXPECT_FALSE(window->Drop_File(QStringLiteral("/tmp/a.txt")));
    EXPECT_FALSE(window->Drop_File(QStringLiteral("/tmp/a.bak.zip")));
    // Spaces around the path are removed and the case of the extension is ignored, but the path
    // passed on keeps its capital.
    EXPECT_TRUE(window->Drop_File(QStringLiteral(" /tmp/b.Bak ")));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(restored, QStringList{QStringLiteral("/tmp/b.Bak")});
}

TEST_P(MainWindow, AlertAtStartOnlyForItsRight)
{
    prompter.reject({"frm_KM_Alert"});
    forms.add(QStringLiteral("frm_KM_Alert"));
    logIn(7, {QStringLiteral("025")});
    open()->Start_Run();
    // Unlike a menu entry, the alert is skipped without a message when the right is missing, as
    // the user did not ask for it.
    EXPECT_EQ(forms.built, 0);
    EXPECT_TRUE(prompter.messages.empty());

    g_EN_List = {QStringLiteral("110")};
    window->Start_Run();
    EXPECT_EQ(prompter.windowsShown, QStringList{QStringLiteral("frm_KM_Alert")});
}

TEST_P(MainWindow, ExitAsksThenLogsUnderAUser)
{
    QUdpSocket receiver;
    // Port 0 lets the system pick a free port. Binding comes first, because the next line passes
    // on the number it got.
    ASSERT_TRUE(receiver.bind(QHostAddress::LocalHost, 0));
    MDL_Status_Destination(QStringLiteral("127.0.0.1"), receiver.localPort());
    const qint32 user = addUser({.code = 12});
    logIn(user);
    open();

    prompter.answers = {MsgAnswer::No};
    // Answering No must make the window refuse the close event, which is why close() returns false
    // and nothing is logged or ended.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(g_End_Requested);
    EXPECT_TRUE(operationRows().isEmpty());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("آيا مايل به خروج از برنامه هستيد؟"));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::WarningQuestion);
    EXPECT_EQ(prompter.shown(0).title, window->windowTitle());

    prompter.answers = {MsgAnswer::Yes};
    // Leaves through the menu this time, so both ways out are shown to ask the same question.
    window->MNU_Exit_Click(1);
    EXPECT_TRUE(g_End_Requested);
    EXPECT_EQ(g_Last_Err_Text, QString());
    // The columns are joined by bars: the user, kind 1, then an empty code and text. Comparing the
    // whole list also shows that the refused exit added no row.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_U, Noe_SU, Code_SU, Matn_SU FROM User_Opr"), Con),
              QStringList{QStringLiteral("%1|1||").arg(user)});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_U, Noe FROM sysUse"), Con), QStringList{QStringLiteral("%1|2").arg(user)});
    // A datagram arrives through the socket's own notification, so it is waited for, at most 2
    // seconds.
    ASSERT_TRUE(receiver.waitForReadyRead(2000));
    EXPECT_TRUE(QString::fromUtf8(receiver.receiveDatagram().data()).startsWith(QStringLiteral("4(")));
}

TEST_P(MainWindow, MasterLeavesWithoutQuestionOrLog)
{
    logInAsMaster();
    open();
    // No answer is queued, as the master must not be asked; close() has to succeed at once where a
    // user would first see the question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(g_End_Requested);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(operationRows().isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT ID_U FROM sysUse"), Con).isEmpty());
}

// Tests written with TEST_P run only once their fixture is instantiated, so another such fixture
// needs a line of its own.
VELMARIS_ON_EVERY_ENGINE(MainWindow);

}  // namespace
