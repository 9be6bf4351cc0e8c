// Opening the record list of general benefactors (list 40) on the data set scripts/bench.sh made
// with velmaris-seed, every row in reach (the row limit "100000000"): the window built, its first
// screen painted and the scroll bar given the whole length. Against the fastest statements
// written by hand for the same first screen (the first rows in code order, and their count
// over the status and the job alone), run side by side as the window runs them (the count on a
// second connection of a thread of its own), whose rows the benchmark compares with the window's; and,
// for scale, against the engine reading the whole list. Unfiltered and with a text filter on the
// name. The engine's time is taken beside each opening, so that a busy machine slows both alike.
// The counter added_mb is the memory the open window adds (anonymous resident memory, not the
// mapped database file), after the first screen and after scrolling to the last row, measured in
// a process of its own started for it (in this one the benchmark has already opened the window).
// program_cpu_ms and reference_cpu_ms are each side's processor time on the main thread (the
// count's is on the other), beside the wall times; before_count_cpu_ms and after_count_cpu_ms the
// part of the program's that cannot overlap the count (OpeningCpu);
// repaint_cpu_ms the processor time of painting the open grid's first screen again.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/party_names.h"
#include "core/work_thread.h"
#include "core/recordset.h"
#include "db/dialect.h"
#include "forms_common/grid_query.h"
#include "lists/list_query.h"
#include "lists/list_registry.h"
#include "lists/list_window.h"
#include "sql/name_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <limits>
#include <string>
#include <memory>

namespace {

constexpr int AllRows = 7;  // "100000000" in the row-limit choice
constexpr int NameField = 1;

// The process's anonymous resident memory (heap, stacks, the window's images): the pages of the
// database file that SQLite reads through its memory map are resident too, but belong to the
// file and are shared, not the window's.
double anonymousMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "RssAnon:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

// The processor time of the main thread in one opening, in seconds: the whole of it; what comes
// before the count is asked for (the window made, with its controls and its first fill at 200
// rows, until the row limit is chosen); and what comes after the count's answer arrives (the grid
// taking the whole length and the view laying it out). Neither can overlap the count.
struct OpeningCpu {
    double whole = 0;
    double beforeCount = 0;
    double afterCount = 0;
};

// The window as MDL_Open_List opens it, on every row, with the filter typed into the search box,
// until its scroll bar has the whole length (the count may arrive after the first paint).
std::unique_ptr<frm_Z_SH> openList(const QString& typed, OpeningCpu* cpu = nullptr)
{
    const double begin = bench::threadCpuSeconds();
    auto window = std::make_unique<frm_Z_SH>(40, false, ListFilter{});
    window->Combox[1]->setCurrentIndex(AllRows);
    window->Combox[0]->setCurrentIndex(NameField);
    window->TxT[0]->setText(typed);
    const double asked = bench::threadCpuSeconds();
    window->rowLimitChosen(AllRows);
    const auto* rows = qobject_cast<const QueryGridModel*>(window->MSH->model());
    // The answer reaches the main thread as a queued call: the rows it brings are the first sign.
    double arrived = -1;
    QMetaObject::Connection arrival;
    if (rows && !rows->lengthKnown()) {
        arrival = QObject::connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, window.get(), [&arrived] {
            if (arrived < 0)
                arrived = bench::threadCpuSeconds();
        });
    }
    window->show();
    QApplication::processEvents();
    while (rows && !rows->lengthKnown())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // The view lays the new length out.
    QApplication::processEvents();
    const double end = bench::threadCpuSeconds();
    QObject::disconnect(arrival);
    if (cpu)
        *cpu = {end - begin, asked - begin, arrived < 0 ? 0 : end - arrived};
    return window;
}

bench::Statement asStatement(const QString& sql, const QVariantList& values)
{
    return {sql, values};
}

