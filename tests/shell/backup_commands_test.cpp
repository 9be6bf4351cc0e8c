// The interactive backup and restore: dialogs, rights, the question, the hand-over to frmRestore
// and what frmRestore logs.
#include "shell_database.h"

#include "support/enter_keys.h"
#include "support/open_windows.h"

#include "core/backup_restore.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/user_settings.h"
#include "forms_common/form_show.h"
#include "shell/backup_commands.h"
#include "shell/menu_commands.h"
#include "shell/restore_window.h"
#include "shell/window_table.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>

namespace {

// Runs the backup and restore commands with scripted answers in place of dialogs, then checks the
// messages, the global state and the data. Set-up marks K_Setting.BackDir with 'a'; tests that
// restore take a backup, change the mark to 'b' and read it afterwards to tell which data is in
// place. A confirmed `MDL_Restore_From` restores nothing yet: it closes both connections, hides
// the main window and opens frmRestore, whose button and timer handler do the work. Con_H
// therefore has to be opened again before a test can query.
const QString Question = QStringLiteral("با اين عمل اطلاعات جديد شما پاك خواهد شد آيا مايل به ادامه هستيد؟");

// Remembers the name each file dialog proposed.
class RecordingPrompter : public ScriptedPrompter {
public:
    // The proposal is noted before the scripted answer is fetched, so a cancelled dialog is
    // recorded too. `folder` carries the proposed file name as well as the path.
    QString saveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        proposed << caption + QLatin1Char('|') + folder;
        return ScriptedPrompter::saveFileName(parent, caption, folder, filter);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) override
    {
        proposed << caption + QLatin1Char('|') + folder;
        return ScriptedPrompter::openFileName(parent, caption, folder, filter);
    }
    QStringList proposed;
};

// Copies the list from top to bottom, so that tests can check log lines by their position.
QStringList logOf(const frmRestore* window)
{
    QStringList lines;
    for (int i = 0; i < window->List1->count(); ++i)
        lines << window->List1->item(i)->text();
    return lines;
}

class BackupCommands : public ShellDatabase {
protected:
    void SetUp() override
    {
        ShellDatabase::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("UPDATE K_Setting SET BackDir = 'a' WHERE ID_SH = 100"));
        // Windows must not block here: `MDL_Restore_From` has to return while frmRestore stays
        // open for the test to work with.
        MDL_Set_Modal_Showing(false);
        logInAsMaster();
        // A plain widget takes the main window's place, so tests can see whether a restore hides
        // it or leaves it alone.
        dataHelperForms().mainForm = [this] { return &main; };
        main.show();
        MDL_Register_Backup_Commands();
        // The commands put the file name straight after this folder, so it has to end in a slash.
        g_BackDir = home->path() + QLatin1Char('/');
        // The slashes of the date turn into underscores in a proposed name: 1394/06/01 gives
        // `E_Velmaris(1394_06_01)`.
        g_Today = QStringLiteral("1394/06/01");
    }

    void TearDown() override
    {
        if (frmRestore* window = visibleWindow<frmRestore>())
            delete window;  // without its close: that would start the program again
        ShellDatabase::TearDown();
    }

    // Writes the backup directly, without dialog or message, so the prompter's records stay empty
    // for the test. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    QString backup()
    {
        const QString file = home->file(QStringLiteral("E_Velmaris.BAK"));
        EXPECT_TRUE(MDL_Backup_Database(g_DBName_H, file).ok);
        return file;
    }

    RecordingPrompter prompter;
    QWidget main;
};

TEST_P(BackupCommands, BackupProposesTheDatedNameAndAddsBak)
{
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    prompter.files = {home->file(QStringLiteral("typed"))};
    EXPECT_TRUE(MD_Back_Data(g_DBName_H));
    ASSERT_EQ(prompter.proposed.size(), 1);
    EXPECT_EQ(prompter.proposed[0],
              QStringLiteral("پشتيبانگيري از اطلاعات|") + home->path() + QStringLiteral("/E_Velmaris(1394_06_01)"));
    const QString file = home->file(QStringLiteral("typed.BAK"));
    EXPECT_TRUE(QFile::exists(file));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, QStringLiteral("پشتيبانگيري با موفقيت به اتمام رسيد\n") + MDL_Shown_Path(file));
    EXPECT_EQ(prompter.shown(0).title, QStringLiteral("پايان پشتيبانگيري"));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Notice);

    // A name that already ends in the extension, here in lower case, is kept as typed and gets no
    // second one.
    prompter.files = {home->file(QStringLiteral("kept.bak"))};
    EXPECT_TRUE(MD_Back_Data(g_DBName_H));
    EXPECT_TRUE(QFile::exists(home->file(QStringLiteral("kept.bak"))));
}

