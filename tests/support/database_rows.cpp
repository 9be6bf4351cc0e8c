/*
 * Runs the tests' SQL on a connection of either engine and reports failed statements as non-fatal
 * gtest failures, so the test goes on after them. exec(), scalar() and the catalogue lookup share
 * one private run(), which binds parameters by position. insert() joins the caller's values with
 * fillers for the required columns the catalogue lists, then sends the row through exec().
 */
#include "support/database_rows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

bool run(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    // Without parameters the statement goes out unprepared, which lets DDL run on PostgreSQL.
    if (params.isEmpty())
        return query.exec(sql);
    query.prepare(sql);
    for (const QVariant& param : params)
        query.addBindValue(param);
    return query.exec();
}

// The NOT NULL columns without a default that the database does not number itself, each with
// whether it holds text.
QList<std::pair<QString, bool>> requiredColumns(Connection& connection, const char* table)
{
    // Both queries return name and type in the same order, so the loop below serves either engine.
    // A sole INTEGER primary key is left out on SQLite because the database numbers it.
    const QString sql = connection.engine() == Engine::PostgreSQL
                            ? QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                             "WHERE table_schema = current_schema() AND table_name = lower(?) "
                                             "AND is_nullable = 'NO' AND column_default IS NULL AND is_identity = 'NO'")
                            : QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE \"notnull\" = 1 "
                                             "AND dflt_value IS NULL AND NOT (pk = 1 AND type = 'INTEGER')");
    QSqlQuery query(connection.database());
    QList<std::pair<QString, bool>> columns;
    if (!run(query, sql, {QLatin1String(table)})) {
        ADD_FAILURE() << table << ": " << query.lastError().text().toStdString();
        return columns;
    }
    while (query.next()) {
        // Upper case lets one test fit both engines: PostgreSQL's "character varying" becomes
        // "CHARACTER VARYING", which contains CHAR and so counts as text.
        const QString type = query.value(1).toString().toUpper();
        columns.push_back({query.value(0).toString(), type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))});
    }
    return columns;
}

// Case is ignored because PostgreSQL reports folded names: a given "Code" must match "code", or
// the INSERT would name the column twice.
bool given(const RowValues& values, const QString& name)
{
    for (const auto& [column, value] : values) {
        if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}

bool exec(const QString& sql, const QVariantList& params, Connection& connection)
{
    QSqlQuery query(connection.database());
    if (run(query, sql, params))
        return true;
    ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
    return false;
}

// An invalid QVariant means no row or a failed query; only the failure is also recorded in the
// test.
QVariant scalar(const QString& sql, const QVariantList& params, Connection& connection)
{
    QSqlQuery query(connection.database());
    if (!run(query, sql, params)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    return query.next() ? query.value(0) : QVariant();
}

// Gives one string per row, values joined by "|" and NULL shown as "-", so 3 and NULL read "3|-".
QStringList rows(const QString& sql, Connection& connection)
{
    QSqlQuery query(connection.database());
    if (!query.exec(sql)) {
        ADD_FAILURE() << sql.toStdString() << ": " << query.lastError().text().toStdString();
        return {};
    }
    QStringList out;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("-") : query.value(i).toString());
        out << values.join(QLatin1Char('|'));
    }
    // Sorted as text, whatever ORDER BY the query has: "10|a" comes before "9|a". Expected lists
    // must be in that order.
    out.sort();
    return out;
}

// Qt's PostgreSQL driver finds a relation only by the lower-case name the server folded it to.
QSqlRecord recordOf(Connection& connection, const char* name)
{
    const QString relation = QLatin1String(name);
    return connection.database().record(connection.engine() == Engine::PostgreSQL ? relation.toLower() : relation);
}

// A table that is not found gives an empty record, so the answer is then false.
bool hasColumn(const char* table, const char* column, Connection& connection)
{
    return recordOf(connection, table).contains(QLatin1String(column));
}

void insert(Connection& connection, const char* table, const RowValues& values)
{
    // Columns and params grow in step, since each value is bound by its position. Given Code = 5,
    // with a text Name and a numeric Kind also required, the row gets 5, '' and 1.
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << QLatin1String(column);
        params << value;
    }
    for (const auto& [column, isText] : requiredColumns(connection, table)) {
        if (given(values, column))
            continue;
        columns << column;
        // The literal is an empty string but not a null one; Qt would bind a null QString as NULL,
        // which a NOT NULL column refuses.
        params << (isText ? QVariant(QStringLiteral("")) : QVariant(1));
    }
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
         params, connection);
}
