/*
 * Reads a report's rows, or just its column descriptions, by calling sqlite3 or libpq on the
 * handle inside a Qt connection. Both entry points turn away a closed connection, then try for an
 * SQLite handle and after it a PostgreSQL one. The reading roads get the column names first, let
 * keptColumns choose among them and wrap the result in ReportRows. `rows` is assigned on success
 * alone, so after another outcome the caller still has it unchanged.
 */
#include "report_engine/report_reader.h"

#include "core/read_rows.h"
#include "db/driver_handle.h"
#include "db/key_look_up.h"

#include <sqlite3.h>
#include <vector>

namespace {

// The columns of the result to keep, by their index, with their names.
struct Kept {
    // Runs parallel to `names`; each index counts in the full result, not among the kept columns.
    QList<int> indexes;
    QStringList names;
};

// The statement's order wins over that of `keep`: ID, Name, Tel with keep {tel, id} gives the
// indexes 0 and 2. A name in `keep` that the result lacks is passed over, and a name the result
// has twice is kept twice.
Kept keptColumns(const QStringList& names, const QStringList& keep)
{
    Kept kept;
    for (int i = 0; i < names.size(); ++i) {
        if (keep.isEmpty() || keep.contains(names.at(i), Qt::CaseInsensitive)) {
            kept.indexes << i;
            kept.names << names.at(i);
        }
    }
    return kept;
}

// --- SQLite ---------------------------------------------------------------------------------

// A result column's name as Qt's driver gives it: without quotes or the table before a dot.
QString sqliteColumnName(sqlite3_stmt* statement, int column)
{
    // "K_Velmar"."Tel" becomes Tel. Without a dot lastIndexOf gives -1, so mid(0) returns the
    // whole name.
    QString name = QString::fromUtf8(sqlite3_column_name(statement, column)).remove(QLatin1Char('"'));
    return name.mid(name.lastIndexOf(QLatin1Char('.')) + 1);
}

std::optional<QList<ReportColumn>> sqliteColumns(sqlite3* db, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    // SQL that is empty or just a comment prepares with SQLITE_OK but leaves no statement, hence
    // the second test; finalizing a null statement does nothing.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    QList<ReportColumn> columns;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        columns << ReportColumn{QString::fromUtf8(sqlite3_column_name(statement, i))};
    sqlite3_finalize(statement);
    return columns;
}

ReportReadResult readSqlite(sqlite3* db, const QString& sql, const QVariantList& values, const QStringList& keep,
                            ReportRows& rows)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        return ReportReadResult::Failed;
    // The count is compared before binding, since SQLite would treat a parameter left unbound as
    // NULL: two placeholders with one value end here as NotHandled.
    if (!statement || sqlite3_bind_parameter_count(statement) != values.size() || !MDL_Sqlite_Bind(statement, values)) {
        sqlite3_finalize(statement);
        return ReportReadResult::NotHandled;
    }
    QStringList names;
    for (int i = 0; i < sqlite3_column_count(statement); ++i)
        names << sqliteColumnName(statement, i);
    const Kept kept = keptColumns(names, keep);
    auto read = std::make_shared<SqliteRows>(std::vector<int>(kept.indexes.begin(), kept.indexes.end()));
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        read->append(statement);
    sqlite3_finalize(statement);
    // `step` still holds what ended the loop. Anything but SQLITE_DONE, such as SQLITE_BUSY, means
    // the rows are incomplete, and those collected so far are dropped.
    if (step != SQLITE_DONE)
        return ReportReadResult::Failed;
    rows = ReportRows(kept.names, std::move(read));
    return ReportReadResult::Read;
}

// --- PostgreSQL -----------------------------------------------------------------------------

// The kept columns of rows that hold more.
class KeptRows final : public ReadRows {
public:
    // `columns` maps a kept column to its place in the full rows: with {0, 2}, value(5, 1) reads
    // column 2 of row 5. The count is taken from m_rows because the parameter has already been
    // moved from.
    KeptRows(std::unique_ptr<ReadRows> rows, QList<int> columns)
        : m_rows(std::move(rows))
        , m_columns(std::move(columns))
    {
        m_count = m_rows->count();
    }
    QVariant value(int row, int column) const override { return m_rows->value(row, m_columns.at(column)); }

private:
    std::unique_ptr<ReadRows> m_rows;
    QList<int> m_columns;
};

