// What the benchmarks share: the PostgreSQL server named by VELMARIS_TEST_PG, the engine globals
// pointing at a database on it or at SQLite, the data set scripts/bench.sh made, the comparison
// of the program with the engine's own time, and the benchmark run itself.
#pragma once

#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "core/pg_conninfo.h"
#include "core/prompter.h"
#include "core/recordset.h"
#include "db/dialect.h"
#include "db/driver_handle.h"
#include "db/key_look_up.h"
#include "modules.h"
#include "source_tree.h"
#include "report_engine/report_document.h"
#include "report_engine/report_layout.h"
#include "sql/reading_expressions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <time.h>
#include <utility>
#include <vector>

namespace bench {

inline QString conninfoValue(const QString& key, const QString& fallback = QString())
{
    return MDL_Conninfo_Value(qEnvironmentVariable("VELMARIS_TEST_PG"), key, fallback);
}

// Runs one statement on the server's admin database through a connection of its own.
inline bool adminExec(const QString& sql)
{
    const QString name = QStringLiteral("bench_admin");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(conninfoValue(QStringLiteral("host"), QStringLiteral("localhost")));
        db.setPort(conninfoValue(QStringLiteral("port"), QStringLiteral("5432")).toInt());
        db.setUserName(conninfoValue(QStringLiteral("user")));
        db.setPassword(conninfoValue(QStringLiteral("password")));
        db.setDatabaseName(conninfoValue(QStringLiteral("dbname"), QStringLiteral("postgres")));
        if (db.open()) {
            QSqlQuery query(db);
            ok = query.exec(sql);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

inline QString newDatabaseName(const QString& prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

inline bool createDatabase(const QString& database)
{
    return adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(database));
}

inline void dropDatabase(const QString& database)
{
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database));
}

inline void useSqlite()
{
    g_Server_Engine = QStringLiteral("SQLite");
    g_ServerName = QStringLiteral("(Local)");
}

inline void usePostgres(const QString& database)
{
    MDL_Use_Postgres(qEnvironmentVariable("VELMARIS_TEST_PG"), database);
}

// Runs one statement on the program database.
inline bool execProgram(const QString& sql)
{
    QSqlQuery query(Con_H.database());
    return query.exec(sql);
}

// Points the engine globals at a new database: SQLite in the data folder (the name returned is
// empty), or a new database on the PostgreSQL server, whose name is returned for dropDatabase.
inline QString useNewDatabase(Engine engine, const QString& prefix)
{
    if (engine != Engine::PostgreSQL) {
        useSqlite();
        return {};
    }
    const QString database = newDatabaseName(prefix);
    createDatabase(database);
    usePostgres(database);
    return database;
}

// False (with the benchmark skipped) when there is no PostgreSQL server to run on.
inline bool postgresAvailable(benchmark::State& state)
{
    if (qEnvironmentVariableIsEmpty("VELMARIS_TEST_PG")) {
        state.SkipWithError("VELMARIS_TEST_PG is not set");
        return false;
    }
    return true;
}

// --- The data set ----------------------------------------------------------------------------
// scripts/bench.sh makes a register with velmaris-seed and names it: VELMARIS_BENCH_SQLITE is
// the SQLite data folder, VELMARIS_BENCH_PG the database on the VELMARIS_TEST_PG server.

// Opens Con and Con_H on the data set of the engine; why it could not, or empty. Nothing is
// created.
inline QString openDataSetOf(Engine engine)
{
    const QString place = qEnvironmentVariable(engine == Engine::SQLite ? "VELMARIS_BENCH_SQLITE" : "VELMARIS_BENCH_PG");
    if (place.isEmpty())
        return QStringLiteral("no data set: scripts/bench.sh makes one");
    if (engine == Engine::PostgreSQL && qEnvironmentVariableIsEmpty("VELMARIS_TEST_PG"))
        return QStringLiteral("VELMARIS_TEST_PG is not set");
    if (engine == Engine::SQLite) {
        useSqlite();
        g_Path_Data = place + QLatin1Char('/');
    } else {
        usePostgres(place);
    }
    if (!MDL_Open_On_Engine(Con, g_DBName, false).ok || !MDL_Open_On_Engine(Con_H, g_DBName_H, false).ok)
        return QStringLiteral("cannot open the data set");
    return {};
}

// The same, with the benchmark skipped when the data set cannot be opened.
inline bool openDataSet(benchmark::State& state, Engine engine)
{
    const QString failure = openDataSetOf(engine);
    if (!failure.isEmpty())
        state.SkipWithError(failure.toStdString().c_str());
    return failure.isEmpty();
}

inline void closeDataSet()
{
    Con_H.close();
    Con.close();
}

// --- Report layouts

// The shipped layout, its included pieces read from the same folder.
inline std::optional<ReportLayout> shippedLayout(const QString& name)
{
    const ReportIncludeReader read = [](const QString& piece, QString*) -> std::optional<QString> {
        QFile file(bench::sourcePath(QStringLiteral("resources/Report/")) + piece + QStringLiteral(".html"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return QString::fromUtf8(file.readAll());
    };
    const auto text = read(name, nullptr);
    return text ? MDL_Parse_Report_Layout(*text, nullptr, read) : std::nullopt;
}

// The columns the shipped layout prints: what the report keeps of its rows.
inline QStringList layoutColumns(const QString& name)
{
    const auto layout = shippedLayout(name);
    return layout ? MDL_Report_Layout_Columns(*layout) : QStringList();
}

// A program folder of the benchmark's own (VELMARIS_HOME while it lives) with the shipped
// layouts in its Report folder, where the reports read them.
class ReportHome {
public:
    ReportHome()
    {
        qputenv("VELMARIS_HOME", m_folder.path().toUtf8());
        const QDir shipped(bench::sourcePath(QStringLiteral("resources/Report")));
        m_ok = m_folder.isValid() && QDir().mkpath(filePath(QStringLiteral("Report")));
        for (const QString& file : shipped.entryList(QDir::Files))
            m_ok = m_ok && QFile::copy(shipped.filePath(file), filePath(QStringLiteral("Report/") + file));
    }
    ~ReportHome() { qunsetenv("VELMARIS_HOME"); }
    ReportHome(const ReportHome&) = delete;
    ReportHome& operator=(const ReportHome&) = delete;

    bool ok() const { return m_ok; }
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }

private:
    QTemporaryDir m_folder;
    bool m_ok = false;
};

// --- The program against the engine ----------------------------------------------------------

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point begin)
{
    return std::chrono::duration<double>(Clock::now() - begin).count();
}

// A report printed to PDF run after run, each run timed whole: `make` from the press to the
// report ready (the view, the rows, the layout bound), then its pages written to `pdf`. Counters:
// the pages of a run and pages_per_second over the whole time.
inline void measurePages(benchmark::State& state, const QString& pdf,
                         const std::function<std::unique_ptr<ReportDocument>(QString* error)>& make)
{
    int pages = 0;
    double seconds = 0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        QString error;
        const std::unique_ptr<ReportDocument> document = make(&error);
        if (!document || !document->writePdf(pdf, {}, &error)) {
            state.SkipWithError(error.isEmpty() ? "the report failed" : error.toUtf8().constData());
            return;
        }
        const double run = secondsSince(begin);
        state.SetIterationTime(run);
        seconds += run;
        pages += document->pageCount();
    }
    if (seconds > 0) {
        state.counters["pages"] = double(pages) / double(state.iterations());
        state.counters["pages_per_second"] = double(pages) / seconds;
    }
}

