// A statement run for many lists of values on the connection's own handle stores what Qt's driver
// stores for the same values, and a refused run is reported as Qt's driver reports it.
#include "core/connection.h"
#include "core/globals.h"
#include "db/driver_handle.h"
#include "db/key_look_up.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>
#include <sqlite3.h>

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
        {7, 8, 0.5, QString(50, QChar(0x067E))},
        {8, 9, 0.25, QStringLiteral("پ")},
    };
    QSqlQuery query(Con_H.database());
    ASSERT_TRUE(query.prepare(insertInto("By_Qt"))) << query.lastError().text().toStdString();
    RepeatedWrite write(Con_H.database(), insertInto("By_Handle"));
    for (const QVariantList& row : values) {
        for (int i = 0; i < row.size(); ++i)
            query.bindValue(i, row[i]);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        // Every other row bound from the values where they are, an invalid one as no pointer.
        QList<const QVariant*> pointers;
        for (const QVariant& value : row)
            pointers.append(value.isValid() ? &value : nullptr);
        QSqlError error;
        ASSERT_TRUE(row[0].toInt() % 2 ? write.run(pointers, error) : write.run(row, error)) << error.text().toStdString();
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

// A value as SQLite holds it: its storage class, then its text (a blob's bytes in hex).
QString sqliteHeld(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QStringLiteral("null");
    case SQLITE_INTEGER:
        return QStringLiteral("integer ") + QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return QStringLiteral("real ") + QString::number(sqlite3_column_double(statement, column), 'g', 17);
    case SQLITE_BLOB:
        return QStringLiteral("blob ")
               + QString::fromLatin1(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                                sqlite3_column_bytes(statement, column))
                                         .toHex());
    default:
        return QStringLiteral("text ")
               + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                   sqlite3_column_bytes(statement, column));
    }
}

