/*
 * Holds a write open on a second connection and commits it at the moment another session is seen
 * waiting for a lock. The constructor picks the way by the waiter's engine: on SQLite the commit
 * happens inside the waiter's busy handler, on the same thread; on PostgreSQL a thread polls the
 * server and commits. Both leave their outcome in m_waitedFor and m_committed, which finish()
 * reads once the unit has ended.
 */
#include "support/unit_open_elsewhere.h"

#include "support/server_session.h"

#include "core/engine_open.h"

#include <QDeadlineTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <chrono>
#include <sqlite3.h>

namespace {

// How long the unit waits on a server for a session to wait for it.
constexpr int WaitForWaiterMilliseconds = 60000;

bool run(const QSqlDatabase& db, const QString& sql, const QVariantList& values, QString& error)
{
    QSqlQuery query(db);
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // A failed prepare skips exec(), and `error` is written only on failure, so a success leaves
    // earlier text in it.
    ok = ok && query.exec();
    if (!ok)
        error = query.lastError().text();
    return ok;
}

}

UnitOpenElsewhere::UnitOpenElsewhere(Connection& waiter, const QString& sql, const QVariantList& values)
    : m_waiter(waiter)
{
    if (waiter.engine() == Engine::PostgreSQL)
        holdOnServer(sql, values);
    else
        holdOnSqlite(sql, values);
}

// The thread must be joined here if the test did not call finish(): destroying a joinable
// std::thread ends the process.
UnitOpenElsewhere::~UnitOpenElsewhere()
{
    m_stop = true;
    finish();
}

void UnitOpenElsewhere::holdOnSqlite(const QString& sql, const QVariantList& values)
{
    m_other = std::make_unique<Connection>(QStringLiteral("unit_open_elsewhere"));
    const OpenResult opened = MDL_Open_On_Engine(*m_other, m_waiter.databaseName(), false);
    if (!opened.ok) {
        m_error = opened.error.description;
        return;
    }
    // BEGIN IMMEDIATE takes SQLite's write lock at once, before `sql` runs.
    m_holds = run(m_other->database(), QStringLiteral("BEGIN IMMEDIATE"), {}, m_error)
              && run(m_other->database(), sql, values, m_error);
    if (!m_holds)
        return;
    m_waiting = *static_cast<sqlite3* const*>(m_waiter.database().driver()->handle().data());
    // A connection has one busy handler, so this displaces the waiter's usual one until finish()
    // sets it again.
    sqlite3_busy_handler(m_waiting, &UnitOpenElsewhere::waited, this);
}

int UnitOpenElsewhere::waited(void* self, int tries)
{
    auto* unit = static_cast<UnitOpenElsewhere*>(self);
    // The first call commits and returns 1, which makes SQLite try the waiting statement again.
    if (!unit->m_waitedFor.exchange(true)) {
        QString error;
        unit->m_committed = run(unit->m_other->database(), QStringLiteral("COMMIT"), {}, error);
        return 1;
    }
    // Whatever else the waiter might wait for is no part of this: a bounded wait as usual.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // `tries` counts the earlier calls for the same lock: at 10 ms each, SQLite is told to give up
    // after about ten seconds.
    return tries < 1000;
}

void UnitOpenElsewhere::holdOnServer(const QString& sql, const QVariantList& values)
{
    const QString database = m_waiter.database().databaseName();
    const QString searchPath = ServerSession::searchPathOf(m_waiter);
    std::future<bool> held = m_holding.get_future();
    m_thread = std::thread([this, database, searchPath, sql, values] {
        // Opened on this thread because a Qt database connection may be used only by the thread
        // that made it.
        ServerSession session(database, searchPath);
        const bool holds = session.isOpen() && session.begin() && session.exec(sql, values);
        if (!holds)
            m_error = session.error();
        // Lets the constructor go on; m_error is written before this, so it can be read once
        // held.get() returns.
        m_holding.set_value(holds);
        if (!holds)
            return;
        const QDeadlineTimer deadline(WaitForWaiterMilliseconds);
        while (!m_stop && !deadline.hasExpired()) {
            const int waiting = session.lockWaiters();
            if (waiting < 0)
                break;
            if (waiting > 0) {
                m_waitedFor = true;
                m_committed = session.commit();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        session.rollback();
    });
    m_holds = held.get();
}

bool UnitOpenElsewhere::finish()
{
    if (m_finished)
        return m_waitedFor && m_committed;
    m_finished = true;
    // This workstation's own statement has run by now: one that waited was let go already, and one
    // that never waited leaves nothing to wait for.
    m_stop = true;
    // After the join the thread changes nothing more, so the result below is final.
    if (m_thread.joinable())
        m_thread.join();
    // Must happen before this object goes: the handler holds a pointer to it.
    if (m_waiting)
        sqlite3_busy_timeout(m_waiting, Connection::UsualLockWaitMilliseconds);
    if (m_other) {
        if (!m_waitedFor) {
            QString ignored;
            run(m_other->database(), QStringLiteral("ROLLBACK"), {}, ignored);
        }
        m_other->close();
    }
    return m_waitedFor && m_committed;
}
