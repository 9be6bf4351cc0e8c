// One statement run again and again for one key each time (a scanned number), prepared once and
// run straight on the connection's own handle (sqlite3, libpq). Qt's SQLite driver reads every
// value as UTF-16 into its cache and a QVariant, and its PostgreSQL driver sends each run of a
// prepared query as the text of an EXECUTE that the server parses anew: a scan list paid about as
// much again as the look-up. Another driver gets a prepared QSqlQuery.
#pragma once

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// The statement for libpq: each "?" outside quoted texts and names becomes "$1", "$2" ...
QByteArray numberedPlaceholders(const QString& sql);

class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

class KeyLookUp {
public:
    // `sql` takes the key as its only "?"; it runs on the connection of that name (Qt's), which may
    // close and open again meanwhile. Nothing is prepared before the first run.
    KeyLookUp(QString connectionName, QString sql);
    ~KeyLookUp();
    KeyLookUp(const KeyLookUp&) = delete;
    KeyLookUp& operator=(const KeyLookUp&) = delete;

    enum class Result { Row, NoRow, Failed };
    // The first row for `key`, one value per column (a null QVariant for NULL). Failed sets
    // `error`; the statement is prepared anew at the next run, so a connection opened again
    // meanwhile is served too.
    Result run(qint64 key, QList<QVariant>& row, QSqlError& error);

private:
    Result runSqlite(const QSqlDatabase& db, qint64 key, QList<QVariant>& row, QSqlError& error);
    Result runPostgres(const QSqlDatabase& db, qint64 key, QList<QVariant>& row, QSqlError& error);
    Result runQuery(const QSqlDatabase& db, qint64 key, QList<QVariant>& row, QSqlError& error);
    void release();

    QSqlDatabase database() const;

    QString m_connectionName;
    QString m_sql;
    void* m_handle = nullptr;  // the connection the statement was prepared on
    sqlite3_stmt* m_statement = nullptr;
    std::vector<QByteArray> m_texts;  // the texts the statement is bound to, read in place (SqliteTexts)
    QByteArray m_name;  // the PostgreSQL statement's, once prepared
    int m_session = 0;  // and the server process of the session it was prepared in
    std::unique_ptr<QSqlQuery> m_query;
};

// A statement that changes data run once for each of many lists of values (the lines of a
// document), prepared once and run on the connection's own handle like KeyLookUp: through Qt's
// drivers each run cost about as much again as the engine's own work. Values of a type the
// handle's binding leaves to Qt, and another driver, go through a prepared QSqlQuery. Lives for
// one piece of work on a connection that stays open meanwhile.
class RepeatedWrite {
public:
    RepeatedWrite(const QSqlDatabase& db, QString sql);
    ~RepeatedWrite();
    RepeatedWrite(const RepeatedWrite&) = delete;
    RepeatedWrite& operator=(const RepeatedWrite&) = delete;

    // False sets `error`, as Qt's driver would have set it.
    bool run(const QVariantList& values, QSqlError& error);
    // The same from the values where they are (a null pointer for NULL): a document's lines are
    // bound by the thousand, each value otherwise copied into a list first.
    bool run(const QList<const QVariant*>& values, QSqlError& error);
    // The rows the last run changed.
    qint64 changed() const { return m_changed; }

private:
    // The connection's SQLite handle, asked of the driver once; none on another engine.
    sqlite3* sqliteHandle();
    template <typename Values>
    bool runSqlite(sqlite3* connection, const Values& values, QSqlError& error);
    bool runPostgres(const QVariantList& values, QSqlError& error);
    bool runQuery(const QVariantList& values, QSqlError& error);

    QSqlDatabase m_db;
    QString m_sql;
    // The connection's SQLite handle, asked of the driver once: the connection stays open.
    std::optional<sqlite3*> m_sqlite;
    sqlite3_stmt* m_statement = nullptr;
    std::vector<QByteArray> m_texts;  // the texts the statement is bound to, read in place (SqliteTexts)
    QByteArray m_name;  // the PostgreSQL statement's, once prepared
    std::unique_ptr<QSqlQuery> m_query;
    qint64 m_changed = 0;
};
