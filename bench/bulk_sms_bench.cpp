// Bulk messages and the overdue alert on the register scripts/bench.sh made with velmaris-seed
// (on the large set 200,000 general benefactors and about 2,000,000 receipts):
// - one Save queueing 50,000 personalised messages from a 50,000-row audience, against the
//   engine's own time for the fastest INSERT ... SELECT we could write for the same messages
//   (checked), as one unit;
// - the alert's three counts and totals, against the engine's own time for the same counts.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "core/party_names.h"
#include "db/dialect.h"
#include "receipts/frm_km_alert.h"
#include "sms/sms_audience.h"

#include <QApplication>

namespace {

constexpr int Audience = 50000;
const QString Text = QStringLiteral("@ONVAN @NAME گرامي، كد @CODE تلفن @TEL نشاني @ADD: از ياري شما سپاسگزاريم");

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

// 50,000 general benefactors, each with a mobile made from his code so that all are reachable.
SmsAudience benefactors()
{
    return {{QStringLiteral("Code_S"), QStringLiteral("Code_K"), QStringLiteral("Code_KM"), QStringLiteral("Mobile"),
             QStringLiteral("Tel"), QStringLiteral("Name_S"), QStringLiteral("P_ADD"), QStringLiteral("Onvan")},
            QStringLiteral("SELECT Code_K, Code_K, CAST(NULL AS BIGINT), '09' || CAST(100000000 + Code_K AS TEXT), Tel, ")
                + MDL_General_Name({}) + QStringLiteral(", P_ADD, Jens(Jens) FROM K_Velmar ORDER BY Code_K LIMIT ?"),
            {Audience}};
}

// The same queue the fastest way: each message one concatenation of the text's pieces and the
// audience's values, no replace() over the row.
std::vector<bench::Statement> queueStatements()
{
    const QString rows = MdlSMS_Audience_View() + QStringLiteral("_Rows");
    const bench::Concatenation message = bench::concatenated(Text, {{QStringLiteral("@CODE"), QStringLiteral("COALESCE(Code_S, '')")},
                                                                    {QStringLiteral("@ONVAN"), QStringLiteral("COALESCE(Onvan, '')")},
                                                                    {QStringLiteral("@NAME"), QStringLiteral("COALESCE(Name_S, '')")},
                                                                    {QStringLiteral("@TEL"), QStringLiteral("COALESCE(Tel, '')")},
                                                                    {QStringLiteral("@ADD"), QStringLiteral("COALESCE(P_ADD, '')")}});
    return {{QStringLiteral("INSERT INTO SMS_Send (Date_Send, Onvan, ID_S_SMS, Mobile, Matn_SMS, BGN, Code_K) "
                            "SELECT ?, ?, 1, Mobile, TRIM(") + message.sql + QStringLiteral("), 1, Code_K FROM ")
                 + rows + QStringLiteral(" WHERE LENGTH(Mobile) = 11 AND SUBSTR(Mobile, 1, 2) = '09'"),
             QVariantList{g_Today, QStringLiteral("سپاس")} + message.values}};
}

// What a save queued, to tell the reference's messages from the program's.
QStringList queuedRows(qint64 last)
{
    return bench::rowsOf(Con_H, QStringLiteral("SELECT Date_Send, Onvan, Mobile, Matn_SMS, Code_K FROM SMS_Send WHERE ID_SMS > ? "
                                               "ORDER BY Code_K, ID_SMS"),
                         {last});
}

void undoQueue(qint64 last)
{
    run(QStringLiteral("DELETE FROM SMS_Send WHERE ID_SMS > ?"), {last});
    if (Con_H.dialect().engine() == Engine::PostgreSQL)
        QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE SMS_Send"));
}

void BM_QueueBatch(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    g_Today = QStringLiteral("1395/06/15");
    if (!MdlSMS_Build_Audience(benefactors())) {
        state.SkipWithError("the audience was not built");
        return;
    }
    const qint64 last = MDL_Find_Data(Con_H, QStringLiteral("SELECT COALESCE(MAX(ID_SMS), 0) FROM SMS_Send")).toLongLong();
    bench::Comparison comparison(state, "bulk SMS: one save of 50,000 personalised messages");
    qint64 queued = 0;
    QStringList programRows;
    for (auto _ : state) {
        comparison.measure([&] {
            queued = MdlSMS_Queue_Batch({Text, g_Today, QStringLiteral("سپاس"), 1, 10}, {.all = true}).value_or(-1);
        });
        state.PauseTiming();
        programRows = queuedRows(last);
        undoQueue(last);
        state.ResumeTiming();
    }
    state.counters["messages"] = double(queued);
    QStringList referenceRows;
    const double reference = bench::unitSeconds(Con_H.database(), queueStatements(), [&] {
        referenceRows = queuedRows(last);
        undoQueue(last);
    });
    if (bench::sameRows(state, programRows, referenceRows, "the reference's messages differ from the program's"))
        comparison.finish(reference);
    bench::closeDataSet();
}

void BM_AlertCounts(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    // The day of the latest receipts, so that all three periods hold some.
    g_Today = MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Date_S) FROM K_KM_Ghabz")).toString();
    const QString year = g_Today.left(4);
    const QString month = g_Today.left(7);
    const auto below = [](QString prefix) {
        prefix[prefix.size() - 1] = QChar(prefix.back().unicode() + 1);
        return prefix;
    };
    bench::Comparison comparison(state, "overdue alert: open receipts of the year, the month and the day");
    OverdueCounts counts;
    for (auto _ : state)
        comparison.measure([&] { counts = MDL_Overdue_Counts(g_Today); });
    state.counters["year"] = double(counts.count[0]);
    state.counters["month"] = double(counts.count[1]);
    state.counters["day"] = double(counts.count[2]);
    const QString count = QStringLiteral("SELECT COUNT(*), SUM(CAST(Price AS BIGINT)) FROM K_KM_Ghabz WHERE BGM IN (1, 2) AND ");
    comparison.finish(Con_H.database(),
                      {{count + QStringLiteral("Date_S >= ? AND Date_S < ?"), {year, below(year)}},
                       {count + QStringLiteral("Date_S >= ? AND Date_S < ?"), {month, below(month)}},
                       {count + QStringLiteral("Date_S = ?"), {g_Today}}});
    bench::closeDataSet();
}

BENCHMARK_CAPTURE(BM_QueueBatch, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_QueueBatch, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_AlertCounts, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_AlertCounts, PostgreSQL, Engine::PostgreSQL)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