// The result is kept as libpq hands it over, each value converted when it is asked for.
ReportReadResult readPostgres(const QSqlDatabase& database, const QString& sql, const QVariantList& values,
                              const QStringList& keep, ReportRows& rows)
{
    PostgresRead read = MDL_Read_Postgres_Rows(database, sql, values);
    if (read.outcome != PostgresRead::Outcome::Read)
        return read.outcome == PostgresRead::Outcome::Failed ? ReportReadResult::Failed : ReportReadResult::NotHandled;
    const Kept kept = keptColumns(read.names, keep);
    // keptColumns neither repeats nor reorders a column, so equal sizes mean that all are kept and
    // the mapping of KeptRows would change nothing.
    if (kept.names.size() == read.names.size())
        rows = ReportRows(kept.names, std::shared_ptr<const ReadRows>(std::move(read.rows)));
    else
        rows = ReportRows(kept.names, std::make_shared<const KeptRows>(std::move(read.rows), kept.indexes));
    return ReportReadResult::Read;
}

// Prepared without a name and described, not run: the unnamed statement is this process's own
// (Qt's driver names what it prepares). Only outside a transaction, which a refused statement
// would abort for its owner.
std::optional<QList<ReportColumn>> postgresColumns(PGconn* db, const QString& sql, qsizetype valueCount)
{
    const Libpq* pq = MDL_Libpq();
    if (!pq || pq->transactionStatus(db) != PQTRANS_IDLE)
        return std::nullopt;
    // No parameter types are given, so the server infers them from the statement; the count alone
    // is passed.
    PGresult* prepared = pq->prepare(db, "", numberedPlaceholders(sql).constData(), int(valueCount), nullptr);
    const bool ok = pq->resultStatus(prepared) == PGRES_COMMAND_OK;
    pq->clear(prepared);
    if (!ok)
        return std::nullopt;
    PGresult* described = pq->describePrepared(db, "");
    // Stays nullopt when the description fails; a statement that returns no columns gives an empty
    // list instead.
    std::optional<QList<ReportColumn>> columns;
    if (pq->resultStatus(described) == PGRES_COMMAND_OK) {
        columns.emplace();
        for (int i = 0; i < pq->fields(described); ++i) {
            const Oid type = pq->fieldType(described, i);
            // smallint, integer, bigint
            *columns << ReportColumn{QString::fromUtf8(pq->fieldName(described, i)), type == 21 || type == 23 || type == 20};
        }
    }
    // The field names belong to this result, so it is cleared after they have been converted.
    pq->clear(described);
    return columns;
}

}  // namespace

ReportReadResult MDL_Read_Report_Rows(Connection& connection, const QString& sql, const QVariantList& values,
                                      const QStringList& keep, ReportRows& rows)
{
    // The libraries read SQL up to the first NUL, so a text holding one would run cut short.
    if (!connection.isOpen() || sql.contains(QChar(0)))
        return ReportReadResult::NotHandled;
    const QSqlDatabase database = connection.database();
    if (sqlite3* db = MDL_Sqlite_Handle(database))
        return readSqlite(db, sql, values, keep, rows);
    if (MDL_Postgres_Handle(database))
        return readPostgres(database, sql, values, keep, rows);
    return ReportReadResult::NotHandled;
}

// `valueCount` matters to PostgreSQL alone; SQLite finds the parameters itself while preparing.
std::optional<QList<ReportColumn>> MDL_Report_Columns(Connection& connection, const QString& sql, qsizetype valueCount)
{
    if (!connection.isOpen() || sql.contains(QChar(0)))
        return std::nullopt;
    const QSqlDatabase database = connection.database();
    if (sqlite3* db = MDL_Sqlite_Handle(database))
        return sqliteColumns(db, sql);
    if (PGconn* db = MDL_Postgres_Handle(database))
        return postgresColumns(db, sql, valueCount);
    return std::nullopt;
}
