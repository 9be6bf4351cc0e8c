// Tables described as data: the base tables of a new database and the tables the upgrade steps
// create are rows of this shape, turned into each engine's CREATE TABLE by the dialect.
#pragma once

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
