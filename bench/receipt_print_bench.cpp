// Participation receipts printed to PDF on the register scripts/bench.sh made with velmaris-seed:
// the last 1,000 receipts, from the press to the file written, in pages per second, against the
// engine's own time for the same rows read by one set-based SELECT (the title and the address in
// the statement, the receipts by their range of numbers) plus a plain QPdfWriter drawing the same
// paragraphs (labels, bold values and amounts in their fonts and colours, borders), measured in
// turns. The reference's rows are checked against the program's statement, and its pages against
// the program's, pixel for pixel.
#include "bench_support.h"
#include "pdf_paragraphs.h"

#include "core/data_helpers.h"
#include "core/globals.h"
#include "core/party_names.h"
#include "core/payment_ids.h"
#include "receipts/receipt_print.h"
#include "report_engine/report_launch.h"
#include "sql/reading_expressions.h"

#include <QApplication>

namespace {

constexpr int Receipts = 1000;
const QString DescriptionWord = QStringLiteral("بابت");

// Each column the receipt's layout prints, as the reference reads it over the receipt G, the
// benefactor K, his Street and Region, the collector T, the account N and the office's texts S.
QString referenceColumn(const QString& column)
{
    static const QHash<QString, QString> columns{
        {QStringLiteral("ID_K_MG"), QStringLiteral("G.ID_K_MG")},
        {QStringLiteral("Code_KM"), QStringLiteral("G.Code_KM")},
        {QStringLiteral("Date_S"), QStringLiteral("G.Date_S")},
        {QStringLiteral("Price"), QStringLiteral("G.Price")},
        {QStringLiteral("Ghabz_Daste"), QStringLiteral("G.Ghabz_Daste")},
        {QStringLiteral("Name_K"), MDL_Participating_Name(QStringLiteral("K"))},
        {QStringLiteral("Onvan"), MDL_Salutation_Expression(QStringLiteral("K.Jens"))},
        {QStringLiteral("Tel"), QStringLiteral("K.Tel")},
        {QStringLiteral("Modat"), QStringLiteral("K.Modat")},
        {QStringLiteral("P_ADD"), MDL_Address_Expression(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"))},
        {QStringLiteral("Babat_Line"), QStringLiteral("CASE WHEN substr(LTRIM(G.Babat), 1, ?) = ? THEN LTRIM(G.Babat) "
                                                      "ELSE CAST(? AS TEXT) || ': ' || G.Babat END")},
        {QStringLiteral("Name_KT"), QStringLiteral("T.Name_KT")},
        {QStringLiteral("Name_K_SetN"), QStringLiteral("N.Name_K_SetN")},
        {QStringLiteral("Payment_ID_Meli"), MDL_PayId_Ghabz(true, QStringLiteral("G."))},
    };
    if (column.startsWith(QLatin1String("Matn_G")))
        return QStringLiteral("S.") + column;
    return columns.value(column);
}

// The rows the layout prints, by one SELECT of the receipts numbered first to last; empty when
// the layout prints a column the reference does not know.
bench::Statement referenceStatement(const QStringList& columns, qint64 first, qint64 last)
{
    QStringList read;
    QVariantList values;
    for (const QString& column : columns) {
        const QString expression = referenceColumn(column);
        if (expression.isEmpty())
            return {};
        read << expression;
        if (column == QLatin1String("Babat_Line"))
            values << DescriptionWord.size() << DescriptionWord << DescriptionWord;
    }
    return {QStringLiteral("SELECT ") + read.join(QStringLiteral(", "))
                + QStringLiteral(" FROM K_KM_Ghabz G INNER JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM")
                + MDL_Address_Joins(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"))
                + QStringLiteral(" LEFT JOIN K_Tahsildar T ON T.Code_KT = G.Code_KT LEFT JOIN K_SetN N ON N.ID_K_SetN = G.ID_K_SetN "
                                 "LEFT JOIN KM_Setting S ON S.ID_SH = ? WHERE G.ID_K_MG BETWEEN ? AND ? ORDER BY G.ID_K_MG"),
            values << g_ID_SH << first << last};
}

void BM_ReceiptsPrinted(benchmark::State& state, Engine engine)
{
    const bench::ReportHome home;
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    g_ID_SH = 100;
    g_Today = QStringLiteral("1394/06/24");
    g_Name_Company = QStringLiteral("موسسه خيريه");
    {
        const qint64 last = MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
        QList<qint64> receipts;
        for (qint64 number = last - Receipts + 1; number <= last; ++number)
            receipts << number;
        const QString pdf = home.filePath(QStringLiteral("receipts.pdf"));
        bench::Comparison comparison(state, "participation receipts: the last 1,000 printed to PDF");
        std::unique_ptr<ReportDocument> document;
        ReportRequest request;
        const auto program = [&] {
            request = {};
            QString error;
            document.reset();
            if (MDL_Receipt_Report(nullptr, QStringLiteral("قبوض"), receipts, request))
                document = MDL_Report_Prepare(request, &error);
            if (!document || !document->writePdf(pdf, {}, &error)) {
                state.SkipWithError(error.isEmpty() ? "the receipts failed" : error.toUtf8().constData());
                document.reset();
            }
        };
        // One run untimed: its pages are what the reference draws, its statement the rows it must
        // read.
        program();
        if (!document) {
            bench::closeDataSet();
            return;
        }
        const bench::FormPages pages = bench::formPages(*document);
        const QStringList columns = bench::layoutColumns(request.name);
        const bench::Statement reference = referenceStatement(columns, receipts.first(), last);
        // What the program reads: the printed columns of its statement.
        const QString printed = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM (")
                                + request.data.source + QStringLiteral(") P ORDER BY ID_K_MG");
        if (reference.sql.isEmpty() || pages.pages.empty()) {
            state.SkipWithError("the layout prints a column the reference does not read");
        } else if (bench::sameRows(state, bench::rowsOf(Con_H, printed, request.data.params),
                                   bench::rowsOf(Con_H, reference.sql, reference.values),
                                   "the reference's rows differ from the program's")
                   && bench::samePages(state, pages, *document)) {
            double referenceSeconds = 0;
            for (auto _ : state) {
                comparison.measureInTurns(program, [] {}, [&]() -> double {
                    const double reading = bench::engineSeconds(Con_H.database(), {reference}, 1);
                    const bench::Clock::time_point begin = bench::Clock::now();
                    if (reading < 0 || !bench::drawForm(pages, *document, pdf))
                        return -1;
                    const double seconds = reading + bench::secondsSince(begin);
                    referenceSeconds += seconds;
                    return seconds;
                });
                if (!document)
                    break;
            }
            comparison.finishPaired();
            if (document && state.iterations() > 0 && state.counters["program_ms"] > 0) {
                state.counters["pages"] = document->pageCount();
                state.counters["pages_per_second"] = document->pageCount() * 1000.0 / state.counters["program_ms"];
                state.counters["reference_pages_per_second"] =
                    referenceSeconds > 0 ? double(document->pageCount()) * double(state.iterations()) / referenceSeconds : 0;
            }
        }
    }
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_ReceiptsPrinted, 5);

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
