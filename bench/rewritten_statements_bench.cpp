// The issue run's and the collection's statements as they read now against the per-row
// functions they replaced, on the data set scripts/bench.sh made (run it with --scale medium):
// each pair must give the same rows, row for row, or the benchmark fails. The program's statement,
// read through a recordset, is timed against the engine's own time for the fastest statement we
// could write for the same rows (checked too): for the due dates and addresses that is the
// program's own (a seek per benefactor and a join); for the messages one concatenation with each
// benefactor's total computed once and the date written in.
#include "bench_support.h"

#include "core/data_helpers.h"
#include "core/party_names.h"
#include "core/recordset.h"
#include "receipts/receipt_issue.h"
#include "sql/reading_expressions.h"

#include <QApplication>
#include <optional>

namespace {

const QString Month = QStringLiteral("1395/06");

QStringList rowsOf(const QString& sql, const QVariantList& values = {})
{
    return bench::rowsOf(Con_H, sql, values);
}

// Fails when the old statement's rows, the program's and the fastest one's are not all the same;
// times the program's through a recordset against the engine's own time for the fastest.
void compare(benchmark::State& state, Engine engine, const char* label, const bench::Statement& old,
             const bench::Statement& now, const std::optional<bench::Statement>& fastest = std::nullopt)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    const bench::Statement& reference = fastest ? *fastest : now;
    const QStringList newRows = rowsOf(now.sql, now.values);
    state.counters["rows"] = double(newRows.size());
    if (!bench::sameRows(state, newRows, rowsOf(old.sql, old.values), "the rewritten statement's rows differ from the old one's")
        || !bench::sameRows(state, rowsOf(reference.sql, reference.values), newRows,
                            "the fastest statement's rows differ from the program's")) {
        bench::closeDataSet();
        return;
    }
    bench::Comparison comparison(state, label);
    for (auto _ : state)
        comparison.measure([&] { rowsOf(now.sql, now.values); });
    comparison.finish(bench::engineSeconds(Con_H.database(), {reference}, 3));
    bench::closeDataSet();
}

// The candidates' due dates and addresses, every active benefactor.
void BM_CandidateColumns(benchmark::State& state, Engine engine)
{
    const QString from = QStringLiteral(" FROM K_Velmar_M M INNER JOIN AD_Koche K ON M.ID_AKx = K.ID_AKx ");
    compare(state, engine, "rewritten: the candidates' due dates and addresses",
            {QStringLiteral("SELECT M.Code_KM, DateNext(M.Code_KM), Get_Add(M.ID_AKx, M.P_ADD)") + from
                 + QStringLiteral("WHERE M.BGN = 1 ORDER BY M.Code_KM"),
             {}},
            {QStringLiteral("SELECT M.Code_KM, ") + MDL_Next_Due_Expression(QStringLiteral("M")) + QStringLiteral(", ")
                 + MDL_Address_Expression(QStringLiteral("M"), QStringLiteral("K"), QStringLiteral("Region")) + from
                 + QStringLiteral("LEFT JOIN AD_Mantaghe Region ON Region.ID_AM = K.ID_AM WHERE M.BGN = 1 ORDER BY M.Code_KM"),
             {}});
}

// The due test, every benefactor.
void BM_DueTest(benchmark::State& state, Engine engine)
{
    compare(state, engine, "rewritten: the issue's due test",
            {QStringLiteral("SELECT M.Code_KM FROM K_Velmar_M M WHERE substr(DateNext(M.Code_KM), 1, 7) <= ? ORDER BY M.Code_KM"),
             {Month}},
            {QStringLiteral("SELECT M.Code_KM FROM K_Velmar_M M WHERE substr(") + MDL_Next_Due_Expression(QStringLiteral("M"))
                 + QStringLiteral(", 1, 7) <= ? ORDER BY M.Code_KM"),
             {Month}});
}

