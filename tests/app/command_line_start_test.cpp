// Starts of the program with a command line, and restores that run the start-up again: the fast
// login, a statement for a user with the SQL window's right, a restore asked on the command line
// and one asked by dropping a backup on the main window.
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/program_run.h"
#include "support/open_windows.h"
#include "support/scripted_prompter.h"
#include "support/start_windows.h"
#include "support/test_users.h"

#include "core/backup_restore.h"
#include "core/command_line.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "modules.h"
#include "shell/master_login.h"
#include "shell/restore_window.h"

#include <QApplication>
#include <QListWidget>
#include <QSqlQuery>

namespace {

using Login = StartLogin;

// Each test drives whole program runs in one process: login() scripts the windows, start() passes
// the arguments to Main(), and closeRun() with freshProcess() ends a run so that the next begins
// as a new process would. SetUp leaves the databases and two users behind, so the tests begin with
// a second start. Restore tests change a marker after the backup and read it again to see which
// state the database holds.
class CommandLineStart : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure())
            return;
        MDL_Install_Modules();
        AppError error;
        ASSERT_TRUE(MDL_Write_Setting_File(MDL_Setting_File_Path(),
                                           {g_ServerName, g_Server_UID, g_Server_PWD, QString(), g_Server_Engine}, &error))
            << error.description.toStdString();
        freshProcess();
        // The first start makes the databases and names the organisation.
        login({MDL_Master_Code(), MasterPassword});
        ASSERT_EQ(start({}), StartupResult::MainWindowShown) << g_Last_Err_Text.toStdString();
        // Users can be added only now, since the start above made the tables. User 12 lacks the
        // rights the tests ask for, while user 13 may run a statement.
        userKey = addUser({.code = 12, .windows = QStringLiteral("001")});
        addUser({.code = 13, .windows = QStringLiteral("001102101")});
        closeRun();
        freshProcess();
    }

    void TearDown() override
    {
        // A test that stopped at a failed ASSERT may have left its restore window open; it goes
        // before the run and the database beneath it.
        if (frmRestore* window = visibleWindow<frmRestore>())
            delete window;
        closeRun();
        freshProcess();
        EngineTest::TearDown();
    }

    void login(const Login& who) { scriptStartWindows(prompter, who); }

    StartupResult start(const QStringList& arguments)
    {
        // The records are emptied so that expectations see this start alone. The login script is
        // not renewed here: call login() first when the login window will appear.
        prompter.windowsShown.clear();
        prompter.messages.clear();
        MDL_Set_Command_Line(arguments);
        const StartupResult result = Main();
        QCoreApplication::processEvents();
        return result;
    }

    static bool tableExists(Connection& con, const QString& table)
    {
        QSqlQuery query(con.database());
        // Only the success of the query counts, not its number, so an empty table exists too.
        return query.exec(QStringLiteral("SELECT count(*) FROM ") + table);
    }

    static QString marker()
    {
        return scalar(QStringLiteral("SELECT BackDir FROM K_Setting WHERE ID_SH = 100")).toString();
    }

    static void setMarker(const QString& value)
    {
        EXPECT_TRUE(exec(QStringLiteral("UPDATE K_Setting SET BackDir = ? WHERE ID_SH = 100"), {value}));
    }

    // A backup holding the marker "backed up", then the marker changed, in a run of the master.
    QString backupThenChange()
    {
        login({MDL_Master_Code(), MasterPassword});
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(start({}), StartupResult::MainWindowShown);
        setMarker(QStringLiteral("backed up"));
        const QString file = home->file(QStringLiteral("E_Velmaris.BAK"));
        EXPECT_TRUE(MDL_Backup_Database(g_DBName_H, file).ok);
        setMarker(QStringLiteral("changed"));
        return file;
    }

    // backupThenChange in a run of its own, ended as a new process would find it.
    QString backupInAnEarlierRun()
    {
        const QString file = backupThenChange();
        closeRun();
        freshProcess();
        return file;
    }

    // Presses the restore button, lets it work and closes the window.
    static void restoreAndClose(frmRestore* window)
    {
        window->cmdRestore_Click();
        // The timer's handler is called directly, so the test need not wait for the timer to fire.
        window->Timer1_Timer();
        window->cmdExit_Click();
        QCoreApplication::processEvents();
        // Outside an event loop processEvents does not deliver deferred deletes, so they are sent
        // here. Don't use the window pointer after this call.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedPrompter prompter;
    // The database key of user 12, compared with g_ID_U; the login code 12 is a different value.
    qint32 userKey = 0;
};

