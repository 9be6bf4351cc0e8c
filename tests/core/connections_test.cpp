#include "core/connections.h"
#include "core/data_helpers.h"
#include "core/data_open_window.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"
#include "support/build_paths.h"
#include "support/engine_fixture.h"
#include "support/log_records.h"
#include "support/scripted_prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

const QString Attached = QStringLiteral("بانك اطلاعاتي با موفقيت متصل شد");
const QString ChangeServer = QStringLiteral("اتصال به سرور قطع شده است، مايل به تغيير سرور هستيد؟");
const QString NotFound = QStringLiteral("بانك اطلاعاتي پيدا نشد، لطفا بانك اطلاعاتي را چك نمائيد");
const QString Unreadable = QStringLiteral("بانك اطلاعاتي خوانده نشد، محل آن در دسترس نيست:");
const QString FileUnreadable = QStringLiteral("بانك اطلاعاتي خوانده نشد، فايل آن در دسترس نيست:");
const QString Damaged = QStringLiteral("بانك اطلاعاتي خوانده نشد، فايل آن بانك اطلاعاتي نيست يا خراب است:");
const QString NotCreated = QStringLiteral("بانك اطلاعاتي در اين محل ساخته نشد:");

// A message about a database or server that failed: its first line, then the place and the reason.
QString placeAndReason(const QString& first, const QString& place, const QString& reason)
{
    return first + QLatin1Char('\n') + QDir::toNativeSeparators(place) + QStringLiteral("\nعلت: ") + reason;
}

// The same with the system's reason for an error number.
QString placeAndReason(const QString& first, const QString& place, int reason)
{
    return placeAndReason(first, place, QString::fromLocal8Bit(std::strerror(reason)));
}

bool schemaExists(Connection& con, const QString& schema)
{
    return MDL_Find_Data(con, QStringLiteral("Select 1 From pg_namespace Where nspname = ?"), {schema}).isValid();
}

class Connections : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The connection window shows while a database opens.
        prompter.reject({"frm_ST_DataOpen"});
    }
    ScriptedPrompter prompter;
};

}

TEST_P(Connections, FirstStartCreatesEachDatabaseWithOneMessage)
{
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    ASSERT_TRUE(MDL_Show_DataOpen()) << g_Last_Err_Text.toStdString();
    ASSERT_TRUE(MDL_Open_Database(Con_H, g_DBName_H, true));
    EXPECT_TRUE(g_Connect_OK);
    EXPECT_EQ(prompter.texts(), (QStringList{Attached, Attached}));
    for (const auto& message : prompter.messages) {
        EXPECT_EQ(message.kind, MsgKind::Notice);
        EXPECT_EQ(message.title, std::optional<QString>(g_Title_Pr));
    }
    EXPECT_EQ(prompter.windowsShown, (QStringList{QStringLiteral("frm_ST_DataOpen"), QStringLiteral("frm_ST_DataOpen")}));
    EXPECT_EQ(Con.databaseName(), g_DBName);
    EXPECT_EQ(Con_H.databaseName(), g_DBName_H);

    // Each connection sees the other database under its name, the one created later included.
    ASSERT_TRUE(MDL_Command_Recordset(Con, QStringLiteral("CREATE TABLE PUser (ID_U INTEGER PRIMARY KEY)"), true));
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE K_Velmar (Code_K INTEGER PRIMARY KEY)"), true));
    ASSERT_TRUE(MDL_Command_Recordset(Con, QStringLiteral("INSERT INTO PUser VALUES (?)"), true, {3}));
    EXPECT_EQ(MDL_Find_Data(Con_H, QStringLiteral("Select ID_U From E_Sorvane.PUser")).toInt(), 3);
    EXPECT_EQ(MDL_Find_Data(Con, QStringLiteral("Select count(*) From E_Velmaris.K_Velmar")).toInt(), 0);

    // Opened again: nothing to create, nothing said.
    prompter.messages.clear();
    ASSERT_TRUE(MDL_Open_Database(Con_H, g_DBName_H, true));
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(g_Last_Err_Number, 0);
}

