// Sending a month of goods notes of the register scripts/bench.sh made with velmaris-seed to the
// stand-in accounting database of period 94 as goods invoices, as frm_A_Sanad runs it (the lines
// keyed in the accounting database, the checks of goods and party accounts, the invoice headers
// and lines, the stand-in's Save_Faktor and the notes archived, in one unit), against the
// engine's own time for set-based statements that give the same invoices and marks: the headers
// and the lines each made in one statement straight from the notes, the invoices recorded and
// the notes marked. The month is the one with the most notes. After each run the invoices are
// removed and the notes put back, untimed.
#include "bench_support.h"

#include "accounting/accounting_database.h"
#include "accounting/goods_invoice_posting.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"

#include <QApplication>

namespace {

constexpr int Period = 94;

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

QString acc(const char* table)
{
    return MDL_Accounting_Table(Con_H, MDL_Accounting_Database(Period), QLatin1String(table));
}

// The stand-in of the period beside the data set, with every kind of goods drawn on a party
// account, a project and a cost centre it knows (the seed gives kinds no accounting link).
bool prepareAccounting()
{
    g_Dore = Period;
    g_DBName_Hesab = MDL_Accounting_Database(Period);
    if (!run(QStringLiteral("UPDATE K_SetK SET Code_HT = 500 + ID_K_SetK, Code_Pr = 7, Code_Hz = 8 WHERE Code_HT IS NULL"))
        || !MDL_Make_Accounting_Standin(Period))
        return false;
    MDL_Attach_Accounting();
    return MDL_Fill_Accounting_Standin(g_DBName_Hesab);
}

struct Month {
    QString from;
    QString to;
};

Month busiestMonth()
{
    const QString month = MDL_Find_Data(Con_H, QStringLiteral("SELECT substr(Date_F, 1, 7) FROM A_Faktor WHERE BGN <> 3 "
                                                              "GROUP BY substr(Date_F, 1, 7) ORDER BY COUNT(*) DESC LIMIT 1"))
                              .toString();
    return {month + QStringLiteral("/01"), month + QStringLiteral("/31")};
}

qint64 count(const QString& sql)
{
    return MDL_Find_Data(Con_H, sql).toLongLong();
}

// Untimed: the invoices gone, the month's notes open again.
void undo()
{
    run(QStringLiteral("DELETE FROM %1").arg(acc("FFaktor")));
    run(QStringLiteral("DELETE FROM %1").arg(acc("Faktor")));
    run(QStringLiteral("UPDATE A_Faktor SET BGN = 1 WHERE Code_F IN (SELECT Code_F FROM bench_month)"));
}

const QString Description = QStringLiteral("حواله كالا");

// The same invoices and marks written straight from the notes, each step one statement.
std::vector<bench::Statement> referenceStatements(const Month& month)
{
    const QString joins = QStringLiteral(
        "FROM A_Faktor F INNER JOIN K_SetK S ON F.ID_K_SetK = S.ID_K_SetK INNER JOIN A_FFaktor FF ON F.Code_F = FF.Code_F "
        "INNER JOIN %1 HT ON HT.Code_HT = S.Code_HT LEFT OUTER JOIN %2 P ON P.Code_Pr = S.Code_Pr "
        "LEFT OUTER JOIN %3 Z ON Z.Code_Hz = S.Code_Hz")
                              .arg(acc("H_THesab"), acc("H_Project"), acc("H_Hazine"));
    const QString where = QStringLiteral(" WHERE F.BGN <> 3 AND F.Date_F BETWEEN ? AND ?");
    const QString notes = joins + where;
    const QVariantList dates{month.from, month.to};
    return {
        {QStringLiteral("DELETE FROM %1").arg(acc("Tmp_FFaktor")), {}},
        {QStringLiteral("DELETE FROM %1").arg(acc("Tmp_Faktor")), {}},
        {QStringLiteral("INSERT INTO %1 (Code_F, Date_F, SN_F, ID_HT, Takhfif_Kol, Matn, Noe_F, ID_U, SN, ID_S, ID_Pr, ID_hz) "
                        "SELECT 1, F.Date_F, '1', HT.ID_HT, 0, ?, 2, 12, 2, 1, P.ID_Pr, Z.ID_Hz %2 "
                        "GROUP BY F.Date_F, HT.ID_HT, P.ID_Pr, Z.ID_Hz")
             .arg(acc("Tmp_Faktor"), notes),
         QVariantList{Description} + dates},
        {QStringLiteral("INSERT INTO %1 (ID_F, ID_K, Num_K, Price, Takhfif, Noe_FF, Price_M) "
                        "SELECT H.ID_F, K.ID_K, SUM(FF.Num_K), FF.Price, 0, 1, FF.Price %2 "
                        "INNER JOIN %3 K ON K.Code_K = FF.Code_K INNER JOIN %4 H ON H.Date_F = F.Date_F AND H.ID_HT = HT.ID_HT "
                        "AND H.ID_Pr = P.ID_Pr AND H.ID_hz = Z.ID_Hz%5 GROUP BY H.ID_F, K.ID_K, FF.Price")
             .arg(acc("Tmp_FFaktor"), joins, acc("A_Kala"), acc("Tmp_Faktor"), where),
         dates},
        {QStringLiteral("INSERT INTO %1 (ID_Send, ID_F, Code_S, Date_S, Sharh, ID_U, Date_F, ID_HT, ID_Pr, ID_hz, Matn, ID_S) "
                        "SELECT 1, ID_F, 1, '1394/06/31', ?, 12, Date_F, ID_HT, ID_Pr, ID_hz, Matn, ID_S FROM %2")
             .arg(acc("Faktor"), acc("Tmp_Faktor")),
         {Description}},
        {QStringLiteral("INSERT INTO %1 (ID_Faktor, ID_K, Num_K, Price, Takhfif, Noe_FF, Price_M) SELECT H.ID_Faktor, L.ID_K, "
                        "L.Num_K, L.Price, L.Takhfif, L.Noe_FF, L.Price_M FROM %2 L INNER JOIN %3 H ON H.ID_Send = 1 AND H.ID_F = L.ID_F")
             .arg(acc("FFaktor"), acc("Tmp_FFaktor"), acc("Faktor")),
         {}},
        {QStringLiteral("UPDATE A_Faktor SET BGN = 3 WHERE BGN <> 3 AND Date_F BETWEEN ? AND ? "
                        "AND Code_F IN (SELECT Code_F FROM A_FFaktor)"),
         dates},
    };
}

void BM_GoodsInvoicePosting(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    if (!prepareAccounting()) {
        state.SkipWithError("the stand-in accounting database could not be made");
        return;
    }
    const Month month = busiestMonth();
    const GoodsNoteSelection selection{.date = {true, month.from, month.to}};
    run(QStringLiteral("DROP TABLE IF EXISTS bench_month"));
    run(QStringLiteral("CREATE TEMPORARY TABLE bench_month (Code_F INT PRIMARY KEY)"));
    run(QStringLiteral("INSERT INTO bench_month (Code_F) SELECT DISTINCT F.Code_F FROM A_Faktor F INNER JOIN A_FFaktor FF "
                       "ON FF.Code_F = F.Code_F WHERE F.BGN <> 3 AND F.Date_F BETWEEN ? AND ?"),
        {month.from, month.to});
    const qint64 notes = count(QStringLiteral("SELECT COUNT(*) FROM bench_month"));
    const GoodsInvoiceHeader header{.period = Period, .number = 1, .date = QStringLiteral("1394/06/31"),
                                    .description = Description, .user = 12,
                                    .suffix = QString::fromLatin1(StandinInvoiceSuffix)};

    // Both sides must leave the same invoices: their lines, quantities and prices.
    const QString invoiceLines = QStringLiteral("SELECT F.Date_F, F.ID_HT, L.ID_K, L.Num_K, L.Price FROM %1 F INNER JOIN %2 L "
                                                "ON L.ID_Faktor = F.ID_Faktor ORDER BY 1, 2, 3, 4, 5")
                                     .arg(acc("Faktor"), acc("FFaktor"));
    if (Send_Faktor(1, selection, header).result != GoodsInvoiceSend::Result::Sent) {
        state.SkipWithError("the month's notes were not sent");
        return;
    }
    const QStringList programLines = bench::rowsOf(Con_H, invoiceLines);
    undo();
    QStringList referenceLines;
    bench::unitSeconds(Con_H.database(), referenceStatements(month), [&] {
        referenceLines = bench::rowsOf(Con_H, invoiceLines);
        undo();
    }, 1);
    if (!bench::sameRows(state, programLines, referenceLines, "the reference's invoices"))
        return;

    bench::Comparison comparison(state, "send: a month of goods notes as goods invoices, the notes archived");
    const auto checkAndUndo = [&] {
        if (count(QStringLiteral("SELECT COUNT(*) FROM A_Faktor WHERE BGN = 3 AND Code_F IN (SELECT Code_F FROM bench_month)"))
            != notes)
            state.SkipWithError("not every note of the month was archived");
        undo();
    };
    const auto reference = [&] { return bench::unitSeconds(Con_H.database(), referenceStatements(month), undo, 1); };
    for (auto _ : state)
        comparison.measureInTurns([&] { Send_Faktor(1, selection, header); }, checkAndUndo, reference);
    state.counters["notes"] = double(notes);
    state.counters["lines"] = double(programLines.size());
    comparison.finishPaired();
    bench::closeDataSet();
}

VELMARIS_BENCH_ON_EVERY_ENGINE_TIMES(BM_GoodsInvoicePosting, 11);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
