// The whole start-up as the program runs it: from an empty program folder, through the server
// dialog (SQLite) or a prepared settings file (PostgreSQL), the login and the organisation
// dialog, to the main window; then the starts that follow on the same folder.
#include "modules.h"

#include "core/clock.h"
#include "core/engine_open.h"
#include "core/pg_conninfo.h"
#include "core/server_dialog.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/workstation.h"
#include "shell/login_window.h"
#include "shell/main_window.h"
#include "shell/master_login.h"
#include "shell/passwords.h"
#include "shell/users.h"
#include "sql/schema_fixture.h"
#include "support/log_records.h"
#include "support/program_run.h"
#include "support/scripted_prompter.h"
#include "support/start_windows.h"
#include "support/test_users.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>

namespace {

using Login = StartLogin;

// The steps of the program, each counted when it runs: a start on an upgraded database runs none.
std::vector<SchemaStep> countingSteps(int* runs)
{
    std::vector<SchemaStep> steps = schemaSteps();
    for (SchemaStep& step : steps) {
        step.run = [runs, body = step.run](StepContext& context) {
            ++*runs;
            return body(context);
        };
    }
    return steps;
}

}

class StartupTest : public SchemaTest {
protected:
    // The program folder stays empty: the start itself has to make the settings file and the
    // databases, so SchemaTest's own opening of them is left out.
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        MDL_Install_Modules();
        steps = countingSteps(&stepRuns);
        MDL_Use_Schema_Steps(&steps);
        fixtureServer = {g_ServerName, g_Server_UID, g_Server_PWD, QString(), g_Server_Engine};
        if (engine() == Engine::PostgreSQL)
            writeSettingFile();
        scriptWindows({MDL_Master_Code(), MasterPassword});
        freshProcess();
    }

    // The server dialog's defaults mean SQLite, so PostgreSQL's server comes in the file.
    void writeSettingFile()
    {
        AppError error;
        ASSERT_TRUE(MDL_Write_Setting_File(MDL_Setting_File_Path(), fixtureServer, &error))
            << error.description.toStdString();
    }

    // The server dialog takes its defaults; the other windows as scriptStartWindows answers them.
    void scriptWindows(const Login& login)
    {
        scriptStartWindows(prompter, login);
        prompter.windows[QStringLiteral("frmZ_Server")] = [](QDialog* dialog) {
            static_cast<frmZ_Server*>(dialog)->CmdSave_Click();
            return dialog->result();
        };
    }

    StartupResult start()
    {
        prompter.windowsShown.clear();
        prompter.messages.clear();
        stepRuns = 0;
        const StartupResult result = Main();
        QCoreApplication::processEvents();  // the main window's start-of-run steps
        return result;
    }

    // A start as the master, closed again as a new process would find it; with `user`, that
    // user is added to PUser before the close.
    void startAndClose(const Login* user = nullptr)
    {
        scriptWindows({MDL_Master_Code(), MasterPassword});
        ASSERT_EQ(start(), StartupResult::MainWindowShown) << errorLog().toStdString();
        if (user)
            userKey = userOf(*user);
        closeRun();
        freshProcess();
    }

    bool databaseExists(const QString& name) const
    {
        if (engine() == Engine::SQLite)
            return QFileInfo::exists(home->file(QStringLiteral("Data/") + name + QStringLiteral(".db")));
        QSqlQuery query(Con_H.database());
        query.prepare(QStringLiteral("SELECT 1 FROM information_schema.schemata WHERE schema_name = ?"));
        query.addBindValue(MDL_Pg_Schema(name));
        return query.exec() && query.next();
    }

    bool errorLogged() const { return QFileInfo::exists(home->file(QStringLiteral("Error/Error.log"))); }

    static QString lastStepDate() { return QLatin1String(schemaSteps().back().date); }

    // The user of a login in the common database, open on Con.
    static qint32 userOf(const Login& login)
    {
        if (const qint32 existing = MDL_Find_User(login.code, login.password))
            return existing;
        return addUser({.code = login.code.toInt(),
                        .password = login.password,
                        .flags = QStringLiteral("111111    "),
                        .windows = QStringLiteral("001")});
    }

    ScriptedPrompter prompter;
    std::vector<SchemaStep> steps;
    int stepRuns = 0;
    qint32 userKey = 0;
    ServerSettings fixtureServer;
};

