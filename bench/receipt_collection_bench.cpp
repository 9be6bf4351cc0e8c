// Marking receipts collected on the register scripts/bench.sh made with velmaris-seed (on the
// large set about 2,000,000 receipts): 20,000 open receipts marked collected with one log row and
// one thank-you message each, as one unit, against the engine's own time for the same work done
// set-based (one UPDATE and one INSERT ... SELECT per table over a table of the chosen numbers,
// each message one concatenation with its benefactor's total computed once, and the commit). After each run the receipts are put back as they were, untimed.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "db/dialect.h"
#include "receipt_common/key_tables.h"
#include "receipts/receipt_issue.h"
#include "receipts/receipt_marking.h"

#include <QApplication>
#include <algorithm>

namespace {

constexpr int Chosen = 20000;
const QString CollectionDate = QStringLiteral("1395/06/15");
const QString Template = QStringLiteral("@ONVAN @NAME: قبض @GHABZ به مبلغ @PRICE ريال دريافت شد، جمع @SUM");

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

// The chosen receipts as they were, and the last rows of the queue and the log before a run.
struct Saved {
    qint64 message = 0;
    qint64 log = 0;

    static Saved now()
    {
        return {MDL_Find_Data(Con_H, QStringLiteral("SELECT COALESCE(MAX(ID_SMS), 0) FROM SMS_Send")).toLongLong(),
                MDL_Find_Data(Con, QStringLiteral("SELECT COALESCE(MAX(ID_SU), 0) FROM User_Opr")).toLongLong()};
    }

