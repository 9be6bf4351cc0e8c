#include "db/key_look_up.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <sqlite3.h>

namespace {

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QSqlError sqliteError(sqlite3* connection, const QString& what)
{
    return QSqlError(what, QString::fromUtf8(sqlite3_errmsg(connection)), QSqlError::StatementError,
                     QString::number(sqlite3_extended_errcode(connection)));
}

QVariant sqliteValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, column);
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

}

KeyLookUp::KeyLookUp(QString connectionName, QString sql)
    : m_connectionName(std::move(connectionName))
    , m_sql(std::move(sql))
{
}

QSqlDatabase KeyLookUp::database() const
{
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
    if (!m_statement)
        return;
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    if (sqliteHandle(database()) != m_handle)
        sqlite3_close(static_cast<sqlite3*>(m_handle));
    m_handle = nullptr;
}

KeyLookUp::Result KeyLookUp::run(qint64 key, QList<QVariant>& row, QSqlError& error)
{
    row.clear();
    const Result result = database().driverName() == QLatin1String("QSQLITE") ? runSqlite(key, row, error)
                                                                               : runQuery(key, row, error);
    if (result == Result::Failed)
        release();
    return result;
}

KeyLookUp::Result KeyLookUp::runSqlite(qint64 key, QList<QVariant>& row, QSqlError& error)
{
    sqlite3* connection = sqliteHandle(database());
    if (m_statement && connection != m_handle)
        release();
    if (!connection) {
        error = QSqlError(QStringLiteral("KeyLookUp"), QStringLiteral("the connection is closed"), QSqlError::ConnectionError);
        return Result::Failed;
    }
    if (!m_statement) {
        const QByteArray text = m_sql.toUtf8();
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
    sqlite3_bind_int64(m_statement, 1, key);
    const int step = sqlite3_step(m_statement);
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
    error = sqliteError(connection, QStringLiteral("step"));
    return Result::Failed;
}

KeyLookUp::Result KeyLookUp::runQuery(qint64 key, QList<QVariant>& row, QSqlError& error)
{
    if (!m_query) {
        m_query = std::make_unique<QSqlQuery>(database());
        m_query->setForwardOnly(true);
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
    m_query->finish();
    return found ? Result::Row : Result::NoRow;
}