// A statement as the program runs it, with its bound values.
struct Statement {
    QString sql;
    QVariantList values;
};

// Many rows of known keys rewritten the fastest way we found on each engine. On PostgreSQL one
// UPDATE of `table` from the rows sent as typed arrays in binary form, a column an array, the
// table's rows restricted by `within` (its placeholders bound with `withinValues`), so that the
// engine takes the document's rows by its index and joins them to the list by a hash rather than
// probing the key once a row: a round trip a row is most of the time there; the same rows as one
// JSON list read into the table's row type took about twice as long, and a list of VALUES with a
// placeholder a value longer still. On SQLite one prepared UPDATE a row, which the engine runs
// again with the next values: one UPDATE from a list was 15-20 % slower there, and the key alone
// finds the row. Each of `rows` is a row's key and then its new values of `columns`; `fixed`
// (none where empty) assigns the columns every row takes alike, its placeholders bound with
// `leading`.
inline std::vector<Statement> rewriteRows(Engine engine, const QString& table, const QString& key, const QString& fixed,
                                          const QVariantList& leading, const QStringList& columns,
                                          const std::vector<QVariantList>& rows, const QString& within = QString(),
                                          const QVariantList& withinValues = {})
{
    QStringList assignments;
    if (!fixed.isEmpty())
        assignments << fixed;
    if (engine == Engine::SQLite) {
        for (const QString& column : columns)
            assignments << column + QStringLiteral(" = ?");
        const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
                            + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?");
        std::vector<Statement> statements;
        for (const QVariantList& row : rows)
            statements.push_back({sql, leading + row.mid(1) + row.mid(0, 1)});
        return statements;
    }
    for (const QString& column : columns)
        assignments << column + QStringLiteral(" = r.") + column;
    const QString restricted = within.isEmpty() ? QString() : QStringLiteral(" AND ") + within;
    QStringList casts;
    QVariantList arrays;
    for (qsizetype column = 0; column <= columns.size(); ++column) {
        QList<const QVariant*> values;
        values.reserve(qsizetype(rows.size()));
        for (const QVariantList& row : rows)
            values.append(&row.at(column));
        std::optional<PgArray> array = MDL_Pg_Array(values);
        if (!array)
            break;
        casts << QStringLiteral("CAST(? AS ") + QLatin1String(array->sqlType) + QLatin1Char(')');
        arrays << QVariant::fromValue(std::move(*array));
    }
    if (casts.size() == columns.size() + 1)
        return {{QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
                     + QStringLiteral(" FROM unnest(") + casts.join(QStringLiteral(", ")) + QStringLiteral(") AS r(") + key
                     + QStringLiteral(", ") + columns.join(QStringLiteral(", ")) + QStringLiteral(") WHERE ") + table
                     + QLatin1Char('.') + key + QStringLiteral(" = r.") + key + restricted,
                 leading + arrays + withinValues}};
    // Values no typed array carries (no rows, a column all NULL) go as one JSON list instead.
    QJsonArray list;
    for (const QVariantList& row : rows) {
        QJsonObject object;
        object.insert(key.toLower(), row.value(0).toString());
        for (qsizetype column = 0; column < columns.size(); ++column)
            object.insert(columns[column].toLower(), row.value(column + 1).toString());
        list.append(object);
    }
    return {{QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
                 + QStringLiteral(" FROM json_populate_recordset(NULL::") + table + QStringLiteral(", CAST(? AS json)) AS r WHERE ")
                 + table + QLatin1Char('.') + key + QStringLiteral(" = r.") + key + restricted,
             leading + QVariantList{QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))} + withinValues}};
}