TEST_P(BackupCommands, CancelledDialogOrMissingRightDoesNothing)
{
    // An empty file name is how the script cancels a file dialog; one is queued for the backup and
    // one for the restore.
    prompter.files = {QString(), QString()};
    EXPECT_FALSE(MD_Back_Data(g_DBName_H));
    EXPECT_FALSE(MD_Restore_Data(g_DBName_H));
    EXPECT_TRUE(prompter.messages.empty());

    MDL_Reset_User();
    logIn(addUser({.code = 50}), {QStringLiteral("001")});
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    // The two cancelled calls above left their proposals here; once they are cleared, an empty
    // list proves that a missing right is refused before any file dialog opens.
    prompter.proposed.clear();
    EXPECT_FALSE(MD_Back_Data(g_DBName_H));
    EXPECT_FALSE(MD_Restore_Data(g_DBName_H));
    EXPECT_TRUE(prompter.proposed.isEmpty());
    // No message was shown in the first half, so these two are one refusal for the backup and one
    // for the restore.
    EXPECT_EQ(prompter.texts().size(), 2);
}

TEST_P(BackupCommands, MenuWorksOnTheProgramDatabaseAndTheWindowKeyOnTheCommonOne)
{
    // All four file dialogs are cancelled, so no file is written and the proposals alone are
    // compared. Running a command still has to return true, although the backup or restore behind
    // it was given up.
    prompter.files = {QString(), QString(), QString(), QString()};
    ASSERT_TRUE(MDL_Menu_Run(*MDL_Menu_Command(QStringLiteral("MNU_Modir"), 0)));
    ASSERT_TRUE(MDL_Open_Window(QStringLiteral("MD_Back_Data")));
    ASSERT_TRUE(MDL_Menu_Run(*MDL_Menu_Command(QStringLiteral("MNU_Modir"), 1)));
    ASSERT_TRUE(MDL_Open_Window(QStringLiteral("MD_Restore_Data")));
    // In the order of the calls above: menu backup, window-key backup, menu restore, window-key
    // restore. The menu proposes E_Velmaris, the window key E_Sorvane.
    const QStringList proposed{
        QStringLiteral("پشتيبانگيري از اطلاعات|") + g_BackDir + QStringLiteral("E_Velmaris(1394_06_01)"),
        QStringLiteral("پشتيبانگيري از اطلاعات|") + g_BackDir + QStringLiteral("E_Sorvane(1394_06_01)"),
        QStringLiteral("بازيابي اطلاعات|") + g_BackDir + QStringLiteral("E_Velmaris(1394_06_01)"),
        QStringLiteral("بازيابي اطلاعات|") + g_BackDir + QStringLiteral("E_Sorvane(1394_06_01)"),
    };
    EXPECT_EQ(prompter.proposed, proposed);
}

TEST_P(BackupCommands, DecliningTheRestoreChangesNothing)
{
    const QString file = backup();
    // Closing the question counts as No. The second round starts from what the first one left, so
    // it also shows that the first refusal did no harm.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel}) {
        prompter.answers = {answer};
        EXPECT_FALSE(MDL_Restore_From(g_DBName_H, file));
        EXPECT_EQ(prompter.lastShown().text, Question);
        EXPECT_EQ(prompter.lastShown().kind, MsgKind::StopQuestion);
        EXPECT_EQ(prompter.lastShown().title, QStringLiteral("بازيابي اطلاعات"));
        EXPECT_TRUE(main.isVisible());
        EXPECT_TRUE(Con.isOpen());
        EXPECT_TRUE(Con_H.isOpen());
        EXPECT_FALSE(g_Is_Restarted);
        EXPECT_EQ(visibleWindow<frmRestore>(), nullptr);
    }
}

TEST_P(BackupCommands, FileThatCannotBeRestoredIsSaidBeforeAnything)
{
    // This answer is for the warning. As exactly one message is expected, the test also proves
    // that the restore question is not reached when the file is missing.
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(MDL_Restore_From(g_DBName_H, home->file(QStringLiteral("missing.BAK"))));
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_TRUE(prompter.shown(0).text.startsWith(QStringLiteral("فايل پشتيبان پيدا نشد:")));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::Warning);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(Con_H.isOpen());
}