TEST_P(CommandLineStart, FastLoginSkipsTheLoginWindowOrEndsTheProgram)
{
    // The command arrives in three pieces here and as one argument in the second start below; both
    // forms must be understood.
    ASSERT_EQ(start({"/U,", "12,", "secret"}), StartupResult::MainWindowShown) << g_Last_Err_Text.toStdString();
    EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmSplash")));
    EXPECT_EQ(g_ID_U, userKey);
    EXPECT_EQ(g_Code_U, 12);
    closeRun();
    freshProcess();

    // A wrong password ends the program silently, without falling back to the login window.
    EXPECT_EQ(start({"/U,12,wrong"}), StartupResult::Ended);
    EXPECT_EQ(MDL_Main_Window(), nullptr);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_TRUE(prompter.windowsShown.filter(QStringLiteral("frmSplash")).isEmpty());
}

TEST_P(CommandLineStart, StatementRunsOnlyForAUserWithTheSqlWindowsRight)
{
    // The refusal drops only the statement: the user still reaches the main window.
    ASSERT_EQ(start({"/U,12,secret,/S,CREATE TABLE Cmd_Made (ID INTEGER)"}), StartupResult::MainWindowShown);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")});
    EXPECT_FALSE(tableExists(Con, QStringLiteral("Cmd_Made")));
    closeRun();
    freshProcess();

    ASSERT_EQ(start({"/U,13,secret,/S,CREATE TABLE Cmd_Made (ID INTEGER)"}), StartupResult::MainWindowShown);
    EXPECT_TRUE(tableExists(Con, QStringLiteral("Cmd_Made")));
    closeRun();
    freshProcess();

    // Without "/U" the login comes first.
    login({MDL_Master_Code(), MasterPassword});
    // The table made by user 13 outlives that run in the database, so there is something to drop.
    ASSERT_EQ(start({"/S,DROP TABLE Cmd_Made"}), StartupResult::MainWindowShown);
    EXPECT_EQ(prompter.windowsShown.filter(QStringLiteral("frmSplash")), QStringList{"frmSplash"});
    EXPECT_FALSE(tableExists(Con, QStringLiteral("Cmd_Made")));
}

TEST_P(CommandLineStart, RestoreOnTheCommandLineRunsTheStartUpAgainAfterwards)
{
    const QString file = backupInAnEarlierRun();

    // No login() is needed here, as the script set in backupThenChange still serves. Main()
    // returns with only the restore window open, and closing that window brings up the main one.
    ASSERT_EQ(start({"/R,", "e_velmaris,", file}), StartupResult::RestoreStarted) << g_Last_Err_Text.toStdString();
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmSplash")));
    EXPECT_EQ(MDL_Main_Window(), nullptr);
    frmRestore* window = visibleWindow<frmRestore>();
    ASSERT_NE(window, nullptr);
    restoreAndClose(window);

    ASSERT_NE(MDL_Main_Window(), nullptr);
    EXPECT_TRUE(MDL_Main_Window()->isVisible());
    EXPECT_EQ(visibleWindow<frmRestore>(), nullptr);
    EXPECT_EQ(marker(), QStringLiteral("backed up"));
    EXPECT_TRUE(g_Is_Restarted);
    // Nothing cleared the record since start(), so one login covers both passes of the start-up.
    EXPECT_EQ(prompter.windowsShown.filter(QStringLiteral("frmSplash")).size(), 1);
}

TEST_P(CommandLineStart, RestoreNeedsItsRightOnTheCommandLineToo)
{
    const QString file = backupInAnEarlierRun();

    EXPECT_EQ(start({"/U,12,secret,", file}), StartupResult::Ended);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("شما اجازه دسترسي به اين فرم را نداريد")});
    EXPECT_EQ(visibleWindow<frmRestore>(), nullptr);
    closeRun();
    freshProcess();
    login({MDL_Master_Code(), MasterPassword});
    ASSERT_EQ(start({}), StartupResult::MainWindowShown);
    // The program ended at the refusal, so a later run has to read the marker; "changed" shows
    // that the backup was not restored.
    EXPECT_EQ(marker(), QStringLiteral("changed"));
}

TEST_P(CommandLineStart, DroppedBackupRestoresAndShowsANewMainWindow)
{
    const QString file = backupThenChange();
    // QPointer turns null when the window is destroyed, which lets the test check for that without
    // touching a dead object.
    QPointer<MDIMainForm> before = MDL_Main_Window();
    // No start() follows to clear the record, and the login from backupThenChange would otherwise
    // fail the last expectation.
    prompter.windowsShown.clear();

    ASSERT_TRUE(before->Drop_File(file));
    // The old main window is only hidden at this point; it is gone once the restore window has
    // closed.
    EXPECT_FALSE(before->isVisible());
    frmRestore* window = visibleWindow<frmRestore>();
    ASSERT_NE(window, nullptr);
    restoreAndClose(window);

    EXPECT_TRUE(before.isNull());
    ASSERT_NE(MDL_Main_Window(), nullptr);
    EXPECT_TRUE(MDL_Main_Window()->isVisible());
    EXPECT_EQ(marker(), QStringLiteral("backed up"));
    EXPECT_TRUE(prompter.windowsShown.filter(QStringLiteral("frmSplash")).isEmpty());
}

VELMARIS_ON_EVERY_ENGINE(CommandLineStart);

}
