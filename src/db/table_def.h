// Tables described as data: the base tables of a new database and the tables the upgrade steps
// create are rows of this shape, turned into each engine's CREATE TABLE by the dialect. Columns
// and tables are written with the shorthands of TableShape, so that a table reads like its
// column list.
#pragma once

#include <utility>
#include <vector>

// Column types as the schema names them; the dialect maps each to the engine's own type.
enum class ColType {
    Int, SmallInt, TinyInt, BigInt, Bit,
    VarChar, NVarChar, Char, NChar, Text, NText,
    DateTime, SmallDateTime,
    Money,     // whole rials: BIGINT on both engines
    Float, Real, Decimal,
    Image,     // pictures: BLOB / bytea
};

struct ColumnDef {
    const char* name;
    ColType type;
    int length = 0;         // VarChar(n), Char(n), Decimal(precision)
    bool nullable = true;
    bool identity = false;  // identity (1, 1)
    const char* defaultValue = nullptr;  // portable expression: "0", "''", "'x'", "getdate()"
    int scale = 0;          // Decimal(precision, scale)
};

struct ForeignKeyDef {
    const char* name;       // FK_<table>_<referenced table>
    std::vector<const char*> columns;
    const char* referencedTable;
    std::vector<const char*> referencedColumns;
    bool cascadeUpdate = false;
    bool cascadeDelete = false;
};

struct UniqueDef {
    const char* name;       // IX_<table>
    std::vector<const char*> columns;
};

struct IndexDef {
    const char* name;
    std::vector<const char*> columns;
};

// Which logical database a table lives in.
enum class SchemaDatabase { Common, Program, Accounting };

struct TableDef {
    const char* name;
    SchemaDatabase database = SchemaDatabase::Program;
    std::vector<ColumnDef> columns;
    std::vector<const char*> primaryKey;  // PK_<table>
    std::vector<UniqueDef> unique;
    std::vector<ForeignKeyDef> foreignKeys;
    std::vector<IndexDef> indexes;
};

namespace TableShape {

inline ColumnDef notNull(const char* name, ColType type, int length = 0)
{
    return ColumnDef{.name = name, .type = type, .length = length, .nullable = false};
}

inline ColumnDef nullable(const char* name, ColType type, int length = 0)
{
    return ColumnDef{.name = name, .type = type, .length = length, .nullable = true};
}

inline ColumnDef withDefault(ColumnDef column, const char* value)
{
    column.defaultValue = value;
    return column;
}

inline ColumnDef identity(const char* name, ColType type = ColType::Int)
{
    return ColumnDef{.name = name, .type = type, .nullable = false, .identity = true};
}

inline ForeignKeyDef reference(const char* name, const char* column, const char* table, const char* tableColumn,
                               bool cascadeUpdate = true, bool cascadeDelete = false)
{
    return ForeignKeyDef{name, {column}, table, {tableColumn}, cascadeUpdate, cascadeDelete};
}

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
    return makeTable(table, SchemaDatabase::Program, {notNull(key, keyType), notNull(name, ColType::VarChar, 50)},
                     {key}, {UniqueDef{uniqueName, {name}}});
}

// Decimal(precision, scale).
inline ColumnDef decimal(const char* name, int precision, int scale, bool isNullable = true)
{
    return ColumnDef{.name = name, .type = ColType::Decimal, .length = precision, .nullable = isNullable, .scale = scale};
}

}
