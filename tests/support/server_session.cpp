/*
 * Runs statements on a PostgreSQL session of its own, registered under a name made unique by a
 * UUID, so several can be open at once beside the program's connections. Each call looks the
 * QSqlDatabase up again by that name, and a failed statement leaves its message in m_error. While
 * this session holds locks in a transaction, waitForLockWaiters polls lockWaiters until enough
 * other sessions of the database are blocked.
 */
#include "server_session.h"

#include "core/connection.h"
#include "core/pg_conninfo.h"

#include <QDeadlineTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

ServerSession::ServerSession(const QString& database)
    : ServerSession(database, searchPathOf(Con_H))
{
}

ServerSession::ServerSession(const QString& database, const QString& searchPath)
    : m_name(QStringLiteral("test_session_") + QUuid::createUuid().toString(QUuid::Id128))
{
    const QString conninfo = qEnvironmentVariable("VELMARIS_TEST_PG");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
    db.setHostName(MDL_Conninfo_Value(conninfo, QStringLiteral("host")));
    db.setPort(MDL_Conninfo_Value(conninfo, QStringLiteral("port"), QStringLiteral("5432")).toInt());
    db.setUserName(MDL_Conninfo_Value(conninfo, QStringLiteral("user")));
    db.setPassword(MDL_Conninfo_Value(conninfo, QStringLiteral("password")));
    db.setDatabaseName(database);
    m_open = db.open();
    if (!m_open) {
        m_error = db.lastError().text();
        return;
    }
    // The false makes the path last for the session rather than the current transaction. An empty
    // path leaves the server's default in force, and a failure here counts as not open.
    if (!searchPath.isEmpty())
        m_open = exec(QStringLiteral("SELECT set_config('search_path', ?, false)"), {searchPath});
}

QString ServerSession::searchPathOf(const Connection& connection)
{
    QSqlQuery path(connection.database());
    if (path.exec(QStringLiteral("SELECT current_setting('search_path')")) && path.next())
        return path.value(0).toString();
    return {};
}

ServerSession::~ServerSession()
{
    {
        // This handle must go out of scope before removeDatabase, which would otherwise find the
        // connection still in use.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool ServerSession::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    // Qt's driver prepares a statement by PREPARE, which takes no statement of the schema.
    bool ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // A failed prepare skips the execution, so lastError still tells why.
    ok = ok && (values.isEmpty() || query.exec());
    m_error = ok ? QString() : query.lastError().text();
    return ok;
}

bool ServerSession::begin()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const bool ok = db.transaction();
    m_error = ok ? QString() : db.lastError().text();
    return ok;
}

bool ServerSession::commit()
{
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    const bool ok = db.commit();
    m_error = ok ? QString() : db.lastError().text();
    return ok;
}

void ServerSession::rollback()
{
    QSqlDatabase::database(m_name, false).rollback();
}

// Turns these plan types off for the whole database; the settings reach sessions opened
// afterwards, not this one or others already connected. The first refusal ends the loop and leaves
// the earlier settings in place.
bool ServerSession::meetRowsAsTheyLie()
{
    for (const char* setting : {"enable_indexscan", "enable_indexonlyscan", "enable_bitmapscan", "enable_mergejoin",
                                "enable_nestloop"}) {
        // A database's name is no value a statement binds; this one is the test's own.
        if (!exec(QStringLiteral("ALTER DATABASE ") + QSqlDatabase::database(m_name, false).databaseName()
                  + QStringLiteral(" SET ") + QLatin1String(setting) + QStringLiteral(" = off")))
            return false;
    }
    return true;
}

int ServerSession::lockWaiters()
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    // Inside a unit the server shows the activity as it first read it, unless told to read again.
    if (!query.exec(QStringLiteral("SELECT pg_stat_clear_snapshot()"))
        || !query.exec(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                   "AND pid <> pg_backend_pid() AND wait_event_type = 'Lock'"))
        || !query.next()) {
        m_error = query.lastError().text();
        return -1;
    }
    return query.value(0).toInt();
}

bool ServerSession::waitForLockWaiters(int count, QProcess& process)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        const int waiting = lockWaiters();
        if (waiting < 0)
            return false;
        if (waiting >= count)
            return true;
        // The 20 ms wait for the process to end also paces the polling. Once it has ended it can
        // no longer come to wait for a lock, so the answer is false.
        if (process.state() == QProcess::NotRunning || process.waitForFinished(20))
            return false;
    }
    return false;
}

bool processEnded(QProcess& process, int waitMs)
{
    // waitForFinished returns false for a process that has already ended, so the state is asked
    // first.
    return process.state() == QProcess::NotRunning || process.waitForFinished(waitMs);
}
