// Grouping a list of 100,000 benefactors (of the register scripts/bench.sh made with
// velmaris-seed) by two columns, family name and group, in the grouping grid as the user does
// it: every row read from the grid's model as it hands them out, the groups worked out on a
// thread of their own and shown. Against the engine grouping and counting the same rows in the
// same order; the longest the window had to wait for one step is reported as longest_pause_ms.
#include "bench_support.h"

#include "controls/z_grid_group.h"
#include "core/data_helpers.h"
#include "db/dialect.h"
#include "forms_common/grid.h"

#include <QApplication>
#include <QEventLoop>

namespace {

constexpr int Rows = 100000;
enum Column { Code, Name, Family, Group };

QString rowsStatement()
{
    return QStringLiteral("SELECT Code_K, Name_K, Fame_K, ID_G_Groh FROM K_Velmar ORDER BY Code_K LIMIT ")
           + QString::number(Rows);
}

void BM_GroupByTwoColumns(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    zGridGroup grid;
    grid.resize(900, 600);
    if (!MDL_Grid_Fill(grid.Grid(), Con_H, rowsStatement())) {
        state.SkipWithError("cannot read the benefactors");
        return;
    }
    const int count = MDL_Grid_Row_Count(grid.Grid()) - 1;
    const std::string label = QStringLiteral("%1 benefactors grouped by family name and group in the grid, against the engine's GROUP BY")
                                  .arg(MDL_Format_Amount(count))
                                  .toStdString();
    bench::Comparison comparison(state, label.c_str());
    qint64 longestPause = 0;
    int shownRows = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QObject::connect(grid.itgGroup, &GroupGridView::grouped, &loop, &QEventLoop::quit);
        comparison.measure([&] {
            grid.GroupCol(Family);
            grid.GroupCol(Group);
            if (grid.itgGroup->isGrouping())
                loop.exec();
        });
        longestPause = std::max(longestPause, grid.itgGroup->longestPause());
        shownRows = grid.Grid()->model()->rowCount();
        grid.ClearGroups();
        MDL_Grid_Fill(grid.Grid(), Con_H, rowsStatement());
    }
    state.counters["longest_pause_ms"] = double(longestPause);
    state.counters["shown_rows"] = shownRows;
    const Dialect& dialect = Con_H.dialect();
    comparison.finish(Con_H.database(),
                      {{QStringLiteral("SELECT Fame_K, ID_G_Groh, COUNT(*) FROM (") + rowsStatement()
                            + QStringLiteral(") t GROUP BY Fame_K, ID_G_Groh ORDER BY ") + dialect.textOrder(QStringLiteral("Fame_K"))
                            + QStringLiteral(", ID_G_Groh"),
                        {}}});
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_GroupByTwoColumns);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
