// Vouchers sent to the stand-in accounting database: what is posted, what is archived, and that
// every record is posted once, also by two and three workstations at once and by a workstation
// killed half-way.
#include "accounting_fixture.h"

#include "accounting/voucher_posting.h"
#include "receipts/receipt_marking.h"

#include <QSqlQuery>

namespace {

constexpr const char* VoucherPostTest = "VoucherWorkstation.DISABLED_PostsThePeriod";
constexpr const char* VoucherKilledTest = "VoucherWorkstation.DISABLED_StopsAfterTheVoucher";
constexpr const char* VoucherCommitmentsTest = "VoucherWorkstation.DISABLED_SendsTheCommitments";

VoucherHeader voucherOf(qint64 number = 0)
{
    return {.period = Period,
            .number = number,
            .date = QStringLiteral("1394/06/31"),
            .description = QStringLiteral("كمكهاي نقدي از ولمارين تا مورخ 1394/06/31"),
            .user = 12};
}

class VoucherPosting : public AccountingDatabase {
protected:
    static QStringList archivedCash()
    {
        return rows(QStringLiteral("SELECT Code_N FROM B_Naghd WHERE BGN = 3"));
    }

    static void forgetVouchers()
    {
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Sanad_Dtl")));
        exec(QStringLiteral("DELETE FROM %1").arg(standin("Sanad")));
    }
};

// A month of cash: the voucher holds the lines the preview shows, with the accounting
// database's keys, and the records are archived; a second send finds nothing.
TEST_P(VoucherPosting, SendsTheLinesOnceAndArchivesTheirRecords)
{
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/01"), 500);
    addCash(3, QStringLiteral("1394/06/02"), 700, 2);
    const VoucherSelection all;
    const BoundSql preview = MDL_Voucher_Preview(all);
    QSqlQuery shown(Con_H.database());
    ASSERT_TRUE(shown.prepare(preview.sql));
    for (const QVariant& value : preview.params)
        shown.addBindValue(value);
    ASSERT_TRUE(shown.exec());
    int previewLines = 0;
    while (shown.next())
        ++previewLines;

    const VoucherSend sent = Send_Sanad(1, all, voucherOf());
    ASSERT_EQ(sent.result, VoucherSend::Result::Sent);
    EXPECT_EQ(sent.lines, previewLines);
    EXPECT_EQ(sent.lines, 4);
    EXPECT_EQ(sent.marked, 3);
    EXPECT_EQ(postedVouchers(), QStringList{QStringLiteral("1|2200|2200")});
    // Debit to the cashier's account per day, credit to each heading's account with its project
    // and cost centre turned into the accounting database's keys.
    EXPECT_EQ(rows(QStringLiteral("SELECT H.Code_H, D.Bed, D.Bes, P.Code_Pr, Z.Code_Hz, D.Sharh FROM %1 D "
                                  "INNER JOIN %2 H ON H.ID_H = D.ID_H LEFT JOIN %3 P ON P.ID_Pr = D.ID_Pr "
                                  "LEFT JOIN %4 Z ON Z.ID_Hz = D.ID_Hz")
                       .arg(standin("Sanad_Dtl"), standin("Hesab"), standin("H_Project"), standin("H_Hazine"))),
              (QStringList{QStringLiteral("1101|1500|0|-|-|كمك نقدي 1394/06/01"),
                           QStringLiteral("1101|700|0|-|-|كمك نقدي 1394/06/02"),
                           QStringLiteral("4101|0|1500|7|8|كمك نقدي 1394/06/01"),
                           QStringLiteral("4102|0|700|-|-|كمك نقدي 1394/06/02")}));
    EXPECT_EQ(archivedCash(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));

    const VoucherSend again = Send_Sanad(1, all, voucherOf());
    EXPECT_EQ(again.result, VoucherSend::Result::Nothing);
    EXPECT_EQ(postedVouchers().size(), 1);
}

// The ranges choose the same records for the voucher and for the archive: what is archived is
// exactly what was posted, and what stays out is posted by a later send.
TEST_P(VoucherPosting, RangesSendAndArchiveTheSameRecords)
{
    struct Case {
        const char* name;
        VoucherSelection selection;
        QStringList archived;
        qint64 posted;
    };
    const Case cases[] = {
        {"heading 2", {.heading = {true, 2, 2}}, {QStringLiteral("3")}, 700},
        {"first day", {.date = {true, QStringLiteral("1394/06/01"), QStringLiteral("1394/06/01")}},
         {QStringLiteral("1"), QStringLiteral("2")}, 1900},
        {"heading 1 later",
         {.heading = {true, 1, 1}, .date = {true, QStringLiteral("1394/06/02"), QStringLiteral("1394/06/30")}}, {}, 0},
        {"cash only", {.source = 1}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, 2200},
        {"commitments only", {.source = 11}, {}, 400},
    };
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/01"), 500);
    addCash(3, QStringLiteral("1394/06/02"), 700, 2);
    // Every source takes its own records within the ranges: the commitment of the first day too.
    addCommitment(1, QStringLiteral("1394/06/01"), 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE B_Naghd SET BGN = 1"));
        exec(QStringLiteral("UPDATE K_Bedehi SET BGN = 1"));
        forgetVouchers();
        const VoucherSend sent = Send_Sanad(1, c.selection, voucherOf());
        EXPECT_EQ(sent.result, c.posted ? VoucherSend::Result::Sent : VoucherSend::Result::Nothing);
        EXPECT_EQ(archivedCash(), c.archived);
        const QString total = QString::number(c.posted);
        EXPECT_EQ(postedVouchers(), c.posted ? QStringList{QStringLiteral("1|") + total + QLatin1Char('|') + total}
                                             : QStringList{});
    }
}

// Two sources giving equal lines (a wreath order and a commitment of one day, amount, heading
// and description) are both posted: a plain union would keep one and lose the other's money.
TEST_P(VoucherPosting, EqualLinesOfTwoSourcesAreAllPosted)
{
    ensureFirstRows({{"KT_Taj", "ID_KT_Taj"}, {"KT_Noe", "ID_KT_Noe"}});
    insert("KT_Marasem", {{"Code_TJ", 1}, {"Date_TJ", QStringLiteral("1394/06/05")}, {"ID_K_SetN", 1}, {"Price", 1000},
                          {"Code_K", General}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    addCommitment(1, QStringLiteral("1394/06/05"), 1000);
    const VoucherSend sent = Send_Sanad(1, VoucherSelection{}, voucherOf());
    ASSERT_EQ(sent.result, VoucherSend::Result::Sent);
    EXPECT_EQ(postedVouchers(), QStringList{QStringLiteral("1|2000|2000")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM KT_Marasem")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM K_Bedehi")).toInt(), 3);
}

// A service line posts its value times its count and a sacrifice order its price per weight unit
// times its weight, as the lists show them (the unit value and the price per unit alone were
// posted before).
TEST_P(VoucherPosting, ServicesAndSacrificesPostTheirTotals)
{
    exec(QStringLiteral("UPDATE K_Setting SET Sharh_KH = ?, Code_H_KH = ?, Code_SF_KH = ?, Sharh_KBB = ?"),
         {QStringLiteral("خدمات"), QStringLiteral("2101"), 21, QStringLiteral("ذبح")});
    ensureFirstRows({{"KH_Sharh", "Code_KHS"}, {"BB_Noe", "ID_BB_Noe"}});
    insert("KH_Khadamat", {{"Code_KH", 1}, {"Date_KH", QStringLiteral("1394/06/03")}, {"ID_K_SetN", 1}, {"Code_K", General},
                           {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    insert("KH_Khadamat_Dtl", {{"Code_KH", 1}, {"Code_KHS", 1}, {"Price", 200}, {"num", 3}});
    insert("BB_Sefartvk", {{"Code_BB", 1}, {"Date_BB", QStringLiteral("1394/06/04")}, {"ID_K_SetN", 1}, {"Code_K", General},
                           {"ID_BB_Noe", 1}, {"Vazn", 12.5}, {"Price", 1000}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    struct Case {
        int source;
        const char* total;
    };
    for (const Case c : {Case{5, "600"}, Case{9, "12500"}}) {
        SCOPED_TRACE(c.source);
        forgetVouchers();
        ASSERT_EQ(Send_Sanad(1, {.source = c.source}, voucherOf()).result, VoucherSend::Result::Sent);
        EXPECT_EQ(postedVouchers(), QStringList{QStringLiteral("1|%1|%1").arg(QLatin1String(c.total))});
    }
}

// What stops a send leaves the accounting database and the records as they were: an account
// the accounting database lacks (named), a period without its database.
TEST_P(VoucherPosting, RefusedSendsWriteNothing)
{
    insert("K_SetN", {{"ID_K_SetN", 3}, {"Name_K_SetN", QStringLiteral("نذورات")}, {"Code_H", QStringLiteral("4999")},
                      {"Code_SF", 41}});
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/01"), 300, 3);

    const VoucherSend missing = Send_Sanad(1, VoucherSelection{}, voucherOf());
    EXPECT_EQ(missing.result, VoucherSend::Result::MissingAccounts);
    EXPECT_EQ(missing.missingAccounts, QStringList{QStringLiteral("4999")});
    // The line posts to its income heading's own account: the heading is named, not the line.
    ASSERT_EQ(missing.unposted.size(), 1);
    EXPECT_EQ(missing.unposted[0].account, QStringLiteral("4999"));
    EXPECT_EQ(missing.unposted[0].heading, QStringLiteral("نذورات"));
    EXPECT_EQ(missing.unposted[0].line, QString());

    VoucherHeader elsewhere = voucherOf();
    elsewhere.period = 95;
    EXPECT_EQ(Send_Sanad(1, VoucherSelection{}, elsewhere).result, VoucherSend::Result::NoDatabase);

    EXPECT_TRUE(postedVouchers().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(standin("Tmp_SD"))).toInt(), 0);
    EXPECT_TRUE(archivedCash().isEmpty());
}

// A heading without an account and the other side of its lines without one either are both
// named, whichever side posts to the heading: a wreath order credits it, a returned receipt
// debits it (and credits its collector's second account).
TEST_P(VoucherPosting, AHeadingAndItsLinesOtherSideAreNamedApart)
{
    static constexpr qint32 Collector = 7;
    exec(QStringLiteral("UPDATE K_Setting SET Sharh_KT = ?, Code_H_KT = NULL, SharhBM = ?"),
         {QStringLiteral("تاج گل"), QStringLiteral("برگشت")});
    insert("K_SetN", {{"ID_K_SetN", 5}, {"Name_K_SetN", QStringLiteral("درآمد عمومي")}});
    ensureFirstRows({{"KT_Taj", "ID_KT_Taj"}, {"KT_Noe", "ID_KT_Noe"}, {"KM_X1", "ID_KM_X1"}, {"K_Mantaghe", "ID_K_M"}});
    insert("KT_Marasem", {{"Code_TJ", 1}, {"Date_TJ", QStringLiteral("1394/06/04")}, {"ID_K_SetN", 5}, {"Price", 150},
                          {"Code_K", General}, {"ID_SH", 100}, {"BGN", 1}, {"ID_U", 12}});
    insert("K_Tahsildar", {{"Code_KT", Collector}, {"Name_KT", QStringLiteral("حسن")}, {"Code_H", QStringLiteral("1102")},
                           {"Code_SF", 11}});
    insert("K_Velmar_M", {{"Code_KM", 1}, {"Name_KM", QStringLiteral("زهرا")}, {"Fame_KM", QStringLiteral("كريمي")},
                          {"ID_K_SetN", 5}, {"ID_SH", 100}, {"BGN", 1}});
    insert("K_KM_Ghabz", {{"Code_KM", 1}, {"Code_KT", Collector}, {"Price", 100}, {"Date_S", QStringLiteral("1394/06/05")},
                          {"BGM", ReceiptState::NotPaid}, {"Date_V", QStringLiteral("1394/06/20")}, {"BGN", 1}, {"ID_SH", 100},
                          {"Babat", QStringLiteral("")}});
    const struct {
        int source;
        QString line;
    } cases[] = {{7, QStringLiteral("تاج گل 1394/06/04")}, {4, QStringLiteral("برگشت 1394/06/20")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const VoucherSend missing = Send_Sanad(1, {.source = c.source}, voucherOf());
        EXPECT_EQ(missing.result, VoucherSend::Result::MissingAccounts);
        QStringList named;
        for (const UnpostedLine& line : missing.unposted)
            named << line.account + QLatin1Char('|') + line.heading + QLatin1Char('|') + line.line;
        EXPECT_EQ(named, (QStringList{QStringLiteral("||") + c.line, QStringLiteral("|درآمد عمومي|")}));
    }
    EXPECT_TRUE(postedVouchers().isEmpty());
}

// Archiving without sending marks the records the same selection would send.
TEST_P(VoucherPosting, ArchivingMarksTheSelection)
{
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/02"), 700, 2);
    const std::optional<qint64> marked =
        MDL_Archive_Voucher_Records({.heading = {true, 2, 2}});
    ASSERT_TRUE(marked.has_value());
    EXPECT_EQ(*marked, 1);
    EXPECT_EQ(archivedCash(), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(postedVouchers().isEmpty());
}

// A record is archived when either side of its view gives a line of it, and only then: a cash
// donation whose cashier is gone still credits its heading, one whose settings row is gone posts
// nothing; a returned receipt whose collector is gone still books its heading back, a collected
// one posts nothing, nor does either's issue. What posts nothing stays for a later send.
TEST_P(VoucherPosting, RecordsAreArchivedWhenEitherSideGivesALineOfThem)
{
    static constexpr qint32 Collector = 7;
    static constexpr qint32 Gone = 99;
    ensureFirstRows({{"KM_X1", "ID_KM_X1"}, {"K_Mantaghe", "ID_K_M"}});
    insert("K_Tahsildar", {{"Code_KT", Collector}, {"Name_KT", QStringLiteral("حسن")}, {"Code_H", QStringLiteral("1102")},
                           {"Code_SF", 11}, {"Code_Hz", QStringLiteral("1201")}, {"Code_SFz", 12}});
    insert("K_Velmar_M", {{"Code_KM", 1}, {"Name_KM", QStringLiteral("زهرا")}, {"Fame_KM", QStringLiteral("كريمي")},
                          {"ID_K_SetN", 1}, {"ID_SH", 100}, {"BGN", 1}});
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/01"), 500);
    addCash(3, QStringLiteral("1394/06/01"), 700);
    exec(QStringLiteral("UPDATE B_Naghd SET Code_SN = ? WHERE Code_N = 2"), {Gone});
    exec(QStringLiteral("UPDATE B_Naghd SET ID_SH = ? WHERE Code_N = 3"), {555});
    const auto receipt = [](qint32 collector, qint32 state) {
        insert("K_KM_Ghabz", {{"Code_KM", 1}, {"Code_KT", collector}, {"Price", 100}, {"Date_S", QStringLiteral("1394/06/05")},
                              {"BGM", state}, {"Date_V", QStringLiteral("1394/06/20")}, {"BGN", 1}, {"ID_SH", 100},
                              {"Babat", QStringLiteral("")}});
        return scalar(QStringLiteral("SELECT MAX(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
    };
    const qint64 collected = receipt(Collector, ReceiptState::Collected);
    const qint64 returned = receipt(Collector, ReceiptState::NotPaid);
    const qint64 collectedWithoutCollector = receipt(Gone, ReceiptState::Collected);
    const qint64 returnedWithoutCollector = receipt(Gone, ReceiptState::NotPaid);

    const std::optional<qint64> marked =
        MDL_Archive_Voucher_Records({.date = {true, QStringLiteral("1394/06/01"), QStringLiteral("1394/06/31")}});
    ASSERT_TRUE(marked.has_value());
    // Two donations, two issues and three later events.
    EXPECT_EQ(*marked, 2 + 2 + 3);
    EXPECT_EQ(archivedCash(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Each receipt as its number, its event's and its issue's status.
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG, BGN, BGN_S FROM K_KM_Ghabz ORDER BY ID_K_MG")),
              (QStringList{QStringLiteral("%1|3|3").arg(collected), QStringLiteral("%1|3|3").arg(returned),
                           QStringLiteral("%1|1|1").arg(collectedWithoutCollector),
                           QStringLiteral("%1|3|1").arg(returnedWithoutCollector)}));
}

// Workstations posting one period at once take turns: every record is posted once, whoever
// posts it, and what each voucher holds balances.
TEST_P(VoucherPosting, TwoAndThreeWorkstationsPostEveryRecordOnce)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM B_Naghd"));
        forgetVouchers();
        qint64 total = 0;
        for (int code = 1; code <= 120; ++code) {
            addCash(code, QStringLiteral("1394/06/%1").arg(code % 28 + 1, 2, 10, QLatin1Char('0')), 10 * code, code % 2 + 1);
            total += 10 * code;
        }
        runWorkstations(VoucherPostTest, stations);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM B_Naghd WHERE BGN <> 3")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Bed) FROM %1").arg(standin("Sanad_Dtl"))).toLongLong(), total);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(Bes) FROM %1").arg(standin("Sanad_Dtl"))).toLongLong(), total);
        EXPECT_GE(postedVouchers().size(), 1);
    }
}

// Two workstations sending other records into one period at once never give two vouchers one
// number: held once its voucher is made, a send keeps the other waiting, which then takes the
// next number, or is refused the number this one took and leaves its records unsent.
TEST_P(VoucherPosting, SendsMeetingAtOnceNeverShareANumber)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's unit holds the accounting database's write lock from its start";
    struct Case {
        qint64 number;
        QStringList vouchers;
        int commitment;  // its status after both sends
    };
    const Case cases[] = {
        {0, {QStringLiteral("1|1000|1000"), QStringLiteral("2|400|400")}, 3},
        {7, {QStringLiteral("7|1000|1000")}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        exec(QStringLiteral("DELETE FROM B_Naghd"));
        exec(QStringLiteral("DELETE FROM K_Bedehi"));
        forgetVouchers();
        addCash(1, QStringLiteral("1394/06/01"), 1000);
        addCommitment(1, QStringLiteral("1394/06/01"), 400);
        SendMeetingAnother other(VoucherCommitmentsTest, c.number, pgDatabase);
        const VoucherSend sent = Send_Sanad(1, {.source = 1}, voucherOf(c.number), other.halfWay());
        other.finish();
        EXPECT_EQ(sent.result, VoucherSend::Result::Sent) << g_Last_Err_Text.toStdString();
        EXPECT_EQ(sent.number, c.number ? c.number : 1);
        EXPECT_EQ(postedVouchers(), c.vouchers);
        EXPECT_EQ(scalar(QStringLiteral("SELECT BGN FROM K_Bedehi")).toInt(), c.commitment);
    }
}

// As a goods invoice's send: a send begun while another workstation's unit ends waits for the
// accounting database rather than being refused at once when it comes to write there.
TEST_P(VoucherPosting, SendBegunAsAnotherUnitEndsWaitsForTheAccountingDatabase)
{
    if (GetParam() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL waits for a lock whatever the unit read before";
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/02"), 700, 2);
    EndingUnit other;
    ASSERT_TRUE(other.holds());
    const VoucherSend sent = Send_Sanad(1, VoucherSelection{}, voucherOf());
    EXPECT_TRUE(other.waitedFor());
    EXPECT_EQ(sent.result, VoucherSend::Result::Sent) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(postedVouchers(), QStringList{QStringLiteral("1|1700|1700")});
}

// A workstation killed once the voucher is made, before the records are archived, leaves
// neither the voucher nor a mark.
TEST_P(VoucherPosting, KilledHalfWayLeavesNeitherVoucherNorMarks)
{
    addCash(1, QStringLiteral("1394/06/01"), 1000);
    addCash(2, QStringLiteral("1394/06/02"), 700, 2);
    ASSERT_TRUE(killWorkstationHalfWay(VoucherKilledTest));
    EXPECT_TRUE(postedVouchers().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(standin("Sanad"))).toInt(), 0);
    EXPECT_TRUE(archivedCash().isEmpty());
    // The period is not left locked: the next send goes through.
    EXPECT_EQ(Send_Sanad(1, VoucherSelection{}, voucherOf()).result, VoucherSend::Result::Sent);
}

// A receipt posts its issue once, whatever becomes of it, and each later event once: a month's
// issue is posted; half the receipts are then collected, one returned and one revisited; the
// next send posts the collections and the return and no issue again. A receipt collected before
// its issue was posted still posts its issue (at issue the open receipts alone were posted).
TEST_P(VoucherPosting, ReceiptsPostTheirIssueOnceAndEachLaterEventOnce)
{
    static constexpr qint32 Collector = 7;
    exec(QStringLiteral("UPDATE K_Setting SET SharhSM = ?, SharhVM = ?, SharhBM = ?"),
         {QStringLiteral("صدور"), QStringLiteral("وصول"), QStringLiteral("برگشت")});
    ensureFirstRows({{"KM_X1", "ID_KM_X1"}, {"K_Mantaghe", "ID_K_M"}});
    insert("K_Tahsildar", {{"Code_KT", Collector}, {"Name_KT", QStringLiteral("حسن")}, {"Code_H", QStringLiteral("1102")},
                           {"Code_SF", 11}, {"Code_Hz", QStringLiteral("1201")}, {"Code_SFz", 12}});
    insert("K_Velmar_M", {{"Code_KM", 1}, {"Name_KM", QStringLiteral("زهرا")}, {"Fame_KM", QStringLiteral("كريمي")},
                          {"ID_K_SetN", 1}, {"ID_SH", 100}, {"BGN", 1}});
    ASSERT_TRUE(MDL_Fill_Accounting_Standin(g_DBName_Hesab));
    const auto receipt = [](qint64 price) {
        insert("K_KM_Ghabz", {{"Code_KM", 1}, {"Code_KT", Collector}, {"Price", price}, {"Date_S", QStringLiteral("1394/06/05")},
                              {"BGM", 1}, {"BGN", 1}, {"ID_SH", 100}, {"Babat", QStringLiteral("")}});
        return scalar(QStringLiteral("SELECT MAX(ID_K_MG) FROM K_KM_Ghabz")).toLongLong();
    };
    const auto collect = [](const QList<qint64>& receipts, const char* date) {
        qint64 marked = 0;
        EXPECT_TRUE(MDL_Mark_Collected(receipts, {.date = QLatin1String(date)}, std::nullopt, QString(), marked));
        EXPECT_EQ(marked, receipts.size());
    };
    const auto mark = [](qint64 number, qint32 state) {
        qint64 marked = 0;
        EXPECT_TRUE(MDL_Mark_Receipts({number}, state, QStringLiteral("1394/06/21"), marked));
        EXPECT_EQ(marked, 1);
    };
    const qint64 first = receipt(100);
    const qint64 second = receipt(200);
    const qint64 returned = receipt(300);
    const qint64 revisited = receipt(400);
    const qint64 early = receipt(1000);
    collect({early}, "1394/06/10");
    const VoucherSelection month{.date = {true, QStringLiteral("1394/06/01"), QStringLiteral("1394/06/31")}};
    VoucherSelection issues = month;
    issues.source = 2;

    ASSERT_EQ(Send_Sanad(1, issues, voucherOf()).result, VoucherSend::Result::Sent);
    EXPECT_EQ(postedVouchers(), QStringList{QStringLiteral("1|2000|2000")});

    collect({first, second}, "1394/06/20");
    mark(returned, ReceiptState::NotPaid);
    mark(revisited, ReceiptState::Revisit);
    const VoucherSend later = Send_Sanad(1, month, voucherOf());
    ASSERT_EQ(later.result, VoucherSend::Result::Sent);
    EXPECT_EQ(later.marked, 4);
    // Collections debit the collector's first account, the return the income heading; both
    // credit the collector's second account.
    QStringList vouchers = postedVouchers();
    vouchers.sort();
    EXPECT_EQ(vouchers, (QStringList{QStringLiteral("1|2000|2000"), QStringLiteral("2|1600|1600")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT H.Code_H, SUM(D.Bed), SUM(D.Bes) FROM %1 S INNER JOIN %2 D ON D.ID_Sanad = S.ID_Sanad "
                                  "INNER JOIN %3 H ON H.ID_H = D.ID_H WHERE S.Code_S = 2 GROUP BY H.Code_H ORDER BY H.Code_H")
                       .arg(standin("Sanad"), standin("Sanad_Dtl"), standin("Hesab"))),
              (QStringList{QStringLiteral("1102|1300|0"), QStringLiteral("1201|0|1600"), QStringLiteral("4101|300|0")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG, BGM, BGN, BGN_S FROM K_KM_Ghabz ORDER BY ID_K_MG")),
              (QStringList{QStringLiteral("%1|9|3|3").arg(first), QStringLiteral("%1|9|3|3").arg(second),
                           QStringLiteral("%1|10|3|3").arg(returned), QStringLiteral("%1|2|3|3").arg(revisited),
                           QStringLiteral("%1|9|3|3").arg(early)}));

    EXPECT_EQ(Send_Sanad(1, month, voucherOf()).result, VoucherSend::Result::Nothing);
    EXPECT_EQ(postedVouchers().size(), 2);
}

VELMARIS_ON_EVERY_ENGINE(VoucherPosting);

// --- One workstation, in a process of its own ----------------------------------------------

TEST(VoucherWorkstation, DISABLED_PostsThePeriod)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by VoucherPosting.TwoAndThreeWorkstationsPostEveryRecordOnce only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const VoucherSend sent = Send_Sanad(number, VoucherSelection{}, voucherOf());
    EXPECT_TRUE(sent.result == VoucherSend::Result::Sent || sent.result == VoucherSend::Result::Nothing)
        << int(sent.result) << " " << g_Last_Err_Text.toStdString();
}

TEST(VoucherWorkstation, DISABLED_StopsAfterTheVoucher)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by VoucherPosting.KilledHalfWayLeavesNeitherVoucherNorMarks only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    Send_Sanad(number, VoucherSelection{}, voucherOf(), [] { holdHalfWay(); });
    ADD_FAILURE() << "the send went on past its voucher";
}

// Sends the commitments under the number the parent test gives, once it may.
TEST(VoucherWorkstation, DISABLED_SendsTheCommitments)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by VoucherPosting.SendsMeetingAtOnceNeverShareANumber only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const VoucherSend sent = Send_Sanad(number, {.source = 11}, voucherOf(otherSendNumber()));
    // The parent's send took the number given.
    EXPECT_EQ(sent.result, otherSendNumber() == 0 ? VoucherSend::Result::Sent : VoucherSend::Result::NumberTaken)
        << g_Last_Err_Text.toStdString();
}

}
