// The dated schema steps. A step is a date and a routine that sends its statements through the
// step context; the upgrade driver runs, in date order, every step newer than the stored date,
// each inside one transaction.
#pragma once

#include "db/dialect.h"
#include "db/table_def.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

class Connection;

// What a step may do. Every call returns false on failure (already reported through the
// central error handler); a step returns false as soon as one call fails, so the driver rolls
// the step back and keeps the stored date at the last step that completed.
class StepContext : public SchemaRunner {
public:
    virtual const Dialect& dialect() const = 0;
    virtual Connection& program() = 0;  // Con_H
    virtual Connection& common() = 0;   // Con

    // One statement in the subset both engines run, with bound values (SchemaRunner::exec), or
    // one whose text differs between the engines.
    virtual bool execFor(const QString& sqlite, const QString& postgres, const QVariantList& params = {}) = 0;

    virtual bool createTable(const TableDef& table) = 0;
    virtual bool addColumn(const char* table, const ColumnDef& column, SchemaDatabase database = SchemaDatabase::Program) = 0;
    // Changes a column's type, nullability or default in place (SQLite: rebuilds the table,
    // keeping the data, the column order and the keys).
    virtual bool alterColumn(const char* table, const ColumnDef& column, SchemaDatabase database = SchemaDatabase::Program) = 0;
    virtual bool dropColumn(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program) = 0;
    virtual bool addForeignKey(const char* table, const ForeignKeyDef& key, SchemaDatabase database = SchemaDatabase::Program) = 0;
    // A foreign key that holds for the rows written from now on, added without checking the
    // rows already there (PostgreSQL: NOT VALID). The rows that break it are named to the user
    // by the columns `rowKey`.
    virtual bool addForeignKeyUnchecked(const char* table, const ForeignKeyDef& key, const QStringList& rowKey,
                                        SchemaDatabase database = SchemaDatabase::Program) = 0;
    virtual bool addUnique(const char* table, const UniqueDef& unique, SchemaDatabase database = SchemaDatabase::Program) = 0;
    virtual bool addIndex(const char* table, const IndexDef& index, SchemaDatabase database = SchemaDatabase::Program) = 0;
    virtual bool columnExists(const char* table, const char* column, SchemaDatabase database = SchemaDatabase::Program) = 0;
    virtual bool tableExists(const char* table, SchemaDatabase database = SchemaDatabase::Program) = 0;
    // Del_Filde: drops the table, view or function of that name when it exists.
    virtual bool dropObject(const char* name, SchemaDatabase database = SchemaDatabase::Program) = 0;
    // (Re)creates a view from a SELECT in the portable subset.
    virtual bool createView(const char* name, const QString& select, SchemaDatabase database = SchemaDatabase::Program) = 0;
    // Installs a SQL function: on PostgreSQL its PL/pgSQL twin; on SQLite nothing (every
    // connection registers the C++ body).
    virtual bool installFunction(const char* name) = 0;

    // The rows of a table that meet `condition` (SQL naming the table by its own name, without
    // outside values), in `rowKey` order, each as its `rowKey` and `shown` columns:
    // "Code_F=3: ID_U=7".
    virtual bool describeRows(const char* table, const QString& condition, const QStringList& rowKey,
                              const QStringList& shown, QStringList& rows,
                              SchemaDatabase database = SchemaDatabase::Program) = 0;
    // Tells the user of rows the step left as they were: logged at once with every row, shown
    // once the upgrade has ended with the first rows.
    virtual void notice(const QString& text, const QStringList& rows) = 0;
};

struct SchemaStep {
    const char* date;  // "1387/05/29"
    std::function<bool(StepContext&)> run;
};

// The steps of each period, in date order, one source file each.
std::vector<SchemaStep> schemaSteps1387To1388();
std::vector<SchemaStep> schemaSteps1389To1390();   // to 1390/06/26
std::vector<SchemaStep> schemaSteps1390To1391();   // from 1390/08/07
std::vector<SchemaStep> schemaSteps1392To1394();
// What the suite lists read of the aid side (aid_list_schema.h).
std::vector<SchemaStep> schemaStepsAidLists();
// The indexes the benefactor lists read through (list_indexes.cpp).
std::vector<SchemaStep> schemaStepsListIndexes();
// The stored order keys and folded names of the benefactors (name_keys.h).
std::vector<SchemaStep> schemaStepsNameKeys();

// Every step, in date order.
const std::vector<SchemaStep>& schemaSteps();
