// Shorthands for the tables the dated steps create, so a step's table reads like its column list.
#pragma once

#include "sql/table_def.h"

namespace StepTables {

inline ColumnDef notNull(const char* name, ColType type, int length = 0)
{
    return ColumnDef{.name = name, .type = type, .length = length, .nullable = false};
}

inline ColumnDef nullable(const char* name, ColType type, int length = 0)
{
    return ColumnDef{.name = name, .type = type, .length = length, .nullable = true};
}

// Takes the column by value and hands back the changed copy, so it wraps another shorthand, as in
// withDefault(notNull(...), "0"). The default is given as text, whatever the column's type.
inline ColumnDef withDefault(ColumnDef column, const char* value)
{
    column.defaultValue = value;
    return column;
}

// Sets only the identity mark and NOT NULL; the column does not become the primary key unless
// makeTable is also given its name.
inline ColumnDef identity(const char* name, ColType type = ColType::Int)
{
    return ColumnDef{.name = name, .type = type, .nullable = false, .identity = true};
}

// Joins one column to one column. Updates cascade unless switched off; deletes do not unless asked
// for, since with cascadeDelete on, removing a row of `table` also removes the rows that refer to
// it.
inline ForeignKeyDef reference(const char* name, const char* column, const char* table, const char* tableColumn,
                               bool cascadeUpdate = true, bool cascadeDelete = false)
{
    return ForeignKeyDef{name, {column}, table, {tableColumn}, cascadeUpdate, cascadeDelete};
}

// The optional lists are positional, so a table with foreign keys but no unique constraint passes
// {} for `unique`.
inline TableDef makeTable(const char* name, SchemaDatabase database, std::vector<ColumnDef> columns,
                          std::vector<const char*> primaryKey = {}, std::vector<UniqueDef> unique = {},
                          std::vector<ForeignKeyDef> foreignKeys = {}, std::vector<IndexDef> indexes = {})
{
    return TableDef{.name = name,
                    .database = database,
                    .columns = std::move(columns),
                    .primaryKey = std::move(primaryKey),
                    .unique = std::move(unique),
                    .foreignKeys = std::move(foreignKeys),
                    .indexes = std::move(indexes)};
}

// A look-up table: a key and a unique name of 50 characters.
inline TableDef lookup(const char* table, const char* key, const char* name, const char* uniqueName,
                       ColType keyType = ColType::SmallInt)
{
    // The unique constraint on the name makes the database refuse a second entry with the same
    // text.
    return makeTable(table, SchemaDatabase::Program, {notNull(key, keyType), notNull(name, ColType::VarChar, 50)},
                     {key}, {UniqueDef{uniqueName, {name}}});
}

}
