// The report hubs over the data set's register, from the press of the button to the rows ready
// to print: the general hub's list of every benefactor (BM_HubList), and the cash report over
// both populations' donations (BM_CashReport), each against the engine's own time for the same
// rows read by one SELECT. Needs the data set scripts/bench.sh makes.
#include "bench_support.h"
#include "core/globals.h"
#include "forms_common/report_data.h"
#include "reports/benefactor_view.h"
#include "reports/cash_report.h"
#include "reports/general_hub.h"

#include <QApplication>

namespace {

// Reads the rows a layout would print; false after a failure.
bool readRows(const ReportData& data, qsizetype& count)
{
    ReportRows rows;
    QString error;
    if (!MDL_Report_Read(data, rows, &error))
        return false;
    count = rows.rows.size();
    return true;
}

void BM_HubList(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    bench::Comparison comparison(state, "general hub: list of every benefactor, press to rows ready");
    ReportData data;
    data.source = MDL_Benefactor_List_Source(GeneralBenefactors);
    data.sort = {QStringLiteral("Code_K")};
    qsizetype count = 0;
    for (auto _ : state) {
        comparison.measure([&] {
            if (!MDL_Make_Velmar_View({}) || !readRows(data, count))
                state.SkipWithError("the list failed");
        });
    }
    state.counters["rows"] = double(count);
    comparison.finish(Con_H.database(),
                      {{QStringLiteral("SELECT K_Velmar.*, K_Jop.Name_K_Jop, AD_Mantaghe.Name_AM, AD_Koche.Name_AK, G_Groh.Name_G "
                                       "FROM K_Velmar INNER JOIN G_Groh ON K_Velmar.ID_G_Groh = G_Groh.ID_G_Groh "
                                       "INNER JOIN AD_Koche ON K_Velmar.ID_AKx = AD_Koche.ID_AKx "
                                       "LEFT JOIN K_Jop ON K_Velmar.ID_K_Jop = K_Jop.ID_K_Jop "
                                       "LEFT JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM "
                                       "WHERE K_Velmar.Code_K > 0 ORDER BY K_Velmar.Code_K"),
                        {}}});
    bench::closeDataSet();
}

void BM_CashReport(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    bench::Comparison comparison(state, "cash report of both populations, press to rows ready");
    ReportData data;
    data.source = MDL_Cash_Print_Source();
    data.sort = {QStringLiteral("Code_K")};
    qsizetype count = 0;
    for (auto _ : state) {
        comparison.measure([&] {
            if (!MDL_Make_Naghd_View(3, {}, {}) || !readRows(data, count))
                state.SkipWithError("the report failed");
        });
    }
    state.counters["rows"] = double(count);
    const QString half = QStringLiteral(
        "SELECT B_Naghd.*, %1 AS Noe_Velmar, K.BGN AS K_BGN, K_SetN.Name_K_SetN, Name_K_Jop, Name_AM, Name_G, Mobile, "
        "K.%2 || ' ' || K.%3 AS Name_S, Tel, Get_Add(K.ID_AKx, K.P_ADD) AS P_ADD, Jens, ID_K_Jazb, "
        "substr(B_Naghd.Date_N, 1, 7) AS Mah_N FROM %4 AS K INNER JOIN G_Groh ON K.ID_G_Groh = G_Groh.ID_G_Groh "
        "INNER JOIN AD_Koche ON K.ID_AKx = AD_Koche.ID_AKx INNER JOIN B_Naghd ON K.%5 = B_Naghd.%5 "
        "INNER JOIN K_SetN ON B_Naghd.ID_K_SetN = K_SetN.ID_K_SetN INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop "
        "INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM WHERE K.%5 > 0");
    comparison.finish(Con_H.database(),
                      {{half.arg(QStringLiteral("'1'"), QStringLiteral("Name_K"), QStringLiteral("Fame_K"),
                                 QStringLiteral("K_Velmar"), QStringLiteral("Code_K"))
                            + QStringLiteral(" UNION ALL ")
                            + half.arg(QStringLiteral("'2'"), QStringLiteral("Name_KM"), QStringLiteral("Fame_KM"),
                                       QStringLiteral("K_Velmar_M"), QStringLiteral("Code_KM"))
                            + QStringLiteral(" ORDER BY Code_K"),
                        {}}});
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_HubList, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_CashReport, 5);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
