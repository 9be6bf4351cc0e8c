// The receipts report of the participating hub over every receipt of the data set, from the
// press to the rows or groups ready: its first layout (BM_ReceiptsReport), its totals by route
// and payment period (BM_ReceiptTotals) and its chart by month of issue (BM_ReceiptChart), each
// against the engine's own time for the same result read by one set-based SELECT of the tables;
// one month of receipts printed to PDF in pages per second (BM_ReceiptsReportPdf); and the
// memory the report of every receipt takes, with its cancelling (BM_ReceiptsReportMemory). Needs
// the data set scripts/bench.sh makes.
#include "bench_support.h"
#include "charts/chart_grouping.h"
#include "charts/chart_kinds.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "report_engine/report_launch.h"
#include "reports/frm_km_g_ghabz.h"
#include "reports/route_totals.h"

#include <QApplication>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr qint16 Participating = 2;
constexpr qint16 ReceiptChart = 10;
constexpr int ByMonthOfIssue = 8;
constexpr int TotalsMode = 6;

// The participating benefactors' receipts as the report's view joins them; `G` the receipts.
const QString Receipts = QStringLiteral(
    " FROM K_Velmar_M M INNER JOIN G_Groh ON M.ID_G_Groh = G_Groh.ID_G_Groh"
    " INNER JOIN AD_Koche ON M.ID_AKx = AD_Koche.ID_AKx INNER JOIN K_KM_Ghabz G ON M.Code_KM = G.Code_KM"
    " INNER JOIN K_SetN ON M.ID_K_SetN = K_SetN.ID_K_SetN");

// The report window as the participating hub opens it, its first layout's request.
struct ReceiptsReport {
    frm_KM_G_Ghabz window;
    ReportRequest request;

    ReceiptsReport()
    {
        g_Noe_Velmar = Participating;
        request = window.layout(0, Participating);
        request.data.columns = bench::layoutColumns(request.name);
    }
    ~ReceiptsReport() { g_Noe_Velmar = 0; }
};

bool openReceipts(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return false;
    g_ID_Sys = 1;
    g_Today = QStringLiteral("1394/06/24");
    g_Name_Company = QStringLiteral("موسسه خيريه");
    return true;
}

void BM_ReceiptsReport(benchmark::State& state, Engine engine)
{
    if (!openReceipts(state, engine))
        return;
    {
        ReceiptsReport report;
        bench::Comparison comparison(state, "receipts report of every receipt, no row ticked, press to rows ready");
        const std::vector<bench::Statement> reference = {
            {QStringLiteral("SELECT G.ID_K_MG, G.Code_KM, ") + MDL_Participating_Name(QStringLiteral("M"))
                 + QStringLiteral(" AS Name_S, G.Date_S, G.Date_V, "
                            "Noe_Ghabz(G.BGM) AS Noe_Ghabz, K_Tahsildar.Name_KT, K_SetN.Name_K_SetN, G.Price")
                 + Receipts
                 + QStringLiteral(" LEFT JOIN K_Tahsildar ON G.Code_KT = K_Tahsildar.Code_KT"
                                  " WHERE M.Code_KM > 0 AND G.BGN > 0 ORDER BY G.Code_KM"),
             {}}};
        qsizetype count = 0;
        // Freed once the clock has stopped: the report keeps its rows while it is shown.
        ReportRows rows;
        for (auto _ : state) {
            comparison.measureInTurns(
                [&] {
                    QString error;
                    if (!MDL_Make_Ghabz_View(Participating, {}, {}) || !MDL_Report_Read(report.request.data, rows, &error))
                        state.SkipWithError("the report failed");
                    count = rows.count();
                },
                [&] { rows = {}; }, [&] { return bench::engineSeconds(Con_H.database(), reference, 1); });
        }
        state.counters["rows"] = double(count);
        state.counters["columns"] = double(report.request.data.columns.size());
        comparison.finishPaired();
    }
    bench::closeDataSet();
}

void BM_ReceiptTotals(benchmark::State& state, Engine engine)
{
    if (!openReceipts(state, engine))
        return;
    bench::Comparison comparison(state, "receipts report: totals by route and payment period, press to rows ready");
    QString sums;
    for (const int period : {1, 2, 3, 4, 5, 6, 12}) {
        const QString p = QString::number(period);
        sums += QStringLiteral(", COUNT(CASE WHEN M.Modat = %1 THEN 1 END) AS Num_%1, SUM(CASE WHEN M.Modat = %1 THEN G.Price END) AS Price_%1")
                    .arg(p);
    }
    const std::vector<bench::Statement> reference = {
        {QStringLiteral("SELECT K_Mantaghe.Name_K_M AS Name_GRP") + sums
             + QStringLiteral(", COUNT(*) AS Num_J, SUM(G.Price) AS Price_J") + Receipts
             + QStringLiteral(" LEFT JOIN K_Mantaghe ON M.ID_K_M = K_Mantaghe.ID_K_M WHERE M.Code_KM > 0"
                              " GROUP BY K_Mantaghe.Name_K_M HAVING K_Mantaghe.Name_K_M <> '' ORDER BY K_Mantaghe.Name_K_M"),
         {}}};
    ReportData totals;
    totals.source = MDL_Route_Totals_Select();
    totals.sort = {QStringLiteral("Name_GRP")};
    qsizetype count = 0;
    for (auto _ : state) {
        comparison.measureInTurns(
            [&] {
                ReportRows rows;
                QString error;
                if (!MDL_Make_Ghabz_View(Participating, {}, {}) || !MDL_Build_Route_Totals(g_ID_Sys, QStringLiteral("V_tmp_Ghabz"))
                    || !MDL_Report_Read(totals, rows, &error))
                    state.SkipWithError("the totals failed");
                count = rows.count();
            },
            [] {}, [&] { return bench::engineSeconds(Con_H.database(), reference, 1); });
    }
    state.counters["routes"] = double(count);
    comparison.finishPaired();
    bench::closeDataSet();
}