namespace detail {

// Binds `values` to a prepared statement, steps it to its last row reading every value, and
// resets it for the next run.
inline bool stepSqlite(sqlite3_stmt* prepared, const QVariantList& values)
{
    sqlite3_clear_bindings(prepared);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        if (value.isNull()) {
            sqlite3_bind_null(prepared, i + 1);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            sqlite3_bind_text(prepared, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int64(prepared, i + 1, value.toLongLong());
        }
    }
    int result;
    qint64 bytes = 0;
    while ((result = sqlite3_step(prepared)) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(prepared); ++column) {
            switch (sqlite3_column_type(prepared, column)) {
            case SQLITE_INTEGER: bytes += sqlite3_column_int64(prepared, column) != 0; break;
            case SQLITE_FLOAT: bytes += sqlite3_column_double(prepared, column) != 0; break;
            case SQLITE_NULL: break;
            default: bytes += sqlite3_column_bytes(prepared, column) + (sqlite3_column_text(prepared, column) != nullptr);
            }
        }
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_reset(prepared);
    return result == SQLITE_DONE;
}

inline qint64 readAll(const PGresult* result)
{
    qint64 bytes = 0;
    for (int row = 0; row < PQntuples(result); ++row) {
        for (int column = 0; column < PQnfields(result); ++column)
            bytes += PQgetlength(result, row, column) + (PQgetvalue(result, row, column) != nullptr);
    }
    return bytes;
}

// One run of statements on one connection, each text prepared once: a text that comes again
// (the same update for each line of a document) is bound and run again on its first
// preparation, as a program that knows its work does. On PostgreSQL a text run only once goes
// in one round trip (parse, bind and execute together); one that comes again is prepared by
// name first.
class StatementRun {
public:
    StatementRun(const QSqlDatabase& db, const std::vector<Statement>& statements) : m_handle(db.driver()->handle())
    {
        m_sqlite = qstrcmp(m_handle.typeName(), "sqlite3*") == 0;
        for (const Statement& statement : statements)
            ++m_uses[statement.sql];
    }
    ~StatementRun()
    {
        for (sqlite3_stmt* prepared : std::as_const(m_sqlitePrepared))
            sqlite3_finalize(prepared);
        for (const QByteArray& name : std::as_const(m_pgPrepared))
            PQclear(PQexec(pg(), ("DEALLOCATE " + name).constData()));
    }
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    bool run(const Statement& statement) { return m_sqlite ? runSqlite(statement) : runPostgres(statement); }

