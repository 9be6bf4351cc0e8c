/*
 * Holds the engine's lock for one unit of schema work, by one of two paths. An empty
 * tryLockStatement selects a write transaction kept in m_unit; otherwise a session lock is taken
 * and m_sessionLock remembers it. begin repeats tryOnce until the lock is held or the attempt
 * fails, with a notice shown while it waits, and commit or rollback ends whichever of the two is
 * set. Both are cleared at the end, so the destructor's rollback does nothing after a commit.
 */
#include "core/schema_lock.h"

#include "core/globals.h"
#include "core/workstation.h"
#include "db/dialect.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

const QString WaitText = QStringLiteral(
    "بانك اطلاعاتي در ايستگاه كاري ديگري در حال بروزرساني است؛ لطفا صبر كنيد ...");

// How long one attempt may wait inside the engine, and the pause between attempts: short, so the
// notice stays drawn while the other process works.
constexpr int AttemptMilliseconds = 200;
constexpr int PauseMilliseconds = 200;

// The built-in notice: a small window of its own, shown while waiting.
class WaitWindow {
public:
    // Calls come in pairs: true pushes an override cursor and false pops it, so an unmatched false
    // would take away a cursor set elsewhere.
    void show(bool waiting)
    {
        if (!waiting) {
            m_window.reset();
            QApplication::restoreOverrideCursor();
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Widgets need a QApplication; under a plainer application object no window is made.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        m_window = std::make_unique<QWidget>(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
        m_window->setObjectName(QStringLiteral("frmSchemaWait"));
        m_window->setLayoutDirection(Qt::RightToLeft);
        m_window->setWindowTitle(g_Title_Pr);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(24, 18, 24, 18);
        layout->addWidget(new QLabel(WaitText, m_window.get()));
        m_window->show();
    }

private:
    std::unique_ptr<QWidget> m_window;
};

SchemaWaitNotice& waitNotice()
{
    static SchemaWaitNotice notice;
    return notice;
}

void tell(bool waiting)
{
    if (const SchemaWaitNotice& replacement = waitNotice()) {
        replacement(waiting);
        return;
    }
    static WaitWindow window;
    window.show(waiting);
}

void pauseBetweenAttempts()
{
    // A local event loop rather than a sleep, so the notice is painted; other timers and window
    // events can therefore run in the middle of begin.
    QEventLoop loop;
    QTimer::singleShot(PauseMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

}

SchemaWriteUnit::SchemaWriteUnit(Connection& connection)
    : m_connection(connection)
{
}

SchemaWriteUnit::~SchemaWriteUnit()
{
    rollback();
}

SchemaWriteUnit::Attempt SchemaWriteUnit::tryOnce(AppError* error)
{
    const Dialect& dialect = m_connection.dialect();
    if (dialect.tryLockStatement().isEmpty()) {
        // The short wait covers only the BEGIN; the usual one is back before the unit's work runs.
        m_connection.setLockWait(AttemptMilliseconds);
        m_unit.emplace(m_connection, Transaction::Start::Immediate);
        m_connection.setLockWait(Connection::UsualLockWaitMilliseconds);
        if (m_unit->isActive())
            return Attempt::Held;
        // Copied first, because reset destroys the transaction it came from.
        const QSqlError failure = m_unit->lastError();
        m_unit.reset();
        if (Transaction::lockedByAnother(m_connection, failure))
            return Attempt::Busy;
        *error = MDL_Classify_Error(failure, dialect.lockingBegin());
        return Attempt::Failed;
    }

    QSqlQuery query(m_connection.database());
    query.prepare(dialect.tryLockStatement());
    query.addBindValue(AdvisoryLockKey);
    query.addBindValue(SchemaAdvisoryNumber);
    if (!query.exec() || !query.next()) {
        *error = MDL_Classify_Error(query);
        return Attempt::Failed;
    }
    // A false answer means another session has the lock, so it counts as Busy and not as an error.
    m_sessionLock = query.value(0).toBool();
    return m_sessionLock ? Attempt::Held : Attempt::Busy;
}

void SchemaWriteUnit::unlock()
{
    if (!m_sessionLock)
        return;
    // Cleared before the query, so a later rollback or the destructor does not release the lock
    // twice.
    m_sessionLock = false;
    QSqlQuery query(m_connection.database());
    query.prepare(m_connection.dialect().unlockStatement());
    query.addBindValue(AdvisoryLockKey);
    query.addBindValue(SchemaAdvisoryNumber);
    // A connection that is gone has freed the lock with its session.
    query.exec();
}

bool SchemaWriteUnit::begin(AppError* error)
{
    AppError local;
    AppError& failure = error ? *error : local;
    // A unit inside another on the same connection is a savepoint; the outer one holds the lock.
    if (m_connection.dialect().tryLockStatement().isEmpty() && Transaction::isOpenOn(m_connection)) {
        m_unit.emplace(m_connection);
        if (m_unit->isActive())
            return true;
        failure = MDL_Classify_Error(m_unit->lastError());
        m_unit.reset();
        return false;
    }
    bool waiting = false;
    Attempt attempt = Attempt::Busy;
    while ((attempt = tryOnce(&failure)) == Attempt::Busy) {
        if (!waiting) {
            waiting = true;
            tell(true);
        }
        pauseBetweenAttempts();
    }
    // Reached after a failure as well, so the notice is taken down on either result.
    if (waiting)
        tell(false);
    return attempt == Attempt::Held;
}

bool SchemaWriteUnit::commit(AppError* error)
{
    // Units opened under the session lock are transactions of their own, so only the lock is left
    // to give up.
    if (m_sessionLock) {
        unlock();
        return true;
    }
    if (!m_unit)
        return false;
    const bool done = m_unit->commit(Transaction::Readers::GiveWay);
    // Kept here because reset drops the transaction that knows it.
    m_gaveWay = m_unit->gaveWay();
    if (!done && error)
        *error = MDL_Classify_Error(m_unit->lastError(), QStringLiteral("COMMIT"));
    m_unit.reset();
    return done;
}

void SchemaWriteUnit::rollback()
{
    unlock();
    if (!m_unit)
        return;
    m_unit->rollback();
    m_unit.reset();
}

void MDL_Set_Schema_Wait_Notice(SchemaWaitNotice notice)
{
    waitNotice() = std::move(notice);
}
