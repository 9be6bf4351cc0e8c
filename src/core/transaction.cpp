#include "core/transaction.h"

#include "db/dialect.h"

#include <QHash>
#include <QSqlQuery>
#include <QThread>

namespace {

// Open units per Qt connection name; one thread, so a plain table serves.
QHash<QString, int>& openUnits()
{
    static QHash<QString, int> units;
    return units;
}

constexpr int BusyCommitAttempts = 50;
constexpr int BusyCommitPauseMilliseconds = 100;

QString savepointName(int depth)
{
    return QStringLiteral("unit_%1").arg(depth);
}

}

Transaction::Transaction(Connection& connection, Start start)
    : m_connection(connection)
{
    if (!connection.isOpen()) {
        m_error = QSqlError(QString(), QStringLiteral("The connection is not open"),
                            QSqlError::ConnectionError);
        return;
    }
    const int depth = openUnits().value(connection.qtName()) + 1;
    bool begun = false;
    if (depth == 1 && start == Start::Immediate && !connection.dialect().lockingBegin().isEmpty()) {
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

bool Transaction::commit()
{
    if (!m_active)
        return false;
    bool done = false;
    if (m_depth == 1) {
        QSqlDatabase db = m_connection.database();
        done = db.commit();
        // SQLite refuses a commit while another connection still reads, and the transaction
        // then stays open: it is tried again for a while before its work is given up.
        for (int attempt = 0; !done && attempt < BusyCommitAttempts && lockedByAnother(m_connection, db.lastError()); ++attempt) {
            QThread::msleep(BusyCommitPauseMilliseconds);
            done = db.commit();
        }
        if (!done)
            m_error = db.lastError();
    } else {
        done = run(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_depth));
    }
    if (!done) {
        rollback();
        return false;
    }
    m_active = false;
    openUnits()[m_connection.qtName()] = m_depth - 1;
    return true;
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
