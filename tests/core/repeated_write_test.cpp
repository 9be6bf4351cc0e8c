// A statement run for many lists of values on the connection's own handle stores what Qt's driver
// stores for the same values, and a refused run is reported as Qt's driver reports it.
#include "core/connection.h"
#include "core/globals.h"
#include "db/key_look_up.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace {

class RepeatedWriteTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        for (const char* table : {"By_Qt", "By_Handle"})
            ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER PRIMARY KEY, N BIGINT, R DOUBLE PRECISION, "
                                             "T VARCHAR(50))")
                                 .arg(QLatin1String(table))));
    }

    static QString insertInto(const char* table)
    {
        return QStringLiteral("INSERT INTO %1 (ID, N, R, T) VALUES (?, ?, ?, ?)").arg(QLatin1String(table));
    }
};

TEST_P(RepeatedWriteTest, StoresEveryRowAsQtsDriverDoes)
{
    const QList<QVariantList> values = {
        {1, std::numeric_limits<qint64>::max(), 0.1 + 0.2, QStringLiteral("قبض 'نقدي' \"ويژه\"")},
        {2, qint64(-9007199254740993), 1e20, QString()},
        {3, QVariant(), 2.5, QStringLiteral("")},
        {4, 0, 1.0 / 3, QStringLiteral("?")},
        {5, 42, -0.000123456789012345, QStringLiteral("ي ك")},
        {6, 7, 12345678901234567.0, QVariant()},
    };
    QSqlQuery query(Con_H.database());
    ASSERT_TRUE(query.prepare(insertInto("By_Qt"))) << query.lastError().text().toStdString();
    RepeatedWrite write(Con_H.database(), insertInto("By_Handle"));
    for (const QVariantList& row : values) {
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row[i]);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QSqlError error;
        ASSERT_TRUE(write.run(row, error)) << error.text().toStdString();
    }
    const QString read = QStringLiteral("SELECT ID, N, R, T, T IS NULL FROM %1 ORDER BY ID");
    const QStringList byQt = rows(read.arg(QStringLiteral("By_Qt")));
    EXPECT_EQ(rows(read.arg(QStringLiteral("By_Handle"))), byQt);
    ASSERT_EQ(byQt.size(), values.size());
    // Each number reads back as the very double that was bound, not one a digit away.
    for (const QVariantList& row : values) {
        const QVariant stored = scalar(QStringLiteral("SELECT R FROM By_Handle WHERE ID = ?"), {row[0]});
        EXPECT_EQ(stored.toDouble(), row[2].toDouble()) << row[0].toInt();
    }
}

TEST_P(RepeatedWriteTest, ARefusedRunIsReportedWithTheEnginesCodeAndTheNextRunsStillWork)
{
    RepeatedWrite write(Con_H.database(), insertInto("By_Handle"));
    QSqlError error;
    ASSERT_TRUE(write.run({1, 1, 1.5, QStringLiteral("a")}, error));
    EXPECT_FALSE(write.run({1, 2, 2.5, QStringLiteral("b")}, error));
    EXPECT_EQ(error.type(), QSqlError::StatementError);
    if (engine() == Engine::PostgreSQL) {
        EXPECT_EQ(error.nativeErrorCode(), QStringLiteral("23505"));  // unique_violation
    } else {
        constexpr int SqliteConstraint = 19;
        EXPECT_EQ(error.nativeErrorCode().toInt() & 0xFF, SqliteConstraint);
    }
    EXPECT_FALSE(error.databaseText().isEmpty());
    // On PostgreSQL a refused statement ends what a unit could do; outside one the next run goes on.
    ASSERT_TRUE(write.run({2, 3, 3.5, QStringLiteral("c")}, error)) << error.text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, N, T FROM By_Handle ORDER BY ID")),
              (QStringList{QStringLiteral("1|1|a"), QStringLiteral("2|3|c")}));
}

TEST_P(RepeatedWriteTest, AStatementTheEngineCannotPrepareIsReportedAtItsFirstRun)
{
    RepeatedWrite write(Con_H.database(), QStringLiteral("UPDATE No_Such_Table SET N = ? WHERE ID = ?"));
    QSqlError error;
    EXPECT_FALSE(write.run({1, 1}, error));
    EXPECT_NE(error.type(), QSqlError::NoError);
    EXPECT_FALSE(error.databaseText().isEmpty());
}

VELMARIS_ON_EVERY_ENGINE(RepeatedWriteTest);

}