TEST_P(Connections, AttachOfAnExistingDatabaseOnlySaysSo)
{
    prompter.answers = {MsgAnswer::Yes};
    openCommonAndProgram();
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE K_Velmar (Code_K INTEGER PRIMARY KEY)"), true));
    EXPECT_TRUE(MDL_Atach_DataBase(g_DBName_H, g_Path_Data)) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(prompter.texts(), QStringList{Attached});
    EXPECT_TRUE(MDL_Find_Data(Con_H, QStringLiteral("Select count(*) From K_Velmar")).isValid());
}

TEST_P(Connections, MissingAccountingDatabaseIsReportedAndNotCreated)
{
    prompter.reject({"frmError"});
    openCommonAndProgram();
    g_Last_Err_Number = 0;
    EXPECT_FALSE(MDL_Open_Database(ConH, QStringLiteral("E_RQ_94"), false));
    EXPECT_FALSE(g_Connect_OK);
    EXPECT_FALSE(ConH.isOpen());
    EXPECT_NE(g_Last_Err_Number, 0);
    EXPECT_EQ(loggedSenders(), QStringList{QStringLiteral("MDL_Open_Connection")});
    EXPECT_FALSE(prompter.texts().contains(Attached));
    if (engine() == Engine::SQLite)
        EXPECT_FALSE(QFile::exists(MDL_Sqlite_File(QStringLiteral("E_RQ_94"))));
    else
        EXPECT_FALSE(schemaExists(Con_H, QStringLiteral("e_rq_94")));
}

