// The chart of the general benefactors (kind 4) over the data set's register, each dimension:
// from the choice of the dimension to the groups read back (this workstation's rows replaced in
// one unit, then read in their order), against the engine's own time for the same grouping
// SELECT. Needs the data set scripts/bench.sh makes.
#include "bench_support.h"
#include "charts/chart_grouping.h"
#include "charts/chart_kinds.h"
#include "core/globals.h"

#include <QApplication>

namespace {

constexpr qint16 GeneralBenefactors = 4;

void BM_ChartGrouping(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    g_Today = QStringLiteral("1394/06/01");
    const int position = int(state.range(0));
    const QString caption = MDL_Chart_Captions(GeneralBenefactors).value(position);
    const QByteArray label = (QStringLiteral("chart of the general benefactors by ") + caption).toUtf8();
    bench::Comparison comparison(state, label.constData());
    qsizetype groups = 0;
    for (auto _ : state) {
        comparison.measure([&] {
            QList<ChartGroup> read;
            if (!MDL_Chart_Group(GeneralBenefactors, position, {}) || !MDL_Chart_Rows(g_ID_Sys, read)) {
                state.SkipWithError("the grouping failed");
                return;
            }
            groups = read.size();
        });
    }
    state.counters["groups"] = double(groups);
    const ChartStatement select = MDL_Chart_Select(GeneralBenefactors, position, {}, g_Today, g_ID_Sys);
    comparison.finish(Con_H.database(), {{select.sql, select.values}});
    bench::closeDataSet();
}

BENCHMARK_CAPTURE(BM_ChartGrouping, SQLite, Engine::SQLite)->DenseRange(0, 6)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartGrouping, PostgreSQL, Engine::PostgreSQL)
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
