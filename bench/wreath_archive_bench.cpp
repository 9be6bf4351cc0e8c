// Archiving the paid wreath orders of the register scripts/bench.sh made with velmaris-seed (on
// the large set about 100,000 orders, most of them paid), as frm_KT_BGN runs it, against the
// engine's own time for a set-based update of the same rows (their keys found beforehand). After
// each run the orders are put back as they were, untimed.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "db/dialect.h"
#include "orders/wreath_archive.h"

#include <QApplication>

namespace {

bool run(const QString& sql)
{
    return MDL_Command_Recordset(Con_H, sql, true);
}

// Untimed: the archived orders active again, and PostgreSQL without the dead rows of the run.
void undo()
{
    run(QStringLiteral("UPDATE KT_Marasem SET BGN = 1 WHERE Code_TJ IN (SELECT Code_TJ FROM bench_paid)"));
    if (Con_H.dialect().engine() == Engine::PostgreSQL)
        QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE KT_Marasem"));
}

void BM_WreathArchive(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    run(QStringLiteral("DROP TABLE IF EXISTS bench_paid"));
    run(QStringLiteral("CREATE TEMPORARY TABLE bench_paid AS SELECT M.Code_TJ FROM KT_Marasem M INNER JOIN "
                       "(SELECT Code_TJ, SUM(Price) AS Paid FROM KT_Pardakht GROUP BY Code_TJ) P ON P.Code_TJ = M.Code_TJ "
                       "WHERE M.BGN = 1 AND M.Price = P.Paid"));
    run(QStringLiteral("CREATE INDEX bench_paid_code ON bench_paid (Code_TJ)"));
    run(QStringLiteral("ANALYZE bench_paid"));

    bench::Comparison comparison(state, "archive: the paid wreath orders archived in one statement");
    for (auto _ : state) {
        comparison.measure([] { MDL_Archive_Settled_Wreaths({}); });
        state.PauseTiming();
        state.counters["orders"] = MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM KT_Marasem WHERE BGN = 2")).toDouble();
        undo();
        state.ResumeTiming();
    }
    comparison.finish(bench::unitSeconds(
        Con_H.database(),
        {{QStringLiteral("UPDATE KT_Marasem SET BGN = 2 WHERE Code_TJ IN (SELECT Code_TJ FROM bench_paid)"), {}}}, undo));
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_WreathArchive)->Iterations(3);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
