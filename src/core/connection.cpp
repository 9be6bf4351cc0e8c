#include "core/connection.h"

#include "core/aside_reader.h"
#include "core/sqlite_turns.h"
#include "db/driver_handle.h"
#include "db/dialect.h"

#include <QSqlQuery>

Connection Con(QStringLiteral("Con"));
Connection Con_H(QStringLiteral("Con_H"));
Connection ConH(QStringLiteral("ConH"));

Connection::Connection(QString qtName)
    : m_qtName(std::move(qtName))
{
}

const Dialect& Connection::dialect() const
{
    return Dialect::forEngine(m_engine);
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_qtName) && QSqlDatabase::database(m_qtName, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_qtName, false);
}

void Connection::setLockWait(int milliseconds)
{
    // SQLite's own statement for it would put back SQLite's wait, which does not say it waits.
    if (sqlite3* handle = m_engine == Engine::SQLite ? MDL_Sqlite_Handle(database()) : nullptr) {
        MDL_Sqlite_Lock_Wait(handle, milliseconds);
        return;
    }
    const QString sql = dialect().lockWaitStatement(milliseconds);
    if (!sql.isEmpty())
        QSqlQuery(database()).exec(sql);
}

void Connection::setOpened(const QString& databaseName, Engine engine)
{
    m_databaseName = databaseName;
    m_engine = engine;
}

void Connection::close()
{
    MDL_Close_Aside(*this);
    if (QSqlDatabase::contains(m_qtName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_qtName);
    }
    m_databaseName.clear();
}
