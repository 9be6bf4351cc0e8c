// Helpers of the upgrade tests that hold on both engines: statements with DDL (PostgreSQL
// prepares no DDL), rows with every required column filled, columns looked up by the dialect.
#pragma once

#include "schema_fixture.h"

namespace UpgradeTestSupport {

// Statements of the tests themselves, DDL included (PostgreSQL prepares no DDL).
inline bool run(const QString& sql, const QVariantList& params = {}, Connection& connection = Con_H)
{
    SchemaContext context(connection, Con_H, Con);
    const bool done = context.exec(sql, params);
    if (!done)
        ADD_FAILURE() << context.lastFailure().toStdString();
    return done;
}

inline bool hasColumnIn(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program)
{
    SchemaContext context(Con_H, Con_H, Con);
    return context.columnExists(table, column, database);
}

// Inserts a row with the given values; every other NOT NULL column without a default gets 1, or
// '' when it holds text.
inline void put(const char* table, const std::vector<std::pair<const char*, QVariant>>& values,
                Connection& connection = Con_H)
{
    const bool pg = connection.engine() == Engine::PostgreSQL;
    QSqlQuery required(connection.database());
    required.prepare(pg ? QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                         "WHERE table_schema = current_schema() AND table_name = lower(?) "
                                         "AND is_nullable = 'NO' AND column_default IS NULL AND is_identity = 'NO'")
                        : QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE \"notnull\" = 1 "
                                         "AND dflt_value IS NULL AND NOT (pk = 1 AND type = 'INTEGER')"));
    required.addBindValue(QLatin1String(table));
    ASSERT_TRUE(required.exec()) << required.lastError().text().toStdString();
    QStringList columns;
    QVariantList params;
    for (const auto& [column, value] : values) {
        columns << QLatin1String(column);
        params << value;
    }
    while (required.next()) {
        const QString name = required.value(0).toString();
        if (columns.contains(name, Qt::CaseInsensitive))
            continue;
        const QString type = required.value(1).toString().toUpper();
        columns << name;
        params << (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ? QVariant(QStringLiteral(""))
                                                                                              : QVariant(1));
    }
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    ASSERT_TRUE(run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                    params, connection))
        << table;
}

}
