#include "db/read_ahead.h"

#include "db/key_look_up.h"

#include <utility>

namespace {

// The read on its way or in, with what it was sent as.
struct Sent {
    const ReadAhead* owner = nullptr;
    QString qtName;
    PGconn* connection = nullptr;
    const Libpq* api = nullptr;
    PostgresStatement statement;
    bool onItsWay = true;
    PGresult* rows = nullptr;  // null until in, and for a read the server refused
};

std::optional<Sent>& sent()
{
    static std::optional<Sent> read;
    return read;
}

// Every result of the statement is read off the connection; the rows are kept only when it
// succeeded, so that the read asked again reports its failure as any other.
void takeIn(Sent& read)
{
    if (!read.onItsWay)
        return;
    read.onItsWay = false;
    while (PGresult* result = read.api->nextResult(read.connection)) {
        if (!read.rows && read.api->resultStatus(result) == PGRES_TUPLES_OK)
            read.rows = result;
        else
            read.api->clear(result);
    }
}

void forget()
{
    std::optional<Sent>& read = sent();
    if (!read)
        return;
    takeIn(*read);
    if (read->rows)
        read->api->clear(read->rows);
    read.reset();
}

bool sameValues(const PgParameters& a, const PgParameters& b)
{
    if (a.texts.size() != b.texts.size())
        return false;
    for (size_t i = 0; i < a.texts.size(); ++i) {
        if ((a.values[i] == nullptr) != (b.values[i] == nullptr) || a.formats[i] != b.formats[i] || a.texts[i] != b.texts[i])
            return false;
    }
    return true;
}

// libpq runs one statement a call; Qt's driver, given several, would read the first one's rows.
bool severalStatements(const QString& sql)
{
    const qsizetype semicolon = sql.indexOf(QLatin1Char(';'));
    return semicolon >= 0 && !QStringView(sql).sliced(semicolon + 1).trimmed().isEmpty();
}

}

std::optional<PostgresStatement> MDL_Postgres_Statement(const QString& sql, const QVariantList& params)
{
    if (severalStatements(sql) || sql.contains(QChar(0)))
        return std::nullopt;
    PostgresStatement statement;
    if (!MDL_Pg_Parameters(params, statement.values))
        return std::nullopt;
    // Without values Qt's driver sends the text as it is, a "?" included.
    statement.text = params.isEmpty() ? sql.toUtf8() : numberedPlaceholders(sql);
    return statement;
}

ReadAhead::~ReadAhead()
{
    drop();
}

void ReadAhead::send(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    if (sent())
        return;
    PGconn* connection = MDL_Postgres_Handle(db);
    const Libpq* api = connection ? MDL_Libpq() : nullptr;
    // Only outside a transaction: a read that fails there fails alone, not a transaction the
    // code after it goes on with.
    if (!api || api->transactionStatus(connection) != PQTRANS_IDLE)
        return;
    std::optional<PostgresStatement> statement = MDL_Postgres_Statement(sql, values);
    if (!statement)
        return;
    const PgParameters& bound = statement->values;
    if (!api->sendParams(connection, statement->text.constData(), int(bound.values.size()), nullptr, bound.values.data(),
                         bound.lengths.data(), bound.formats.data(), 0))
        return;
    sent() = Sent{this, db.connectionName(), connection, api, std::move(*statement)};
}

void ReadAhead::drop()
{
    if (sent() && sent()->owner == this)
        forget();
}

void MDL_Settle_Read_Ahead(const QString& qtName)
{
    std::optional<Sent>& read = sent();
    if (read && read->onItsWay && read->qtName == qtName)
        takeIn(*read);
}

void MDL_Drop_Read_Ahead(const QString& qtName)
{
    if (sent() && sent()->qtName == qtName)
        forget();
}

PGresult* MDL_Take_Read_Ahead(const Libpq& api, PGconn* connection, const PostgresStatement& statement)
{
    std::optional<Sent>& read = sent();
    if (!read || read->connection != connection)
        return nullptr;
    takeIn(*read);
    // Rows read before a transaction began are not what a read inside it would see.
    if (api.transactionStatus(connection) != PQTRANS_IDLE || read->statement.text != statement.text
        || !sameValues(read->statement.values, statement.values))
        return nullptr;
    PGresult* rows = std::exchange(read->rows, nullptr);
    read.reset();
    return rows;
}
