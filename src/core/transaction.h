// A unit of work on one connection: begun on construction, rolled back on destruction unless
// committed. Nested units on the same connection become savepoints, so a routine that writes
// several rows can be called alone or from inside a larger unit.
#pragma once

#include "core/connection.h"

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>

class Transaction {
public:
    // Immediate: where the engine can (SQLite), the outermost unit takes the write lock of every
    // database the connection sees when it begins instead of at its first write, so it cannot
    // fail half-way for another writer (Dialect::lockingBegin). Elsewhere both begin alike.
    // Written: the same, but only for the connection's own database and the attached databases
    // named in `alsoWritten`. SQLite commits a unit that holds the write lock of several
    // databases through a super-journal (a file more, and syncs of each), even of those it did
    // not change; a unit that writes its own database alone commits as one file. A database
    // left out still takes its write lock at the unit's first write there.
    enum class Start { Deferred, Immediate, Written };
    explicit Transaction(Connection& connection, Start start = Start::Deferred, const QStringList& alsoWritten = {});
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // How the outermost unit's commit treats other connections that still read. On SQLite (with
    // its rollback journal) a commit takes the exclusive lock of every database the unit holds
    // the write lock of, one after another in the connection's order (all of them for a unit
    // begun Immediate, even those it did not change), and waits on each for its readers. A
    // reader whose statement holds one of them while it waits for one the commit already took
    // (the program database's connection takes them in the other order than the common
    // database's) is never let through: the two wait until one's lock wait runs out.
    //   Wait:    the commit waits as long as any statement waits for a lock.
    //   GiveWay: it waits briefly and then gives its work up, so such a reader goes on;
    //            gaveWay() then tells the caller to run the unit again (againWhileGivingWay).
    enum class Readers { Wait, GiveWay };

    // False when the unit could not begin; nothing then is committed or rolled back.
    bool isActive() const { return m_active; }
    // Commits (or releases the savepoint); on failure everything is rolled back and false returned.
    bool commit(Readers readers = Readers::Wait);
    void rollback();
    const QSqlError& lastError() const { return m_error; }
    // The commit, with Readers::GiveWay, failed only because other connections still read.
    bool gaveWay() const { return m_gaveWay; }

    // True while a unit is open on the connection: a reconnect then would lose its work.
    static bool isOpenOn(const Connection& connection);
    // The statement failed only because another connection holds a lock (SQLite's SQLITE_BUSY).
    static bool lockedByAnother(const Connection& connection, const QSqlError& error);

    // What one attempt of a unit run by againWhileGivingWay came to.
    enum class Attempt { Committed, Failed, GaveWay };
    // What againWhileGivingWay tells one attempt.
    class Turn {
    public:
        explicit Turn(int attempt) : m_attempt(attempt) {}
        // The last attempt: a commit that gives way then is a failure to report.
        bool last() const;
        // Called by the attempt as soon as its unit has begun and holds the write lock. After a
        // commit that gave way, the unit waits there before it works: the reader it gave way to
        // reads meanwhile, and no other workstation's unit can take the lock and commit first.
        // Paused outside the unit, the lock went to whichever unit waited for it, whose commit
        // could come before the reader's next try and hold it up again; units one after another
        // kept a reader waiting past its own lock wait, and its read failed.
        void holdBack() const;

    private:
        int m_attempt;
    };
    // Runs `unit` (which begins a unit, calls Turn::holdBack, works and commits it with
    // Readers::GiveWay) again while its commit gave way, a few times at most. It must keep
    // nothing of an attempt but what it wrote in the unit. True once it committed.
    static bool againWhileGivingWay(const std::function<Attempt(const Turn& turn)>& unit);

private:
    bool run(const QString& sql);
    bool beginWriting(const QStringList& alsoWritten);
    bool commitOutermost(Readers readers);

    Connection& m_connection;
    int m_depth = 0;  // 1 for the outermost unit, more for savepoints
    bool m_active = false;
    bool m_gaveWay = false;
    QSqlError m_error;
};
