/*
 * Checks how database connections are opened on SQLite and PostgreSQL, how a server line becomes
 * an address and how the PostgreSQL connection options are put together. The parameterised tests
 * take their engine from the EngineTest fixture, open the common and the program's connection
 * together and then query through both. The remaining tests need no engine parameter and call the
 * address, option and opening functions directly. Some of them change process-wide state
 * (environment variables, the umask, g_Server_Engine), so they save the old value first and put it
 * back at the end.
 */
#include "core/engine_open.h"
#include "core/globals.h"
#include "support/engine_fixture.h"
#include "support/file_mode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <sys/stat.h>

class EngineOpen : public EngineTest {};

TEST_P(EngineOpen, CommonTablesResolveByDatabaseNameFromTheProgramConnection)
{
    openCommonAndProgram();
    QSqlQuery create(Con.database());
    ASSERT_TRUE(create.exec(QStringLiteral("CREATE TABLE PUser (ID_U INTEGER PRIMARY KEY, Name_U VARCHAR(50))")));
    ASSERT_TRUE(create.exec(QStringLiteral("INSERT INTO PUser VALUES (1, 'مدير')")));
    // The row was written through Con and is read back through Con_H, so the E_Sorvane prefix has
    // to lead from the program's connection into the other database on both engines.
    QSqlQuery read(Con_H.database());
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT Name_U FROM E_Sorvane.PUser WHERE ID_U = 1")));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toString(), QStringLiteral("مدير"));
}

TEST_P(EngineOpen, MissingDatabaseIsNotCreatedWithoutLeave)
{
    // The last argument is the leave to create. Without it, absence has to come back as an error
    // result, and its kind tells the caller why.
    const OpenResult result = MDL_Open_On_Engine(ConH, QStringLiteral("E_RQ_94"), false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.kind, ErrorKind::CannotOpenDatabase);
}

