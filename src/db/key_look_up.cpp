/*
 * Runs one prepared statement again and again, as a look-up of one row by a whole-number key or as
 * a write with a list of values. Both classes choose by driver: SQLite and PostgreSQL are driven
 * through their own C functions on the handle behind the Qt connection, anything else through
 * QSqlQuery. A statement is prepared on the first run that needs it and kept in the object. A
 * failed look-up drops what it prepared, so the next run starts afresh, while a write keeps its
 * statement after a failed execution. Destroying an object gives its statement back to the engine.
 */
#include "db/key_look_up.h"

#include "db/driver_handle.h"
#include "db/read_ahead.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

// Reads the connection's last error, so it must be called before another call on that connection
// replaces it. The extended code tells causes apart: a broken UNIQUE constraint gives 2067, where
// the plain code would be 19 for any constraint.
QSqlError sqliteError(sqlite3* connection, const QString& what)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(connection)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(connection)));
}

// The value taken from the statement once: each column function takes the connection's lock again.
QVariant sqliteValue(sqlite3_stmt* statement, int column)
{
    sqlite3_value* value = sqlite3_column_value(statement, column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    default:
        // Texts and blobs both come here and are read as UTF-8. The length is passed along, so a
        // text holding a NUL is not cut short at it.
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
    }
}

QByteArray preparePostgres(const Libpq& api, PGconn* connection, const char* prefix, const QString& sql, int parameters,
                           QSqlError& error)
{
    return MDL_Pg_Prepare(api, connection, prefix, numberedPlaceholders(sql), parameters, error);
}

}

KeyLookUp::KeyLookUp(QString connectionName, QString sql)
    : m_connectionName(std::move(connectionName))
    , m_sql(std::move(sql))
{
}

QSqlDatabase KeyLookUp::database() const
{
    // Comes before the connection is taken; the class reaches its connection only through this
    // method, so the order holds for look-ups and for release alike.
    MDL_Settle_Read_Ahead(m_connectionName);
    // With false, Qt does not open a closed connection: the handle is then null and the run
    // reports the closed connection as its error.
    return QSqlDatabase::database(m_connectionName, false);
}

KeyLookUp::~KeyLookUp()
{
    release();
}

// Qt's close of a connection that still has this statement cannot close it (SQLite refuses while
// a statement lives) and lets go of the handle: once the statement is gone, it is closed here.
void KeyLookUp::release()
{
    m_query.reset();
    if (!m_name.isEmpty()) {
        PGconn* connection = MDL_Postgres_Handle(database());
        const Libpq* api = MDL_Libpq();
        // The statement exists only in the session that prepared it, so both the handle and the
        // server process must still match. In a failed transaction the server would refuse
        // DEALLOCATE; the name is then just forgotten, and a later prepare takes a new one.
        if (api && connection && connection == m_handle && api->serverProcess(connection) == m_session) {
            const PGTransactionStatusType state = api->transactionStatus(connection);
            if (state == PQTRANS_IDLE || state == PQTRANS_INTRANS)
                api->clear(api->exec(connection, ("DEALLOCATE " + m_name).constData()));
        }
        m_name.clear();
        m_handle = nullptr;
    }
    if (!m_statement)
        return;
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    if (MDL_Sqlite_Handle(database()) != m_handle)
        sqlite3_close(static_cast<sqlite3*>(m_handle));
    m_handle = nullptr;
}

KeyLookUp::Result KeyLookUp::run(qint64 key, QList<QVariant>& row, QSqlError& error)
{
    row.clear();
    // The connection is looked up once a run: Qt's look-up takes a lock and copies.
    const QSqlDatabase db = database();
    const QString driver = db.driverName();
    // PostgreSQL without a loaded libpq takes the same way as an unknown driver, so runPostgres
    // may count on MDL_Libpq() not being null.
    const Result result = driver == QLatin1String("QSQLITE")  ? runSqlite(db, key, row, error)
                          : driver == QLatin1String("QPSQL") && MDL_Libpq() ? runPostgres(db, key, row, error)
                                                                           : runQuery(db, key, row, error);
    if (result == Result::Failed)
        release();
    return result;
}