TEST_P(StartupTest, FirstStartFromAnEmptyFolderReachesTheMainWindow)
{
    // Only PostgreSQL's settings file (and the key that seals its password) is there before.
    const QStringList before = QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QStringList settingsOnly{"Setting.Inf", "Setting.key"};
    ASSERT_EQ(before, engine() == Engine::SQLite ? QStringList() : settingsOnly);

    ASSERT_EQ(start(), StartupResult::MainWindowShown) << errorLog().toStdString();

    // The main window ends its opening with the overdue-receipt alert, which the master may see.
    const QStringList expectedWindows = engine() == Engine::SQLite
                                            ? QStringList{"frmZ_Server", "frmSplash", "frmTSetting", "frm_KM_Alert"}
                                            : QStringList{"frmSplash", "frmTSetting", "frm_KM_Alert"};
    QStringList shown = prompter.windowsShown;
    shown.removeAll(QStringLiteral("frm_ST_DataOpen"));
    EXPECT_EQ(shown, expectedWindows);
    MDIMainForm* window = MDL_Main_Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), g_Title_Pr + QStringLiteral(" - ") + OrganisationName);
    EXPECT_EQ(g_Server_Engine, engine() == Engine::SQLite ? "SQLite" : "PostgreSQL");
    EXPECT_TRUE(QFileInfo::exists(MDL_Setting_File_Path()));
    EXPECT_TRUE(databaseExists(QStringLiteral("E_Sorvane")));
    EXPECT_TRUE(databaseExists(QStringLiteral("E_Velmaris")));
    EXPECT_EQ(storedDate(), lastStepDate());
    EXPECT_EQ(stepRuns, int(schemaSteps().size()));
    EXPECT_GE(g_ID_Sys, WorkstationFirst);
    EXPECT_LE(g_ID_Sys, WorkstationLast);
    EXPECT_TRUE(g_Is_Master);
    EXPECT_EQ(g_Last_Err_Number, 0) << g_Last_Err_Text.toStdString();
    EXPECT_FALSE(errorLogged()) << errorLog().toStdString();
}

TEST_P(StartupTest, SecondStartGoesStraightFromTheLoginToTheMainWindow)
{
    const Login user{QStringLiteral("12"), QStringLiteral("secret")};
    startAndClose(&user);
    ASSERT_FALSE(HasFatalFailure());
    scriptWindows(user);

    ASSERT_EQ(start(), StartupResult::MainWindowShown) << errorLog().toStdString();

    EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmZ_Server")));
    EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmTSetting")));
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmSplash")));
    for (const ScriptedPrompter::Shown& message : prompter.messages)
        ADD_FAILURE() << "asked: " << message.text.toStdString();
    EXPECT_EQ(stepRuns, 0);
    EXPECT_EQ(g_ID_U, userKey);
    EXPECT_EQ(g_Name_Company, OrganisationName);
    ASSERT_NE(MDL_Main_Window(), nullptr);
    EXPECT_TRUE(MDL_Main_Window()->isVisible());
    EXPECT_EQ(storedDate(), lastStepDate());
    EXPECT_EQ(g_Last_Err_Number, 0) << g_Last_Err_Text.toStdString();
    EXPECT_FALSE(errorLogged()) << errorLog().toStdString();
}