// The search path travels in the session's start-up packet, named before the schemas are made:
// the program's connection still finds its own schema first, then the common one.
TEST_P(EngineOpen, TheProgramConnectionSearchesItsOwnSchemaThenTheCommonOne)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite attaches databases instead";
    openCommonAndProgram();
    QSqlQuery create(Con_H.database());
    ASSERT_TRUE(create.exec(QStringLiteral("CREATE TABLE Own_Table (ID INTEGER)")));
    QSqlQuery path(Con_H.database());
    // current_schemas(false) leaves out the implicit system schemas and lists just those that
    // exist, so the first column also proves that the schemas were made. The second finds where
    // the unqualified CREATE TABLE landed, which is the first schema of the path. PostgreSQL folds
    // unquoted names to lower case, hence own_table.
    ASSERT_TRUE(path.exec(QStringLiteral("SELECT array_to_string(current_schemas(false), ','), "
                                         "(SELECT n.nspname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                                         "WHERE c.relname = 'own_table')")));
    ASSERT_TRUE(path.next());
    EXPECT_EQ(path.value(0).toString(), QStringLiteral("e_velmaris,e_sorvane,public"));
    EXPECT_EQ(path.value(1).toString(), QStringLiteral("e_velmaris"));
}

VELMARIS_ON_EVERY_ENGINE(EngineOpen);

// Encryption is not negotiated on the machine's own address unless the environment asks for it;
// server settings ride in the start-up packet.
TEST(PgConnectOptions, LoopbackSkipsEncryptionUnlessTheEnvironmentChoosesIt)
{
    // A null environment value means the variable is unset. True in ssl or gss means that
    // encryption is not switched off, not that it is demanded.
    struct Case { const char* host; const char* sslEnvironment; const char* gssEnvironment; bool ssl; bool gss; };
    // The two variables act separately: "LocalHost" with PGSSLMODE=require keeps SSL open but
    // still disables GSS. That row also shows that the host is matched without regard to case.
    const Case cases[] = {
        {"localhost", nullptr, nullptr, false, false},
        {"127.0.0.1", nullptr, nullptr, false, false},
        {"::1", nullptr, nullptr, false, false},
        {"LocalHost", "require", nullptr, true, false},
        {"127.0.0.1", nullptr, "prefer", false, true},
        {"db1", nullptr, nullptr, true, true},
        {"10.0.0.5", nullptr, nullptr, true, true},
    };
    const QByteArray savedSsl = qgetenv("PGSSLMODE");
    const QByteArray savedGss = qgetenv("PGGSSENCMODE");
    const auto setOrUnset = [](const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    const QString name = QStringLiteral("velmaris_options_test");
    for (const Case& c : cases) {
        // Both variables are set or cleared on each round, so neither the caller's shell nor the
        // previous case leaks into this one.
        setOrUnset("PGSSLMODE", c.sslEnvironment);
        setOrUnset("PGGSSENCMODE", c.gssEnvironment);
        QString options;
        {
            PgAddress address;
            address.host = QString::fromUtf8(c.host);
            address.database = QStringLiteral("charity");
            options = MDL_Add_Pg_Database(name, address, QStringLiteral("u"), QStringLiteral("p"),
                                          {QStringLiteral("jit=off"), QStringLiteral("search_path=a,public")})
                          .connectOptions();
        }
        // Qt wants no QSqlDatabase handle alive when a connection is removed, so just the option
        // string leaves the block above.
        QSqlDatabase::removeDatabase(name);
        const QStringList parts = options.split(QLatin1Char(';'));
        EXPECT_EQ(!parts.contains(QStringLiteral("sslmode=disable")), c.ssl) << c.host;
        EXPECT_EQ(!parts.contains(QStringLiteral("gssencmode=disable")), c.gss) << c.host;
        // The settings are joined into one options value, each behind its own -c. The comma inside
        // search_path is kept because the parts are separated by semicolons.
        EXPECT_TRUE(parts.contains(QStringLiteral("options='-c jit=off -c search_path=a,public'"))) << options.toStdString();
        EXPECT_TRUE(parts.contains(QStringLiteral("connect_timeout=5"))) << c.host;
    }
    setOrUnset("PGSSLMODE", savedSsl.isEmpty() ? nullptr : savedSsl.constData());
    setOrUnset("PGGSSENCMODE", savedGss.isEmpty() ? nullptr : savedGss.constData());
}

TEST(PgServerLine, HostPortAndDatabase)
{
    struct Case { const char* line; const char* host; int port; const char* database; };
    // A missing port becomes 5432 and a missing database velmaris, while "(Local)" and "." both
    // become localhost. The doubled backslash is one character in the line, so the third row reads
    // as host db1, port 5433, database charity.
    const Case cases[] = {
        {"db1", "db1", 5432, "velmaris"},
        {"db1:5433", "db1", 5433, "velmaris"},
        {"db1:5433\\charity", "db1", 5433, "charity"},
        {"(Local)\\charity", "localhost", 5432, "charity"},
        {".", "localhost", 5432, "velmaris"},
    };
    for (const Case& c : cases) {
        const PgAddress a = MDL_Parse_Pg_Server(QString::fromUtf8(c.line));
        EXPECT_EQ(a.host, QString::fromUtf8(c.host)) << c.line;
        EXPECT_EQ(a.port, c.port) << c.line;
        EXPECT_EQ(a.database, QString::fromUtf8(c.database)) << c.line;
    }
}

// The files of the embedded databases and their journals are readable by their owner only,
// whatever the process's file-creation mask; an empty file where a database should be is
// replaced by a new database when creating is allowed and refused when not.
TEST(SqliteFiles, AreOwnerOnlyAndAnEmptyOneIsReplaced)
{
    ProgramHome home;
    const QString savedEngine = g_Server_Engine;
    g_Server_Engine = QStringLiteral("SQLite");
    // With this mask a file created in the ordinary way would get 0644, so the 0600 expected below
    // must come from the opening code.
    const mode_t savedMask = ::umask(022);
    ASSERT_TRUE(QDir().mkpath(g_Path_Data));
    {
        QFile empty(MDL_Sqlite_File(g_DBName_H));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    // The same zero-length file is tried twice: refused here without leave to create, then
    // accepted below with it.
    EXPECT_EQ(MDL_Open_On_Engine(Con_H, g_DBName_H, false).error.kind, ErrorKind::CannotOpenDatabase);
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, true).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok);
    {
        // SQLite may leave a new database file at zero bytes until something is written, so a
        // table is made before the size is checked.
        QSqlQuery write(Con_H.database());
        ASSERT_TRUE(write.exec(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    }
    for (const QString& name : {g_DBName, g_DBName_H})
        EXPECT_EQ(fileMode(MDL_Sqlite_File(name)), 0600) << name.toStdString();
    EXPECT_GT(QFileInfo(MDL_Sqlite_File(g_DBName_H)).size(), 0);
    // Exactly two names may remain, so a journal or a set-aside copy of the empty file would fail
    // here.
    EXPECT_EQ(QDir(g_Path_Data).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("E_Sorvane.db"), QStringLiteral("E_Velmaris.db")}));
    Con_H.close();
    Con.close();
    ::umask(savedMask);
    g_Server_Engine = savedEngine;
}