KeyLookUp::Result KeyLookUp::runSqlite(const QSqlDatabase& db, qint64 key, QList<QVariant>& row, QSqlError& error)
{
    sqlite3* connection = MDL_Sqlite_Handle(db);
    // Stands before the null check, so that a statement of a connection closed since the last run
    // is released too, not only one of a connection opened anew.
    if (m_statement && connection != m_handle)
        release();
    if (!connection) {
        error = QSqlError(QStringLiteral("KeyLookUp"), QStringLiteral("the connection is closed"), QSqlError::ConnectionError);
        return Result::Failed;
    }
    if (!m_statement) {
        const QByteArray text = m_sql.toUtf8();
        // The persistent flag tells SQLite that the statement will be kept for long, so it spares
        // the small, fast memory meant for short-lived ones.
        if (sqlite3_prepare_v3(connection, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &m_statement,
                               nullptr)
            != SQLITE_OK) {
            error = sqliteError(connection, QStringLiteral("prepare"));
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            return Result::Failed;
        }
        m_handle = connection;
    }
    // SQLite counts parameters from 1, Qt's bindValue from 0. Binding needs a statement that is
    // not in mid-step, which the reset at the end of each run provides.
    sqlite3_bind_int64(m_statement, 1, key);
    const int step = sqlite3_step(m_statement);
    // Only the first row is read; further rows with the same key are ignored.
    if (step == SQLITE_ROW) {
        const int columns = sqlite3_column_count(m_statement);
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(sqliteValue(m_statement, column));
    }
    // Reset at once: a statement left stepping holds the database's read lock.
    sqlite3_reset(m_statement);
    if (step == SQLITE_ROW)
        return Result::Row;
    if (step == SQLITE_DONE)
        return Result::NoRow;
    // The error can still be read here, because sqlite3_reset reports the failure of the last step
    // again on the connection.
    error = sqliteError(connection, QStringLiteral("step"));
    return Result::Failed;
}

// Every value that is not NULL comes back as a QString, whatever the column's type, while
// runSqlite gives numbers as numbers; a caller must convert rather than test the variant's type.
KeyLookUp::Result KeyLookUp::runPostgres(const QSqlDatabase& db, qint64 key, QList<QVariant>& row, QSqlError& error)
{
    const Libpq& api = *MDL_Libpq();
    PGconn* connection = MDL_Postgres_Handle(db);
    // A connection opened again may reuse the old one's memory: its server process tells it apart.
    if (!m_name.isEmpty() && (connection != m_handle || api.serverProcess(connection) != m_session))
        m_name.clear();  // a new session: the statement went with the old one
    if (!connection) {
        error = QSqlError(QStringLiteral("KeyLookUp"), QStringLiteral("the connection is closed"), QSqlError::ConnectionError);
        return Result::Failed;
    }
    // Qt's driver reads a forward-only query row by row and leaves the rows a query did not read
    // on the connection until its next query: they are dropped first, as that query would.
    while (PGresult* unread = api.nextResult(connection))
        api.clear(unread);
    if (m_name.isEmpty()) {
        const QByteArray name = preparePostgres(api, connection, "velmaris_key_look_up_", m_sql, 1, error);
        if (name.isEmpty())
            return Result::Failed;
        m_name = name;
        m_handle = connection;
        m_session = api.serverProcess(connection);
    }
    // The key travels as its decimal text, 42 as "42", and the server reads it as the parameter's
    // type. This array must live until execPrepared returns, as only a pointer to it is passed.
    const QByteArray value = QByteArray::number(key);
    const char* const values[] = {value.constData()};
    PGresult* result = api.execPrepared(connection, m_name.constData(), 1, values, nullptr, nullptr, 0);
    // A look-up that finds nothing still has this status, with zero rows. The error is taken
    // before the clear, which frees the result and its message.
    if (api.resultStatus(result) != PGRES_TUPLES_OK) {
        error = MDL_Pg_Driver_Error(api, connection, result);
        api.clear(result);
        return Result::Failed;
    }
    const bool found = api.tuples(result) > 0;
    if (found) {
        const int columns = api.fields(result);
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(api.isNull(result, 0, column)
                           ? QVariant()
                           : QVariant(QString::fromUtf8(api.value(result, 0, column), api.length(result, 0, column))));
    }
    api.clear(result);
    return found ? Result::Row : Result::NoRow;
}

