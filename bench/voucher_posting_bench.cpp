// Sending a month of every source to the stand-in accounting database of period 94 on the
// register scripts/bench.sh made with velmaris-seed: the voucher made from the month's lines and
// every record it came from marked sent, as one unit, against the engine's own time for the same
// result written set-based by hand (the voucher's header, its lines in one INSERT ... SELECT over
// the posting views, one UPDATE per table of the records of the month, and the commit). After
// each run the voucher is removed and the records are put back as they were, untimed.
#include "bench_support.h"

#include "accounting/accounting_database.h"
#include "accounting/voucher_posting.h"
#include "sql/posting_views.h"

#include <QApplication>

namespace {

constexpr int Period = 94;
const QString VoucherDate = QStringLiteral("1395/12/29");
const QString VoucherText = QStringLiteral("اسناد ماه");

// Every view a send of all sources reads, each table's records saved once.
const PostingView Views[] = {PostingView::Marasem,   PostingView::Pardakht,    PostingView::Naghd,
                             PostingView::Checks,    PostingView::Khadamat,    PostingView::SodorOnce,
                             PostingView::Vosol,     PostingView::Barghasht,   PostingView::BB_Sefartvk,
                             PostingView::BB_Pardakht, PostingView::Bedehi};

QString table(const char* name)
{
    return MDL_Accounting_Table(Con_H, g_DBName_Hesab, QLatin1String(name));
}

bool run(const QString& sql, const QVariantList& values = {})
{
    return MDL_Command_Recordset(Con_H, sql, true, values);
}

QString savedTable(const char* posted)
{
    return QStringLiteral("bench_saved_") + QLatin1String(posted);
}

QString keyColumn(const PostedRecords& records)
{
    return QString::fromLatin1(records.key).section(QLatin1Char('.'), 1);
}

// The records the month's send may mark, with their statuses before it, and the last voucher.
struct Saved {
    QString from;
    QString to;
    qint64 voucher = 0;
    qint64 number = 0;

    bool save()
    {
        voucher = MDL_Find_Data(Con_H, QStringLiteral("SELECT COALESCE(MAX(ID_Sanad), 0) FROM ") + table("Sanad")).toLongLong();
        number = MDL_Find_Data(Con_H, QStringLiteral("SELECT COALESCE(MAX(Code_S), 0) FROM ") + table("Sanad")).toLongLong();
        QStringList made;
        for (const PostingView view : Views) {
            const PostedRecords records = MDL_Posting_View_Records(view);
            const QString saved = savedTable(records.table);
            const QString key = keyColumn(records);
            if (!made.contains(saved)) {
                made << saved;
                if (!run(QStringLiteral("DROP TABLE IF EXISTS ") + saved)
                    || !run(QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT %2 AS K, BGN AS B, %3 AS S FROM %4 WHERE 1 = 0")
                                .arg(saved, key, QLatin1String(records.status), QLatin1String(records.table)))
                    || !run(QStringLiteral("CREATE INDEX IX_%1 ON %1 (K)").arg(saved)))
                    return false;
            }
            if (!run(QStringLiteral("INSERT INTO %1 SELECT %2, BGN, %3 FROM %4 WHERE %2 IN (%5) AND %2 NOT IN (SELECT K FROM %1)")
                         .arg(saved, key, QLatin1String(records.status), QLatin1String(records.table),
                              MDL_Posting_View_Keys(view, false, true)),
                     {from, to, from, to}))
                return false;
        }
        return true;
    }

