#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/read_rows.h"
#include "support/engine_fixture.h"

#include <QSqlQuery>

namespace {

class KeptStatements : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("CREATE TABLE T (Code_K INTEGER PRIMARY KEY, Price BIGINT NOT NULL)"), true));
        ASSERT_TRUE(MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO T VALUES (1, 10), (2, 20)"), true));
    }

    static PostgresRead raise(qint64 code, const QVariant& by)
    {
        return MDL_Read_Postgres_Rows_Kept(Con_H.database(), QStringLiteral("UPDATE T SET Price = Price + ? WHERE Code_K = ? RETURNING Price"),
                                           {by, code});
    }

    // The statements the session holds prepared under the program's names.
    static int held()
    {
        QSqlQuery query(Con_H.database());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'velmaris_kept_%'"));
        return query.next() ? query.value(0).toInt() : -1;
    }
};

}

// A statement sent again with other values is prepared once and runs as kept; a session that lost
// it (its statements let go) has it prepared again, and a statement the server refuses reports
// its failure as any other. Elsewhere than on PostgreSQL it is left to the driver.
TEST_P(KeptStatements, PreparedOnceAndAgainWhereTheSessionLostIt)
{
    if (engine() != Engine::PostgreSQL) {
        EXPECT_EQ(raise(1, 1).outcome, PostgresRead::Outcome::NotHandled);
        return;
    }
    for (const auto& [code, by, price] : {std::tuple{1, 5, 15}, {2, 7, 27}, {1, 1, 16}}) {
        const PostgresRead read = raise(code, by);
        ASSERT_EQ(read.outcome, PostgresRead::Outcome::Read);
        EXPECT_EQ(read.rows->value(0, 0).toLongLong(), price);
        EXPECT_EQ(held(), 1);
    }
    QSqlQuery(Con_H.database()).exec(QStringLiteral("DEALLOCATE ALL"));
    EXPECT_EQ(held(), 0);
    const PostgresRead again = raise(2, 3);
    ASSERT_EQ(again.outcome, PostgresRead::Outcome::Read);
    EXPECT_EQ(again.rows->value(0, 0).toLongLong(), 30);
    EXPECT_EQ(held(), 1);

    const PostgresRead refused = raise(1, QVariant(QMetaType::fromType<qint64>()));
    EXPECT_EQ(refused.outcome, PostgresRead::Outcome::Failed);
    EXPECT_EQ(refused.error.nativeErrorCode(), QStringLiteral("23502"));
    EXPECT_EQ(MDL_Find_Data(Con_H, QStringLiteral("SELECT Price FROM T WHERE Code_K = 1")).toLongLong(), 16);
}

VELMARIS_ON_EVERY_ENGINE(KeptStatements);