TEST_P(Connections, WindowNamesTheServerWhileItOpens)
{
    prompter.answers = {MsgAnswer::Yes};
    QString caption, shownServer;
    prompter.windows.insert(QStringLiteral("frm_ST_DataOpen"), [&](QDialog* window) {
        caption = window->windowTitle();
        window->show();
        shownServer = window->findChild<QLabel*>(QStringLiteral("lbl"))->text();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(MDL_Show_DataOpen()) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(caption, QStringLiteral("در حال اتصال به سرور ..."));
    EXPECT_EQ(shownServer, g_ServerName);
}

TEST_P(Connections, RealWindowOpensFromItsTimerAndCloses)
{
    openCommonAndProgram();
    prompter.realWindows << QStringLiteral("frm_ST_DataOpen");
    const bool opened = MDL_Open_Database(Con_H, g_DBName_H, true);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(Con_H.isOpen());
}

// A database whose place refuses it is reported as such, with what refuses it and the system's
// reason, and nothing is made in its stead: the data folder's place taken by a file (the file
// named), the database file's by a folder (that folder named as the database's file). Both refuse
// root too.
TEST_P(Connections, DatabaseWhosePlaceRefusesItIsReportedWithWhatRefusesItAndTheReason)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "the data folder holds only the embedded databases";
    prompter.everyAnswer = MsgAnswer::Yes;
    const struct {
        const char* what;
        const char* folder;   // the data folder, under the program folder
        const char* blocker;  // what stands in the way: a file, or a folder when it ends in "/"
        const QString& message;
        const char* refusing;  // what the message names
        int reason;
    } cases[] = {
        {"a file in the data folder's place", "Blocked/Data", "Blocked", Unreadable, "Blocked", ENOTDIR},
        {"a folder in the database file's place", "Data", "Data/E_Sorvane.db/", FileUnreadable, "Data/E_Sorvane.db",
         EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString blocker = home->file(QLatin1String(c.blocker));
        if (blocker.endsWith(QLatin1Char('/'))) {
            ASSERT_TRUE(QDir().mkpath(blocker));
        } else {
            QFile file(blocker);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        }
        const QString folder = home->file(QLatin1String(c.folder));
        g_Path_Data = folder + QLatin1Char('/');
        QFile::remove(home->file(QStringLiteral("Error/Log.log")));
        QDir(home->path()).mkpath(QStringLiteral("Error"));
        const auto entries = [&] {
            return QDir(home->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                   + QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        };
        const QStringList before = entries();
        prompter.messages.clear();

        EXPECT_FALSE(MDL_Show_DataOpen());

        EXPECT_FALSE(Con.isOpen());
        const QString refusing = home->file(QLatin1String(c.refusing));
        EXPECT_EQ(prompter.texts(), QStringList{placeAndReason(c.message, refusing, c.reason)});
        EXPECT_EQ(prompter.lastShown().kind, MsgKind::Stop);
        // Nothing was taken for missing, so nothing was made.
        EXPECT_EQ(loggedSenders(), QStringList{QStringLiteral("MDL_Open_Connection")});
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(QFileInfo(blocker).isDir(), blocker.endsWith(QLatin1Char('/')));
    }
}

// The same for a clerk without rights an administrator set: the message names what refuses him,
// the data folder he may not enter though the database is there, a folder above it, the
// database's file he may not read in a folder he may enter, or the data folder he may not write
// in when the database is not there (where the open that follows the failed creation reports its
// own failure too). Run as "nobody" when the tests run as root, who has every right.
TEST(DataFolderWithoutRights, IsReportedWithWhatRefusesAndTheReason)
{
    const bool root = ::geteuid() == 0;
    if (root && QStandardPaths::findExecutable(QStringLiteral("runuser")).isEmpty())
        GTEST_SKIP() << "no runuser to run the check as a user without rights";
    QTemporaryDir where;
    ASSERT_TRUE(where.isValid());
    ASSERT_TRUE(QFile::setPermissions(where.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                        | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                                                        | QFile::ExeGroup));
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    const struct {
        const char* what;
        const char* folder;    // the data folder
        const char* refusing;  // what is given `rights`, and what the message names
        QFile::Permissions rights;
        bool databaseThere;
        const QString& message;
    } cases[] = {
        {"a folder not to be entered", "Closed", "Closed", {}, true, Unreadable},
        {"a folder above the data folder not to be entered", "Outer/Data", "Outer", {}, true, Unreadable},
        {"a database file not to be read", "Open", "Open/E_Sorvane.db", QFile::WriteOwner | QFile::WriteOther, true,
         FileUnreadable},
        {"a folder not to be written in", "ReadOnly", "ReadOnly", readOnly, false, NotCreated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = where.filePath(QLatin1String(c.folder));
        const QString refusing = where.filePath(QLatin1String(c.refusing));
        ASSERT_TRUE(QDir().mkpath(folder));
        if (c.databaseThere) {
            QFile database(folder + QStringLiteral("/E_Sorvane.db"));
            ASSERT_TRUE(database.open(QIODevice::WriteOnly));
            database.write(QByteArray(4096, '\0'));
        }
        ASSERT_TRUE(QFile::setPermissions(refusing, c.rights));
        QStringList arguments{QStringLiteral("open-common"), QStringLiteral("--sqlite"), folder};
        QProcess peer;
        if (root)
            peer.start(QStringLiteral("runuser"), QStringList{"-u", "nobody", "--", BuildPaths::testPeer()} + arguments);
        else
            peer.start(BuildPaths::testPeer(), arguments);
        ASSERT_TRUE(peer.waitForFinished(30000));
        const QString told = QString::fromUtf8(peer.readAllStandardError());
        QFile::setPermissions(refusing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        EXPECT_EQ(peer.exitCode(), 1) << told.toStdString();
        EXPECT_TRUE(told.contains(placeAndReason(c.message, refusing, EACCES))) << told.toStdString();
        EXPECT_FALSE(told.contains(NotFound)) << told.toStdString();
    }
}

// A login without the right to make a schema is told so, with the server's database and the
// server's reason, not that the database was not found.
TEST_P(Connections, SchemaTheLoginMayNotMakeIsReportedWithTheServersReason)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "logins and their rights are the server's";
    openCommonAndProgram();
    prompter.everyAnswer = MsgAnswer::Yes;
    prompter.reject({"frmError"});
    const QString admin = g_Server_UID;
    const QString clerk = QStringLiteral("velmaris_clerk_") + QString::number(QCoreApplication::applicationPid());
    ASSERT_TRUE(pgAdminExec(QStringLiteral("CREATE ROLE ") + clerk + QStringLiteral(" LOGIN")));
    g_Server_UID = clerk;

    const bool opened = MDL_Open_Database(ConH, QStringLiteral("E_RQ_77"), true);

    g_Server_UID = admin;
    EXPECT_TRUE(pgAdminExec(QStringLiteral("DROP ROLE ") + clerk));
    EXPECT_FALSE(opened);
    ASSERT_FALSE(prompter.messages.empty());
    const QString told = prompter.shown(0).text;
    EXPECT_TRUE(told.startsWith(NotCreated + QLatin1Char('\n') + g_ServerName + QStringLiteral("\nعلت: ")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("علت: permission denied for database ") + pgDatabase)) << told.toStdString();
    EXPECT_FALSE(prompter.texts().contains(NotFound));
    EXPECT_FALSE(schemaExists(Con_H, QStringLiteral("e_rq_77")));
}

// A file that is there and is not a database is told as a database that cannot be read, with
// its path and the engine's reason, in the error window and both logs; the file stays byte for
// byte as it was and nothing is made beside it. Either file fails the first open: the common
// database sees the program's under its name.
TEST_P(Connections, AFileThatIsNotADatabaseIsNamedWithItsPathAndKept)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "database files exist only on the embedded engine";
    prompter.reject({"frmError"});
    openCommonAndProgram();
    Con.close();
    Con_H.close();
    QRandomGenerator random(96);
    QByteArray garbage(8192, '\0');
    random.fillRange(reinterpret_cast<quint32*>(garbage.data()), garbage.size() / 4);
    const QStringList files = QDir(g_Path_Data).entryList(QDir::Files);
    for (const QString& damaged : {g_DBName, g_DBName_H}) {
        SCOPED_TRACE(damaged.toStdString());
        const QString path = MDL_Sqlite_File(damaged);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray kept = file.readAll();
        file.close();
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(garbage);
        file.close();
        QDir(g_Path_Error).removeRecursively();
        prompter.windowsShown.clear();
        g_Error_Text.clear();

        EXPECT_FALSE(MDL_Show_DataOpen());

        EXPECT_FALSE(Con.isOpen());
        const QString told = placeAndReason(Damaged, path, QStringLiteral("file is not a database"));
        EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join('\n').toStdString();
        EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
        EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("\r\nDescription : ") + told + QStringLiteral("\r\n")))
            << g_Error_Text.toStdString();
        for (const char* log : {"Log.log", "Error.log"})
            EXPECT_EQ(loggedSenders(QLatin1String(log)), QStringList{QStringLiteral("MDL_Open_Connection")}) << log;
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), garbage);
        file.close();
        EXPECT_EQ(QDir(g_Path_Data).entryList(QDir::Files), files);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(kept);
        file.close();
    }
}