    // Ends the run's preparations (timed with the run, as the program's own are).
    void finish()
    {
        for (sqlite3_stmt* prepared : std::as_const(m_sqlitePrepared))
            sqlite3_finalize(prepared);
        m_sqlitePrepared.clear();
    }

private:
    sqlite3* sqlite() const { return *static_cast<sqlite3* const*>(m_handle.data()); }
    PGconn* pg() const { return *static_cast<PGconn* const*>(m_handle.data()); }

    bool runSqlite(const Statement& statement)
    {
        sqlite3_stmt*& prepared = m_sqlitePrepared[statement.sql];
        if (!prepared) {
            const QByteArray sql = statement.sql.toUtf8();
            if (sqlite3_prepare_v2(sqlite(), sql.constData(), int(sql.size()), &prepared, nullptr) != SQLITE_OK)
                return false;
        }
        return stepSqlite(prepared, statement.values);
    }

    // Typed arrays go in their binary form, the rest as text.
    bool runPostgres(const Statement& statement)
    {
        std::vector<QByteArray> texts;
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        for (const QVariant& value : statement.values) {
            const bool array = value.metaType() == QMetaType::fromType<PgArray>();
            texts.push_back(array ? static_cast<const PgArray*>(value.constData())->bytes : value.toString().toUtf8());
            lengths.push_back(int(texts.back().size()));
            formats.push_back(array ? 1 : 0);
        }
        for (size_t i = 0; i < texts.size(); ++i)
            values.push_back(statement.values[int(i)].isNull() ? nullptr : texts[i].constData());
        PGresult* result = nullptr;
        if (m_uses.value(statement.sql) > 1) {
            QByteArray& name = m_pgPrepared[statement.sql];
            if (name.isEmpty()) {
                name = "bench_run_" + QByteArray::number(m_pgPrepared.size());
                PGresult* prepared =
                    PQprepare(pg(), name.constData(), ::numberedPlaceholders(statement.sql).constData(), 0, nullptr);
                const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
                PQclear(prepared);
                if (!ok) {
                    m_pgPrepared.remove(statement.sql);
                    return false;
                }
            }
            result = PQexecPrepared(pg(), name.constData(), int(values.size()), values.data(), lengths.data(), formats.data(), 0);
        } else {
            result = PQexecParams(pg(), ::numberedPlaceholders(statement.sql).constData(), int(values.size()), nullptr,
                                  values.data(), lengths.data(), formats.data(), 0);
        }
        const ExecStatusType status = PQresultStatus(result);
        benchmark::DoNotOptimize(readAll(result));
        PQclear(result);
        return status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    }

    QVariant m_handle;
    bool m_sqlite = false;
    QHash<QString, int> m_uses;
    QHash<QString, sqlite3_stmt*> m_sqlitePrepared;
    QHash<QString, QByteArray> m_pgPrepared;
};

}

// The engine's own time for statements: each prepared once (a text that comes again is bound
// and run again on the same preparation), bound and stepped to its last row through the
// engine's client library (sqlite3 on SQLite, libpq on PostgreSQL) on the connection's own
// handle, every value of every row read, no Qt in between. Seconds for one run of them all, the
// median of `runs`; a negative number when a statement failed.
inline double engineSeconds(const QSqlDatabase& db, const std::vector<Statement>& statements, int runs = 9)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        detail::StatementRun statementRun(db, statements);
        const Clock::time_point begin = Clock::now();
        for (const Statement& statement : statements) {
            if (!statementRun.run(statement))
                return -1;
        }
        statementRun.finish();
        times.push_back(secondsSince(begin));
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

