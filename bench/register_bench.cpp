// The program's data helpers on the register scripts/bench.sh made with velmaris-seed, each
// against the engine's own time for the same statement: the next receipt number, one
// benefactor's receipts and next due date, and every participating benefactor read at once.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "core/recordset.h"

#include <QApplication>
#include <functional>

namespace {

struct Case {
    const char* label;
    QString sql;
    // The statement's bound values, read from the data set once it is open.
    std::function<QVariantList()> values;
    // The program's way of running the statement with those values.
    std::function<void(const QString& sql, const QVariantList& values)> program;
};

void run(benchmark::State& state, Engine engine, const Case& c)
{
    if (!bench::openDataSet(state, engine))
        return;
    const QVariantList values = c.values ? c.values() : QVariantList();
    bench::Comparison comparison(state, c.label);
    for (auto _ : state)
        comparison.measure([&] { c.program(c.sql, values); });
    comparison.finish(Con_H.database(), {{c.sql, values}});
    bench::closeDataSet();
}

// A benefactor from the middle of the register, with years of receipts.
QVariantList middleBenefactor()
{
    return {MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Code_KM) / 2 FROM K_Velmar_M")).toLongLong()};
}

// Opens the statement as a read-only recordset and reads every value, as a grid is filled.
void readAll(const QString& sql, const QVariantList& values)
{
    Recordset rs;
    MDL_Open_Recordset(rs, Con_H, sql, RecordsetMode::Read, values);
    qint64 read = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        for (int i = 0; i < rs.fieldCount(); ++i)
            read += rs.value(i).isValid();
    }
    benchmark::DoNotOptimize(read);
}

void BM_NextReceiptNumber(benchmark::State& state, Engine engine)
{
    // MDL_Max_Data runs this statement.
    run(state, engine,
        {"next receipt number (NewCode of the largest ID_K_MG)",
         QStringLiteral("Select NewCode(Max(ID_K_MG)) From K_KM_Ghabz"), {},
         [](const QString&, const QVariantList&) {
             benchmark::DoNotOptimize(MDL_Max_Data(Con_H, QStringLiteral("ID_K_MG"), QStringLiteral("K_KM_Ghabz"), 1));
         }});
}

void BM_BenefactorReceipts(benchmark::State& state, Engine engine)
{
    run(state, engine,
        {"one benefactor's receipts, read through a recordset",
         QStringLiteral("SELECT * FROM K_KM_Ghabz WHERE Code_KM = ? ORDER BY ID_K_MG"), middleBenefactor, readAll});
}

void BM_NextDueDate(benchmark::State& state, Engine engine)
{
    run(state, engine,
        {"one benefactor's next due date (DateNext)", QStringLiteral("SELECT DateNext(?)"), middleBenefactor,
         [](const QString& sql, const QVariantList& values) { benchmark::DoNotOptimize(MDL_Find_Data(Con_H, sql, values)); }});
}

void BM_AllParticipating(benchmark::State& state, Engine engine)
{
    run(state, engine,
        {"every participating benefactor, read through a recordset", QStringLiteral("SELECT * FROM K_Velmar_M"), {}, readAll});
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
