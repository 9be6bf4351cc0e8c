// Another workstation's unit, open with what it wrote until a connection of this workstation
// waits for it, and committed then: a statement of the program that meets another's unit in
// progress, held exactly there rather than hoped to overlap. On SQLite the waiting connection's
// busy handler says when it waits (SQLite asks it each time a statement waits for a lock, a
// statement refused at once never does); on PostgreSQL the unit runs on a thread of its own and
// watches the server for a session that waits for a lock.
//
//   UnitOpenElsewhere other(Con_H, "UPDATE M_Norel SET BGN = 1 WHERE Code_M = ?", {8});
//   ASSERT_TRUE(other.holds()) << other.error();
//   ... a statement on Con_H that waits for the other's row ...
//   EXPECT_TRUE(other.finish());   // committed while Con_H waited for it
#pragma once

#include "core/connection.h"

#include <QString>
#include <QVariantList>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

struct sqlite3;

class UnitOpenElsewhere {
public:
    // Begins the unit on the database `waiter` is open on and runs `sql` in it.
    UnitOpenElsewhere(Connection& waiter, const QString& sql, const QVariantList& values = {});
    ~UnitOpenElsewhere();
    UnitOpenElsewhere(const UnitOpenElsewhere&) = delete;
    UnitOpenElsewhere& operator=(const UnitOpenElsewhere&) = delete;

    // The unit began and its statement ran; else error() says why.
    bool holds() const { return m_holds; }
    const QString& error() const { return m_error; }
    // Ends the unit (committed once waited for, else rolled back; on PostgreSQL after at most a
    // minute without a waiter). True when it committed because `waiter` waited for it.
    bool finish();

private:
    void holdOnSqlite(const QString& sql, const QVariantList& values);
    void holdOnServer(const QString& sql, const QVariantList& values);
    static int waited(void* self, int tries);

    Connection& m_waiter;
    bool m_holds = false;
    bool m_finished = false;
    QString m_error;
    std::atomic<bool> m_waitedFor{false};
    std::atomic<bool> m_committed{false};
    // SQLite: a connection of its own on this thread, and the waiter's handle.
    std::unique_ptr<Connection> m_other;
    sqlite3* m_waiting = nullptr;
    // PostgreSQL: the thread that holds the unit, and when it should give up.
    std::promise<bool> m_holding;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
};