    // Untimed. PostgreSQL is vacuumed afterwards, so that every run, the program's and the
    // engine's alike, meets the tables without the dead rows of the runs before it.
    void undo() const
    {
        run(QStringLiteral("UPDATE K_KM_Ghabz SET BGM = S.BGM, ID_UV = S.ID_UV, Date_V = S.Date_V, Fish = S.Fish, "
                           "Ghabz_Daste = S.Ghabz_Daste FROM bench_saved S WHERE S.ID_K_MG = K_KM_Ghabz.ID_K_MG"));
        run(QStringLiteral("DELETE FROM SMS_Send WHERE ID_SMS > ?"), {message});
        MDL_Command_Recordset(Con, QStringLiteral("DELETE FROM User_Opr WHERE ID_SU > ?"), true, {log});
        if (Con_H.dialect().engine() == Engine::PostgreSQL) {
            QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE K_KM_Ghabz, SMS_Send"));
            QSqlQuery(Con.database()).exec(QStringLiteral("VACUUM ANALYZE User_Opr"));
        }
    }
};

std::vector<bench::Statement> collectionStatements()
{
    const QString commonDatabase = Con_H.dialect().schemaOf(g_DBName, false);
    const bool perMessage = bench::totalsPerMessage(Con_H.dialect().engine());
    const bench::Concatenation message = bench::concatenated(Template, bench::receiptPlaceholders(perMessage));
    std::vector<bench::Statement> statements;
    for (const QString& setting : MDL_Set_Work_Settings())
        statements.push_back({setting, {}});
    const std::vector<bench::Statement> work{
            {QStringLiteral("UPDATE K_KM_Ghabz SET BGM = 9, BGN = 1, ID_UV = 12, Date_V = ?, Fish = 0, Ghabz_Daste = 0 "
                            "WHERE ID_K_MG IN (SELECT ID_K_MG FROM bench_saved) AND BGM IN (1, 2) AND BGN = 1"),
             {CollectionDate}},
            {QStringLiteral("INSERT INTO ") + commonDatabase
                 + QStringLiteral(".User_Opr (ID_U, DTF, Name_Com, Code_SU, Matn_SU, Noe_SU) "
                                  "SELECT ?, ?, 'bench', CAST(ID_K_MG AS TEXT), '', 5 FROM bench_saved ORDER BY ID_K_MG"),
             {g_ID_U, g_Today}},
            {QStringLiteral("INSERT INTO SMS_Send (Date_Send, Onvan, ID_S_SMS, Mobile, Matn_SMS, BGN, Code_KM) "
                            "SELECT ?, 'قبض مشاركت', 1, K.Mobile, substr(")
                 + message.sql
                 + QStringLiteral(", 1, 500), 1, K.Code_KM FROM bench_saved S INNER JOIN K_KM_Ghabz G ON G.ID_K_MG = S.ID_K_MG "
                                  "INNER JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM")
                 + (perMessage ? QString()
                               : bench::totalsOnce(QStringLiteral("SELECT R.Code_KM FROM bench_saved B INNER JOIN K_KM_Ghabz R "
                                                                  "ON R.ID_K_MG = B.ID_K_MG")))
                 + QStringLiteral(" WHERE ") + MDL_Mobile_Takes_Messages(QStringLiteral("K.Mobile"))
                 + QStringLiteral(" ORDER BY G.ID_K_MG"),
             QVariantList{g_Today} + message.values}};
    statements.insert(statements.end(), work.begin(), work.end());
    return statements;
}

// What a run wrote: the chosen receipts as they became, the messages and the log rows.
QStringList writtenRows(const Saved& saved)
{
    return bench::rowsOf(Con_H, QStringLiteral("SELECT G.ID_K_MG, G.BGM, G.BGN, G.Date_V FROM bench_saved S "
                                               "INNER JOIN K_KM_Ghabz G ON G.ID_K_MG = S.ID_K_MG ORDER BY G.ID_K_MG"))
           + bench::rowsOf(Con_H, QStringLiteral("SELECT Mobile, Matn_SMS, Code_KM FROM SMS_Send WHERE ID_SMS > ? ORDER BY ID_SMS"),
                           {saved.message})
           + bench::rowsOf(Con, QStringLiteral("SELECT Code_SU, Noe_SU FROM User_Opr WHERE ID_SU > ? ORDER BY Code_SU"), {saved.log});
}

void BM_MarkCollected(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    g_ID_SH = 100;
    g_Code_U = 12;
    g_Today = CollectionDate;
    g_ID_U = MDL_Find_Data(Con, QStringLiteral("SELECT MIN(ID_U) FROM PUser")).toInt();
    run(QStringLiteral("DROP TABLE IF EXISTS bench_saved"));
    run(QStringLiteral("CREATE TEMPORARY TABLE bench_saved AS SELECT ID_K_MG, BGM, ID_UV, Date_V, Fish, Ghabz_Daste "
                       "FROM K_KM_Ghabz WHERE BGM IN (1, 2) AND BGN = 1 ORDER BY ID_K_MG DESC LIMIT ")
        + QString::number(Chosen));
    QList<qint64> chosen;
    Recordset rs;
    MDL_Open_Recordset(rs, Con_H, QStringLiteral("SELECT ID_K_MG FROM bench_saved"), RecordsetMode::Read);
    for (; !rs.eof(); rs.moveNext())
        chosen << rs.value(0).toLongLong();
    run(QStringLiteral("ANALYZE bench_saved"));

    bench::Comparison comparison(state, "collection: 20,000 receipts marked collected with their log rows and messages");
    qint64 marked = 0;
    QStringList programRows;
    // One run and its undoing before the measured ones, so that both sides read a warm cache.
    {
        const Saved saved = Saved::now();
        MDL_Mark_Collected(chosen, {.date = CollectionDate}, Template, QString(), marked);
        saved.undo();
    }
    for (auto _ : state) {
        const Saved saved = Saved::now();
        comparison.measure([&] {
            MDL_Mark_Collected(chosen, {.date = CollectionDate}, Template, QString(), marked);
        });
        state.PauseTiming();
        programRows = writtenRows(saved);
        saved.undo();
        state.ResumeTiming();
    }
    state.counters["receipts"] = double(marked);
    state.counters["messages"] = MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM bench_saved S INNER JOIN K_KM_Ghabz G "
                                                                     "ON G.ID_K_MG = S.ID_K_MG INNER JOIN K_Velmar_M K ON "
                                                                     "K.Code_KM = G.Code_KM WHERE ")
                                                                      + MDL_Mobile_Takes_Messages(QStringLiteral("K.Mobile")))
                                     .toDouble();
    const Saved saved = Saved::now();
    QStringList referenceRows;
    const double reference = bench::unitSeconds(Con_H.database(), collectionStatements(), [&] {
        referenceRows = writtenRows(saved);
        saved.undo();
    });
    if (bench::sameRows(state, programRows, referenceRows, "the reference's rows differ from the program's"))
        comparison.finish(reference);
    bench::closeDataSet();
}

BENCHMARK_CAPTURE(BM_MarkCollected, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_MarkCollected, PostgreSQL, Engine::PostgreSQL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