// The first screen of list 40 as one would write it for the engine: the rows of the first page
// in code order, and the row count without the columns the grid shows (the joined job must
// exist, as in the list).
std::vector<bench::Statement> fastestFirstScreen(const Dialect& dialect, const QString& typed, int pageRows)
{
    QString search;
    QVariantList values;
    if (!typed.isEmpty()) {
        // The stored folded name where the engine keeps one, searched for the folded text as a
        // substring (faster than LIKE there); elsewhere the folded expression, through its
        // trigram index.
        if (MDL_Name_Keys_Stored(dialect)) {
            search = QStringLiteral(" AND instr(K.Name_Fold, ") + dialect.foldedText(QStringLiteral("?")) + QStringLiteral(") > 0");
            values << typed;
        } else {
            search = QStringLiteral(" AND ") + dialect.textMatch(MDL_General_Name(QStringLiteral("K")));
            values << MDL_Like_Anywhere(typed);
        }
    }
    // The page in key order, the count through the index of the status. On SQLite the count is
    // taken per job first, in the index's order, and only the jobs are then looked up: a quarter
    // faster than looking up each benefactor's job (PostgreSQL showed no difference).
    const QString from = QStringLiteral(" FROM K_Velmar K JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop WHERE ");
    QVariantList page = values;
    page << pageRows;
    const QString count = dialect.engine() == Engine::SQLite
                              ? QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM (SELECT K.ID_K_Jop AS job, COUNT(*) AS n FROM K_Velmar K "
                                               "WHERE K.BGN = 1")
                                    + search
                                    + QStringLiteral(" GROUP BY K.ID_K_Jop) g JOIN K_Jop ON g.job = K_Jop.ID_K_Jop")
                              : QStringLiteral("SELECT COUNT(*)") + from + QStringLiteral("K.BGN = 1") + search;
    return {asStatement(QStringLiteral("SELECT K.Code_K, K.Matn, K.Mobile, K.Fax, K.Tel, K_Jop.Name_K_Jop, K.Date_S, ")
                            + MDL_General_Name(QStringLiteral("K")) + QStringLiteral(", K.Code_K")
                            + from + dialect.unindexed(QStringLiteral("K.BGN")) + QStringLiteral(" = 1") + search
                            + QStringLiteral(" ORDER BY K.Code_K LIMIT ?"),
                        page),
            asStatement(count, values)};
}

// The engine's own time for the first screen as the window reads it, its two statements side by
// side: the count on a second connection owned by a thread of its own, the page meanwhile on
// the program's connection. Seconds; negative when a statement failed.
class SideBySide {
public:
    explicit SideBySide(const std::vector<bench::Statement>& fastest)
        : m_fastest(fastest)
    {
        m_opened = m_side.call([this] { return MDL_Open_Twin(m_twin, Con_H).ok; });
    }
    ~SideBySide()
    {
        m_side.call([this] {
            m_twin.close();
            return true;
        });
    }

    double seconds()
    {
        if (!m_opened)
            return -1;
        std::promise<double> count;
        std::future<double> counted = count.get_future();
        const bench::Clock::time_point begin = bench::Clock::now();
        m_side.post([this, &count] { count.set_value(bench::engineSeconds(m_twin.database(), {m_fastest[1]}, 1)); });
        const double page = bench::engineSeconds(Con_H.database(), {m_fastest[0]}, 1);
        const bool failed = counted.get() < 0 || page < 0;
        return failed ? -1 : bench::secondsSince(begin);
    }

private:
    const std::vector<bench::Statement>& m_fastest;
    WorkThread m_side{QStringLiteral("side by side")};
    Connection m_twin{QStringLiteral("bench_side_by_side")};
    bool m_opened = false;
};

// The window's first page and row count against the hand-written statements' (text of every
// cell but the row number); the reason they differ, or empty.
QString sameFirstScreen(const frm_Z_SH& window, const std::vector<bench::Statement>& fastest)
{
    const auto* rows = dynamic_cast<const GridRows*>(window.MSH->model());
    Recordset page;
    Recordset count;
    if (!rows || !MDL_Open_Recordset(page, Con_H, fastest[0].sql, RecordsetMode::Read, fastest[0].values)
        || !MDL_Open_Recordset(count, Con_H, fastest[1].sql, RecordsetMode::Read, fastest[1].values))
        return QStringLiteral("cannot read the rows");
    if (rows->totalRows() != count.value(0).toInt())
        return QStringLiteral("the row counts differ");
    int row = 0;
    for (page.moveFirst(); !page.eof(); page.moveNext(), ++row) {
        for (int column = 0; column < page.fieldCount(); ++column) {
            if (rows->rawValue(row, column).toString() != page.value(column).toString())
                return QStringLiteral("row %1 differs").arg(row);
        }
    }
    return {};
}

// The memory a window adds, in a process that has not opened one before: the child runs this
// program with --list-memory and prints megabytes after the first screen and after the last row.
constexpr const char* MemoryArgument = "--list-memory";