// The engine's own time for one look-up run once for each of `keys`, the fastest way its client
// library offers: prepared once, then bound, stepped to its last row and every value read for
// each key, no Qt in between. Seconds for them all; negative when the statement failed.
inline double lookUpSeconds(const QSqlDatabase& db, const QString& sql, const QList<qint64>& keys)
{
    const QVariant handle = db.driver()->handle();
    const Clock::time_point begin = Clock::now();
    qint64 bytes = 0;
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* connection = *static_cast<sqlite3* const*>(handle.data());
        sqlite3_stmt* prepared = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &prepared, nullptr) != SQLITE_OK)
            return -1;
        for (const qint64 key : keys) {
            sqlite3_bind_int64(prepared, 1, key);
            while (sqlite3_step(prepared) == SQLITE_ROW) {
                for (int column = 0; column < sqlite3_column_count(prepared); ++column)
                    bytes += sqlite3_column_bytes(prepared, column) + (sqlite3_column_text(prepared, column) != nullptr);
            }
            sqlite3_reset(prepared);
        }
        sqlite3_finalize(prepared);
    } else {
        PGconn* connection = *static_cast<PGconn* const*>(handle.data());
        const QByteArray name = "bench_look_up";
        PGresult* prepared = PQprepare(connection, name.constData(), ::numberedPlaceholders(sql).constData(), 1, nullptr);
        const bool ok = PQresultStatus(prepared) == PGRES_COMMAND_OK;
        PQclear(prepared);
        if (!ok)
            return -1;
        for (const qint64 key : keys) {
            const QByteArray value = QByteArray::number(key);
            const char* values[] = {value.constData()};
            PGresult* result = PQexecPrepared(connection, name.constData(), 1, values, nullptr, nullptr, 0);
            bytes += detail::readAll(result);
            PQclear(result);
        }
        PQclear(PQexec(connection, "DEALLOCATE bench_look_up"));
    }
    benchmark::DoNotOptimize(bytes);
    return secondsSince(begin);
}

// The engine's own time for statements that change data, run as one unit (BEGIN, the statements,
// COMMIT) on the connection's own handle, each run followed by `undo` (untimed): the median of
// `runs`; a negative number when a statement failed.
inline double unitSeconds(const QSqlDatabase& db, const std::vector<Statement>& statements,
                          const std::function<void()>& undo, int runs = 3)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        std::vector<Statement> unit{{QStringLiteral("BEGIN"), {}}};
        unit.insert(unit.end(), statements.begin(), statements.end());
        unit.push_back({QStringLiteral("COMMIT"), {}});
        const double seconds = engineSeconds(db, unit, 1);
        if (seconds < 0)
            return -1;
        times.push_back(seconds);
        if (undo)
            undo();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The rows of a statement on `con`, each its values joined by "|" (null as "<null>"): what tells
// a reference's rows from the program's.
inline QStringList rowsOf(Connection& con, const QString& sql, const QVariantList& values = {})
{
    QStringList rows;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, con, sql, RecordsetMode::Read, values))
        return {QStringLiteral("<failed>")};
    for (; !rs.eof(); rs.moveNext()) {
        QStringList row;
        for (int column = 0; column < rs.fieldCount(); ++column)
            row << (rs.value(column).isNull() ? QStringLiteral("<null>") : rs.value(column).toString());
        rows << row.join(QLatin1Char('|'));
    }
    return rows;
}

// A message template written as one concatenation: its plain pieces bound as values, each
// placeholder the SQL expression given for it, the text read once, no replace() over the row.
struct Concatenation {
    QString sql;
    QVariantList values;
};

inline Concatenation concatenated(const QString& templateText, const QList<QPair<QString, QString>>& placeholders)
{
    Concatenation result;
    QStringList parts;
    QString piece;
    const auto endPiece = [&] {
        if (piece.isEmpty())
            return;
        parts << QStringLiteral("CAST(? AS TEXT)");
        result.values << piece;
        piece.clear();
    };
    for (qsizetype at = 0; at < templateText.size();) {
        const auto found = std::find_if(placeholders.begin(), placeholders.end(),
                                        [&](const QPair<QString, QString>& p) { return QStringView(templateText).mid(at).startsWith(p.first); });
        if (found == placeholders.end()) {
            piece += templateText[at++];
            continue;
        }
        endPiece();
        parts << found->second;
        at += found->first.size();
    }
    endPiece();
    result.sql = parts.isEmpty() ? QStringLiteral("''") : parts.join(QStringLiteral(" || "));
    return result;
}