// The login window is on the screen before any database is opened. Painted, it opens what the
// login reads; closed before it was painted, it opens nothing and the login opens it itself.
TEST_P(StartupTest, TheLoginWindowComesBeforeTheDatabasesAndTheLoginOpensThem)
{
    const Login user{QStringLiteral("12"), QStringLiteral("secret")};
    for (const bool painted : {true, false}) {
        SCOPED_TRACE(painted ? "painted" : "never painted");
        startAndClose(&user);
        ASSERT_FALSE(HasFatalFailure());
        scriptWindows(user);
        bool openBeforeLogin = true;
        bool openOncePainted = !painted;
        prompter.windows[QStringLiteral("frmSplash")] = [&](QDialog* dialog) {
            openBeforeLogin = Con.isOpen();
            if (painted) {
                QPaintEvent paint(dialog->rect());
                QCoreApplication::sendEvent(dialog, &paint);
                QCoreApplication::processEvents();
                openOncePainted = Con.isOpen();
            }
            return typeIntoLogin(dialog, user.code, user.password);
        };

        ASSERT_EQ(start(), StartupResult::MainWindowShown) << errorLog().toStdString();

        EXPECT_FALSE(openBeforeLogin);
        EXPECT_TRUE(openOncePainted);
        EXPECT_EQ(g_ID_U, userKey);
        EXPECT_GE(g_ID_Sys, WorkstationFirst);
        ASSERT_NE(MDL_Main_Window(), nullptr);
        EXPECT_TRUE(MDL_Main_Window()->isVisible());
        EXPECT_EQ(g_Last_Err_Number, 0) << g_Last_Err_Text.toStdString();
        closeRun();
        freshProcess();
    }
}

