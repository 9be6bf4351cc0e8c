/*
 * Runs a second reader on its own thread so that a test can make its lock order cross a writer's.
 * start() launches run() and blocks on a promise until the first database is held for reading or
 * the set-up has failed. run() then polls the second database through a separate probe connection,
 * and reads it through the holding connection once the probe is refused or finish() sets the flag.
 * finish() joins the thread, so the result and error text are settled when it returns.
 */
#include "support/crossing_reader.h"

#include "core/connection.h"
#include "core/engine_open.h"
#include "core/sqlite_turns.h"

#include <chrono>
#include <sqlite3.h>

namespace {

class Handle {
public:
    ~Handle() { sqlite3_close_v2(m_db); }
    sqlite3* get() const { return m_db; }

    bool open(const QString& database, int lockWaitMilliseconds, std::string& error)
    {
        const QByteArray path = MDL_Sqlite_File(database).toUtf8();
        MDL_Sqlite_Take_Turns();
        // SQLite normally hands back a handle even when opening fails, so the message can be read
        // from it and the destructor still closes it.
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            error = "cannot open " + path.toStdString() + ": " + sqlite3_errmsg(m_db);
            return false;
        }
        MDL_Sqlite_Lock_Wait(m_db, lockWaitMilliseconds);
        return true;
    }

    int exec(const QString& sql) const
    {
        return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    int attach(const QString& database) const
    {
        // The path is bound, so quotes in it need no escaping; the logical name is spliced in as
        // the schema name later queries use.
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = (QStringLiteral("ATTACH DATABASE ? AS ") + database).toUtf8();
        int rc = sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr);
        const QByteArray path = MDL_Sqlite_File(database).toUtf8();
        if (rc == SQLITE_OK)
            rc = sqlite3_bind_text(statement, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        // A finished step gives SQLITE_DONE, mapped to SQLITE_OK so that callers test for one
        // success code.
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(m_db);
        sqlite3_finalize(statement);
        return rc;
    }

private:
    sqlite3* m_db = nullptr;
};

QString countOf(const QString& schema)
{
    return QStringLiteral("SELECT count(*) FROM ") + schema + QStringLiteral(".sqlite_master");
}

}

CrossingReader::CrossingReader(QString first, QString second)
    : m_first(std::move(first))
    , m_second(std::move(second))
{
}

CrossingReader::~CrossingReader()
{
    // A std::thread destroyed while joinable ends the program, so a test that leaves early still
    // joins here.
    if (m_thread.joinable())
        finish();
}

bool CrossingReader::start()
{
    // A promise gives its future only once, so start() can be called once per object.
    std::future<bool> holding = m_holding.get_future();
    m_thread = std::thread([this] { run(); });
    return holding.get();
}

bool CrossingReader::finish()
{
    // Set before the join: without a commit to see, the polling loop ends only by this flag.
    m_writerDone = true;
    m_thread.join();
    return m_read;
}

void CrossingReader::run()
{
    Handle holder;
    Handle probe;
    const auto failed = [this](const Handle& handle, const char* what) {
        m_error = std::string(what) + ": " + sqlite3_errmsg(handle.get());
    };
    bool held = holder.open(m_first, Connection::UsualLockWaitMilliseconds, m_error) && probe.open(m_second, 0, m_error);
    if (held && holder.attach(m_second) != SQLITE_OK) {
        failed(holder, "ATTACH");
        held = false;
    }
    // Both schemas are read first, so that the read transaction then holds `first` alone.
    if (held && (holder.exec(countOf(m_second)) != SQLITE_OK || holder.exec(QStringLiteral("BEGIN")) != SQLITE_OK
                 || holder.exec(countOf(QStringLiteral("main"))) != SQLITE_OK)) {
        failed(holder, "reading the first database");
        held = false;
    }
    // BEGIN takes no lock by itself; the count on main does, so the second schema must still show
    // no transaction.
    if (held && (sqlite3_txn_state(holder.get(), "main") != SQLITE_TXN_READ
                 || sqlite3_txn_state(holder.get(), m_second.toUtf8().constData()) != SQLITE_TXN_NONE)) {
        m_error = "the read transaction does not hold the first database alone";
        held = false;
    }
    // Set on failure too, or start() would wait forever; m_error is written before it.
    m_holding.set_value(held);
    if (!held)
        return;
    // The probe never waits: it is refused once a commit holds `second`.
    while (!m_writerDone && probe.exec(countOf(QStringLiteral("main"))) != SQLITE_BUSY)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The first database stays read-locked while this waits for the second, which is the crossing
    // itself.
    m_read = holder.exec(countOf(m_second)) == SQLITE_OK;
    if (!m_read)
        failed(holder, "reading the second database");
    holder.exec(QStringLiteral("COMMIT"));
}
