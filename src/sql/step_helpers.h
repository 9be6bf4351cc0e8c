// Small moves that many dated steps repeat, built from the step context's calls.
#pragma once

#include "core/connection.h"
#include "db/dialect.h"
#include "sql/posting_views.h"
#include "sql/schema_step.h"

#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace StepHelpers {

// An empty text, bound as '' (a null QString would bind as NULL).
inline QString emptyText()
{
    return QStringLiteral("");
}

// A table of the common database as a statement on the program database names it.
inline QString commonTable(StepContext& c, const char* table)
{
    const Dialect& dialect = c.dialect();
    return dialect.qualified(dialect.schemaOf(c.common().databaseName(), false), QLatin1String(table));
}

// Sets the columns to the values in every row of the table ("UPDATE t SET a = ?, b = ?").
inline bool setEveryRow(StepContext& c, const char* table,
                        std::initializer_list<std::pair<const char*, QVariant>> values)
{
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : values) {
        assignments << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        params << value;
    }
    return c.exec(QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(table), assignments.join(QStringLiteral(", "))),
                  params);
}

// A NOT NULL column joins a table that may hold rows: added nullable, filled, then made NOT NULL.
inline bool addFilledColumn(StepContext& c, const char* table, ColumnDef column, const QVariant& fill)
{
    ColumnDef nullable = column;
    nullable.nullable = true;
    column.nullable = false;
    return c.addColumn(table, nullable)
        && c.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(QLatin1String(table), QLatin1String(column.name)),
                  {fill})
        && c.alterColumn(table, column);
}

// The list forms below stop at the first call that fails.
inline bool addColumns(StepContext& c, const char* table, std::initializer_list<ColumnDef> columns)
{
    for (const ColumnDef& column : columns) {
        if (!c.addColumn(table, column))
            return false;
    }
    return true;
}

inline bool createViews(StepContext& c, std::initializer_list<PostingView> views)
{
    for (PostingView view : views) {
        if (!MDL_Create_Posting_View(c, view))
            return false;
    }
    return true;
}

inline bool dropObjects(StepContext& c, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!c.dropObject(name))
            return false;
    }
    return true;
}

inline bool installFunctions(StepContext& c, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!c.installFunction(name))
            return false;
    }
    return true;
}

}
