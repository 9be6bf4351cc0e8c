// The few places where SQLite and PostgreSQL need different SQL text. Everything else is
// written once in the subset both engines run.
#pragma once

#include "core/connection.h"
#include "sql/table_def.h"

#include <QString>
#include <QStringList>

class Dialect {
public:
    virtual ~Dialect() = default;
    virtual Engine engine() const = 0;

    static const Dialect& forEngine(Engine engine);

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
    // The engine's type for a column (without NULL, default or identity).
    virtual QString typeName(const ColumnDef& column) const = 0;
    // A portable default ("0", "''", "getdate()") in the engine's form.
    virtual QString defaultExpression(const QString& portable) const = 0;
    // The engine's current local date and time, to the second.
    virtual QString nowExpression() const = 0;
    // One column of a CREATE TABLE or ADD COLUMN. `inlineKey` names the primary key when the
    // column is an identity that is the table's only key column (SQLite's AUTOINCREMENT key).
    virtual QString columnDefinition(const ColumnDef& column, const QString& inlineKey = QString()) const = 0;
    // The primary key name of an identity column that is the table's sole key, else empty.
    virtual QString inlineKeyName(const TableDef& table, const ColumnDef& column) const = 0;

    QString foreignKeyClause(const QString& schema, const ForeignKeyDef& key) const;
    // CREATE TABLE followed by CREATE INDEX for the plain indexes.
    QStringList createTable(const TableDef& table, const QString& schema) const;
    virtual QString createIndex(const QString& schema, const QString& table, const IndexDef& index,
                                bool unique) const = 0;
    QString addColumn(const QString& schema, const QString& table, const ColumnDef& column) const;

    // --- Listing objects (each takes the bound values schema, name[, column]) --------------
    // One row, first column 'table', 'view' or 'function', when the object exists.
    virtual QString objectKindQuery() const = 0;
    // One row when the column exists (schema, table, column).
    virtual QString columnExistsQuery() const = 0;
    // One row per column of a table, in order: name (schema, table).
    virtual QString columnsQuery() const = 0;
    // Statements that drop the object of that kind ("table", "view", "function").
    virtual QString dropStatement(const QString& kind, const QString& qualifiedName) const = 0;

    // --- Persian order and matching of text (core/text_order.h) ----------------------------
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
    // Typed text as a pattern that matches exactly that text ("\", "%" and "_" escaped); a
    // search for it anywhere in a column is textMatch with "%" + likeLiteral(typed) + "%".
    static QString likeLiteral(const QString& typed);
    // The folded form of an expression (text or not), which textMatch compares.
    virtual QString foldedText(const QString& expression) const = 0;
    // The statement that creates the collation in a schema when missing; empty where the
    // connection registers it instead (SQLite).
    virtual QString createTextCollation(const QString& schema) const = 0;
};