// The server's address is refused at once: nothing listens on port 1.
class UnreachableServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Server_Engine = QStringLiteral("PostgreSQL");
        g_ServerName = QStringLiteral("127.0.0.1:1\\velmaris");
        prompter.reject({"frm_ST_DataOpen"});
    }
    // The question, with the server tried and libpq's reason under it.
    static QString question(const char* port)
    {
        return placeAndReason(ChangeServer, QStringLiteral("127.0.0.1:%1\\velmaris").arg(QLatin1String(port)),
                              QStringLiteral("Connection refused"));
    }
    ProgramHome home;
    ScriptedPrompter prompter;
};

TEST_F(UnreachableServer, DecliningToChangeTheServerFailsWithoutMoreMessages)
{
    prompter.answers = {MsgAnswer::No};
    EXPECT_FALSE(MDL_Show_DataOpen());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.shown(0).text, question("1"));
    EXPECT_EQ(prompter.shown(0).kind, MsgKind::StopQuestion);
    EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    EXPECT_EQ(loggedSenders(), QStringList{QStringLiteral("MDL_Open_Connection")});
}

TEST_F(UnreachableServer, ANewServerIsTriedOnceAndItsFailureReported)
{
    prompter.reject({"frmError"});
    int changes = 0;
    MDL_Set_Server_Change_Hook([&] {
        ++changes;
        g_ServerName = QStringLiteral("127.0.0.1:2\\velmaris");
        return true;
    });
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(MDL_Show_DataOpen());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(prompter.texts(), QStringList{question("1")});
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    EXPECT_EQ(loggedSenders(), (QStringList{QStringLiteral("MDL_Open_Connection"), QStringLiteral("MDL_Open_Connection")}));
}