// Each benefactor's total of receipts computed once, for the benefactors `codes` (a SELECT of
// Code_KM) names: joined as T on T.Code_KM, its total T.Total.
inline QString totalsOnce(const QString& codes)
{
    return QStringLiteral(" LEFT JOIN (SELECT X.Code_KM, SUM(CAST(X.Price AS BIGINT)) AS Total FROM K_KM_Ghabz X WHERE "
                          "X.Code_KM IN (") + codes + QStringLiteral(") GROUP BY X.Code_KM) T ON T.Code_KM = G.Code_KM");
}

// How a message reads its benefactor's total the fastest on each engine. SQLite sums each
// benefactor's receipts once (totalsOnce) and joins the totals; PostgreSQL reads each message's
// total from the receipts' covering index (an index-only scan a message), where the table of
// totals read every receipt of the register by a hash join.
inline bool totalsPerMessage(Engine engine)
{
    return engine == Engine::PostgreSQL;
}

// The receipt messages' placeholders of the benchmarks' templates over the receipt G, the
// benefactor K and his total: T.Total of totalsOnce, or read for the message itself.
inline QList<QPair<QString, QString>> receiptPlaceholders(bool perMessage = false)
{
    return {{QStringLiteral("@ONVAN"), QStringLiteral("COALESCE(") + MDL_Salutation_Expression(QStringLiteral("K.Jens"))
                                           + QStringLiteral(", '')")},
            {QStringLiteral("@NAME"),
             QStringLiteral("COALESCE(") + MDL_Participating_Name(QStringLiteral("K")) + QStringLiteral(", '')")},
            {QStringLiteral("@GHABZ"), QStringLiteral("CAST(G.ID_K_MG AS TEXT)")},
            {QStringLiteral("@PRICE"), QStringLiteral("CAST(G.Price AS TEXT)")},
            {QStringLiteral("@SUM"), perMessage ? QStringLiteral("COALESCE(CAST((SELECT SUM(CAST(X.Price AS BIGINT)) FROM K_KM_Ghabz X "
                                                                 "WHERE X.Code_KM = G.Code_KM) AS TEXT), '')")
                                                : QStringLiteral("COALESCE(CAST(T.Total AS TEXT), '')")}};
}

// True when the two lists of rows are the same; otherwise the benchmark fails with `what` and the
// first row that differs is written to the log.
inline bool sameRows(benchmark::State& state, const QStringList& program, const QStringList& reference, const char* what)
{
    if (program == reference)
        return true;
    qsizetype first = 0;
    while (first < std::min(program.size(), reference.size()) && program[first] == reference[first])
        ++first;
    qWarning("%s: %lld rows against %lld, first difference at row %lld: %s / %s", what, qint64(program.size()),
             qint64(reference.size()), qint64(first), qPrintable(program.value(first)), qPrintable(reference.value(first)));
    state.SkipWithError(what);
    return false;
}

// One row of scripts/bench.sh's table: the program's time for an operation (each iteration timed
// by `measure`; register the benchmark with UseManualTime) against a reference for the same work,
// usually the engine's own time for the statements the operation runs. Records the counters
// reference_ms and ratio (program / reference), and the label that names the operation.
class Comparison {
public:
    Comparison(benchmark::State& state, const char* operation) : m_state(state) { state.SetLabel(operation); }

    template <class Operation>
    void measure(Operation&& operation)
    {
        const Clock::time_point begin = Clock::now();
        operation();
        record(secondsSince(begin));
    }

    // An iteration timed by the caller (a process started and watched from outside).
    void record(double seconds)
    {
        m_state.SetIterationTime(seconds);
        m_total += seconds;
    }

    void finish(const QSqlDatabase& db, const std::vector<Statement>& statements)
    {
        const double reference = engineSeconds(db, statements);
        if (reference < 0)
            m_state.SkipWithError("the engine refused a statement");
        else
            finish(reference);
    }

    void finish(double referenceSeconds)
    {
        if (m_state.iterations() == 0 || referenceSeconds <= 0)
            return;
        m_state.counters["reference_ms"] = referenceSeconds * 1000.0;
        m_state.counters["ratio"] = m_total / double(m_state.iterations()) / referenceSeconds;
    }

