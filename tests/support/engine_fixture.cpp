/*
 * Gives each database test its own databases on SQLite or PostgreSQL and removes the PostgreSQL
 * ones afterwards. SetUp points the connection globals at the engine under test, openDatabases
 * either opens what is there or first copies a template, and TearDown closes the connections
 * before dropping. Templates are built on first use with the program's own routines and cached for
 * the process, so later tests pay only for a copy. The g_ globals are the shared state: the open
 * and build steps act on whatever database these name at that moment.
 */
#include "engine_fixture.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"
#include "sql/database_functions.h"
#include "sql/schema_upgrade.h"
#include "support/test_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

namespace {

struct PgAdmin {
    QString host;
    int port = 5432;
    QString user;
    QString password;
    QString database = QStringLiteral("postgres");
};

PgAdmin pgAdmin()
{
    const QString conninfo = qEnvironmentVariable("VELMARIS_TEST_PG");
    return {.host = MDL_Conninfo_Value(conninfo, QStringLiteral("host")),
            .port = MDL_Conninfo_Value(conninfo, QStringLiteral("port"), QStringLiteral("5432")).toInt(),
            .user = MDL_Conninfo_Value(conninfo, QStringLiteral("user")),
            .password = MDL_Conninfo_Value(conninfo, QStringLiteral("password")),
            .database = MDL_Conninfo_Value(conninfo, QStringLiteral("dbname"), QStringLiteral("postgres"))};
}

}

// Works apart from Con, Con_H and ConH, because PostgreSQL refuses to drop the database a session
// is itself connected to. `ok` stays false if the connection cannot be opened.
bool pgAdminExec(const QString& sql)
{
    const PgAdmin admin = pgAdmin();
    const QString name = QStringLiteral("test_admin_") + QUuid::createUuid().toString(QUuid::Id128);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(admin.host);
        db.setPort(admin.port);
        db.setUserName(admin.user);
        db.setPassword(admin.password);
        db.setDatabaseName(admin.database);
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(sql);
            if (!ok)
                ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
            db.close();
        } else {
            ADD_FAILURE() << "cannot reach the test server: " << db.lastError().text().toStdString();
        }
    }
    // Must come after the inner block: Qt wants every QSqlDatabase and QSqlQuery on a connection
    // gone before its name is removed.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

namespace {

// The name of a new database of this process on the test server.
QString newPgName(const QString& purpose)
{
    // For purpose "t" in process 4711 this gives something like vt_t_4711_0a1b2c3d4e5f. Id128
    // writes the UUID as bare hex digits, so the name goes into SQL unquoted.
    return QStringLiteral("vt_%1_%2_%3")
        .arg(purpose)
        .arg(QCoreApplication::applicationPid())
        .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
}

void pointAtPg(const QString& database)
{
    const PgAdmin admin = pgAdmin();
    g_Server_Engine = QStringLiteral("PostgreSQL");
    g_ServerName = QStringLiteral("%1:%2\\%3").arg(admin.host).arg(admin.port).arg(database);
    g_Server_UID = admin.user;
    g_Server_PWD = admin.password;
}

void closeConnections()
{
    for (Connection* connection : {&Con, &Con_H, &ConH})
        connection->close();
}

bool open(Connection& connection, const QString& database)
{
    const OpenResult opened = MDL_Open_On_Engine(connection, database, true);
    if (!opened.ok)
        ADD_FAILURE() << "cannot open " << database.toStdString() << ": " << opened.error.description.toStdString();
    return opened.ok;
}

// Fills the databases the globals point at with the program's own routines.
bool build(StartDatabase start)
{
    if (!open(Con, g_DBName) || !open(Con_H, g_DBName_H))
        return false;
    // The operator step runs first for both kinds of template; if it fails, the second routine is
    // not called.
    const bool built = MdlUpdate_CreateUserOpr()
                       && (start == StartDatabase::New ? MDL_Create_New_Database() : MdlUpdate_UpgradeDatabase());
    if (!built)
        ADD_FAILURE() << "the template database could not be built: " << g_Last_Err_Text.toStdString();
    // PostgreSQL will not copy a database that other sessions are using, so a template has to be
    // left without connections.
    closeConnections();
    return built;
}

const char* nameOf(StartDatabase start)
{
    return start == StartDatabase::New ? "new" : "upgraded";
}

// SQLite: the folder holding the template's database files; PostgreSQL: the template database.
// Built on first use, for the rest of the binary's run.
QString templateOf(Engine engine, StartDatabase start)
{
    static QHash<QString, QString> built;
    const QString key = QString::number(int(engine)) + QLatin1String(nameOf(start));
    if (const auto found = built.constFind(key); found != built.cend())
        return *found;

    // Building redirects these globals to the template; they are put back below, on failure too,
    // so that the test does not go on to write into the template.
    const QString savedData = g_Path_Data, savedServer = g_ServerName;
    QString where;
    bool ok = false;
    if (engine == Engine::SQLite) {
        // One folder serves both SQLite templates, in "new" and "upgraded" below it, and is
        // deleted when the runner ends.
        static QTemporaryDir* folders = [] {
            auto* made = new QTemporaryDir;
            TestRunner::atEnd([made] { delete made; });
            return made;
        }();
        where = folders->filePath(QLatin1String(nameOf(start)));
        g_Path_Data = where + QLatin1Char('/');
        ok = build(start);
    } else {
        where = newPgName(QStringLiteral("tpl_") + QLatin1String(nameOf(start)));
        ok = pgAdminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(where));
        if (ok) {
            // Registered before the build, so a half-built template is dropped as well.
            TestRunner::atEnd([where] { pgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(where)); });
            pointAtPg(where);
            ok = build(start);
        }
    }
    g_Path_Data = savedData;
    g_ServerName = savedServer;
    if (!ok)
        return {};
    // Only a finished template is remembered; after a failure the next caller tries again.
    built.insert(key, where);
    return where;
}