// A database that cannot be opened when the login needs it is reported through the error
// handler, and the program ends without its main window.
TEST_P(StartupTest, ADatabaseThatFailsAtTheLoginIsReportedAndEndsTheStart)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "a damaged database file is SQLite's";
    const Login user{QStringLiteral("12"), QStringLiteral("secret")};
    for (const char* damaged : {"E_Velmaris", "E_Sorvane"}) {
        SCOPED_TRACE(damaged);
        startAndClose(&user);
        ASSERT_FALSE(HasFatalFailure());
        const QString path = home->file(QStringLiteral("Data/%1.db").arg(QLatin1String(damaged)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        scriptWindows(user);
        prompter.reject({"frm_ST_DataOpen", "frm_KM_Alert", "frmError"});
        g_Last_Err_Number = 0;

        EXPECT_EQ(start(), StartupResult::Ended);

        EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmSplash")));
        EXPECT_EQ(MDL_Main_Window(), nullptr);
        EXPECT_NE(g_Last_Err_Number, 0);
        EXPECT_TRUE(loggedSenders().contains(QStringLiteral("MDL_Open_Connection")))
            << loggedSenders().join(' ').toStdString();
        closeRun();
        freshProcess();
        ASSERT_TRUE(QFile::remove(path));
        QFile::remove(home->file(QStringLiteral("Error/Log.log")));
    }
}

// The first start asks for the SMS gateway's machine: leaving the box empty ends the start-up
// there, before the schema's steps, with no main window and no gateway file.
TEST_P(StartupTest, AnEmptyGatewayNameEndsTheStartUp)
{
    prompter.inputsByLabel[SmsGatewayQuestion] = QString();
    EXPECT_EQ(start(), StartupResult::Ended);
    EXPECT_EQ(stepRuns, 0);
    EXPECT_EQ(MDL_Main_Window(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(home->file(QStringLiteral("SMS_Server.Inf"))));
    EXPECT_TRUE(g_End_Requested);
}

// An error raised as the gateway's link opens at start-up (a port that is not a number) is logged,
// in both logs, and shown with today's date: the start computes the date before it opens the link.
TEST_P(StartupTest, AStartUpErrorCarriesTodaysDate)
{
    QFile gateway(home->file(QStringLiteral("SMS_Server.Inf")));
    ASSERT_TRUE(gateway.open(QIODevice::WriteOnly));
    gateway.write("127.0.0.1\r\nport\r\n1003\r\n");
    gateway.close();
    prompter.windows[QStringLiteral("frmError")] = ScriptedPrompter::rejected;

    ASSERT_EQ(start(), StartupResult::MainWindowShown) << errorLog().toStdString();

    ASSERT_TRUE(QRegularExpression(QStringLiteral("^1[34]\\d\\d/\\d\\d/\\d\\d$")).match(g_Today).hasMatch())
        << g_Today.toStdString();
    for (const char* log : {"Error/Error.log", "Error/Log.log"}) {
        SCOPED_TRACE(log);
        const QStringList rows = logText(QLatin1String(log)).split(QLatin1Char('\n')).filter(QStringLiteral("\tSMS_Setting"));
        ASSERT_EQ(rows.size(), 1) << logText(QLatin1String(log)).toStdString();
        EXPECT_EQ(rows.first().split(QLatin1Char('\t')).value(1), g_Today);
    }
    EXPECT_TRUE(g_Error_Text.startsWith(QStringLiteral("Date : (") + g_Today + QStringLiteral(")")))
        << g_Error_Text.toStdString();
}

// A start that cannot open its first database dates every line it logs by the clock, though the
// program's own date is set only after the login, and shows its failure where it must: the error
// window, dated too, for a database file of random bytes (SQLite) or a login the server refuses
// (PostgreSQL); a message for a file in the data folder's place (SQLite: nobody, root included,
// reads below it) and the question of another server for a port nothing listens on (PostgreSQL).
// The clock is set to known days, the last of a leap year and a new year's eve and day among them.
TEST_P(StartupTest, AStartThatCannotOpenItsDatabaseDatesEveryLogLine)
{
    const struct {
        QDate day;
        const char* persian;
    } days[] = {
        {QDate(2026, 12, 18), "1405/09/27"},
        {QDate(2025, 3, 20), "1403/12/30"},
        {QDate(2026, 3, 20), "1404/12/29"},
        {QDate(2026, 3, 21), "1405/01/01"},
    };
    const QString checked = qEnvironmentVariable("VELMARIS_TEST_PG_PASSWORD");
    const ServerSettings server = fixtureServer;
    struct Failure {
        const char* what;
        std::function<void()> cause;
        const char* message;  // how the message shown begins; none when it is the error window
    };
    QRandomGenerator random(96);
    QByteArray garbage(8192, '\0');
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    const auto writeFile = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    std::vector<Failure> failures;
    if (engine() == Engine::SQLite) {
        failures = {
            {"a file in the data folder's place", [&] { writeFile(home->file(QStringLiteral("Data")), "not a folder"); },
             "بانك اطلاعاتي خوانده نشد، محل آن در دسترس نيست:"},
            {"a database file of random bytes",
             [&] { writeFile(home->file(QStringLiteral("Data/E_Sorvane.db")), garbage); }, nullptr},
        };
    } else {
        ASSERT_FALSE(checked.isEmpty()) << "VELMARIS_TEST_PG_PASSWORD names no login whose password the test server "
                                           "checks; scripts/pg-throwaway.sh makes one";
        failures = {
            {"a port nothing listens on",
             [&] {
                 fixtureServer = server;
                 fixtureServer.server = QStringLiteral("127.0.0.1:1\\velmaris");
                 writeSettingFile();
             },
             "اتصال به سرور قطع شده است، مايل به تغيير سرور هستيد؟"},
            {"a login the server refuses",
             [&] {
                 fixtureServer = server;
                 fixtureServer.login = MDL_Conninfo_Value(checked, QStringLiteral("user"));
                 fixtureServer.password = QStringLiteral("wrong");
                 writeSettingFile();
             },
             nullptr},
        };
    }
    prompter.everyAnswer = MsgAnswer::No;
    prompter.windows[QStringLiteral("frmError")] = ScriptedPrompter::rejected;
    for (const Failure& failure : failures) {
        for (const auto& day : days) {
            SCOPED_TRACE(std::string(failure.what) + " on " + day.persian);
            QDir(home->file(QStringLiteral("Error"))).removeRecursively();
            QFile::remove(home->file(QStringLiteral("Data")));
            QDir(home->file(QStringLiteral("Data"))).removeRecursively();
            MDL_Set_Clock([when = QDateTime(day.day, QTime(10, 30))] { return when; });
            failure.cause();

            EXPECT_EQ(start(), StartupResult::Ended);

            const QString today = QLatin1String(day.persian);
            const QStringList lines = (logFile() + errorFile()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            ASSERT_FALSE(lines.isEmpty());
            for (const QString& line : lines)
                EXPECT_EQ(line.split(QLatin1Char('\t')).value(1), today) << line.toStdString();
            if (failure.message) {
                EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmError")));
                ASSERT_EQ(prompter.messages.size(), 1u);
                EXPECT_TRUE(prompter.shown(0).text.startsWith(QString::fromUtf8(failure.message)))
                    << prompter.shown(0).text.toStdString();
            } else {
                EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
                EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join('\n').toStdString();
                EXPECT_TRUE(g_Error_Text.startsWith(QStringLiteral("Date : (") + today + QLatin1Char(')')))
                    << g_Error_Text.toStdString();
                EXPECT_EQ(errorFile().count(QLatin1Char('\n')), 1) << errorFile().toStdString();
            }
            closeRun();
            freshProcess();
        }
    }
}

TEST_P(StartupTest, NoMainWindowWithoutALogin)
{
    struct Case {
        const char* name;
        std::function<int(QDialog*)> login;
    };
    const std::vector<Case> cases{
        {"closed", [](QDialog* dialog) {
             dialog->reject();
             return dialog->result();
         }},
        {"exit button", [](QDialog* dialog) {
             static_cast<frmSplash*>(dialog)->cmdExit_Click();
             return dialog->result();
         }},
        {"wrong password, then closed", [](QDialog* dialog) {
             typeIntoLogin(dialog, MDL_Master_Code(), QStringLiteral("wrong"));
             dialog->reject();
             return dialog->result();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.windows[QStringLiteral("frmSplash")] = c.login;
        EXPECT_EQ(start(), StartupResult::Ended);
        EXPECT_EQ(MDL_Main_Window(), nullptr);
        EXPECT_FALSE(g_Is_Login);
        closeRun();
        freshProcess();
    }
}

TEST_P(StartupTest, RunAfterARestoreSkipsTheServerAndTheLogin)
{
    struct Case {
        const char* name;
        bool master;
    };
    for (const Case c : {Case{"user", false}, Case{"master", true}}) {
        SCOPED_TRACE(c.name);
        const Login user{QStringLiteral("12"), QStringLiteral("secret")};
        startAndClose(&user);
        ASSERT_FALSE(HasFatalFailure());
        scriptWindows(c.master ? Login{MDL_Master_Code(), MasterPassword} : user);
        ASSERT_EQ(start(), StartupResult::MainWindowShown) << errorLog().toStdString();
        const qint32 loggedIn = g_ID_U;
        // The restore closes the program database and the main window; Con stays open.
        if (MDIMainForm* window = MDL_Main_Window()) {
            window->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        Con_H.close();
        ConH.close();
        g_Is_Restarted = true;
        // Without the settings file a run that read it would ask for the server.
        const QString settings = MDL_Setting_File_Path();
        ASSERT_TRUE(QFile::rename(settings, settings + QStringLiteral(".away")));

        const StartupResult restarted = start();
        ASSERT_TRUE(QFile::rename(settings + QStringLiteral(".away"), settings));
        ASSERT_EQ(restarted, StartupResult::MainWindowShown) << errorLog().toStdString();

        EXPECT_EQ(prompter.windowsShown.filter(QRegularExpression(QStringLiteral("^frm(Z_Server|Splash|TSetting)$"))),
                  QStringList());
        EXPECT_EQ(g_ID_U, loggedIn);
        EXPECT_EQ(g_Is_Master, c.master);
        ASSERT_NE(MDL_Main_Window(), nullptr);
        EXPECT_TRUE(MDL_Main_Window()->isVisible());
        EXPECT_EQ(g_Last_Err_Number, 0) << g_Last_Err_Text.toStdString();
        closeRun();
        freshProcess();
    }
}

VELMARIS_ON_EVERY_ENGINE(StartupTest);