    // One iteration measured in turns with its reference: the program's run (then `undo`,
    // untimed) and the reference's (`reference` runs it, undoes it and gives its seconds, negative
    // when it failed), which of them first alternating from one iteration to the next. A load
    // that comes and goes on the machine then falls on both alike; finishPaired() takes the median
    // of the iterations' own ratios.
    template <class Program, class Undo, class Reference>
    void measureInTurns(Program&& program, Undo&& undo, Reference&& reference)
    {
        const bool referenceFirst = m_pairs.size() % 2 == 1;
        const double referenceBefore = referenceFirst ? reference() : 0;
        const Clock::time_point begin = Clock::now();
        program();
        const double seconds = secondsSince(begin);
        undo();
        recordPair(seconds, referenceFirst ? referenceBefore : reference());
    }

    // One iteration whose two sides the caller timed (the late and the early part of one run).
    void recordPair(double programSeconds, double referenceSeconds)
    {
        record(programSeconds);
        m_programTimes.push_back(programSeconds);
        if (referenceSeconds <= 0) {
            m_referenceFailed = true;
            return;
        }
        m_pairs.push_back({programSeconds, referenceSeconds});
    }

    // The counters of measureInTurns: program_ms and reference_ms the medians of each side, ratio
    // the median of the iterations' ratios, ratio_min and ratio_max their spread.
    void finishPaired()
    {
        if (m_referenceFailed) {
            m_state.SkipWithError("the engine refused a statement");
            return;
        }
        if (m_pairs.empty())
            return;
        std::vector<double> references;
        std::vector<double> ratios;
        for (const auto& [program, reference] : m_pairs) {
            references.push_back(reference);
            ratios.push_back(program / reference);
        }
        m_state.counters["program_ms"] = median(m_programTimes) * 1000.0;
        m_state.counters["reference_ms"] = median(references) * 1000.0;
        m_state.counters["ratio"] = median(ratios);
        m_state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
        m_state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
    }

private:
    static double median(std::vector<double> values)
    {
        std::sort(values.begin(), values.end());
        const size_t middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    }

    benchmark::State& m_state;
    double m_total = 0;
    std::vector<double> m_programTimes;
    std::vector<std::pair<double, double>> m_pairs;
    bool m_referenceFailed = false;
};

// The processor time of the calling thread, in seconds: on a loaded machine a side's wall time is
// mostly waiting for a processor.
inline double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The median of times in seconds, in milliseconds (0 for none).
inline double medianMs(std::vector<double> seconds)
{
    if (seconds.empty())
        return 0;
    std::nth_element(seconds.begin(), seconds.begin() + seconds.size() / 2, seconds.end());
    return seconds[seconds.size() / 2] * 1000.0;
}

// Answers every question with yes and shows nothing: a benchmark never waits on a click.
class YesPrompter : public Prompter {
public:
    MsgAnswer message(const QString&, MsgKind, const std::optional<QString>&) override { return MsgAnswer::Yes; }
    std::optional<QString> inputText(const QString&, const QString&, const QString& initial) override
    {
        return initial;
    }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(QWidget*, const QString&, const QString&) override { return {}; }
    int exec(QDialog*) override { return QDialog::Rejected; }
};

// Registers a comparison benchmark `function(benchmark::State&, Engine)` as function/SQLite and
// function/PostgreSQL, the names scripts/bench.sh reads the engine from.
#define VELMARIS_BENCH_ON_EVERY_ENGINE(function)                                                             \
    BENCHMARK_CAPTURE(function, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);     \
    BENCHMARK_CAPTURE(function, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)

// The same, each run a fixed number of times (operations of seconds on the large set).
#define VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(function, times)                                                          \
    BENCHMARK_CAPTURE(function, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(times); \
    BENCHMARK_CAPTURE(function, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(times)

// The program's modules are installed first, as the program does (the database functions every
// SQLite connection gets come with them). `answers`, when given, takes the program's questions
// and messages while the benchmarks run.
inline void runBenchmarks(int& argc, char** argv, Prompter* answers = nullptr)
{
    MDL_Install_Modules();
    Prompter* replaced = answers ? setPrompter(answers) : nullptr;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (answers)
        setPrompter(replaced);
}

}