class SqliteMemory {
public:
    SqliteMemory() { sqlite3_open(":memory:", &m_db); }
    ~SqliteMemory() { sqlite3_close(m_db); }
    SqliteMemory(const SqliteMemory&) = delete;
    SqliteMemory& operator=(const SqliteMemory&) = delete;
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Each value bound alone and read back as SQLite stored it, once with its texts copied by SQLite
// and once read in place from kept texts, a statement's parameters bound again and again.
// libpq's statement numbers each "?" in order, leaving those inside quoted texts and names (a
// doubled quote within a text included) and every other character as it was.
TEST(NumberedPlaceholders, EachPlaceholderOutsideQuotesNumberedInOrder)
{
    const std::pair<QString, QString> cases[] = {
        {QString(), QString()},
        {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 1")},
        {QStringLiteral("?"), QStringLiteral("$1")},
        {QStringLiteral("?? x ?"), QStringLiteral("$1$2 x $3")},
        {QStringLiteral("WHERE A = ? AND B = '?' AND \"C?\" = ?"), QStringLiteral("WHERE A = $1 AND B = '?' AND \"C?\" = $2")},
        {QStringLiteral("'it''s ?' || ? || \"a'?\""), QStringLiteral("'it''s ?' || $1 || \"a'?\"")},
        {QStringLiteral("VALUES (?,?,?,?,?,?,?,?,?,?,?)"), QStringLiteral("VALUES ($1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11)")},
        {QStringLiteral("SELECT 'قبض ?', ? -- نقدي"), QStringLiteral("SELECT 'قبض ?', $1 -- نقدي")},
        {QStringLiteral("'not closed ?"), QStringLiteral("'not closed ?")},
    };
    for (const auto& [sql, numbered] : cases)
        EXPECT_EQ(numberedPlaceholders(sql), numbered.toUtf8()) << sql.toStdString();
}

TEST(SqliteBind, EachValueIsHeldAsQtsDriverHoldsItAndOthersAreRefused)
{
    const QString persian = QStringLiteral("سفارش خدمات \u200Cويژه 'نقدي' ۱۲۳");
    const QString longText = QString(700, QChar(0x0628));
    struct Case {
        QVariant value;
        QString held;  // empty: refused
    };
    const std::vector<Case> cases = {
        {QVariant(), QStringLiteral("null")},
        {QVariant(QMetaType::fromType<qint64>()), QStringLiteral("null")},
        {QVariant(QMetaType::fromType<QString>()), QStringLiteral("null")},
        {QString(), QStringLiteral("null")},
        {QStringLiteral(""), QStringLiteral("text ")},
        {persian, QStringLiteral("text ") + persian},
        {longText, QStringLiteral("text ") + longText},
        {QStringLiteral("a"), QStringLiteral("text a")},
        {true, QStringLiteral("integer 1")},
        {false, QStringLiteral("integer 0")},
        {42, QStringLiteral("integer 42")},
        {uint(4000000000u), QStringLiteral("integer 4000000000")},
        {std::numeric_limits<qint64>::max(), QStringLiteral("integer 9223372036854775807")},
        {std::numeric_limits<qint64>::min(), QStringLiteral("integer -9223372036854775808")},
        {QVariant::fromValue<short>(-7), QStringLiteral("integer -7")},
        {0.1 + 0.2, QStringLiteral("real 0.30000000000000004")},
        {QVariant::fromValue<float>(1.5f), QStringLiteral("real 1.5")},
        {QByteArray("\x00\xff", 2), QStringLiteral("blob 00ff")},
        {QByteArray(""), QStringLiteral("blob ")},
        {QByteArray(), QStringLiteral("null")},
        {QDate(2016, 9, 5), QString()},
        {QVariant::fromValue(QStringList{QStringLiteral("a")}), QString()},
    };
    SqliteMemory memory;
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(memory.db(), "SELECT ?, ?", -1, &statement, nullptr), SQLITE_OK);
    SqliteTexts kept;
    enum class Way { Copied, Kept, Pointed };
    for (const Way way : {Way::Copied, Way::Kept, Way::Pointed}) {
        for (const Case& one : cases) {
            // The second parameter holds a text throughout, so that a kept text is rebound each time.
            const QVariantList values{one.value, QStringLiteral("ب")};
            // Pointed at, an invalid value goes as no pointer at all.
            const QList<const QVariant*> pointers{one.value.isValid() ? &values[0] : nullptr, &values[1]};
            const bool bound = way == Way::Pointed ? MDL_Sqlite_Bind(statement, pointers, kept)
                               : way == Way::Kept  ? MDL_Sqlite_Bind(statement, values, kept)
                                                   : MDL_Sqlite_Bind(statement, values);
            const std::string name = one.held.left(30).toStdString() + (way == Way::Kept ? " (kept)" : way == Way::Pointed ? " (pointed)" : "");
            ASSERT_EQ(bound, !one.held.isEmpty()) << name;
            if (!bound)
                continue;
            ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW) << name;
            EXPECT_EQ(sqliteHeld(statement, 0), one.held) << name;
            EXPECT_EQ(sqliteHeld(statement, 1), QStringLiteral("text ب")) << name;
            sqlite3_reset(statement);
        }
    }
    sqlite3_finalize(statement);
}

// A parameter the values leave out is NULL, not what the previous run bound to it.
TEST_P(RepeatedWriteTest, AParameterLeftOutIsNullNotThePreviousRunsValue)
{
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL takes every parameter of a prepared statement";
    RepeatedWrite write(Con_H.database(), insertInto("By_Handle"));
    QSqlError error;
    ASSERT_TRUE(write.run({1, 5, 1.5, QStringLiteral("نخست")}, error)) << error.text().toStdString();
    ASSERT_TRUE(write.run({2, 6}, error)) << error.text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT ID, N, R IS NULL, T IS NULL FROM By_Handle ORDER BY ID")),
              (QStringList{QStringLiteral("1|5|0|0"), QStringLiteral("2|6|1|1")}));
}

}
