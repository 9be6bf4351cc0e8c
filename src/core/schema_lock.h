// One writer of the schema at a time across every process on the same database. Creating the
// tables of a new database and running the dated steps happen inside a unit that holds the
// engine's own lock until it ends. On SQLite the unit is a BEGIN IMMEDIATE transaction (the
// write lock of every database the connection sees) and the units its work opens inside it are
// savepoints. On PostgreSQL the unit is a session advisory lock and each unit opened inside it
// is a transaction of its own: a row a step wrote is then not "written by this transaction" for
// a later step, which PostgreSQL would otherwise check again against keys added without checking.
// A process that has to wait tells the user so, and once it holds the lock it reads what the
// other process wrote. A process that dies frees the lock with its connection.
#pragma once

#include "core/connection.h"
#include "core/error_handler.h"
#include "core/transaction.h"

#include <functional>
#include <optional>

class SchemaWriteUnit {
public:
    explicit SchemaWriteUnit(Connection& connection);
    ~SchemaWriteUnit();
    SchemaWriteUnit(const SchemaWriteUnit&) = delete;
    SchemaWriteUnit& operator=(const SchemaWriteUnit&) = delete;

    // Waits while another process holds the lock, then begins the unit. False after any other
    // failure; `error` then says why.
    bool begin(AppError* error);
    // Ends the unit, keeping its work (on SQLite: everything is rolled back when that fails).
    // On SQLite the commit gives way to readers (Transaction::Readers::GiveWay).
    bool commit(AppError* error);
    // The commit gave way: the caller runs the whole unit again (Transaction::againWhileGivingWay).
    bool gaveWay() const { return m_gaveWay; }
    // Ends the unit; on SQLite its work is dropped (also done on destruction).
    void rollback();

private:
    enum class Attempt { Held, Busy, Failed };
    Attempt tryOnce(AppError* error);
    void unlock();

    Connection& m_connection;
    std::optional<Transaction> m_unit;  // SQLite
    bool m_sessionLock = false;         // PostgreSQL
    bool m_gaveWay = false;
};

// Told true when this process starts waiting for another's schema change and false when it
// stops. Empty restores the built-in notice, a small window while a window system is there.
using SchemaWaitNotice = std::function<void(bool waiting)>;
void MDL_Set_Schema_Wait_Notice(SchemaWaitNotice notice);
