#include "core/engine_open.h"
#include "core/globals.h"
#include "support/engine_fixture.h"

#include <QSqlQuery>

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
