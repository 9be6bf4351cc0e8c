// Persian order and matching on the register scripts/bench.sh made with velmaris-seed (200,000
// general benefactors at the large scale): the engine sorting every name in Persian order against
// the same statement in the engine's binary order, and a search with folded matching against the
// engine's own LIKE (neither reference gives the same rows: they are the cost of Persian order and
// matching over bytes); and the grid's column sort against the fastest sort we could write for
// the same order.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "db/dialect.h"
#include "db/text_order.h"
#include "core/recordset.h"
#include "forms_common/grid.h"
#include "sql/name_keys.h"

#include <QApplication>
#include <QHash>
#include <algorithm>
#include <numeric>
#include <string>

namespace {

QString namesInOrder(const QString& fameOrder, const QString& nameOrder)
{
    return QStringLiteral("SELECT Fame_K, Name_K FROM K_Velmar ORDER BY ") + fameOrder + QStringLiteral(", ") + nameOrder;
}

std::string namesLabel(const char* what)
{
    const qint64 count = MDL_Find_Data(Con_H, QStringLiteral("SELECT count(*) FROM K_Velmar")).toLongLong();
    return QStringLiteral("%1 benefactor names %2").arg(MDL_Format_Amount(count), QLatin1String(what)).toStdString();
}

void BM_SortNames(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    const Dialect& dialect = Con_H.dialect();
    // The program's name order: the stored order keys where the engine keeps them, the
    // collation on the names elsewhere; the same rows as the collation gives.
    const QString persian = QStringLiteral("SELECT Fame_K, Name_K FROM K_Velmar ORDER BY ")
                            + MDL_Name_Order(dialect, QStringLiteral("K_Velmar"), QString());
    const QString collated = namesInOrder(dialect.textOrder(QStringLiteral("Fame_K")), dialect.textOrder(QStringLiteral("Name_K")));
    if (!bench::sameRows(state, bench::rowsOf(Con_H, persian), bench::rowsOf(Con_H, collated),
                         "the program's name order differs from the collation's"))
        return;
    // Each engine's order of bytes: SQLite's BINARY, PostgreSQL's "C".
    const QString binary = engine == Engine::SQLite
                               ? namesInOrder(QStringLiteral("Fame_K"), QStringLiteral("Name_K"))
                               : namesInOrder(QStringLiteral("Fame_K COLLATE \"C\""), QStringLiteral("Name_K COLLATE \"C\""));
    const std::string label = namesLabel("sorted in Persian order by the engine, against its binary order");
    bench::Comparison comparison(state, label.c_str());
    for (auto _ : state) {
        double seconds = -1;
        comparison.measureInTurns([&] { seconds = bench::engineSeconds(Con_H.database(), {{persian, {}}}, 1); }, [] {},
                                  [&] { return bench::engineSeconds(Con_H.database(), {{binary, {}}}, 1); });
        if (seconds < 0) {
            state.SkipWithError("the engine refused the Persian order");
            break;
        }
    }
    comparison.finishPaired();
    bench::closeDataSet();
}

// A list's search on the names: both sides folded (case, ي/ی, ك/ک, digits, non-joiners) against
// the engine's own LIKE on the stored text.
void BM_SearchNames(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    const QVariantList pattern{QStringLiteral("%رضا%")};
    const QString folded = QStringLiteral("SELECT Code_K FROM K_Velmar WHERE ") + Con_H.dialect().textMatch(QStringLiteral("Fame_K"));
    const QString plain = QStringLiteral("SELECT Code_K FROM K_Velmar WHERE Fame_K LIKE ?");
    const std::string label = namesLabel("searched as a Persian reader matches, against the engine's own LIKE");
    bench::Comparison comparison(state, label.c_str());
    for (auto _ : state) {
        const double seconds = bench::engineSeconds(Con_H.database(), {{folded, pattern}}, 1);
        if (seconds < 0) {
            state.SkipWithError("the engine refused the search");
            break;
        }
        comparison.record(seconds);
    }
    comparison.finish(Con_H.database(), {{plain, pattern}});
    bench::closeDataSet();
}

// The rows sorted by their first column the fastest way we could write for the grid's order: each
// distinct text's order key made once, the distinct texts sorted by key, the rows placed by their
// text's rank in one stable pass.
QList<QVariantList> sortedByKeys(QList<QVariantList> rows)
{
    QHash<QString, int> distinct;
    std::vector<int> textOf;
    textOf.reserve(rows.size());
    std::vector<QByteArray> keys;
    for (const QVariantList& row : std::as_const(rows)) {
        const QString text = row[0].toString();
        auto found = distinct.constFind(text);
        if (found == distinct.constEnd()) {
            found = distinct.insert(text, int(keys.size()));
            keys.emplace_back();
            MDL_Append_Text_Order_Key(keys.back(), text);
        }
        textOf.push_back(found.value());
    }
    std::vector<int> byKey(keys.size());
    std::iota(byKey.begin(), byKey.end(), 0);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    // Texts with equal keys share a rank, so that their rows keep their order.
    std::vector<int> rank(keys.size());
    for (size_t place = 0, current = 0; place < byKey.size(); ++place) {
        if (place > 0 && keys[byKey[place]] != keys[byKey[place - 1]])
            current = place;
        rank[byKey[place]] = int(current);
    }
    std::vector<int> start(keys.size() + 1, 0);
    for (const int text : textOf)
        ++start[rank[text] + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> place(rows.size());
    for (size_t row = 0; row < textOf.size(); ++row)
        place[start[rank[textOf[row]]]++] = int(row);
    QList<QVariantList> sorted;
    sorted.reserve(rows.size());
    for (const int row : place)
        sorted.append(std::move(rows[row]));
    return sorted;
}

QStringList firstColumn(const QList<QVariantList>& rows)
{
    QStringList texts;
    for (const QVariantList& row : rows)
        texts << row[0].toString();
    return texts;
}

// The grid holds its rows in the program: its column sort on the family names against the fastest
// sort we could write for the same order (checked).
void BM_GridSortNames(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    Recordset rs;
    if (!MDL_Open_Recordset(rs, Con_H, namesInOrder(QStringLiteral("Code_K"), QStringLiteral("Name_K")),
                            RecordsetMode::Read)) {
        state.SkipWithError("cannot read the names");
        return;
    }
    const QStringList headers = rs.fieldNames();
    const QList<QVariantList> rows = rs.takeRows();
    const std::string label = namesLabel("sorted by the grid's column sort");
    bench::Comparison comparison(state, label.c_str());
    QStringList programOrder;
    for (auto _ : state) {
        GridModel model(headers, rows, GridLook());
        comparison.measure([&] { model.sort(0); });
        programOrder.clear();
        for (int row = 0; row < model.totalRows(); ++row)
            programOrder << model.rawValue(row, 0).toString();
    }
    std::vector<double> references;
    QList<QVariantList> sorted;
    for (int run = 0; run < 5; ++run) {
        const QList<QVariantList> copy = rows;
        const bench::Clock::time_point begin = bench::Clock::now();
        sorted = sortedByKeys(copy);
        references.push_back(bench::secondsSince(begin));
    }
    std::nth_element(references.begin(), references.begin() + references.size() / 2, references.end());
    if (bench::sameRows(state, programOrder, firstColumn(sorted), "the reference's order differs from the grid's"))
        comparison.finish(references[references.size() / 2]);
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE(BM_SortNames);
VELMARIS_BENCH_ON_EVERY_ENGINE(BM_SearchNames);
BENCHMARK_CAPTURE(BM_GridSortNames, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
