// A read sent to PostgreSQL before the code that needs its rows runs, so that the server reads
// while the client is busy with something else (a window building its controls). The rows wait
// on the connection: the next use of the connection takes them in first, and the read of the very
// same statement with the very same values then gets them instead of asking again. Elsewhere
// (SQLite, a connection busy or inside a transaction, values only Qt's driver writes) nothing is
// sent, and the read later runs as usual.
#pragma once

#include "db/driver_handle.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <optional>

// A statement as libpq is given it: its text with numbered placeholders and its values.
struct PostgresStatement {
    QByteArray text;
    PgParameters values;
};

// The statement as it is sent on libpq straight; none where Qt's driver must run it (several
// statements in one text, a NUL in it, a value whose text the server might read otherwise than
// Qt's driver writes it).
std::optional<PostgresStatement> MDL_Postgres_Statement(const QString& sql, const QVariantList& params);

// One read sent ahead; it lives as long as the code that may use it, and what is left unused is
// dropped with it. One at a time in the program: a second one sends nothing while the first lives.
class ReadAhead {
public:
    ReadAhead() = default;
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Sends `sql` with `values` on `db` without waiting for its rows, where it can go now.
    void send(const QSqlDatabase& db, const QString& sql, const QVariantList& values);
    // Drops the rows, once they are in, unless a read took them.
    void drop();
};

// Takes in the rows of a read still on its way on the connection of that Qt name, so that the
// connection is free for another statement. Every statement of a Connection, and every look-up
// by key, asks this first.
void MDL_Settle_Read_Ahead(const QString& qtName);
// Drops a read sent ahead on the connection of that Qt name, which is closing.
void MDL_Drop_Read_Ahead(const QString& qtName);

// The rows of the read sent ahead on `connection` with exactly this text and these values, in the
// same state of transaction, taken once (the caller clears the result); null otherwise.
PGresult* MDL_Take_Read_Ahead(const Libpq& api, PGconn* connection, const PostgresStatement& statement);