    // Untimed. PostgreSQL is vacuumed afterwards, so that every run meets the tables alike.
    void undo() const
    {
        QStringList done;
        for (const PostingView view : Views) {
            const PostedRecords records = MDL_Posting_View_Records(view);
            if (done.contains(QLatin1String(records.table)))
                continue;
            done << QLatin1String(records.table);
            const QString saved = savedTable(records.table);
            const QString key = keyColumn(records);
            QString set = QStringLiteral("BGN = (SELECT B FROM %1 WHERE K = %2.%3)").arg(saved, QLatin1String(records.table), key);
            if (qstrcmp(records.status, "BGN") != 0)
                set += QStringLiteral(", %1 = (SELECT S FROM %2 WHERE K = %3.%4)")
                           .arg(QLatin1String(records.status), saved, QLatin1String(records.table), key);
            run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (SELECT K FROM %4)").arg(QLatin1String(records.table), set, key, saved));
        }
        run(QStringLiteral("DELETE FROM %1 WHERE ID_Sanad > ?").arg(table("Sanad_Dtl")), {voucher});
        run(QStringLiteral("DELETE FROM %1 WHERE ID_Sanad > ?").arg(table("Sanad")), {voucher});
        if (Con_H.dialect().engine() == Engine::PostgreSQL)
            QSqlQuery(Con_H.database()).exec(QStringLiteral("VACUUM ANALYZE"));
    }
};

// The same result written by hand: the header, the lines turned into the accounting database's
// keys straight from the posting views, and each table's records of the month marked at once.
std::vector<bench::Statement> referenceStatements(const Saved& saved)
{
    const QVariantList month{saved.from, saved.to};
    QStringList lines;
    QVariantList lineValues;
    for (const char* view : {"V_H_Marasem", "V_H_Pardakht", "V_H_Naghd", "V_H_Checks", "V_H_Khadamat", "V_H_Sodor",
                             "V_H_Vosol", "V_H_Barghasht", "V_H_BB_Sefartvk", "V_H_BB_Pardakht", "V_H_Bedehi"}) {
        lines << QStringLiteral("SELECT * FROM %1 WHERE BGN <> 3 AND Date_S BETWEEN ? AND ?").arg(QLatin1String(view));
        lineValues += month;
    }
    std::vector<bench::Statement> statements{
        {QStringLiteral("INSERT INTO %1 (Code_S, Date_S, Sharh, ID_U, Source, Noe_S) VALUES (?, ?, ?, 12, 50, 1)").arg(table("Sanad")),
         {saved.number + 1, VoucherDate, VoucherText}},
        {QStringLiteral("INSERT INTO %1 (ID_Sanad, ID_H, Sharh, Bed, Bes, ID_SFH, ID_Pr, ID_Hz, Source) "
                        "SELECT (SELECT MAX(ID_Sanad) FROM %2), H.ID_H, L.SHarh, L.Bed, L.bes, S.ID_SFH, P.ID_Pr, Z.ID_Hz, "
                        "L.source FROM (%3) L INNER JOIN %4 H ON H.Code_H = L.Code_H "
                        "LEFT JOIN %5 S ON S.Code_SF = CAST(L.Code_SF AS VARCHAR(10)) AND S.Code_H = L.Code_H "
                        "LEFT JOIN %6 P ON P.Code_Pr = L.Code_Pr LEFT JOIN %7 Z ON Z.Code_Hz = L.Code_Hz "
                        "WHERE L.Bed + L.bes > 0")
             .arg(table("Sanad_Dtl"), table("Sanad"), lines.join(QStringLiteral(" UNION ALL ")), table("Hesab"),
                  table("H_Sarfasl_Hesab"), table("H_Project"), table("H_Hazine")),
         lineValues},
    };
    const struct {
        const char* table;
        const char* date;
        const char* lines;  // the records that make lines have these
    } marked[] = {
        {"B_Naghd", "Date_N", nullptr},
        {"K_Check", "Date_Ch", "EXISTS (SELECT 1 FROM K_Check_Dtl D WHERE D.Code_Ch = K_Check.Code_Ch)"},
        {"KT_Marasem", "Date_TJ", nullptr},
        {"KT_Pardakht", "Date_TP", nullptr},
        {"KH_Khadamat", "Date_KH", "EXISTS (SELECT 1 FROM KH_Khadamat_Dtl D WHERE D.Code_KH = KH_Khadamat.Code_KH)"},
        {"BB_Sefartvk", "Date_BB", nullptr},
        {"BB_Pardakht", "Date_BBP", nullptr},
        {"K_Bedehi", "Date_B", nullptr},
    };
    for (const auto& m : marked) {
        statements.push_back({QStringLiteral("UPDATE %1 SET BGN = 3 WHERE BGN <> 3 AND %2 BETWEEN ? AND ?%3")
                                  .arg(QLatin1String(m.table), QLatin1String(m.date),
                                       m.lines ? QStringLiteral(" AND ") + QLatin1String(m.lines) : QString()),
                              month});
    }
    statements.push_back({QStringLiteral("UPDATE K_KM_Ghabz SET BGN_S = 3, BGN = CASE WHEN BGM IN (1, 2) THEN 3 ELSE BGN END "
                                         "WHERE BGN_S <> 3 AND Date_S BETWEEN ? AND ?"),
                          month});
    statements.push_back({QStringLiteral("UPDATE K_KM_Ghabz SET BGN = 3 WHERE BGM IN (9, 10) AND BGN <> 3 AND Date_V BETWEEN ? AND ?"),
                          month});
    return statements;
}

// What a send left: the voucher's lines, in order, and how many records of each table are sent.
QStringList writtenRows(const Saved& saved)
{
    QStringList found = bench::rowsOf(
        Con_H, QStringLiteral("SELECT D.ID_H, D.Sharh, D.Bed, D.Bes, D.ID_SFH, D.ID_Pr, D.ID_Hz, D.Source FROM %1 D "
                              "WHERE D.ID_Sanad > ? ORDER BY D.ID_H, D.Sharh, D.Bed, D.Bes, D.ID_SFH, D.ID_Pr, D.ID_Hz")
                   .arg(table("Sanad_Dtl")),
        {saved.voucher});
    for (const char* posted : {"B_Naghd", "K_Check", "KT_Marasem", "KT_Pardakht", "KH_Khadamat", "BB_Sefartvk", "BB_Pardakht",
                               "K_Bedehi", "K_KM_Ghabz"})
        found << bench::rowsOf(Con_H, QStringLiteral("SELECT '%1', COUNT(*) FROM %1 WHERE BGN = 3").arg(QLatin1String(posted)));
    found << bench::rowsOf(Con_H, QStringLiteral("SELECT 'issues', COUNT(*) FROM K_KM_Ghabz WHERE BGN_S = 3"));
    return found;
}

// The data generator leaves the link's own accounts unset (those of wreath and sacrifice orders,
// pledges and services, and of the first income heading); a charity that sends vouchers has them.
bool setLinkAccounts()
{
    return run(QStringLiteral("UPDATE K_Setting SET Code_H_KT = COALESCE(Code_H_KT, '2101'), "
                              "Code_SF_KT = COALESCE(Code_SF_KT, 21), Code_H_KH = COALESCE(Code_H_KH, '3101'), "
                              "Code_SF_KH = COALESCE(Code_SF_KH, 31)"))
           && run(QStringLiteral("UPDATE K_SetN SET Code_H = '4199', Code_SF = 41 WHERE Code_H IS NULL"));
}

// The latest month with cash donations: the month a charity would send next.
bool chooseMonth(Saved& saved)
{
    const QString last = MDL_Find_Data(Con_H, QStringLiteral("SELECT MAX(Date_N) FROM B_Naghd")).toString();
    if (last.size() < 7)
        return false;
    saved.from = last.left(7) + QStringLiteral("/01");
    saved.to = last.left(7) + QStringLiteral("/31");
    return true;
}

void BM_VoucherPostingMonth(benchmark::State& state, Engine engine)
{
    if (!bench::openDataSet(state, engine))
        return;
    g_ID_Sys = 1;
    g_ID_SH = 100;
    g_Code_U = 12;
    g_Today = VoucherDate;
    if (!setLinkAccounts() || !MDL_Make_Accounting_Standin(Period)) {
        state.SkipWithError("cannot make the stand-in accounting database");
        bench::closeDataSet();
        return;
    }
    g_Dore = Period;
    g_DBName_Hesab = MDL_Accounting_Database(Period);
    MDL_Attach_Accounting();
    Saved saved;
    if (!MDL_Fill_Accounting_Standin(g_DBName_Hesab) || !chooseMonth(saved) || !saved.save()) {
        state.SkipWithError("cannot fill the stand-in or choose the month");
        bench::closeDataSet();
        return;
    }
    const VoucherSelection month{.date = {true, saved.from, saved.to}};
    const VoucherHeader header{.period = Period, .date = VoucherDate, .description = VoucherText, .user = 12};

    bench::Comparison comparison(state, "voucher: a month of every source sent to accounting, its records marked");
    VoucherSend sent;
    QStringList programRows;
    // One run and its undoing before the measured ones, so that both sides read a warm cache.
    sent = Send_Sanad(1, month, header);
    saved.undo();
    if (sent.result != VoucherSend::Result::Sent) {
        const QString why = QStringLiteral("the send did not go through (%1): %2")
                                .arg(int(sent.result))
                                .arg(sent.missingAccounts.join(QLatin1Char(',')));
        state.SkipWithError(why.toStdString().c_str());
        bench::closeDataSet();
        return;
    }
    // The program and the engine's own statements in turns, so that the machine's load falls on
    // both alike.
    const std::vector<bench::Statement> reference = referenceStatements(saved);
    QStringList referenceRows;
    for (auto _ : state) {
        comparison.measureInTurns(
            [&] { sent = Send_Sanad(1, month, header); },
            [&] {
                programRows = writtenRows(saved);
                saved.undo();
            },
            [&] {
                return bench::unitSeconds(Con_H.database(), reference, [&] {
                    referenceRows = writtenRows(saved);
                    saved.undo();
                }, 1);
            });
    }
    state.counters["lines"] = double(sent.lines);
    state.counters["records"] = double(sent.marked);
    if (bench::sameRows(state, programRows, referenceRows, "the reference's rows differ from the program's"))
        comparison.finishPaired();
    bench::closeDataSet();
}

BENCHMARK_CAPTURE(BM_VoucherPostingMonth, SQLite, Engine::SQLite)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_VoucherPostingMonth, PostgreSQL, Engine::PostgreSQL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bench::runBenchmarks(argc, argv);
    return 0;
}
