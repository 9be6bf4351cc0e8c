// The chart of the general benefactors (kind 4) over the data set's register, each dimension:
// from the choice of the dimension to the groups read back (this workstation's rows replaced in
// one unit, then read in their order), against the engine's own time for the fastest SELECT we
// could write for the same groups (checked): the rows counted by the look-up's key or the raw
// column, the look-up joined and the label made once per group. Needs the data set
// scripts/bench.sh makes.
#include "bench_support.h"
#include "charts/chart_grouping.h"
#include "charts/chart_kinds.h"
#include "core/globals.h"

#include <QApplication>

namespace {

constexpr qint16 GeneralBenefactors = 4;

// The benefactor table's look-ups, each joined on its key, in the order the dimensions name them.
struct LookUp {
    const char* table;
    const char* join;
};
const LookUp LookUps[] = {
    {"K_Jazb", " INNER JOIN K_Jazb ON K_Velmar.ID_K_Jazb = K_Jazb.ID_K_Jazb"},
    {"G_Groh", " INNER JOIN G_Groh ON K_Velmar.ID_G_Groh = G_Groh.ID_G_Groh"},
    {"AD_Koche", " INNER JOIN AD_Koche ON K_Velmar.ID_AKx = AD_Koche.ID_AKx"},
    {"K_Jop", " INNER JOIN K_Jop ON K_Velmar.ID_K_Jop = K_Jop.ID_K_Jop"},
    {"AD_Mantaghe", " INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM"},
};

// A dimension grouped the fastest way: counted by `key`, then the look-up `moved` (left out of the
// counting) joined once per key on `moved`.`id` = the key, and the label made of `label`.
struct Grouping {
    const char* key;
    const char* moved;  // empty: the label is made of the key itself
    const char* id;
    const char* label;
    bool month = false;
};

// Kind 4's dimensions in the window's order: job, sex, archive, street, month joined, group,
// recruiter.
const Grouping Groupings[] = {
    {"K_Velmar.ID_K_Jop", "K_Jop", "ID_K_Jop", "K_Jop.Name_K_Jop"},
    {"K_Velmar.Jens", "", "", "Jens(C.k)"},
    {"K_Velmar.BGN", "", "", "Get_BGN(C.k)"},
    {"AD_Koche.ID_AM", "AD_Mantaghe", "ID_AM", "AD_Mantaghe.Name_AM"},
    {"substr(K_Velmar.Date_S, 1, 7)", "", "", "'(' || C.k || ') ' || Get_Mah(C.k)", true},
    {"K_Velmar.ID_G_Groh", "G_Groh", "ID_G_Groh", "G_Groh.Name_G"},
    {"K_Velmar.ID_K_Jazb", "K_Jazb", "ID_K_Jazb", "K_Jazb.Name_K_Jazb"},
};

QString fastestGrouping(const Grouping& g)
{
    const QString moved = QLatin1String(g.moved);
    QString counted = QStringLiteral("SELECT ") + QLatin1String(g.key) + QStringLiteral(" AS k, COUNT(*) AS n FROM K_Velmar");
    for (const LookUp& lookUp : LookUps) {
        if (moved != QLatin1String(lookUp.table))
            counted += QLatin1String(lookUp.join);
    }
    counted += QStringLiteral(" WHERE K_Velmar.Code_K > -1 GROUP BY ") + QLatin1String(g.key);
    const QString label = g.month ? QLatin1String(g.label)
                                  : QStringLiteral("substr(CAST(") + QLatin1String(g.label) + QStringLiteral(" AS VARCHAR(255)), 1, 50)");
    const QString join = moved.isEmpty() ? QString()
                                         : QStringLiteral(" INNER JOIN ") + moved + QStringLiteral(" ON ") + moved
                                               + QLatin1Char('.') + QLatin1String(g.id) + QStringLiteral(" = C.k");
    return QStringLiteral("SELECT ") + label + QStringLiteral(" AS chart_label, CAST(SUM(C.n) AS BIGINT), CAST(SUM(C.n) AS BIGINT), ")
           + (g.month ? QStringLiteral("C.k") : QStringLiteral("''")) + QStringLiteral(" FROM (") + counted + QStringLiteral(") C")
           + join + QStringLiteral(" WHERE ") + label + QStringLiteral(" IS NOT NULL GROUP BY ") + label
           + (g.month ? QStringLiteral(", C.k") : QString());
}

QStringList sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

QStringList groupRows(const QList<ChartGroup>& groups)
{
    QStringList rows;
    for (const ChartGroup& group : groups)
        rows << QStringList{group.Onvan, QString::number(group.Jame), QString::number(group.CJame), group.CDate}.join(QLatin1Char('|'));
    return rows;
}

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
    QList<ChartGroup> read;
    for (auto _ : state) {
        comparison.measure([&] {
            if (!MDL_Chart_Group(GeneralBenefactors, position, {}) || !MDL_Chart_Rows(g_ID_Sys, read))
                state.SkipWithError("the grouping failed");
        });
    }
    state.counters["groups"] = double(read.size());
    const QString reference = fastestGrouping(Groupings[position]);
    if (bench::sameRows(state, sorted(groupRows(read)), sorted(bench::rowsOf(Con_H, reference)),
                        "the reference's groups differ from the program's"))
        comparison.finish(Con_H.database(), {{reference, {}}});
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
