// The rows of one query held in memory with a current row: the program's recordset. Every
// statement is run with its outside values bound, never pasted into the text.
#pragma once

#include "core/connection.h"
#include "core/error_handler.h"

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

struct sqlite3_stmt;
class ReadRows;

// The driver's classification of a failed statement; a connection that closed under the
// statement counts as lost.
AppError MDL_Statement_Error(const Connection& connection, const QSqlError& error, const QString& sql);

// The values as a statement binds them (a flag as the small integer the schema keeps it as).
QVariantList MDL_Bound_Values(const QVariantList& values);

// Runs `sql` on `query` with `params` bound to its "?" placeholders. Without values the text is
// run as it is, so statements that cannot be prepared (DDL on PostgreSQL) still run.
bool MDL_Run_Statement(QSqlQuery& query, const QString& sql, const QVariantList& params);

// The one table a statement reads: "Select ... From <table> [alias] [Where|Order|Group ...]"
// (subqueries in the select list or the condition allowed). Empty for joins, lists of tables,
// a subquery as the table, compound statements and anything else.
QString MDL_Single_Table(const QString& sql);

class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Runs the statement and keeps all its rows. An updatable recordset (mode 1) writes back to
    // the statement's single table, found from its text, by that table's primary key; without
    // a key, by the values the row had when read.
    bool open(Connection& connection, const QString& sql, const QVariantList& params, bool updatable,
              AppError* error);
    // Stands, updatable, on one row of `table` already known as read (`values` of `names`),
    // without reading it: its save then writes over the row as those values name it.
    void openRow(Connection& connection, const QString& table, const QStringList& names, const QVariantList& values);
    bool isOpen() const { return m_open; }
    void close();

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int index) const { return m_names.value(index); }
    const QStringList& fieldNames() const { return m_names; }
    // Column names compare without regard to case (PostgreSQL folds unquoted names).
    int fieldIndex(const QString& name) const;
    int recordCount() const;

    bool eof() const { return m_current < 0 || m_current >= recordCount(); }
    void moveFirst() { m_current = 0; }
    bool moveNext();
    void moveLast() { m_current = recordCount() - 1; }

    // Empty (invalid) when there is no current row or no such column; a database null is a
    // null value of the column's type.
    QVariant value(int index) const;
    QVariant value(const QString& name) const { return value(fieldIndex(name)); }

    // Writing. The table and its key are found when the recordset opens; a caller that knows
    // better (a statement the text reading cannot follow) names them here.
    bool isUpdatable() const { return m_updatable && !m_table.isEmpty(); }
    const QString& table() const { return m_table; }
    const QStringList& keyColumns() const { return m_keys; }
    void setTable(const QString& table, const QStringList& keyColumns);
    // A changed row is written only while these columns still hold what was read besides its
    // key; otherwise the save fails as the row changed meanwhile (MDL_Row_Changed_Meanwhile).
    void matchAsRead(const QStringList& columns) { m_matched = columns; }

    // Starts a new row (all values empty: the table's defaults apply) and makes it current.
    bool addNew();
    // Changes a value of the current row; false when there is no current row or no such column.
    bool setValue(const QString& name, const QVariant& value);
    bool setValue(int index, const QVariant& value);
    bool hasPendingChanges() const;

    // Writes the current row (allRows false) or every added and changed row in one transaction,
    // each with a bound INSERT or UPDATE; the written rows are read back as stored. Forms call
    // MDL_Update_Recordset, which reports failures.
    bool save(bool allRows, AppError* error);

    // Hands the rows over (the grid keeps its own copy) and closes the recordset.
    QList<QVariantList> takeRows();
    // The same, the rows kept as the engine handed them over where they were read so: no value
    // is made until it is asked for.
    std::unique_ptr<ReadRows> takeReadRows();

    Connection* connection() const { return m_connection; }

private:
    enum class RowState { Unchanged, Added, Changed };
    struct Row {
        QVariantList values;
        QVariantList original;  // as read; kept from the first change on
        QList<bool> changed;
        RowState state = RowState::Unchanged;
    };

    bool readRows(QSqlQuery& query, const QString& sql, AppError* error);
    bool readOnPostgres(const QString& sql, const QVariantList& params, AppError* error, bool* handled);
    bool readThroughDriver(const QString& sql, const QVariantList& params, bool updatable, AppError* error);
    bool readSqliteRows(QSqlQuery& query, sqlite3_stmt* statement);
    void keepReadRows();
    QVariantList readRow(int row) const;
    bool saveRow(Row& row, QSqlQuery& query, AppError* error);
    bool insertRow(Row& row, QSqlQuery& query, AppError* error);
    bool updateRow(Row& row, QSqlQuery& query, AppError* error);
    // An INSERT or UPDATE ... RETURNING *: the stored row, taken into `row`, or none.
    enum class Returned { Row, NoRow, Failed };
    Returned writeReturning(Row& row, QSqlQuery& query, const QString& sql, const QVariantList& values, AppError* error);
    void refreshRow(Row& row, QSqlQuery& query);
    void markSaved(Row& row);
    void findKeys();

    Connection* m_connection = nullptr;
    QStringList m_names;
    QList<Row> m_rows;
    // A read-only recordset's rows as the engine handed them over, where it can keep them so.
    std::unique_ptr<ReadRows> m_read;
    int m_current = -1;
    bool m_open = false;
    bool m_updatable = false;
    QString m_table;
    QStringList m_keys;
    QStringList m_matched;
};

// The save failed because the row changed or went since it was read: no database fault.
bool MDL_Row_Changed_Meanwhile(const AppError& error);
