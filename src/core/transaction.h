// A unit of work on one connection: begun on construction, rolled back on destruction unless
// committed. Nested units on the same connection become savepoints, so a routine that writes
// several rows can be called alone or from inside a larger unit.
#pragma once

#include "core/connection.h"

#include <QSqlError>
#include <QString>

class Transaction {
public:
    // Immediate: where the engine can (SQLite), the outermost unit takes the write lock of every
    // database the connection sees when it begins instead of at its first write, so it cannot
    // fail half-way for another writer (Dialect::lockingBegin). Elsewhere both begin alike.
    enum class Start { Deferred, Immediate };
    explicit Transaction(Connection& connection, Start start = Start::Deferred);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the unit could not begin; nothing then is committed or rolled back.
    bool isActive() const { return m_active; }
    // Commits (or releases the savepoint); on failure everything is rolled back and false returned.
    bool commit();
    void rollback();
    const QSqlError& lastError() const { return m_error; }

    // True while a unit is open on the connection: a reconnect then would lose its work.
    static bool isOpenOn(const Connection& connection);
    // The statement failed only because another connection holds a lock (SQLite's SQLITE_BUSY).
    static bool lockedByAnother(const Connection& connection, const QSqlError& error);

private:
    bool run(const QString& sql);

    Connection& m_connection;
    int m_depth = 0;  // 1 for the outermost unit, more for savepoints
    bool m_active = false;
    QSqlError m_error;
};