// Every placeholder replaced, as the message statement did for any template.
QString everyPlaceholder()
{
    const QList<QPair<const char*, QString>> placeholders{
        {"@ONVAN", QStringLiteral("COALESCE(Jens(K.Jens), '')")},
        {"@CODE", QStringLiteral("CAST(G.Code_KM AS TEXT)")},
        {"@GHABZ", QStringLiteral("CAST(G.ID_K_MG AS TEXT)")},
        {"@BABAT", QStringLiteral("COALESCE(G.Babat, '')")},
        {"@DATE", QStringLiteral("CAST(? AS TEXT)")},
        {"@PRICE", QStringLiteral("CAST(G.Price AS TEXT)")},
        {"@NAME", QStringLiteral("COALESCE(") + MDL_Participating_Name(QStringLiteral("K")) + QStringLiteral(", '')")},
        {"@TEL", QStringLiteral("COALESCE(K.Tel, '')")},
        {"@SUM", QStringLiteral("COALESCE(CAST((SELECT SUM(CAST(X.Price AS BIGINT)) FROM K_KM_Ghabz X "
                                "WHERE X.Code_KM = G.Code_KM) AS TEXT), '')")},
        {"@ADD", QStringLiteral("COALESCE(Get_Add(K.ID_AKx, K.P_ADD), '')")},
    };
    QString text = QStringLiteral("CAST(? AS TEXT)");
    for (const auto& [placeholder, value] : placeholders)
        text = QStringLiteral("replace(") + text + QStringLiteral(", '") + QLatin1String(placeholder)
               + QStringLiteral("', ") + value + QLatin1Char(')');
    return text;
}

// The placeholders the benchmarks' receipt templates leave out, over the receipt G, the benefactor
// K and his Street and Region.
QList<QPair<QString, QString>> otherPlaceholders()
{
    return {{QStringLiteral("@CODE"), QStringLiteral("CAST(G.Code_KM AS TEXT)")},
            {QStringLiteral("@BABAT"), QStringLiteral("COALESCE(G.Babat, '')")},
            {QStringLiteral("@TEL"), QStringLiteral("COALESCE(K.Tel, '')")},
            {QStringLiteral("@ADD"), QStringLiteral("COALESCE(")
                                         + MDL_Address_Expression(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"))
                                         + QStringLiteral(", '')")}};
}

QString addressJoins()
{
    return MDL_Address_Joins(QStringLiteral("K"), QStringLiteral("Street"), QStringLiteral("Region"));
}

// The messages of the latest receipts, with and without the address and the total.
void messages(benchmark::State& state, Engine engine, const QString& templateText, const char* label)
{
    const QString date = QStringLiteral("1395/06/15");
    const QString receipts = QStringLiteral(" FROM K_KM_Ghabz G INNER JOIN K_Velmar_M K ON K.Code_KM = G.Code_KM");
    const QString latest = QStringLiteral(" WHERE G.ID_K_MG > (SELECT MAX(ID_K_MG) - 20000 FROM K_KM_Ghabz) ORDER BY G.ID_K_MG");
    QVariantList newValues = MDL_Receipt_Sms_Values(templateText, date).mid(3);
    const bench::Concatenation message = bench::concatenated(QString(templateText).replace(QStringLiteral("@DATE"), date),
                                                             bench::receiptPlaceholders() + otherPlaceholders());
    const QString latestBenefactors = QStringLiteral("SELECT Code_KM FROM K_KM_Ghabz WHERE ID_K_MG > (SELECT MAX(ID_K_MG) - 20000 "
                                                     "FROM K_KM_Ghabz)");
    compare(state, engine, label,
            {QStringLiteral("SELECT G.ID_K_MG, ") + everyPlaceholder() + receipts + latest, {templateText, date}},
            {QStringLiteral("SELECT G.ID_K_MG, ") + MDL_Receipt_Message_Expression(templateText) + receipts
                 + MDL_Receipt_Message_Joins(templateText) + latest,
             newValues},
            bench::Statement{QStringLiteral("SELECT G.ID_K_MG, ") + message.sql + receipts
                                 + (templateText.contains(QStringLiteral("@ADD")) ? addressJoins() : QString())
                                 + bench::totalsOnce(latestBenefactors) + latest,
                             message.values});
}

void BM_MessageWithEveryPlaceholder(benchmark::State& state, Engine engine)
{
    messages(state, engine, QStringLiteral("@ONVAN @NAME @CODE @GHABZ @BABAT @DATE @PRICE @TEL @SUM @ADD"),
             "rewritten: 20,000 messages naming every placeholder");
}

void BM_MessageWithoutAddress(benchmark::State& state, Engine engine)
{
    messages(state, engine, QStringLiteral("@ONVAN @NAME: قبض @GHABZ به مبلغ @PRICE ريال، جمع @SUM"),
             "rewritten: 20,000 messages without the address");
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_CandidateColumns, 3);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_DueTest, 3);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_MessageWithEveryPlaceholder, 3);
VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_MessageWithoutAddress, 3);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
