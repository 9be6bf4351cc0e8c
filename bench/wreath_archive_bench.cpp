// Archiving the paid wreath orders of the register scripts/bench.sh made with velmaris-seed (on
// the large set about 100,000 orders, some 17,000 of them active and paid in full), as frm_KT_BGN
// runs it, against the engine's own time for a set-based update that finds the same rows itself:
// the payments summed and compared with each active order's price inside the timed unit, written
// the fastest way measured on each engine. Each run is measured in turns with a run of the
// reference; after each the orders are put back as they were, untimed.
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

qint64 archivedCount()
{
    return MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM KT_Marasem WHERE BGN = 2")).toLongLong();
}

// Untimed: the archived orders active again, and PostgreSQL without the dead rows of the run.
void undo()
{
    run(QStringLiteral("UPDATE KT_Marasem SET BGN = 1 WHERE Code_TJ IN (SELECT Code_TJ FROM bench_paid)"));
    if (Con_H.dialect().engine() == Engine::PostgreSQL)
        QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE KT_Marasem"));
}

// The engine's own statement, the fastest of the set-based forms tried on the large set. On SQLite
// each active order's payments are summed through the covering index on KT_Pardakht(Code_TJ,
// Price): the grouped join (UPDATE ... FROM) took a third longer, a grouped IN list or a list of
// row ids 7 to 10 per cent. On PostgreSQL the grouped join, the payments summed once in one pass
// over that index, and the summing per order measure within a few per cent of each other; the
// grouped join is the reference.
bench::Statement referenceStatement()
{
    return {Con_H.dialect().choose(
                QStringLiteral("UPDATE KT_Marasem SET BGN = 2 WHERE BGN = 1 AND Price = "
                               "(SELECT SUM(P.Price) FROM KT_Pardakht P WHERE P.Code_TJ = KT_Marasem.Code_TJ)"),
                QStringLiteral("UPDATE KT_Marasem M SET BGN = 2 FROM (SELECT Code_TJ, SUM(Price) AS Paid FROM KT_Pardakht "
                               "GROUP BY Code_TJ) P WHERE P.Code_TJ = M.Code_TJ AND M.BGN = 1 AND M.Price = P.Paid")),
            {}};
}

void BM_WreathArchive(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    // The orders both sides must archive, found beforehand only to check them and to undo them.
    run(QStringLiteral("DROP TABLE IF EXISTS bench_paid"));
    run(QStringLiteral("CREATE TEMPORARY TABLE bench_paid AS SELECT M.Code_TJ FROM KT_Marasem M INNER JOIN "
                       "(SELECT Code_TJ, SUM(Price) AS Paid FROM KT_Pardakht GROUP BY Code_TJ) P ON P.Code_TJ = M.Code_TJ "
                       "WHERE M.BGN = 1 AND M.Price = P.Paid"));
    run(QStringLiteral("CREATE INDEX bench_paid_code ON bench_paid (Code_TJ)"));
    run(QStringLiteral("ANALYZE bench_paid"));
    const qint64 before = archivedCount();
    const qint64 paid = MDL_Find_Data(Con_H, QStringLiteral("SELECT COUNT(*) FROM bench_paid")).toLongLong();

    bench::Comparison comparison(state, "archive: the paid wreath orders archived in one statement");
    const auto checkAndUndo = [&] {
        if (archivedCount() != before + paid)
            state.SkipWithError("not every paid order was archived");
        undo();
    };
    const auto reference = [&] {
        // The reference is held to the same rows as the program.
        const double seconds = bench::unitSeconds(Con_H.database(), {referenceStatement()}, [&] {
            if (archivedCount() != before + paid)
                state.SkipWithError("the reference archived other orders");
            undo();
        }, 1);
        return seconds;
    };
    // Once each untimed first, so that neither side pays for the first reads.
    MDL_Archive_Settled_Wreaths({});
    undo();
    reference();
    for (auto _ : state)
        comparison.measureInTurns([] { MDL_Archive_Settled_Wreaths({}); }, checkAndUndo, reference);
    state.counters["orders"] = double(paid);
    comparison.finishPaired();
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_WreathArchive, 21);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
