#include "engine_fixture.h"

#include "core/engine_open.h"
#include "core/globals.h"
#include "core/pg_conninfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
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

// Runs one statement on the server's admin database through a connection of its own.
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
    QSqlDatabase::removeDatabase(name);
    return ok;
}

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

ProgramHome::ProgramHome()
{
    m_previousHome = qgetenv("VELMARIS_HOME");
    qputenv("VELMARIS_HOME", m_dir.path().toUtf8());
    g_Path_Data = m_dir.path() + QStringLiteral("/Data/");
    g_Path_Error = m_dir.path() + QStringLiteral("/Error/");
}

ProgramHome::~ProgramHome()
{
    if (m_previousHome.isEmpty())
        qunsetenv("VELMARIS_HOME");
    else
        qputenv("VELMARIS_HOME", m_previousHome);
}

void EngineTest::SetUp()
{
    home = std::make_unique<ProgramHome>();
    g_DBName = QStringLiteral("E_Sorvane");
    g_DBName_H = QStringLiteral("E_Velmaris");
    if (engine() == Engine::PostgreSQL) {
        const PgAdmin admin = pgAdmin();
        pgDatabase = QStringLiteral("vt_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        ASSERT_TRUE(pgAdminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(pgDatabase)));
        g_Server_Engine = QStringLiteral("PostgreSQL");
        g_ServerName = QStringLiteral("%1:%2\\%3").arg(admin.host).arg(admin.port).arg(pgDatabase);
        g_Server_UID = admin.user;
        g_Server_PWD = admin.password;
    } else {
        g_Server_Engine = QStringLiteral("SQLite");
        g_ServerName = QStringLiteral("(Local)");
    }
}

void EngineTest::TearDown()
{
    Con.close();
    Con_H.close();
    ConH.close();
    if (!pgDatabase.isEmpty())
        pgAdminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(pgDatabase));
    home.reset();
}

void EngineTest::openCommonAndProgram()
{
    const OpenResult common = MDL_Open_On_Engine(Con, g_DBName, true);
    ASSERT_TRUE(common.ok) << common.error.description.toStdString();
    const OpenResult program = MDL_Open_On_Engine(Con_H, g_DBName_H, true);
    ASSERT_TRUE(program.ok) << program.error.description.toStdString();
}

QString EngineTest::pgConninfo() const
{
    QString conninfo = qEnvironmentVariable("VELMARIS_TEST_PG");
    const QString server = QStringLiteral("dbname=") + MDL_Conninfo_Value(conninfo, QStringLiteral("dbname"));
    return conninfo.replace(server, QStringLiteral("dbname=") + pgDatabase);
}