TEST_F(UnreachableServer, YesShowsTheServerDialogAndReadsTheSettingsAgain)
{
    prompter.reject({"frmError", "frmZ_Server"});
    prompter.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(MDL_Show_DataOpen());
    EXPECT_EQ(prompter.texts(), QStringList{question("1")});
    EXPECT_EQ(prompter.windowsShown.value(1), QStringLiteral("frmZ_Server"));
    // The dialog was left without saving: the settings file is still missing, which its reader reports.
    EXPECT_EQ(loggedSenders(), (QStringList{QStringLiteral("MDL_Open_Connection"), QStringLiteral("Mdl_Server_Setting")}));
}

// A server that answers and refuses the login is no lost connection: no question of another
// server, but the error window and both logs with the server's own words and the server tried.
// The test server checks the password of one login (scripts/pg-throwaway.sh); with its own
// password that login opens the database.
TEST_P(Connections, ALoginTheServerRefusesIsReportedWithItsWordsNotAsALostConnection)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "logins and their passwords are the server's";
    const QString checked = qEnvironmentVariable("VELMARIS_TEST_PG_PASSWORD");
    ASSERT_FALSE(checked.isEmpty()) << "VELMARIS_TEST_PG_PASSWORD names no login whose password the test server "
                                       "checks; scripts/pg-throwaway.sh makes one";
    const QString login = MDL_Conninfo_Value(checked, QStringLiteral("user"));
    const QString password = MDL_Conninfo_Value(checked, QStringLiteral("password"));
    openCommonAndProgram();
    ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("GRANT USAGE ON SCHEMA e_sorvane, e_velmaris TO ") + login, true));
    Con.close();
    prompter.reject({"frmError"});
    const struct {
        const char* what;
        QString password;
        QString words;  // the server's, or libpq's when it sends none
    } cases[] = {
        {"a wrong password", password + QStringLiteral("x"),
         QStringLiteral("password authentication failed for user \"%1\"").arg(login)},
        {"no password", QString(), QStringLiteral("fe_sendauth: no password supplied")},
        {"its own password", password, QString()},
    };
    g_Server_UID = login;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_Server_PWD = c.password;
        QDir(g_Path_Error).removeRecursively();
        prompter.messages.clear();
        prompter.windowsShown.clear();
        g_Error_Text.clear();

        const bool opened = MDL_Show_DataOpen();

        EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join('\n').toStdString();
        if (c.words.isEmpty()) {
            EXPECT_TRUE(opened) << g_Last_Err_Text.toStdString();
            EXPECT_FALSE(prompter.windowsShown.contains(QStringLiteral("frmError")));
            continue;
        }
        EXPECT_FALSE(opened);
        EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
        EXPECT_TRUE(g_Error_Text.contains(QStringLiteral("Description : Cannot open database \"%1\" on %2: %3\r\n")
                                              .arg(g_DBName, g_ServerName, c.words)))
            << g_Error_Text.toStdString();
        for (const char* log : {"Log.log", "Error.log"})
            EXPECT_EQ(loggedSenders(QLatin1String(log)), QStringList{QStringLiteral("MDL_Open_Connection")}) << log;
    }
}

