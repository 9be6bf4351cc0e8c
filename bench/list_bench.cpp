// Opening the record list of general benefactors (list 40) on the data set scripts/bench.sh made
// with velmaris-seed, every row in reach (the row limit "100000000"): the window built, its first
// screen painted and the scroll bar given the whole length. Against the engine's own time for
// the statements the grid runs for that (the first page and the row count), and, for scale,
// against the engine reading the whole list. Unfiltered and with a text filter on the name. The
// engine's time is taken beside each opening, so that a busy machine slows both alike.
// The counter added_mb is the memory the open window adds, after the first screen and after
// scrolling to the last row.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "forms_common/grid_query.h"
#include "lists/list_query.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

constexpr int AllRows = 7;  // "100000000" in the row-limit choice
constexpr int NameField = 1;

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0;
    double resident = 0;
    statm >> size >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The window as MDL_Open_List opens it, on every row, with the filter typed into the search box.
std::unique_ptr<frm_Z_SH> openList(const QString& typed)
{
    auto window = std::make_unique<frm_Z_SH>(40, false, ListFilter{});
    window->Combox[1]->setCurrentIndex(AllRows);
    window->Combox[0]->setCurrentIndex(NameField);
    window->TxT[0]->setText(typed);
    window->rowLimitChosen(AllRows);
    window->show();
    QApplication::processEvents();
    return window;
}

bench::Statement asStatement(const QString& sql, const QVariantList& values)
{
    return {sql, values};
}

// What the grid runs for the first screen: its first page and its row count.
std::vector<bench::Statement> firstScreenStatements(const GridQuery& grid)
{
    QVariantList page = grid.params;
    page << QueryGridModel::PageRows << 0;
    return {asStatement(grid.pageStatement(), page), asStatement(grid.countStatement(), grid.limitedParams())};
}

double median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

void openList40(benchmark::State& state, Engine engine, const QString& typed, const char* label)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_U = 0;
    g_Is_Master = true;
    MDL_Install_Lists();
    ListQueryState query;
    query.rowLimit = 100000000;
    const ListDefinition& list = *MDL_List_Definition(40);
    if (const auto quick = MDL_Quick_Filter({list.search.at(NameField).name, {}, false}, typed))
        query.quick = {*quick};
    const GridQuery grid = MDL_List_Query(list, query);
    const std::vector<bench::Statement> reference = firstScreenStatements(grid);

    const double before = residentMegabytes();
    {
        auto warm = openList(typed);
    }
    // The engine's time is taken right after each opening, so that both see the same load of
    // the machine.
    bench::Comparison comparison(state, label);
    std::vector<double> engineTimes;
    for (auto _ : state) {
        std::unique_ptr<frm_Z_SH> window;
        comparison.measure([&] { window = openList(typed); });
        window.reset();
        engineTimes.push_back(bench::engineSeconds(Con_H.database(), reference, 1));
    }

    auto window = openList(typed);
    state.counters["rows"] = window->gridRowCount() - 1;
    state.counters["added_mb"] = residentMegabytes() - before;
    window->MSH->scrollToBottom();
    QApplication::processEvents();
    QApplication::processEvents();
    state.counters["added_mb_scrolled"] = residentMegabytes() - before;

    state.counters["whole_list_ms"] =
        bench::engineSeconds(Con_H.database(), {asStatement(grid.select + QStringLiteral(" ORDER BY ") + grid.orderBy, grid.params)}, 3)
        * 1000.0;
    if (std::find_if(engineTimes.begin(), engineTimes.end(), [](double t) { return t < 0; }) != engineTimes.end())
        state.SkipWithError("the engine refused a statement");
    else if (!engineTimes.empty())
        comparison.finish(median(engineTimes));
    window.reset();
    bench::closeDataSet();
}

void BM_OpenList40(benchmark::State& state, Engine engine)
{
    openList40(state, engine, QString(), "open list 40, every row in reach, first screen");
}

void BM_OpenList40Like(benchmark::State& state, Engine engine)
{
    openList40(state, engine, QStringLiteral("رضا"), "open list 40 searched by name (LIKE), first screen");
}

}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_OpenList40);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_OpenList40Like);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
