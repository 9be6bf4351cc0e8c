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
    QSqlQuery read(Con_H.database());
    ASSERT_TRUE(read.exec(QStringLiteral("SELECT Name_U FROM E_Sorvane.PUser WHERE ID_U = 1")));
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.value(0).toString(), QStringLiteral("مدير"));
}

TEST_P(EngineOpen, MissingDatabaseIsNotCreatedWithoutLeave)
{
    const OpenResult result = MDL_Open_On_Engine(ConH, QStringLiteral("E_RQ_94"), false);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error.kind, ErrorKind::CannotOpenDatabase);
}

VELMARIS_ON_EVERY_ENGINE(EngineOpen);

TEST(PgServerLine, HostPortAndDatabase)
{
    struct Case { const char* line; const char* host; int port; const char* database; };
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
    const mode_t savedMask = ::umask(022);
    ASSERT_TRUE(QDir().mkpath(g_Path_Data));
    {
        QFile empty(MDL_Sqlite_File(g_DBName_H));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(MDL_Open_On_Engine(Con_H, g_DBName_H, false).error.kind, ErrorKind::CannotOpenDatabase);
    ASSERT_TRUE(MDL_Open_On_Engine(Con, g_DBName, true).ok);
    ASSERT_TRUE(MDL_Open_On_Engine(Con_H, g_DBName_H, true).ok);
    {
        QSqlQuery write(Con_H.database());
        ASSERT_TRUE(write.exec(QStringLiteral("CREATE TABLE T (A INTEGER)")));
    }
    for (const QString& name : {g_DBName, g_DBName_H})
        EXPECT_EQ(fileMode(MDL_Sqlite_File(name)), 0600) << name.toStdString();
    EXPECT_GT(QFileInfo(MDL_Sqlite_File(g_DBName_H)).size(), 0);
    EXPECT_EQ(QDir(g_Path_Data).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("E_Sorvane.db"), QStringLiteral("E_Velmaris.db")}));
    Con_H.close();
    Con.close();
    ::umask(savedMask);
    g_Server_Engine = savedEngine;
}
