// The three long-lived connections of the program: Con (common database), Con_H (program
// database) and ConH (accounting database). Each wraps one named Qt SQL connection.
#pragma once

#include "db/engine.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Dialect;

class Connection {
public:
    // How long a statement waits for another connection's lock, set when a connection opens.
    static constexpr int UsualLockWaitMilliseconds = 10000;

    explicit Connection(QString qtName);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The Qt connection name ("Con", "Con_H", "ConH", or a test's own).
    const QString& qtName() const { return m_qtName; }
    // The logical database it is open on ("E_Sorvane", "E_Velmaris", "E_RQ_94").
    const QString& databaseName() const { return m_databaseName; }
    Engine engine() const { return m_engine; }
    const Dialect& dialect() const;

    bool isOpen() const;
    QSqlDatabase database() const;

    // Sets how long the connection's statements wait for another connection's lock, where the
    // engine waits a set time (SQLite); a failure only changes how long they wait.
    void setLockWait(int milliseconds);

    // The primary key columns of `table`, asked of the database once while the connection stays
    // open: on PostgreSQL each asking is a look-up in the catalogue, paid by every record saved.
    // A table without a key (or not there yet) is asked again next time.
    QStringList primaryKey(const QString& table) const;

    // Called by the opener once the Qt connection is open and prepared.
    void setOpened(const QString& databaseName, Engine engine);
    void close();

private:
    QString m_qtName;
    QString m_databaseName;
    Engine m_engine = Engine::SQLite;
    mutable QHash<QString, QStringList> m_primaryKeys;
};

extern Connection Con;
extern Connection Con_H;
extern Connection ConH;
