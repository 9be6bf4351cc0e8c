// The report hubs over the data set's register, from the press of the button to the rows ready
// to print: the general hub's list of every benefactor (BM_HubList), and the cash report over
// both populations' donations (BM_CashReport), each on its first layout (the rows keep the
// columns it prints) against the engine's own time for the same rows and columns read by one
// SELECT; and the cash report of one month of donations of both populations
// printed to PDF on its first layout, in pages per second (BM_CashReportPdf). Needs the data set
// scripts/bench.sh makes.
#include "bench_support.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "report_engine/report_data.h"
#include "reports/benefactor_view.h"
#include "reports/cash_report.h"
#include "reports/frm_k_g_naghd.h"
#include "reports/general_hub.h"

#include <QApplication>

namespace {

// Reads the rows a layout would print; false after a failure. The rows are the caller's, freed
// once the clock has stopped: the report keeps them while it is shown, and their freeing is not
// part of the press to rows ready.
bool readRows(const ReportData& data, ReportRows& rows)
{
    QString error;
    return MDL_Report_Read(data, rows, &error);
}

void BM_HubList(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    bench::Comparison comparison(state, "general hub: list of every benefactor on its first layout, press to rows ready");
    ReportData data;
    data.source = MDL_Benefactor_List_Source(GeneralBenefactors);
    data.sort = {QStringLiteral("Code_K")};
    data.columns = bench::layoutColumns(QStringLiteral("K_Velmar"));
    const std::vector<bench::Statement> reference = {{QStringLiteral("SELECT K_Velmar.Code_K, K_Velmar.Date_S, K_Velmar.Fame_K, AD_Koche.Name_AK, "
                                       "AD_Mantaghe.Name_AM, K_Velmar.Name_K, K_Jop.Name_K_Jop, K_Velmar.P_ADD, K_Velmar.Tel "
                                       "FROM K_Velmar INNER JOIN G_Groh ON K_Velmar.ID_G_Groh = G_Groh.ID_G_Groh "
                                       "INNER JOIN AD_Koche ON K_Velmar.ID_AKx = AD_Koche.ID_AKx "
                                       "LEFT JOIN K_Jop ON K_Velmar.ID_K_Jop = K_Jop.ID_K_Jop "
                                       "LEFT JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM "
                                       "WHERE K_Velmar.Code_K > 0 ORDER BY K_Velmar.Code_K"),
                                                       {}}};
    qsizetype count = 0;
    ReportRows rows;
    for (auto _ : state) {
        comparison.measureInTurns(
            [&] {
                if (!MDL_Make_Velmar_View({}) || !readRows(data, rows))
                    state.SkipWithError("the list failed");
                count = rows.count();
            },
            [&] { rows = {}; }, [&] { return bench::engineSeconds(Con_H.database(), reference, 1); });
    }
    state.counters["rows"] = double(count);
    comparison.finishPaired();
    bench::closeDataSet();
}

void BM_CashReport(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    bench::Comparison comparison(state, "cash report of both populations on its first layout, press to rows ready");
    ReportData data;
    data.source = MDL_Cash_Print_Source();
    data.sort = {QStringLiteral("Code_K")};
    data.columns = bench::layoutColumns(QStringLiteral("KT_Naghd"));
    const QString half = QStringLiteral(
        "SELECT B_Naghd.Code_K, B_Naghd.Code_KM, B_Naghd.Code_N, B_Naghd.Date_N, K_SetN.Name_K_SetN, %2 AS Name_S, "
        "%1 AS Noe_Velmar, B_Naghd.Price FROM %3 AS K INNER JOIN G_Groh ON K.ID_G_Groh = G_Groh.ID_G_Groh "
        "INNER JOIN AD_Koche ON K.ID_AKx = AD_Koche.ID_AKx INNER JOIN B_Naghd ON K.%4 = B_Naghd.%4 "
        "INNER JOIN K_SetN ON B_Naghd.ID_K_SetN = K_SetN.ID_K_SetN INNER JOIN K_Jop ON K.ID_K_Jop = K_Jop.ID_K_Jop "
        "INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM WHERE K.%4 > 0 AND B_Naghd.BGN > 0");
    const std::vector<bench::Statement> reference = {{half.arg(QStringLiteral("'1'"), MDL_General_Name(QStringLiteral("K")),
                                 QStringLiteral("K_Velmar"), QStringLiteral("Code_K"))
                            + QStringLiteral(" UNION ALL ")
                            + half.arg(QStringLiteral("'2'"), MDL_Participating_Name(QStringLiteral("K")),
                                       QStringLiteral("K_Velmar_M"), QStringLiteral("Code_KM"))
                            + QStringLiteral(" ORDER BY Code_K"),
                        {}}};
    qsizetype count = 0;
    ReportRows rows;
    for (auto _ : state) {
        comparison.measureInTurns(
            [&] {
                if (!MDL_Make_Naghd_View(3, {}, {}) || !readRows(data, rows))
                    state.SkipWithError("the report failed");
                count = rows.count();
            },
            [&] { rows = {}; }, [&] { return bench::engineSeconds(Con_H.database(), reference, 1); });
    }
    state.counters["rows"] = double(count);
    comparison.finishPaired();
    bench::closeDataSet();
}

// The month of the data set's last donation, as its first and last dates.
std::pair<QString, QString> lastMonth()
{
    const QString month = MDL_Find_Data(Con_H, QStringLiteral("SELECT substr(MAX(Date_N), 1, 7) FROM B_Naghd")).toString();
    return {month + QStringLiteral("/01"), month + QStringLiteral("/31")};
}

// The press of "تائيد" on the cash report's first layout for population 3 with the month's
// dates, through to the PDF: the view, the rows, their pages and the file. Counter
// pages_per_second: the pages written over the whole time.
void BM_CashReportPdf(benchmark::State& state, Engine engine)
{
    const bench::ReportHome home;
    if (!bench::openDataSet(state, engine))
        return;
    g_Name_Company = QStringLiteral("موسسه خيريه");
    g_Today = QStringLiteral("1394/06/24");
    g_Noe_Velmar = 3;
    {
        frm_K_G_Naghd window;
        const ReportRequest request = window.layout(0, 3);
        const auto [first, last] = lastMonth();
        const ChartCondition month{QStringLiteral(" And B_Naghd.Date_N Between ? AND ?"), {first, last}};
        state.SetLabel("cash report: one month of donations printed to PDF");
        bench::measurePages(state, home.filePath(QStringLiteral("month.pdf")), [&](QString* error) {
            return MDL_Make_Naghd_View(3, {}, month) ? MDL_Report_Prepare(request, error) : nullptr;
        });
    }
    g_Noe_Velmar = 0;
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_HubList, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_CashReport, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_CashReportPdf, 3);

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    bench::runBenchmarks(argc, argv);
    return 0;
}