bool copySqliteTemplate(const QString& folder)
{
    QDir().mkpath(g_Path_Data);
    for (const QString& database : {g_DBName, g_DBName_H}) {
        const QString target = MDL_Sqlite_File(database);
        // QFile::copy does not overwrite, so a file already at the target has to go first.
        QFile::remove(target);
        if (!QFile::copy(QDir(folder).filePath(database + QStringLiteral(".db")), target)) {
            ADD_FAILURE() << "cannot copy the template into " << target.toStdString();
            return false;
        }
    }
    return true;
}

}

// Without the variable the PostgreSQL cases do not exist at all, rather than being skipped.
std::vector<Engine> testEngines()
{
    std::vector<Engine> engines{Engine::SQLite};
    if (!qEnvironmentVariableIsEmpty("VELMARIS_TEST_PG"))
        engines.push_back(Engine::PostgreSQL);
    return engines;
}

std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

QString ProgramHome::path() const
{
    return TestRunner::programFolder();
}

void EngineTest::SetUp()
{
    home = std::make_unique<ProgramHome>();
    MDL_Register_Database_Functions();
    if (engine() == Engine::PostgreSQL) {
        createPgDatabase(QStringLiteral("template0"));
    } else {
        g_Server_Engine = QStringLiteral("SQLite");
        g_ServerName = QStringLiteral("(Local)");
    }
}

void EngineTest::createPgDatabase(const QString& templateName)
{
    const QString name = newPgName(QStringLiteral("t"));
    ASSERT_TRUE(pgAdminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 ENCODING 'UTF8'").arg(name, templateName)));
    // Noted only once created, for TearDown to drop. A PostgreSQL test starting from New or
    // Upgraded notes two: the empty one from SetUp and the copy, which pgDatabase then names.
    m_pgDatabases << name;
    pgDatabase = name;
    pointAtPg(name);
}

void EngineTest::TearDown()
{
    closeConnections();
    for (const QString& database : m_pgDatabases)
        pgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
    home.reset();
}

void EngineTest::openDatabases(StartDatabase start)
{
    if (start != StartDatabase::Empty) {
        // Connections still open would stay on the old database while the files or the server name
        // change beneath them.
        closeConnections();
        const QString source = templateOf(engine(), start);
        ASSERT_FALSE(source.isEmpty());
        if (engine() == Engine::PostgreSQL)
            createPgDatabase(source);
        else
            ASSERT_TRUE(copySqliteTemplate(source));
    }
    ASSERT_TRUE(open(Con, g_DBName));
    ASSERT_TRUE(open(Con_H, g_DBName_H));
}

QString EngineTest::pgConninfo() const
{
    // Swaps only the database: "host=h dbname=postgres" becomes "host=h dbname=vt_t_...", with the
    // other settings kept.
    QString conninfo = qEnvironmentVariable("VELMARIS_TEST_PG");
    const QString server = QStringLiteral("dbname=") + MDL_Conninfo_Value(conninfo, QStringLiteral("dbname"));
    return conninfo.replace(server, QStringLiteral("dbname=") + pgDatabase);
}
