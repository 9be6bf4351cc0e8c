// Entry 1 of the code tables a test's records point at, which a new database may already hold.
#pragma once

#include "support/database_rows.h"

#include <initializer_list>
#include <utility>

// Entry 1 of `table`, with `values` besides its key; a row already there is left as it is.
inline void ensureFirstRow(const char* table, const char* key, const RowValues& values = {})
{
    const QString where = QLatin1String(key) + QStringLiteral(" = 1");
    if (scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table) + QStringLiteral(" WHERE ") + where).toInt() != 0)
        return;
    RowValues row{{key, 1}};
    row.insert(row.end(), values.begin(), values.end());
    insert(table, row);
}

// The same for each code table, given as its table and key column.
inline void ensureFirstRows(std::initializer_list<std::pair<const char*, const char*>> tables)
{
    for (const auto& [table, key] : tables)
        ensureFirstRow(table, key);
}
