// The program's data helpers on the register scripts/bench.sh made with velmaris-seed, each
// against the engine's own time for the fastest statement that gives the same rows, measured in
// turns: the next receipt number (the largest number plus one, no function), one benefactor's
// receipts, his next due date (one seek in the receipts' index, no per-benefactor function) and
// every participating benefactor read at once. A recordset's rows are first checked, value for
// value and type for type, against Qt's driver; heap_mb is the heap the recordset holds once every
// row is read.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "core/recordset.h"
#include "sql/reading_expressions.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>
#include <malloc.h>

namespace {

struct Case {
    const char* label;
    QString sql;
    // The statement's bound values, read from the data set once it is open.
    std::function<QVariantList()> values;
    // The program's way of running the statement with those values.
    std::function<void(const QString& sql, const QVariantList& values)> program;
    // Set where the program reads through a recordset: its rows are checked and its memory taken.
    bool recordset = false;
    // The fastest statement for the same rows, with the same values; empty: `sql` itself.
    QString reference = {};
};

double heapMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The recordset's rows against those of Qt's driver for the same statement: the same count, and
// every value of the same type and equal. False, with the benchmark skipped, where one differs.
bool sameAsDriver(benchmark::State& state, const QString& sql, const QVariantList& values)
{
    QList<QVariantList> expected;
    {
        QSqlQuery driver(Con_H.database());
        driver.setForwardOnly(true);
        if (!MDL_Run_Statement(driver, sql, values)) {
            state.SkipWithError("the driver refused the statement");
            return false;
        }
        while (driver.next()) {
            QVariantList row;
            for (int i = 0; i < driver.record().count(); ++i)
                row << driver.value(i);
            expected << row;
        }
    }
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, values) || rs.recordCount() != expected.size()) {
        state.SkipWithError("the recordset's rows differ from the driver's");
        return false;
    }
    for (int row = 0; row < expected.size(); ++row, rs.moveNext()) {
        for (int i = 0; i < expected[row].size(); ++i) {
            const QVariant& want = expected[row][i];
            const QVariant got = rs.value(i);
            if (got.typeId() != want.typeId() || got.isNull() != want.isNull() || got != want) {
                qWarning("row %d column %d: %s %s against the driver's %s %s", row, i, got.typeName(),
                         qPrintable(got.toString()), want.typeName(), qPrintable(want.toString()));
                state.SkipWithError("the recordset's values differ from the driver's");
                return false;
            }
        }
    }
    return true;
}

// Opens the statement as a read-only recordset and reads every value, as a grid is filled. The
// recordset is left open for the caller.
void readEvery(Recordset& rs, const QString& sql, const QVariantList& values)
{
    MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, values);
    qint64 read = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            read += rs.value(i).isValid();
    }
    benchmark::DoNotOptimize(read);
}

void readAll(const QString& sql, const QVariantList& values)
{
    Recordset rs;
    readEvery(rs, sql, values);
}

void run(benchmark::State& state, Engine engine, const Case& c)
{
    if (!bench::openDataSet(state, engine))
        return;
    const QVariantList values = c.values ? c.values() : QVariantList();
    const QString reference = c.reference.isEmpty() ? c.sql : c.reference;
    if ((c.recordset && !sameAsDriver(state, c.sql, values))
        || !bench::sameRows(state, bench::rowsOf(Con_H, c.sql, values), bench::rowsOf(Con_H, reference, values),
                            "the reference's rows differ from the program's")) {
        bench::closeDataSet();
        return;
    }
    if (c.recordset) {
        const double before = heapMb();
        Recordset rs;
        readEvery(rs, c.sql, values);
        state.counters["heap_mb"] = heapMb() - before;
    }
    bench::Comparison comparison(state, c.label);
    const QSqlDatabase db = Con_H.database();
    // The processor time of each side as well: on a loaded machine the wall time is mostly waiting
    // for a processor.
    std::vector<double> programCpu;
    std::vector<double> referenceCpu;
    for (auto _ : state)
        comparison.measureInTurns(
            [&] {
                const double begin = bench::threadCpuSeconds();
                c.program(c.sql, values);
                programCpu.push_back(bench::threadCpuSeconds() - begin);
            },
            [] {},
            [&] {
                const double begin = bench::threadCpuSeconds();
                const double seconds = bench::engineSeconds(db, {{reference, values}}, 1);
                referenceCpu.push_back(bench::threadCpuSeconds() - begin);
                return seconds;
            });
    comparison.finishPaired();
    state.counters["program_cpu_ms"] = bench::medianMs(programCpu);
    state.counters["reference_cpu_ms"] = bench::medianMs(referenceCpu);
    bench::closeDataSet();
}

// A benefactor from the middle of the register, with years of receipts.
QVariantList middleBenefactor()
{
    return {MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Code_KM) / 2 FROM K_Velmar_M")).toLongLong()};
}

void BM_NextReceiptNumber(benchmark::State& state, Engine engine)
{
    // MDL_Max_Data runs this statement.
    run(state, engine,
        {"next receipt number (NewCode of the largest ID_K_MG)",
         QStringLiteral("Select NewCode(Max(ID_K_MG)) From K_KM_Ghabz"), {},
         [](const QString&, const QVariantList&) {
             benchmark::DoNotOptimize(MDL_Max_Data(Con_H, QStringLiteral("ID_K_MG"), QStringLiteral("K_KM_Ghabz"), 1));
         },
         false, QStringLiteral("SELECT COALESCE(MAX(ID_K_MG), 0) + 1 FROM K_KM_Ghabz")});
}

void BM_BenefactorReceipts(benchmark::State& state, Engine engine)
{
    run(state, engine,
        {"one benefactor's receipts, read through a recordset",
         QStringLiteral("SELECT * FROM K_KM_Ghabz WHERE Code_KM = ? ORDER BY ID_K_MG"), middleBenefactor, readAll, true});
}

void BM_NextDueDate(benchmark::State& state, Engine engine)
{
    run(state, engine,
        {"one benefactor's next due date (DateNext)", QStringLiteral("SELECT DateNext(?)"), middleBenefactor,
         [](const QString& sql, const QVariantList& values) { benchmark::DoNotOptimize(MDL_Find_Data(Con_H, sql, values)); },
         false,
         QStringLiteral("SELECT ") + MDL_Next_Due_Expression(QStringLiteral("M"))
             + QStringLiteral(" FROM K_Velmar_M M WHERE M.Code_KM = ?")});
}

void BM_AllParticipating(benchmark::State& state, Engine engine)
{
    run(state, engine,
        {"every participating benefactor, read through a recordset", QStringLiteral("SELECT * FROM K_Velmar_M"), {}, readAll, true});
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_NextReceiptNumber);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_BenefactorReceipts);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_NextDueDate);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_AllParticipating);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
