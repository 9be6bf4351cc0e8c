// Everything in which SQLite and PostgreSQL differ: the few SQL texts, the column types (one
// table), and the schema changes one engine makes in place and the other by rebuilding a table.
// Everything else is written once in the subset both engines run; outside the dialect only the
// connection opening asks which engine it runs on.
#pragma once

#include "db/engine.h"
#include "db/table_def.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

// What the dialect's schema changes send their statements through (the schema's step context).
// Every call reports its own failure and returns false (or nothing).
class SchemaRunner {
public:
    virtual ~SchemaRunner() = default;
    virtual bool exec(const QString& sql, const QVariantList& params = {}) = 0;
    // The first column of the first row (an invalid QVariant when there is none).
    virtual QVariant value(const QString& sql, const QVariantList& params = {}) = 0;
    // Every row; nothing when the statement failed.
    virtual std::optional<QList<QVariantList>> rows(const QString& sql, const QVariantList& params = {}) = 0;
    // Reports a failure of the change's own logic (not of a statement) and returns false.
    virtual bool fail(const QString& description) = 0;
};

// What the schema listing reads of a table or view from the engine's catalogue.
struct CatalogueColumn {
    QString name;
    QString type;
    bool notNull = false;
};
struct CatalogueRelation {
    QString name;
    bool isView = false;
    QList<CatalogueColumn> columns;
    QStringList primaryKey;
    QStringList constraints;  // "unique (...)", "foreign key (...) references ..."
};

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;

    static const Dialect& forEngine(Engine engine);

    // The text of the engine among two written for each (a statement a step words differently).
    const QString& choose(const QString& sqlite, const QString& postgres) const;

    // --- Names -----------------------------------------------------------------------------
    // The schema that holds a logical database as seen from a connection: on SQLite "main" for
    // the connection's own database and the ATTACH name for the others; on PostgreSQL the
    // schema (the database name in lower case).
    virtual QString schemaOf(const QString& databaseName, bool ownDatabase) const = 0;
    // schema.name, as DDL and queries name an object.
    QString qualified(const QString& schema, const QString& name) const;
    // How a FOREIGN KEY names its referenced table of the same schema (SQLite allows no
    // schema there).
    virtual QString referencedTable(const QString& schema, const QString& table) const = 0;

    // --- DDL -------------------------------------------------------------------------------
    // The engine's type for a column (without NULL, default or identity), from the type table.
    QString typeName(const ColumnDef& column) const;
    // A portable default ("0", "''", "getdate()") in the engine's form.
    virtual QString defaultExpression(const QString& portable) const = 0;
    // The engine's current local date and time, to the second.
    virtual QString nowExpression() const = 0;
    // The time of day of a date-and-time expression as text "hh:mm:ss" (24 hours).
    virtual QString timeOfDay(const QString& expression) const = 0;
    // One column of a CREATE TABLE or ADD COLUMN. `inlineKey` names the primary key when the
    // column is an identity that is the table's only key column (SQLite's AUTOINCREMENT key).
    virtual QString columnDefinition(const ColumnDef& column, const QString& inlineKey = QString()) const = 0;
    // The primary key name of an identity column that is the table's sole key, else empty.
    virtual QString inlineKeyName(const TableDef& table, const ColumnDef& column) const = 0;

    QString foreignKeyClause(const QString& schema, const ForeignKeyDef& key) const;
    QString uniqueClause(const UniqueDef& unique) const;
    // CREATE TABLE followed by CREATE INDEX for the plain indexes.
    QStringList createTable(const TableDef& table, const QString& schema) const;
    virtual QString createIndex(const QString& schema, const QString& table, const IndexDef& index,
                                bool unique) const = 0;
    QString addColumn(const QString& schema, const QString& table, const ColumnDef& column) const;

    // --- Listing objects (each takes the bound values schema, name[, column]) --------------
    // The kinds of `names` objects (bound values: the schema, then each name): a row of the
    // name in lower case and 'table', 'view' or 'function' for each that exists; where a name
    // is of two kinds, the table or view comes first.
    virtual QString objectKindsQuery(int names) const = 0;
    // One row when the column exists (schema, table, column).
    virtual QString columnExistsQuery() const = 0;
    // One row per column of a table, in order: name (schema, table).
    virtual QString columnsQuery() const = 0;
    // Statements that drop the object of that kind ("table", "view", "function").
    virtual QString dropStatement(const QString& kind, const QString& qualifiedName) const = 0;
    // Every table and view a connection sees in its own schema (SQLite: with its TEMP views,
    // which join the databases), unsorted.
    virtual QList<CatalogueRelation> catalogueRelations(SchemaRunner& run, const QString& schema) const = 0;
    // The functions the schema holds; none where functions live in the program.
    virtual QStringList catalogueFunctions(SchemaRunner& run, const QString& schema) const = 0;

    // --- Schema changes --------------------------------------------------------------------
    // Changes a column's type, nullability or default in place, keeping the data, the column
    // order and the keys (SQLite rebuilds the table).
    virtual bool alterColumn(SchemaRunner& run, const QString& schema, const QString& table,
                             const ColumnDef& column) const = 0;
    // Drops a column with the constraints on it.
    virtual bool dropColumn(SchemaRunner& run, const QString& schema, const QString& table,
                            const QString& column) const = 0;
    // Adds a table constraint (a foreign key or unique clause).
    virtual bool addConstraint(SchemaRunner& run, const QString& schema, const QString& table,
                               const QString& clause) const = 0;
    // Adds a foreign key that holds for the rows written from now on, without checking the rows
    // already there (PostgreSQL: NOT VALID; SQLite checks no rows when a key joins a table).
    virtual bool addUncheckedConstraint(SchemaRunner& run, const QString& schema, const QString& table,
                                        const QString& clause) const = 0;
    // Whether SQL functions live in the database (PostgreSQL's twins) or in the program, which
    // registers them on every connection (SQLite).
    virtual bool functionsInDatabase() const = 0;
    // How a step is kept from breaking a foreign key. PostgreSQL refuses the statement that
    // would: nothing is left to check. SQLite runs the steps with its checks off, so the step
    // context compares, in each table a step changes, the key violations before and after it.
    virtual bool checksKeysAfterSteps() const = 0;
    // Every foreign key of a schema as the table it is on and the table it points at. False after
    // a reported failure.
    virtual bool keyReferences(SchemaRunner& run, const QString& schema, QList<QPair<QString, QString>>& found) const = 0;
    // The rows of `table`, and of the tables `pointing` at it, that break a foreign key, counted
    // by "table|parent|columns|values" (values rather than row numbers, which a rebuild changes).
    // A table that is gone has no rows of its own. False after a reported failure.
    virtual bool keyViolations(SchemaRunner& run, const QString& schema, const QString& table,
                               const QStringList& pointing, QHash<QString, int>& found) const = 0;
    // The schema in which a table named without one is found, empty when there is none.
    virtual QString schemaOfTable(SchemaRunner& run, const QString& table) const = 0;

    // --- Several processes at once ---------------------------------------------------------
    // The lock that keeps other processes' schema changes out. SQLite's is the write lock that a
    // transaction begun with `lockingBegin()` takes at once and holds until it ends, the changes
    // nesting in it as savepoints. PostgreSQL's is an advisory lock of the session:
    // `tryLockStatement()` (bound: the two halves of the key) answers true or false,
    // `unlockStatement()` gives it back, and the changes commit one by one.
    virtual QString lockingBegin() const = 0;
    virtual QString tryLockStatement() const = 0;
    virtual QString unlockStatement() const = 0;
    // The statement that sets how long any statement waits for another connection's lock;
    // empty where the engine waits as long as it takes.
    virtual QString lockWaitStatement(int milliseconds) const = 0;
    // The driver's code of a statement that failed only because another connection holds a lock.
    virtual bool lockedByAnother(const QString& nativeErrorCode) const = 0;

    // Statements for the program database's connection around the dated steps (SQLite cannot
    // switch its key checks inside a transaction, yet a rebuild drops a table others point to),
    // and around building a new database (whose writes need not wait for the disk).
    virtual QStringList stepsBegin() const { return {}; }
    virtual QStringList stepsEnd() const { return {}; }
    virtual QStringList newDatabaseBegin(const QStringList& schemas) const
    {
        Q_UNUSED(schemas);
        return {};
    }
    virtual QStringList newDatabaseEnd(const QStringList& schemas) const
    {
        Q_UNUSED(schemas);
        return {};
    }

    // --- Persian order and matching of text (db/text_order.h) ------------------------------
    // The collation of Persian order on both engines: registered on every SQLite connection,
    // created in each schema on PostgreSQL. Stored tables and views never name it, so other
    // tools still read the SQLite files; the program's queries apply it.
    static const QString& textCollation();
    // A text expression in Persian order, for ORDER BY (and MIN, MAX, comparisons):
    // "<expression> COLLATE persian". Text only: PostgreSQL refuses a collation on numbers. An
    // ORDER BY of a UNION orders an enclosing SELECT, since PostgreSQL takes only column names there.
    QString textOrder(const QString& expression) const;
    // True when the text expression matches the LIKE pattern bound to the condition's one "?"
    // ("%" any run, "_" one character, "\" takes the next one literally), both sides folded as
    // MDL_Text_Fold folds: no regard to case, ي/ی and ك/ک alike, the three sets of digits alike,
    // zero-width non-joiners ignored. A null expression matches nothing.
    QString textMatch(const QString& expression) const;
    // The same test on a column that holds the folded text already (a stored copy).
    QString foldedMatch(const QString& foldedColumn) const;
    // Typed text as a pattern that matches exactly that text ("\", "%" and "_" escaped); a
    // search for it anywhere in a column is textMatch with "%" + likeLiteral(typed) + "%".
    static QString likeLiteral(const QString& typed);
    // Typed text as a condition compares it, the same on every engine: without NUL, which
    // PostgreSQL's driver takes as the end of the statement's text and SQLite's pattern match as
    // the end of the pattern (a lone NUL found every row). likeLiteral drops it too.
    static QString conditionText(const QString& typed);
    // A bound value of a condition: a text as conditionText gives it, any other value as it is.
    static QVariant conditionValue(const QVariant& value);
    // The folded form of an expression (text or not), which textMatch compares.
    virtual QString foldedText(const QString& expression) const = 0;
    // The statement that creates the collation in a schema when missing; empty where the
    // connection registers it instead (SQLite).
    virtual QString createTextCollation(const QString& schema) const = 0;

    // A column of a condition that must not pick the statement's index. SQLite, without
    // statistics, takes an equality on an indexed column as selective, and would sort a whole
    // list read through it rather than read the list's first page in key order; PostgreSQL
    // plans from its statistics.
    QString unindexed(const QString& expression) const;

    // --- Free statements -------------------------------------------------------------------
    // Turns a connection's refusal of every change on or off (the SQL window runs a SELECT it
    // did not ask about that way).
    virtual QString readOnlyStatement(bool on) const = 0;
};
