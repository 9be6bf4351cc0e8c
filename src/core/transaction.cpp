#include "core/transaction.h"

#include "core/pause_points.h"
#include "db/dialect.h"

#include <QHash>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>

namespace {

// Open units per Qt connection name; one thread, so a plain table serves.
QHash<QString, int>& openUnits()
{
    static QHash<QString, int> units;
    return units;
}

// A commit that gives way waits for readers this long: well within what the reader itself
// waits (Connection::UsualLockWaitMilliseconds), so the reader never runs out first.
constexpr int GiveWayMilliseconds = 2000;
// Attempts of a unit whose commit gives way, and how long the next one holds back once begun:
// the first longer than the longest pause of SQLite's own wait between two tries of a lock
// (100 ms), so a reader that waits for the lock gets it meanwhile; then growing, and each drawn
// a little apart, so that a unit does not meet the same reader's next read again and again (a
// loaded machine slows the readers down, not their pace against the unit).
constexpr int GiveWayAttempts = 12;
constexpr int GiveWayPauseMilliseconds = 300;
constexpr int GiveWayLongestPauseMilliseconds = 2000;

int giveWayPause(int attempt)
{
    int pause = GiveWayPauseMilliseconds;
    for (int grown = 1; grown < attempt && pause < GiveWayLongestPauseMilliseconds; ++grown)
        pause = pause * 3 / 2;
    pause = std::min(pause, GiveWayLongestPauseMilliseconds);
    return pause + int(QRandomGenerator::global()->bounded(GiveWayPauseMilliseconds));
}

// A name read from the database, as an identifier whatever it holds.
QString quotedName(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

QString savepointName(int depth)
{
    return QStringLiteral("unit_%1").arg(depth);
}

}

Transaction::Transaction(Connection& connection, Start start, const QStringList& alsoWritten)
    : m_connection(connection)
{
    if (!connection.isOpen()) {
        m_error = QSqlError(QString(), QStringLiteral("The connection is not open"),
                            QSqlError::ConnectionError);
        return;
    }
    const int depth = openUnits().value(connection.qtName()) + 1;
    bool begun = false;
    const bool locking = depth == 1 && start != Start::Deferred && !connection.dialect().lockingBegin().isEmpty();
    if (locking && start == Start::Written) {
        begun = beginWriting(alsoWritten);
    } else if (locking) {
        // The driver's commit and rollback end a transaction begun this way as well.
        begun = run(connection.dialect().lockingBegin());
    } else if (depth == 1) {
        QSqlDatabase db = connection.database();
        begun = db.transaction();
        if (!begun)
            m_error = db.lastError();
    } else {
        begun = run(QStringLiteral("SAVEPOINT ") + savepointName(depth));
    }
    if (!begun)
        return;
    m_depth = depth;
    m_active = true;
    openUnits()[connection.qtName()] = depth;
}

Transaction::~Transaction()
{
    if (m_active)
        rollback();
}

bool Transaction::run(const QString& sql)
{
    QSqlQuery query(m_connection.database());
    if (query.exec(sql))
        return true;
    m_error = query.lastError();
    return false;
}

// SQLite has no statement that takes the write lock of one database alone; a statement that
// writes there does, at its start, even when it changes no row. Each database is named by one of
// its ordinary tables, read before the unit begins (a read inside it would hold the database's
// read lock, and SQLite refuses at once, without waiting, to raise a held read lock to a write
// lock while another connection commits). They are read from each database's own schema table:
// the engine's list of tables works out every view's columns first, which every save paid for.
bool Transaction::beginWriting(const QStringList& alsoWritten)
{
    QStringList attached;
    if (!alsoWritten.isEmpty()) {
        QSqlQuery databases(m_connection.database());
        if (!databases.exec(QStringLiteral("SELECT lower(name) FROM pragma_database_list WHERE name <> 'temp'"))) {
            m_error = databases.lastError();
            return false;
        }
        while (databases.next())
            attached << databases.value(0).toString();
    }
    QStringList schemas{QStringLiteral("main")};
    for (const QString& name : alsoWritten) {
        if (attached.contains(name.toLower()))
            schemas << name.toLower();
    }
    QHash<QString, QString> tableOf;
    for (const QString& schema : std::as_const(schemas)) {
        if (tableOf.contains(schema))
            continue;
        QSqlQuery first(m_connection.database());
        if (!first.exec(QStringLiteral("SELECT name FROM ") + quotedName(schema)
                        + QStringLiteral(".sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                                         "AND sql NOT LIKE 'CREATE VIRTUAL%' LIMIT 1"))) {
            m_error = first.lastError();
            return false;
        }
        const QVariant table = first.next() ? first.value(0) : QVariant();
        first.finish();
        if (table.isNull() && schema == QLatin1String("main"))
            return run(m_connection.dialect().lockingBegin());
        tableOf.insert(schema, table.toString());
    }
    schemas.removeIf([&tableOf](const QString& schema) { return tableOf.value(schema).isEmpty(); });
    if (!run(QStringLiteral("BEGIN")))
        return false;
    for (const QString& schema : std::as_const(schemas)) {
        if (!run(QStringLiteral("DELETE FROM ") + quotedName(schema) + QLatin1Char('.') + quotedName(tableOf.value(schema))
                 + QStringLiteral(" WHERE 1 = 0"))) {
            const QSqlError cause = m_error;
            run(QStringLiteral("ROLLBACK"));
            m_error = cause;
            return false;
        }
    }
    return true;
}

bool Transaction::commit(Readers readers)
{
    if (!m_active)
        return false;
    const bool done = m_depth == 1 ? commitOutermost(readers)
                                   : run(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_depth));
    if (!done) {
        m_gaveWay = readers == Readers::GiveWay && lockedByAnother(m_connection, m_error);
        rollback();
        return false;
    }
    m_active = false;
    openUnits()[m_connection.qtName()] = m_depth - 1;
    return true;
}

bool Transaction::commitOutermost(Readers readers)
{
    if (m_connection.engine() != Engine::SQLite) {
        QSqlDatabase db = m_connection.database();
        if (db.commit())
            return true;
        m_error = db.lastError();
        return false;
    }
    // A statement of our own: the driver's commit() drops the engine's code, which tells a
    // commit refused for readers from any other failure. A refused commit keeps the exclusive
    // locks it took until the unit ends, so commit() then rolls back at once.
    if (readers == Readers::GiveWay)
        m_connection.setLockWait(GiveWayMilliseconds);
    const bool done = run(QStringLiteral("COMMIT"));
    if (readers == Readers::GiveWay)
        m_connection.setLockWait(Connection::UsualLockWaitMilliseconds);
    return done;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    const QSqlError cause = m_error;
    if (m_depth == 1) {
        QSqlDatabase db = m_connection.database();
        db.rollback();
    } else {
        const QString name = savepointName(m_depth);
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
        run(QStringLiteral("RELEASE SAVEPOINT ") + name);
    }
    m_error = cause;
    m_active = false;
    openUnits()[m_connection.qtName()] = m_depth - 1;
}

bool Transaction::lockedByAnother(const Connection& connection, const QSqlError& error)
{
    return connection.dialect().lockedByAnother(error.nativeErrorCode());
}

bool Transaction::isOpenOn(const Connection& connection)
{
    return openUnits().value(connection.qtName()) > 0;
}

bool Transaction::Turn::last() const
{
    return m_attempt == GiveWayAttempts;
}

void Transaction::Turn::holdBack() const
{
    if (m_attempt == 1)
        return;
    MDL_Pause_Point(PausePoint::GaveWayAndHolds);
    QThread::msleep(giveWayPause(m_attempt - 1));
}

bool Transaction::againWhileGivingWay(const std::function<Attempt(const Turn& turn)>& unit)
{
    for (int attempt = 1;; ++attempt) {
        const Attempt outcome = unit(Turn(attempt));
        if (outcome != Attempt::GaveWay)
            return outcome == Attempt::Committed;
    }
}