KeyLookUp::Result KeyLookUp::runQuery(const QSqlDatabase& db, qint64 key, QList<QVariant>& row, QSqlError& error)
{
    if (!m_query) {
        m_query = std::make_unique<QSqlQuery>(db);
        m_query->setForwardOnly(true);
        // The unprepared query left in m_query is dropped by run(), which releases everything
        // after a failure.
        if (!m_query->prepare(m_sql)) {
            error = m_query->lastError();
            return Result::Failed;
        }
    }
    m_query->bindValue(0, key);
    if (!m_query->exec()) {
        error = m_query->lastError();
        return Result::Failed;
    }
    const bool found = m_query->next();
    if (found) {
        const int columns = m_query->record().count();
        row.reserve(columns);
        for (int column = 0; column < columns; ++column)
            row.append(m_query->value(column));
    }
    // Ends the result but keeps the query prepared for the next key.
    m_query->finish();
    return found ? Result::Row : Result::NoRow;
}

namespace {

// The two overloads let the runSqlite template hand either kind of list to runQuery: this one
// passes the list through without a copy, the other copies the values and turns a null pointer
// into a NULL variant.
const QVariantList& listOf(const QVariantList& values)
{
    return values;
}

QVariantList listOf(const QList<const QVariant*>& values)
{
    QVariantList copied;
    copied.reserve(values.size());
    for (const QVariant* value : values)
        copied.append(value ? *value : QVariant());
    return copied;
}

}

RepeatedWrite::RepeatedWrite(const QSqlDatabase& db, QString sql)
    : m_db(db)
    , m_sql(std::move(sql))
{
}

// A unit that failed on PostgreSQL takes no DEALLOCATE: the statement then goes with the session.
RepeatedWrite::~RepeatedWrite()
{
    sqlite3_finalize(m_statement);
    PGconn* connection = m_name.isEmpty() ? nullptr : MDL_Postgres_Handle(m_db);
    const Libpq* api = connection ? MDL_Libpq() : nullptr;
    if (!api)
        return;
    const PGTransactionStatusType state = api->transactionStatus(connection);
    if (state == PQTRANS_IDLE || state == PQTRANS_INTRANS)
        api->clear(api->exec(connection, ("DEALLOCATE " + m_name).constData()));
}

sqlite3* RepeatedWrite::sqliteHandle()
{
    // An empty m_sqlite means not asked yet; a null handle is remembered as well, so another
    // driver is asked once. The handle is kept for the object's life, so the connection must stay
    // open throughout.
    if (!m_sqlite)
        m_sqlite = MDL_Sqlite_Handle(m_db);
    return *m_sqlite;
}

bool RepeatedWrite::run(const QVariantList& values, QSqlError& error)
{
    if (sqlite3* connection = sqliteHandle())
        return runSqlite(connection, values, error);
    if (MDL_Postgres_Handle(m_db) && MDL_Libpq())
        return runPostgres(values, error);
    return runQuery(values, error);
}

bool RepeatedWrite::run(const QList<const QVariant*>& values, QSqlError& error)
{
    if (sqlite3* connection = sqliteHandle())
        return runSqlite(connection, values, error);
    // Only SQLite binds the values where they are. For the others they are copied, and the other
    // overload finds the remembered null handle and goes on to PostgreSQL or Qt.
    return run(listOf(values), error);
}