// The child's side: opens the data set and the window, scrolls to the last row, and prints the
// two figures on one line.
int printWindowMemory(Engine engine, const QString& typed)
{
    if (!bench::openDataSetOf(engine).isEmpty())
        return 1;
    g_ID_U = 0;
    g_Is_Master = true;
    MDL_Install_Lists();
    const double before = anonymousMegabytes();
    auto window = openList(typed);
    const double firstScreen = anonymousMegabytes() - before;
    window->MSH->scrollToBottom();
    QApplication::processEvents();
    QApplication::processEvents();
    const double scrolled = anonymousMegabytes() - before;
    std::printf("%.1f %.1f\n", firstScreen, scrolled);
    window.reset();
    bench::closeDataSet();
    return 0;
}

// The parent's side: false when the child failed.
bool windowMemory(Engine engine, const QString& typed, double& firstScreen, double& scrolled)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(MemoryArgument), engine == Engine::SQLite ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"),
                 typed});
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return false;
    const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (figures.size() != 2)
        return false;
    firstScreen = figures[0].toDouble();
    scrolled = figures[1].toDouble();
    return true;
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
    const std::vector<bench::Statement> fastest = fastestFirstScreen(Con_H.dialect(), typed, QueryGridModel::PageRows);

    {
        auto warm = openList(typed);
        const QString differs = sameFirstScreen(*warm, fastest);
        if (!differs.isEmpty()) {
            state.SkipWithError(("the window and the fastest statements differ: " + differs).toStdString().c_str());
            return;
        }
    }
    // The opening and the engine's statements in turns, so that both see the same load of the
    // machine.
    bench::Comparison comparison(state, label);
    SideBySide sideBySide(fastest);
    std::vector<double> programCpu;
    std::vector<double> beforeCountCpu;
    std::vector<double> afterCountCpu;
    std::vector<double> referenceCpu;
    for (auto _ : state) {
        std::unique_ptr<frm_Z_SH> window;
        comparison.measureInTurns(
            [&] {
                OpeningCpu cpu;
                window = openList(typed, &cpu);
                programCpu.push_back(cpu.whole);
                beforeCountCpu.push_back(cpu.beforeCount);
                afterCountCpu.push_back(cpu.afterCount);
            },
            [&] { window.reset(); },
            [&] {
                const double begin = bench::threadCpuSeconds();
                const double seconds = sideBySide.seconds();
                referenceCpu.push_back(bench::threadCpuSeconds() - begin);
                return seconds;
            });
    }
    state.counters["program_cpu_ms"] = bench::medianMs(programCpu);
    state.counters["before_count_cpu_ms"] = bench::medianMs(beforeCountCpu);
    state.counters["after_count_cpu_ms"] = bench::medianMs(afterCountCpu);
    state.counters["reference_cpu_ms"] = bench::medianMs(referenceCpu);

    // The grid's first screen painted again, as a scroll or a move of the current row repaints
    // it: the processor time of one repaint, the median of several.
    {
        auto window = openList(typed);
        std::vector<double> repaints;
        for (int i = 0; i < 21; ++i) {
            const double begin = bench::threadCpuSeconds();
            window->MSH->viewport()->repaint();
            repaints.push_back(bench::threadCpuSeconds() - begin);
        }
        state.counters["repaint_cpu_ms"] = bench::medianMs(repaints);
    }
    state.counters["rows"] = openList(typed)->gridRowCount() - 1;
    state.counters["whole_list_ms"] =
        bench::engineSeconds(Con_H.database(), {asStatement(grid.select + QStringLiteral(" ORDER BY ") + grid.orderBy, grid.params)}, 3)
        * 1000.0;
    comparison.finishPaired();
    bench::closeDataSet();

    double firstScreen = 0;
    double scrolled = 0;
    if (windowMemory(engine, typed, firstScreen, scrolled)) {
        state.counters["added_mb"] = firstScreen;
        state.counters["added_mb_scrolled"] = scrolled;
    }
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
    if (argc == 4 && qstrcmp(argv[1], MemoryArgument) == 0) {
        MDL_Install_Modules();
        return printWindowMemory(qstrcmp(argv[2], "SQLite") == 0 ? Engine::SQLite : Engine::PostgreSQL,
                                 QString::fromUtf8(argv[3]));
    }
    bench::runBenchmarks(argc, argv);
    return 0;
}

