// Reads through the schema context give the rows Qt's driver gives for the same statement, value
// for value and type for type, and a failed read is a failure of the context that leaves the
// connection usable.
#include "core/connection.h"
#include "db/dialect.h"
#include "sql/schema_context.h"
#include "support/engine_fixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The reference answer: the same statement, prepared and bound by position through QSqlQuery on
// the same connection. A statement that fails gives an empty list, the same as one without rows,
// so the caller has to rule out an empty answer before it compares.
QList<QVariantList> driverRows(Connection& connection, const QString& sql, const QVariantList& params)
{
    QSqlQuery query(connection.database());
    query.prepare(sql);
    for (const QVariant& value : params)
        query.addBindValue(value);
    QList<QVariantList> rows;
    if (!query.exec())
        return rows;
    while (query.next()) {
        QVariantList row;
        for (int column = 0; column < query.record().count(); ++column)
            row << query.value(column);
        rows << row;
    }
    return rows;
}

}

class SchemaContextReads : public EngineTest {};

TEST_P(SchemaContextReads, GiveTheDriversRowsAndReportAFailedRead)
{
    openCommonAndProgram();
    SchemaContext context(Con_H, Con_H, Con);
    context.setReporting(SchemaContext::Reporting::LogOnly);
    const Dialect& dialect = Con_H.dialect();
    const QString program = context.schema(SchemaDatabase::Program);
    // Gives the two catalogue reads below a table and a column to find; No_Such_Table beside it
    // stays missing.
    ASSERT_TRUE(context.exec(QStringLiteral("CREATE TABLE Read_Probe (Date_Up VARCHAR(10))")));
    const struct {
        QString sql;
        QVariantList params;
    } reads[] = {
        {QStringLiteral("SELECT ? + 1, ?, NULL UNION ALL SELECT 7, 'b', 'c'"), {41, QStringLiteral("نام")}},
        {dialect.objectKindsQuery(2), {program, QStringLiteral("Read_Probe"), QStringLiteral("No_Such_Table")}},
        {dialect.columnExistsQuery(), {program, QStringLiteral("Read_Probe"), QStringLiteral("Date_Up")}},
    };
    for (const auto& read : reads) {
        const auto rows = context.rows(read.sql, read.params);
        ASSERT_TRUE(rows.has_value()) << context.lastFailure().toStdString();
        const QList<QVariantList> expected = driverRows(Con_H, read.sql, read.params);
        // Two empty answers would agree without a single value compared.
        ASSERT_FALSE(expected.isEmpty()) << read.sql.toStdString();
        ASSERT_EQ(rows->size(), expected.size()) << read.sql.toStdString();
        for (qsizetype row = 0; row < rows->size(); ++row) {
            for (qsizetype column = 0; column < expected[row].size(); ++column) {
                // value() gives an invalid QVariant beyond the end of a row, so a row that is too
                // short shows as a difference and not as a read out of range.
                EXPECT_EQ(rows->at(row).value(column), expected[row][column]) << read.sql.toStdString();
                // Checked apart from the value, since QVariant compares numbers across types: an
                // int 42 equals a qlonglong 42.
                EXPECT_EQ(rows->at(row).value(column).typeId(), expected[row][column].typeId()) << read.sql.toStdString();
            }
        }
    }
    EXPECT_FALSE(context.hasFailed());

    // A failed read gives no value at all, which keeps it apart from a read that found no rows.
    EXPECT_FALSE(context.rows(QStringLiteral("SELECT * FROM No_Such_Table WHERE a = ?"), {1}).has_value());
    EXPECT_TRUE(context.hasFailed());
    // PostgreSQL folds an unquoted name to lower case in its message, SQLite repeats it as
    // written.
    EXPECT_TRUE(context.lastFailure().contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive))
        << context.lastFailure().toStdString();

    // The failure stays on the context until it is reset; the read after it shows that the
    // connection still answers.
    context.resetFailure();
    EXPECT_EQ(context.value(QStringLiteral("SELECT ?"), {QStringLiteral("again")}).toString(), QStringLiteral("again"));
    EXPECT_FALSE(context.hasFailed());
}

VELMARIS_ON_EVERY_ENGINE(SchemaContextReads);