TEST_P(BackupCommands, ConfirmedRestoreLeavesTheDatabasesForTheRestoreWindow)
{
    const QString file = backup();
    // Changed after the backup was taken: the file holds 'a' and the live database 'b', so reading
    // 'a' at the end can come only from the restore.
    exec(QStringLiteral("UPDATE K_Setting SET BackDir = 'b'"));
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(MDL_Restore_From(g_DBName_H, file));
    EXPECT_FALSE(main.isVisible());
    EXPECT_FALSE(Con.isOpen());
    EXPECT_FALSE(Con_H.isOpen());
    EXPECT_TRUE(g_Is_Restarted);
    EXPECT_EQ(g_Restore_DB, g_DBName_H);
    EXPECT_EQ(g_Restore_File, file);
    frmRestore* window = visibleWindow<frmRestore>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(logOf(window), (QStringList{QStringLiteral("Server Name = ") + g_ServerName,
                                          QStringLiteral("DateBase Name = E_Velmaris"),
                                          QStringLiteral("Backup File = ") + file}));

    // The timer's handler is called directly, so the restore runs here and the test does not have
    // to wait for the event loop.
    window->cmdRestore_Click();
    window->Timer1_Timer();
    const QStringList lines = logOf(window);
    // Three opening lines, two as the restore starts, then the success line and the time taken.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[4], QStringLiteral("...در حال بازيابي اطلاعات"));
    EXPECT_EQ(lines[5], QStringLiteral("بازيابي با موفقيت انجام شد"));
    // The time differs from run to run, so only its form is checked: whole seconds, or a fraction
    // of one to seven digits, such as 3 or 0.25.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^زمان بازيابي [0-9]+(\\.[0-9]{1,7})? ثانيه$")).match(lines[6]).hasMatch())
        << lines[6].toStdString();
    EXPECT_FALSE(window->cmdRestore->isEnabled());
    EXPECT_TRUE(QFile::exists(window->safetyFile()));
    // frmRestore leaves Con_H closed, so the test opens it itself to look at the restored data.
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    EXPECT_EQ(rows(QStringLiteral("SELECT BackDir FROM K_Setting WHERE ID_SH = 100")), QStringList{"a"});
}

TEST_P(BackupCommands, RestoreAskedOnTheCommandLineKeepsTheMainWindowUnshown)
{
    const QString file = backup();
    // Set-up has shown this window, so it is hidden first, as it would be when the program starts
    // with a restore to do. The question must still be asked, and the window must stay hidden.
    main.hide();
    g_Restore_Pending = true;
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_TRUE(MDL_Restore_From(g_DBName_H, file));
    EXPECT_EQ(prompter.texts(), QStringList{Question});
    EXPECT_FALSE(main.isVisible());
    EXPECT_NE(visibleWindow<frmRestore>(), nullptr);
}

TEST_P(BackupCommands, FailedRestoreLogsTheErrorAndCanBeTriedAgain)
{
    const QString file = backup();
    prompter.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(MDL_Restore_From(g_DBName_H, file));
    frmRestore* window = visibleWindow<frmRestore>();
    ASSERT_NE(window, nullptr);
    // `MDL_Restore_From` has already accepted the file, so removing it now makes the failure
    // happen inside frmRestore.
    QFile::remove(file);
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};
    window->cmdRestore_Click();
    window->Timer1_Timer();
    const QStringList lines = logOf(window);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[5], QStringLiteral("!متاسفانه بازيابي اطلاعات ممكن نيست"));
    EXPECT_EQ(lines[6], QStringLiteral("Error ") + QString::number(g_Last_Err_Number) + QStringLiteral(" : ")
                            + g_Last_Err_Text);
    // The line above is compared with the global error values, whatever they hold; this check
    // makes sure that they describe the missing file.
    EXPECT_TRUE(lines[6].contains(QStringLiteral("فايل پشتيبان پيدا نشد")));
    // The failed attempt ends in an empty line, which sets it apart from the next one in the same
    // list.
    EXPECT_TRUE(lines[7].isEmpty());
    EXPECT_TRUE(window->cmdRestore->isEnabled());
    EXPECT_EQ(prompter.messages.size(), 1u);
}