VELMARIS_ON_EVERY_ENGINE(Connections);

// An empty program database file is a missing database: a new one is made in its place with the
// usual message, and the log says what was found. Where the common database shows that the
// program ran with it before, the user is asked first, and "no" keeps the file as it was.
TEST_P(Connections, EmptyDatabaseFileIsTakenAsMissingAndAskedAboutWhereThePastShowsUse)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "only the embedded engine keeps a database in a file";
    const QString Question = QStringLiteral(
        "فايل بانك اطلاعاتي %1 خالي است، در حالي كه اين برنامه قبلا با اين بانك اطلاعاتي مشترك كار كرده است. "
        "آيا بانك اطلاعاتي جديد و خالي به جاي آن ساخته شود؟")
                                 .arg(MDL_Sqlite_File(g_DBName_H));
    const auto emptyFile = [] {
        Con_H.close();
        QFile file(MDL_Sqlite_File(g_DBName_H));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    };
    prompter.answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    ASSERT_TRUE(MDL_Show_DataOpen());
    emptyFile();
    prompter.messages.clear();
    prompter.answers = {MsgAnswer::Yes};

    ASSERT_TRUE(MDL_Open_Database(Con_H, g_DBName_H, true)) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(prompter.texts(), QStringList{Attached});
    EXPECT_GT(QFileInfo(MDL_Sqlite_File(g_DBName_H)).size(), 0);
    EXPECT_TRUE(loggedSenders().contains(QStringLiteral("MDL_Open_Connection")));

    ASSERT_TRUE(MDL_Command_Recordset(Con, QStringLiteral("CREATE TABLE sysUse (ID_U SMALLINT, DTF VARCHAR(10), "
                                                          "Name_Com VARCHAR(50), Name_Pr VARCHAR(50), Noe TINYINT)"),
                                      true));
    ASSERT_TRUE(MDL_Command_Recordset(Con, QStringLiteral("INSERT INTO sysUse VALUES (1, '1394/06/01', 'PC', ?, 1)"), true,
                                      {g_DBName_H}));
    for (const MsgAnswer answer : {MsgAnswer::No, MsgAnswer::Yes}) {
        const bool yes = answer == MsgAnswer::Yes;
        SCOPED_TRACE(yes);
        emptyFile();
        prompter.messages.clear();
        prompter.answers = {answer};
        if (yes)
            prompter.answers.push_back(MsgAnswer::Yes);
        else
            prompter.reject({"frmError"});
        EXPECT_EQ(MDL_Open_Database(Con_H, g_DBName_H, true), yes);
        ASSERT_FALSE(prompter.messages.empty());
        EXPECT_EQ(prompter.shown(0).text, Question);
        EXPECT_EQ(prompter.shown(0).kind, MsgKind::StopQuestion);
        EXPECT_EQ(QFileInfo(MDL_Sqlite_File(g_DBName_H)).size() > 0, yes);
    }

    // A usage log that cannot be read tells nothing about past use: the failure is reported and
    // the empty file is left for the user to look at, never replaced without asking.
    ASSERT_TRUE(MDL_Command_Recordset(Con, QStringLiteral("ALTER TABLE sysUse RENAME COLUMN Name_Pr TO Name_Gone"), true));
    emptyFile();
    prompter.messages.clear();
    prompter.windowsShown.clear();
    prompter.reject({"frmError"});
    EXPECT_FALSE(MDL_Open_Database(Con_H, g_DBName_H, true));
    EXPECT_FALSE(prompter.texts().contains(Question));
    EXPECT_FALSE(prompter.texts().contains(Attached));
    EXPECT_TRUE(prompter.windowsShown.contains(QStringLiteral("frmError")));
    EXPECT_TRUE(loggedSenders().contains(QStringLiteral("MDL_Atach_DataBase")));
    EXPECT_EQ(QFileInfo(MDL_Sqlite_File(g_DBName_H)).size(), 0);
}
