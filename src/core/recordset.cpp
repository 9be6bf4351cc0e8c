/*
 * Reads a statement's rows into memory and writes changed rows back one by one. open() tries
 * PostgreSQL's own handle first, then the Qt driver, under which a read-only SQLite statement is
 * stepped directly. Rows that are only read may stay in the compact m_read, while those of an
 * updatable recordset lie in m_rows, where setValue() records the old values and the changed
 * columns. save() turns each pending row into an INSERT or UPDATE with RETURNING *, so that the
 * row in memory takes what the database stored. An update finds its row by the values as read, and
 * finding none is reported as a failure of its own.
 */
#include "core/recordset.h"

#include "core/read_rows.h"
#include "core/transaction.h"

#include <QRegularExpression>
#include <deque>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <sqlite3.h>

namespace {

// Numbers of the failures that are ours rather than the driver's.
constexpr qint32 RowNotFound = qint32(0x80040E38);   // the row changed or went since it was read
constexpr qint32 NotUpdatable = qint32(0x800A0CB3);  // the recordset cannot be written

AppError ourError(qint32 number, const QString& text)
{
    return AppError{number, text, ErrorKind::Other};
}

// Callers may pass no target when they need only the true or false of the result.
void setError(AppError* target, const AppError& error)
{
    if (target)
        *target = error;
}

// Flags are small integers in the schema on both engines.
QVariant boundValue(const QVariant& value)
{
    // A null flag becomes a null int rather than 0, so that "not set" is not stored as "no".
    if (value.typeId() == QMetaType::Bool)
        return value.isNull() ? QVariant(QMetaType::fromType<int>()) : QVariant(value.toBool() ? 1 : 0);
    return value;
}

// The engine's statement under a query the driver ran, where the rows can be read from it
// directly: a statement of SQLite that writes nothing and returns columns.
sqlite3_stmt* readOnlySqliteStatement(const QSqlQuery& query, int columns)
{
    // The driver hands out its statement as a QVariant that holds the pointer, so the type's name
    // is checked before the cast, and data() is the address of that pointer, hence the double
    // indirection below.
    const QVariant handle = query.result()->handle();
    if (columns == 0 || !handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    sqlite3_stmt* statement = *static_cast<sqlite3_stmt* const*>(handle.data());
    // The column count must equal the driver's, since the rows are later read by the indexes of
    // the driver's names.
    if (!statement || !sqlite3_stmt_readonly(statement) || sqlite3_column_count(statement) != columns)
        return nullptr;
    return statement;
}

}

// Only an error left as Other is turned into ConnectionLost; a more exact kind from
// MDL_Classify_Error stands.
AppError MDL_Statement_Error(const Connection& connection, const QSqlError& error, const QString& sql)
{
    AppError classified = MDL_Classify_Error(error, sql);
    // The PostgreSQL driver gives no SQLSTATE when the session died under the statement, but it
    // marks the connection closed.
    if (classified.kind == ErrorKind::Other && !connection.isOpen())
        classified.kind = ErrorKind::ConnectionLost;
    return classified;
}

QVariantList MDL_Bound_Values(const QVariantList& values)
{
    QVariantList bound;
    bound.reserve(values.size());
    for (const QVariant& value : values)
        bound << boundValue(value);
    return bound;
}

bool MDL_Run_Statement(QSqlQuery& query, const QString& sql, const QVariantList& params)
{
    // Without values the text is run as it is and no statement is prepared. With values they are
    // bound by position, so their order must be that of the question marks.
    if (params.isEmpty())
        return query.exec(sql);
    if (!query.prepare(sql))
        return false;
    for (const QVariant& value : params)
        query.addBindValue(boundValue(value));
    return query.exec();
}

QString MDL_Single_Table(const QString& sql)
{
    // Captures the table after FROM, with its schema if given, and accepts one alias before the
    // end, a semicolon or the next clause. "select a from T x where x.b = 1" gives T; "select a
    // from T, U" and "select a from T join U on ..." give nothing, as a comma or a second name
    // fits none of the endings. An empty result leaves the recordset without a table and so
    // without keys.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*select\s.+?\sfrom\s+([A-Za-z_]\w*(?:\.[A-Za-z_]\w*)?))"
                       R"((?:\s+(?:as\s+)?(?!where\b|order\b|group\b|limit\b)[A-Za-z_]\w*)?)"
                       R"(\s*(?:$|;|\bwhere\b|\border\b|\bgroup\b|\blimit\b))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A compound statement reads several tables even when its last part names one.
    static const QRegularExpression compound(QStringLiteral(R"(\b(?:union|intersect|except)\b)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (sql.contains(compound))
        return {};
    const QRegularExpressionMatch match = pattern.match(sql);
    return match.hasMatch() ? match.captured(1) : QString();
}

Recordset::Recordset() = default;

Recordset::~Recordset() = default;

int Recordset::recordCount() const
{
    return m_read ? m_read->count() : int(m_rows.size());
}

bool Recordset::open(Connection& connection, const QString& sql, const QVariantList& params, bool updatable,
                     AppError* error)
{
    // The former rows go first, so a failed open leaves the recordset closed and not showing the
    // rows of the statement before.
    close();
    m_connection = &connection;
    if (!connection.isOpen()) {
        setError(error, AppError{ErrorNumber::Fail, QStringLiteral("The connection %1 is not open")
                                                        .arg(connection.qtName()),
                                 ErrorKind::Other});
        return false;
    }
    bool handled = false;
    if (!readOnPostgres(sql, params, error, &handled))
        return false;
    // Values can be set only in m_rows, so the compact rows are unpacked before the recordset is
    // marked updatable.
    if (handled && updatable)
        keepReadRows();
    if (!handled && !readThroughDriver(sql, params, updatable, error))
        return false;
    m_open = true;
    // With no rows this position already equals recordCount(), the place just past the last row.
    m_current = 0;
    m_updatable = updatable;
    if (updatable) {
        m_table = MDL_Single_Table(sql);
        findKeys();
    }
    return true;
}

// Makes an updatable recordset of one row the caller already has, without reading it. `values`
// must follow the order of `names`; they serve as the values as read, so a later update looks for
// the row by them.
void Recordset::openRow(Connection& connection, const QString& table, const QStringList& names,
                        const QVariantList& values)
{
    close();
    m_connection = &connection;
    m_names = names;
    m_rows << Row{values, {}, {}, RowState::Unchanged};
    m_open = true;
    m_current = 0;
    m_updatable = true;
    m_table = table;
    findKeys();
}

// PostgreSQL's statements run on the connection's own libpq handle: Qt's driver reads a
// forward-only result one row at a time, each row a result of its own, into QVariants, and sends
// a statement with values as a prepared one, three round trips.
bool Recordset::readOnPostgres(const QString& sql, const QVariantList& params, AppError* error, bool* handled)
{
    // True is returned both when the rows were read and when PostgreSQL's path did not apply; only
    // `handled` tells the two apart, and it is set before the failure is looked at. Flags are
    // bound as integers here just as on the driver's path.
    PostgresRead read = MDL_Read_Postgres_Rows(m_connection->database(), sql, MDL_Bound_Values(params));
    *handled = read.outcome != PostgresRead::Outcome::NotHandled;
    if (read.outcome == PostgresRead::Outcome::Failed) {
        setError(error, MDL_Statement_Error(*m_connection, read.error, sql));
        return false;
    }
    m_names = std::move(read.names);
    m_read = std::move(read.rows);
    return true;
}

// An updatable recordset keeps its rows as values it can change.
void Recordset::keepReadRows()
{
    m_rows.reserve(m_read->count());
    for (int row = 0; row < m_read->count(); ++row)
        m_rows << Row{readRow(row), {}, {}, RowState::Unchanged};
    // Dropped once copied: recordCount() and value() ask m_read first, and would go on showing the
    // old values after setValue().
    m_read.reset();
}

bool Recordset::readThroughDriver(const QString& sql, const QVariantList& params, bool updatable, AppError* error)
{
    QSqlQuery query(m_connection->database());
    // Must be set before the statement runs; the driver then keeps no rows of its own, and the
    // SQLite statement can be stepped directly.
    query.setForwardOnly(true);
    if (!MDL_Run_Statement(query, sql, params)) {
        setError(error, MDL_Statement_Error(*m_connection, query.lastError(), sql));
        return false;
    }
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        m_names << record.fieldName(i);
    // An updatable recordset goes through readRows() instead, since its rows have to be in m_rows.
    sqlite3_stmt* statement = updatable ? nullptr : readOnlySqliteStatement(query, int(m_names.size()));
    if (statement && readSqliteRows(query, statement)) {
        query.finish();
        return true;
    }
    if (statement) {
        // The engine stopped half-way: the rows are read again through the driver, which
        // reports the failure as every other statement's.
        m_read.reset();
        // Replacing the query releases the old statement, so `statement` must not be used beyond
        // this point. The column names from the first run are kept for the second.
        query = QSqlQuery(m_connection->database());
        query.setForwardOnly(true);
        if (!MDL_Run_Statement(query, sql, params)) {
            setError(error, MDL_Statement_Error(*m_connection, query.lastError(), sql));
            m_names.clear();
            return false;
        }
    }
    const bool read = readRows(query, sql, error);
    query.finish();
    return read;
}

bool Recordset::readRows(QSqlQuery& query, const QString& sql, AppError* error)
{
    const int columns = int(m_names.size());
    while (query.next()) {
        Row row;
        row.values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.values << query.value(i);
        m_rows << row;
    }
    // next() returns false at the end and on an error alike, so the error is looked at after the
    // loop. The rows already read are dropped: a part of the result must not pass for the whole.
    if (query.lastError().isValid()) {
        setError(error, MDL_Statement_Error(*m_connection, query.lastError(), sql));
        m_names.clear();
        m_rows.clear();
        return false;
    }
    return true;
}

// Steps the statement the driver ran to its end, keeping every value as the engine stores it.
// The first row comes through the driver, which has already stepped onto it. False when the
// engine failed on the way.
bool Recordset::readSqliteRows(QSqlQuery& query, sqlite3_stmt* statement)
{
    auto rows = std::make_unique<SqliteRows>(int(m_names.size()));
    // No first row means either an empty result, which is a success with an empty store, or an
    // error, which sends the caller to the second reading.
    if (!query.next()) {
        m_read = std::move(rows);
        return !query.lastError().isValid();
    }
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW) {
        // The row is copied before the next step, because stepping invalidates the values of the
        // current row.
        rows->append(statement);
        result = sqlite3_step(statement);
    }
    // The rows are handed over even after a failure; the caller resets m_read before it reads
    // again. Any result other than SQLITE_DONE, a busy database included, counts as a failure.
    m_read = std::move(rows);
    return result == SQLITE_DONE;
}

QVariantList Recordset::readRow(int row) const
{
    const qsizetype columns = m_names.size();
    QVariantList values;
    values.reserve(columns);
    for (qsizetype i = 0; i < columns; ++i)
        values << m_read->value(row, int(i));
    return values;
}

void Recordset::findKeys()
{
    m_keys.clear();
    if (m_table.isEmpty() || !m_connection)
        return;
    // If the table has no primary key the list stays empty, and updateRow() then matches on every
    // column.
    m_keys = m_connection->primaryKey(m_table);
}

// Forgets the rows, the position, and the table with its keys and matched columns. m_connection is
// left as it is, so m_open is what tells whether the recordset can be used.
void Recordset::close()
{
    m_names.clear();
    m_rows.clear();
    m_read.reset();
    m_current = -1;
    m_open = false;
    m_updatable = false;
    m_table.clear();
    m_keys.clear();
    m_matched.clear();
}

int Recordset::fieldIndex(const QString& name) const
{
    // Names are compared without regard to case, and of two columns with the same name the first
    // is found. The -1 for an unknown name is refused by the index checks of value() and
    // setValue().
    for (int i = 0; i < m_names.size(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Recordset::moveNext()
{
    // The position stops one past the last row: with 3 rows it goes 0, 1, 2, 3 and further calls
    // leave it at 3.
    if (m_current < recordCount())
        ++m_current;
    return !eof();
}

QVariant Recordset::value(int index) const
{
    if (eof() || index < 0 || index >= m_names.size())
        return {};
    if (m_read)
        return m_read->value(m_current, index);
    // QList's value() gives an invalid QVariant when the row holds fewer values than there are
    // names, which can happen with a row given to openRow().
    return m_rows.at(m_current).values.value(index);
}

// Replaces the table and keys that open() worked out from the statement. Each key column must be
// among the fields read, or updateRow() refuses the row. To be called after open(), which clears
// both.
void Recordset::setTable(const QString& table, const QStringList& keyColumns)
{
    m_table = table;
    m_keys = keyColumns;
}

bool Recordset::addNew()
{
    if (!isOpen() || !isUpdatable())
        return false;
    Row row;
    // Nothing is marked changed yet: insertRow() names only the columns set afterwards, so the
    // others get the table's defaults and not an explicit null.
    for (int i = 0; i < m_names.size(); ++i) {
        row.values << QVariant();
        row.changed << false;
    }
    row.state = RowState::Added;
    m_rows << row;
    m_current = int(m_rows.size()) - 1;
    return true;
}

bool Recordset::setValue(const QString& name, const QVariant& value)
{
    return setValue(fieldIndex(name), value);
}

bool Recordset::setValue(int index, const QVariant& value)
{
    if (!isUpdatable() || eof() || index < 0 || index >= m_names.size())
        return false;
    Row& row = m_rows[m_current];
    // The values as read are copied at the first change only. If a column read as 5 is set to 7
    // and then to 9, `original` still holds 5, by which the update can find the row. An added row
    // needs no copy, as an INSERT looks for nothing.
    if (row.state == RowState::Unchanged) {
        row.original = row.values;
        row.changed = QList<bool>(m_names.size(), false);
        row.state = RowState::Changed;
    }
    row.values[index] = value;
    row.changed[index] = true;
    return true;
}

bool Recordset::hasPendingChanges() const
{
    for (const Row& row : m_rows) {
        if (row.state != RowState::Unchanged)
            return true;
    }
    return false;
}

bool Recordset::save(bool allRows, AppError* error)
{
    if (!isOpen() || !isUpdatable()) {
        setError(error, ourError(NotUpdatable, QStringLiteral("The recordset cannot be updated: it is not open on "
                                                              "a single table")));
        return false;
    }
    // The current row alone is written without a unit of its own here; being past the last row
    // leaves nothing to save and is a success.
    if (!allRows) {
        if (eof())
            return true;
        QSqlQuery statement(m_connection->database());
        return saveRow(m_rows[m_current], statement, error);
    }
    if (!hasPendingChanges())
        return true;
    // The statements outlive the unit: PostgreSQL cannot free a prepared statement inside a
    // transaction that a failed statement has aborted.
    std::deque<QSqlQuery> statements;
    // Declared after the statements, and so destroyed before them on every way out.
    Transaction unit(*m_connection);
    if (!unit.isActive()) {
        setError(error, MDL_Statement_Error(*m_connection, unit.lastError(), QString()));
        return false;
    }
    // Rows are marked saved only once the whole unit has committed.
    QList<Row> written = m_rows;
    // The work is done on a copy, since saveRow() marks a row saved and takes in its stored
    // values. When a later row fails, m_rows still has all its pending changes and can be saved
    // again. Each row gets its own query in the deque, where adding one does not move the others.
    for (Row& row : written) {
        if (row.state != RowState::Unchanged && !saveRow(row, statements.emplace_back(m_connection->database()), error))
            return false;
    }
    if (!unit.commit()) {
        setError(error, MDL_Statement_Error(*m_connection, unit.lastError(), QString()));
        return false;
    }
    m_rows = written;
    return true;
}

bool Recordset::saveRow(Row& row, QSqlQuery& query, AppError* error)
{
    switch (row.state) {
    case RowState::Unchanged:
        return true;
    case RowState::Added:
        return insertRow(row, query, error);
    case RowState::Changed:
        return updateRow(row, query, error);
    }
    return true;
}

bool Recordset::insertRow(Row& row, QSqlQuery& query, AppError* error)
{
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < m_names.size(); ++i) {
        // Only columns that were set are named, each with its value in the same order. With A and
        // B set, the text becomes "INSERT INTO T (A,B) VALUES (?,?) RETURNING *".
        if (row.changed.value(i)) {
            columns << m_names.at(i);
            values << row.values.at(i);
        }
    }
    QString sql = QStringLiteral("INSERT INTO %1 ").arg(m_table);
    if (columns.isEmpty())
        sql += QStringLiteral("DEFAULT VALUES");
    else
        sql += QStringLiteral("(%1) VALUES (%2)")
                   .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    sql += QStringLiteral(" RETURNING *");
    return writeReturning(row, query, sql, values, error) != Returned::Failed;
}

bool Recordset::updateRow(Row& row, QSqlQuery& query, AppError* error)
{
    // The new values are listed first and those of the WHERE after them, in the order of the
    // question marks. A row with key Id 3 whose Name was set to x runs "UPDATE T SET Name=? WHERE
    // Id=? RETURNING *" with x and 3.
    QStringList assignments;
    QVariantList values;
    for (int i = 0; i < m_names.size(); ++i) {
        if (row.changed.value(i)) {
            assignments << m_names.at(i) + QStringLiteral("=?");
            values << row.values.at(i);
        }
    }
    // The row is found by its key as read; a table without a key by every value as read.
    QStringList conditions;
    // m_matched adds columns that must also be as read, beside the key; without a key all columns
    // are compared already.
    const QStringList matchColumns = m_keys.isEmpty() ? m_names : m_keys + m_matched;
    for (const QString& column : matchColumns) {
        const int index = fieldIndex(column);
        // Leaving out a key column that was not read would widen the WHERE to other rows, so the
        // update is refused.
        if (index < 0) {
            setError(error, ourError(NotUpdatable, QStringLiteral("The key column %1 of %2 is not in the recordset")
                                                       .arg(column, m_table)));
            return false;
        }
        // The value as read, not the present one, so that a row whose key itself was changed is
        // still found.
        const QVariant original = row.original.at(index);
        // In SQL "= NULL" is never true, so a null needs its own test and binds no value.
        if (original.isNull()) {
            conditions << column + QStringLiteral(" IS NULL");
        } else {
            conditions << column + QStringLiteral("=?");
            values << original;
        }
    }
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING *")
                            .arg(m_table, assignments.join(QLatin1Char(',')), conditions.join(QStringLiteral(" AND ")));
    const Returned written = writeReturning(row, query, sql, values, error);
    if (written == Returned::NoRow)
        setError(error, ourError(RowNotFound, QStringLiteral("Row cannot be located for updating in %1: it was changed "
                                                             "or deleted since it was read")
                                                  .arg(m_table)));
    return written == Returned::Row;
}

// On PostgreSQL the statement goes through the connection's own handle in one round trip: a
// prepared QSqlQuery is three (prepare, execute, deallocate), paid by every record saved.
Recordset::Returned Recordset::writeReturning(Row& row, QSqlQuery& query, const QString& sql, const QVariantList& values,
                                              AppError* error)
{
    // When this path does not apply, the outcome is neither Failed nor Read and the same text runs
    // through the driver below.
    PostgresRead direct = MDL_Read_Postgres_Rows(m_connection->database(), sql, MDL_Bound_Values(values));
    if (direct.outcome == PostgresRead::Outcome::Failed) {
        setError(error, MDL_Statement_Error(*m_connection, direct.error, sql));
        return Returned::Failed;
    }
    if (direct.outcome == PostgresRead::Outcome::Read) {
        if (direct.rows->count() == 0)
            return Returned::NoRow;
        for (int i = 0; i < m_names.size(); ++i) {
            // Columns are paired by name, because RETURNING * gives the table's columns, which may
            // be more than the recordset's or in another order. A field the table does not return
            // keeps the value it had.
            for (int index = 0; index < direct.names.size(); ++index) {
                if (direct.names.at(index).compare(m_names.at(i), Qt::CaseInsensitive) == 0) {
                    row.values[i] = direct.rows->value(0, index);
                    break;
                }
            }
        }
        markSaved(row);
        return Returned::Row;
    }
    if (!MDL_Run_Statement(query, sql, values)) {
        setError(error, MDL_Statement_Error(*m_connection, query.lastError(), sql));
        return Returned::Failed;
    }
    if (!query.isSelect() || !query.first())
        return Returned::NoRow;
    refreshRow(row, query);
    return Returned::Row;
}

// Takes the stored row (defaults, generated keys) from the statement's RETURNING row.
void Recordset::refreshRow(Row& row, QSqlQuery& query)
{
    // writeReturning() has already moved the query to its first row, so isValid() decides here; a
    // query still before its first row is moved onto it.
    if (query.isSelect() && (query.at() == QSql::BeforeFirstRow ? query.next() : query.isValid())) {
        const QSqlRecord stored = query.record();
        for (int i = 0; i < m_names.size(); ++i) {
            const int index = stored.indexOf(m_names.at(i));
            if (index >= 0)
                row.values[i] = query.value(index);
        }
    }
    // Read to the end: SQLite finishes a RETURNING statement only then.
    while (query.next()) {
    }
    query.finish();
    markSaved(row);
}

void Recordset::markSaved(Row& row)
{
    // With the old values gone and the state Unchanged, the next setValue() copies the refreshed
    // values, and a second update is matched against what this one stored.
    row.original.clear();
    row.changed = QList<bool>(m_names.size(), false);
    row.state = RowState::Unchanged;
}

QList<QVariantList> Recordset::takeRows()
{
    QList<QVariantList> rows;
    rows.reserve(recordCount());
    // Rows come from m_read or from m_rows, whichever holds them; they are moved out of m_rows, so
    // the recordset is closed before returning.
    for (int row = 0; m_read && row < m_read->count(); ++row)
        rows << readRow(row);
    for (Row& row : m_rows)
        rows << std::move(row.values);
    close();
    return rows;
}

std::unique_ptr<ReadRows> Recordset::takeReadRows()
{
    if (m_read) {
        // Taken out before close(), which would otherwise destroy the rows with m_read.
        std::unique_ptr<ReadRows> rows = std::move(m_read);
        close();
        return rows;
    }
    return std::make_unique<ListedRows>(takeRows());
}

bool MDL_Row_Changed_Meanwhile(const AppError& error)
{
    // Only updateRow() sets this number in this code, when its WHERE found no row.
    return error.number == RowNotFound;
}