// The restore window by its keys: Enter on the button it opens on restores; Esc leaves it, and
// leaving starts the program again from its connection window and login.
TEST_P(BackupCommands, RestoreWindowByKeys)
{
    const QString file = backup();
    exec(QStringLiteral("UPDATE K_Setting SET BackDir = 'b'"));
    prompter.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(MDL_Restore_From(g_DBName_H, file));
    // Leaving the window may delete it; a QPointer then turns null, which the last wait relies on.
    QPointer<frmRestore> window = visibleWindow<frmRestore>();
    ASSERT_NE(window, nullptr);
    showActive(window);
    EXPECT_EQ(QApplication::focusWidget(), window->cmdRestore);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Here the restore runs from the event loop after the key press, so the test waits for its
    // success line, for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logOf(window).contains(QStringLiteral("بازيابي با موفقيت انجام شد")); }, 10000));
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    EXPECT_EQ(rows(QStringLiteral("SELECT BackDir FROM K_Setting WHERE ID_SH = 100")), QStringList{"a"});
    // It was opened just for the query; closing it returns to the state in which the restore left
    // the program.
    Con_H.close();

    prompter.windowsShown.clear();
    // Leaving starts the program again, which shows its opening windows; rejecting them ends that
    // start, so that control comes back to the test.
    prompter.reject({"frm_ST_DataOpen", "frmSplash"});
    // A successful restore disables the button that had the focus, so there may be no focus
    // widget; the key then goes to the window itself.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.data(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window || !window->isVisible(); }, 5000));
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frm_ST_DataOpen")));
}

// A safety folder that cannot be made: the restore window says why and asks whether to restore
// without the safety backup, a warning whose default is No. No (or closing the box) restores
// nothing and leaves the restore to try again; Yes restores, says so in the log and leaves no
// safety file.
TEST_P(BackupCommands, RestoreWithoutItsSafetyBackupOnlyWhenAnswered)
{
    const QString file = backup();
    exec(QStringLiteral("UPDATE K_Setting SET BackDir = 'b'"));
    // A plain file stands where a parent folder is needed, so the folder `safety` below it cannot
    // be created.
    QFile blocking(home->file(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    blocking.close();
    MDL_User_Settings()->setValue(QStringLiteral("Restore/SafetyFolder"), blocking.fileName() + QStringLiteral("/safety"));
    const QString withoutSafety = QStringLiteral(
        "نسخه پشتيبان ايمني از اطلاعات فعلي ساخته نشد. آيا بازيابي بدون نسخه پشتيبان ايمني انجام شود؟ "
        "(اطلاعات فعلي بدون نسخه پشتيبان جايگزين مي شود)");
    prompter.answers = {MsgAnswer::Yes};
    ASSERT_TRUE(MDL_Restore_From(g_DBName_H, file));
    frmRestore* window = visibleWindow<frmRestore>();
    ASSERT_NE(window, nullptr);
    // Yes comes last because a successful restore disables the button and replaces the data that
    // the two refusals are checked against.
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Cancel, MsgAnswer::Yes}) {
        SCOPED_TRACE(int(answer));
        prompter.messages.clear();
        // The report of why the safety backup failed, then the question.
        prompter.answers = {MsgAnswer::Yes, answer};
        // The list keeps the lines of earlier attempts, so the count before the click marks where
        // this attempt's lines begin.
        const int logged = int(logOf(window).size());
        window->cmdRestore_Click();
        window->Timer1_Timer();
        ASSERT_EQ(prompter.messages.size(), 2u);
        EXPECT_EQ(prompter.shown(1).text, withoutSafety);
        EXPECT_EQ(prompter.shown(1).kind, MsgKind::WarningQuestion);
        const QStringList lines = logOf(window).mid(logged);
        ASSERT_GE(lines.size(), 3);
        const bool restored = answer == MsgAnswer::Yes;
        EXPECT_EQ(lines[2], restored ? QStringLiteral("بازيابي بدون نسخه پشتيبان ايمني")
                                     : QStringLiteral("!متاسفانه بازيابي اطلاعات ممكن نيست"));
        EXPECT_EQ(window->cmdRestore->isEnabled(), !restored);
        EXPECT_TRUE(window->safetyFile().isEmpty());
        // The failed attempt must not have replaced the blocking file with a folder.
        EXPECT_TRUE(QFileInfo(blocking.fileName()).isFile());
        if (restored) {
            EXPECT_EQ(lines.value(3), QStringLiteral("بازيابي با موفقيت انجام شد"));
        } else {
            EXPECT_FALSE(Con_H.isOpen());
            ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
            EXPECT_EQ(rows(QStringLiteral("SELECT BackDir FROM K_Setting WHERE ID_SH = 100")), QStringList{"b"});
            // The next round expects to find Con_H closed after its own attempt, so the connection
            // opened for this query must not stay open.
            Con_H.close();
        }
    }
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok);
    EXPECT_EQ(rows(QStringLiteral("SELECT BackDir FROM K_Setting WHERE ID_SH = 100")), QStringList{"a"});
    // The setting is taken out again so that the blocked folder does not stay in force for later
    // restores.
    MDL_User_Settings()->remove(QStringLiteral("Restore/SafetyFolder"));
}

VELMARIS_ON_EVERY_ENGINE(BackupCommands);

}