// A list of values, or of pointers to them.
template <typename Values>
bool RepeatedWrite::runSqlite(sqlite3* connection, const Values& values, QSqlError& error)
{
    if (!m_statement) {
        const QByteArray text = m_sql.toUtf8();
        // A text that is empty or only a comment prepares without an error yet gives no statement;
        // it counts as a failure, since there is nothing to step.
        if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK
            || !m_statement) {
            error = sqliteError(connection, QStringLiteral("prepare"));
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
            return false;
        }
    }
    // A parameter left out is NULL, not the last run's value; when every one is bound anew there
    // is nothing to clear.
    if (values.size() < sqlite3_bind_parameter_count(m_statement))
        sqlite3_clear_bindings(m_statement);
    // SQLite reads the texts from m_texts during the step, so they must stay untouched until then.
    // If a value cannot be bound this way, only this run goes through Qt; the next tries the kept
    // statement again.
    if (!MDL_Sqlite_Bind(m_statement, values, m_texts))
        return runQuery(listOf(values), error);
    // One step carries out the write. A row, as from a RETURNING clause, counts as success and is
    // not read.
    const int step = sqlite3_step(m_statement);
    const bool ok = step == SQLITE_DONE || step == SQLITE_ROW;
    if (!ok)
        error = sqliteError(connection, QStringLiteral("step"));
    m_changed = ok ? sqlite3_changes64(connection) : 0;
    sqlite3_reset(m_statement);
    return ok;
}

// A named statement: Qt's driver runs its statements as simple queries, which drop the unnamed one.
bool RepeatedWrite::runPostgres(const QVariantList& values, QSqlError& error)
{
    const Libpq& api = *MDL_Libpq();
    PGconn* connection = MDL_Postgres_Handle(m_db);
    PgParameters parameters;
    // Decided before anything is sent, so that a run left to Qt finds the connection as it was.
    if (!MDL_Pg_Parameters(values, parameters))
        return runQuery(values, error);
    // libpq takes no new command until the results of the last one have been fetched to the end.
    while (PGresult* unread = api.nextResult(connection))
        api.clear(unread);
    if (m_name.isEmpty()) {
        m_name = preparePostgres(api, connection, "velmaris_repeated_write_", m_sql, 0, error);
        if (m_name.isEmpty())
            return false;
    }
    PGresult* result =
        api.execPrepared(connection, m_name.constData(), int(values.size()), parameters.values.data(),
                         parameters.lengths.data(), parameters.formats.data(), 0);
    const ExecStatusType status = api.resultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    if (!ok)
        error = MDL_Pg_Driver_Error(api, connection, result);
    // The count comes as text inside the result, so it is converted before the clear: "3" gives 3,
    // and the empty text of a command without a count gives 0.
    m_changed = ok ? QByteArray(api.changedRows(result)).toLongLong() : 0;
    api.clear(result);
    return ok;
}

bool RepeatedWrite::runQuery(const QVariantList& values, QSqlError& error)
{
    if (!m_query) {
        m_query = std::make_unique<QSqlQuery>(m_db);
        if (!m_query->prepare(m_sql)) {
            error = m_query->lastError();
            // Dropped so that the next run prepares again instead of executing a query that was
            // never prepared.
            m_query.reset();
            return false;
        }
    }
    for (int i = 0; i < values.size(); ++i)
        m_query->bindValue(i, values[i]);
    if (m_query->exec()) {
        // Qt gives -1 here when the driver cannot tell the number of rows.
        m_changed = m_query->numRowsAffected();
        return true;
    }
    error = m_query->lastError();
    return false;
}

// The text between placeholders is copied a run at a time: a document's statements run to
// thousands of characters and are sent on every save and opening.
QByteArray numberedPlaceholders(const QString& sql)
{
    QString numbered;
    // A placeholder grows by its digits: nine of one digit add 9 characters and three of two
    // digits 6, so up to twelve fit without a second allocation.
    numbered.reserve(sql.size() + 16);
    QChar quote;
    int placeholder = 0;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < sql.size(); ++at) {
        const QChar c = sql[at];
        if (!quote.isNull()) {
            // A doubled quote inside a literal closes it and opens it again at the next character,
            // so in 'it''s ?' the question mark remains text.
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            // Copies what stands between the last placeholder and this one. "a = ? AND b = '?' AND
            // c = ?" becomes "a = $1 AND b = '?' AND c = $2".
            numbered += QStringView(sql).sliced(runStart, at - runStart);
            numbered += QLatin1Char('$');
            numbered += QString::number(++placeholder);
            runStart = at + 1;
        }
    }
    // The rest after the last placeholder: the whole text if there was none, nothing if the text
    // ends with one.
    numbered += QStringView(sql).sliced(runStart);
    return numbered.toUtf8();
}
