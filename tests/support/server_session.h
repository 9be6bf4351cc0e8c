// A session of the test's own on the current test's PostgreSQL database, beside the program's
// connections and those of other workstation processes: it holds rows as another workstation
// would, and sees which sessions wait for a lock, so that a test lets a workstation go on exactly
// once another one waits for it, not after a pause that is hoped to be long enough.
#pragma once

#include <QProcess>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

class Connection;

class ServerSession {
public:
    // `database`: the test's database (EngineTest::pgDatabase); its tables are named as the
    // program's connection Con_H names them.
    explicit ServerSession(const QString& database);
    // Tables named by `searchPath` (searchPathOf): a session opened on a thread of its own, where
    // the program's connections cannot be asked.
    ServerSession(const QString& database, const QString& searchPath);
    // How `connection` names tables, asked on the thread that opened it; empty when unknown.
    static QString searchPathOf(const Connection& connection);
    ~ServerSession();
    ServerSession(const ServerSession&) = delete;
    ServerSession& operator=(const ServerSession&) = delete;

    bool isOpen() const { return m_open; }
    // Runs one statement; false, with error(), when it failed.
    bool exec(const QString& sql, const QVariantList& values = {});
    const QString& error() const { return m_error; }
    // A unit of the session's own, whose row locks it keeps until it is rolled back.
    bool begin();
    bool commit();
    void rollback();

    // Sessions opened on the database from now on plan their statements to read the tables as
    // their rows lie, without indexes: a statement meets rows in key order then only where it
    // asks for that order.
    bool meetRowsAsTheyLie();

    // The sessions of the database, this one aside, that wait for a lock now; -1 when unknown.
    int lockWaiters();
    // Waits, at most a minute, until `count` sessions wait for a lock. False when they did not:
    // `process`, which was to wait among them, ended first (went past the lock), or time ran out.
    bool waitForLockWaiters(int count, QProcess& process);

private:
    QString m_name;
    bool m_open = false;
    QString m_error;
};

// Waits at most `waitMs` for a process started by the test to end: true once it has ended,
// however long ago (Qt's own wait says false for a process that ended before it was called).
bool processEnded(QProcess& process, int waitMs = 180000);