void BM_ReceiptChart(benchmark::State& state, Engine engine)
{
    if (!openReceipts(state, engine))
        return;
    bench::Comparison comparison(state, "receipts report: chart by month of issue, press to groups ready");
    const std::vector<bench::Statement> reference = {
        {QStringLiteral("SELECT '(' || Mah || ') ' || Get_Mah(Mah), SUM(Price), COUNT(*) FROM (SELECT substr(G.Date_S, 1, 7) AS Mah, "
                        "G.Price")
             + Receipts
             + QStringLiteral(" INNER JOIN K_Jazb ON M.ID_K_Jazb = K_Jazb.ID_K_Jazb INNER JOIN K_Jop ON M.ID_K_Jop = K_Jop.ID_K_Jop"
                              " INNER JOIN AD_Mantaghe ON AD_Koche.ID_AM = AD_Mantaghe.ID_AM"
                              " INNER JOIN K_Tahsildar ON G.Code_KT = K_Tahsildar.Code_KT"
                              " INNER JOIN K_Mantaghe ON M.ID_K_M = K_Mantaghe.ID_K_M"
                              " WHERE M.Code_KM > 0 AND G.BGN > 0) R GROUP BY Mah ORDER BY Mah"),
         {}}};
    qsizetype count = 0;
    for (auto _ : state) {
        comparison.measureInTurns(
            [&] {
                QList<ChartGroup> groups;
                if (!MDL_Make_Ghabz_View(Participating, {}, {}) || !MDL_Chart_Group(ReceiptChart, ByMonthOfIssue, {})
                    || !MDL_Chart_Rows(g_ID_Sys, groups))
                    state.SkipWithError("the chart failed");
                count = groups.size();
            },
            [] {}, [&] { return bench::engineSeconds(Con_H.database(), reference, 1); });
    }
    state.counters["groups"] = double(count);
    comparison.finishPaired();
    bench::closeDataSet();
}

// The press of "تائيد" on the first layout with the data set's last month of issue, through to
// the PDF. Counter pages_per_second: the pages written over the whole time.
void BM_ReceiptsReportPdf(benchmark::State& state, Engine engine)
{
    const bench::ReportHome home;
    if (!openReceipts(state, engine))
        return;
    {
        ReceiptsReport report;
        const QString month =
            MDL_Find_Data(Con_H, QStringLiteral("SELECT substr(MAX(Date_S), 1, 7) FROM K_KM_Ghabz")).toString();
        const ChartCondition issued{QStringLiteral(" And K_KM_Ghabz.Date_S Between ? AND ?"),
                                    {month + QStringLiteral("/01"), month + QStringLiteral("/31")}};
        state.SetLabel("receipts report: one month of receipts printed to PDF");
        bench::measurePages(state, home.filePath(QStringLiteral("month.pdf")), [&](QString* error) {
            return MDL_Make_Ghabz_View(Participating, {}, issued) ? MDL_Report_Prepare(report.request, error) : nullptr;
        });
    }
    bench::closeDataSet();
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The memory the process holds now (MB): what it keeps once a report is freed.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// The report of every receipt made ready to print (its rows read and bound to the layout), then
// its pages asked for and cancelled at once, as the progress window's button does. Counters:
// rows, the peak memory of the process before and after (MB), the memory it holds once the
// report is freed (MB), the time from the cancel to the report's return (ms), the time the
// report takes to close (ms: its memory handed back).
void BM_ReceiptsReportMemory(benchmark::State& state, Engine engine)
{
    const bench::ReportHome home;
    if (!openReceipts(state, engine))
        return;
    {
        ReceiptsReport report;
        state.SetLabel("receipts report of every receipt: memory, and the cancel of its pages");
        const double before = peakMegabytes();
        int rows = 0;
        double cancelMs = 0;
        double closeMs = 0;
        for (auto _ : state) {
            const bench::Clock::time_point begin = bench::Clock::now();
            QString error;
            std::unique_ptr<ReportDocument> document;
            if (MDL_Make_Ghabz_View(Participating, {}, {}))
                document = MDL_Report_Prepare(report.request, &error);
            if (!document) {
                state.SkipWithError(error.isEmpty() ? "the report failed" : error.toUtf8().constData());
                break;
            }
            rows = document->rowCount();
            const bench::Clock::time_point cancel = bench::Clock::now();
            const bool finished = document->paginate([](qint64, qint64) { return false; });
            cancelMs = bench::secondsSince(cancel) * 1000.0;
            if (finished)
                state.SkipWithError("the pages were not cancelled");
            state.SetIterationTime(bench::secondsSince(begin));
            const bench::Clock::time_point close = bench::Clock::now();
            document.reset();
            closeMs = bench::secondsSince(close) * 1000.0;
        }
        state.counters["rows"] = rows;
        state.counters["peak_mb_before"] = before;
        state.counters["peak_mb"] = peakMegabytes();
        state.counters["settled_mb"] = residentMegabytes();
        state.counters["cancel_ms"] = cancelMs;
        state.counters["close_ms"] = closeMs;
    }
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReceiptsReport, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReceiptTotals, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReceiptChart, 5);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReceiptsReportPdf, 3);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReceiptsReportMemory, 1);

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
