// The issue run's records on both engines: who is due, the candidates' filter and order, the
// receipts an issue writes, the messages it queues and its log row, and that a run that fails or
// is stopped keeps nothing.
#include "receipt_database.h"

#include "core/data_helpers.h"
#include "receipt_common/key_tables.h"
#include "support/crossing_reader.h"
#include "support/log_records.h"

#include <QFile>

namespace {

class IssueRun : public ReceiptDatabase {};

QList<qint64> issueAll(const QList<qint64>& benefactors, const std::optional<QString>& sms = std::nullopt,
                       const QString& issueDate = QStringLiteral("1394/06/15"))
{
    QList<qint64> issued;
    ReceiptIssue issue{.collector = 7, .issueDate = issueDate, .description = QStringLiteral("بابت"),
                       .benefactors = benefactors};
    EXPECT_TRUE(MDL_Run_Receipt_Issue(issue, sms, QString(), issued));
    return issued;
}

// The due test: a benefactor without receipts is due from his start date, one with receipts
// from his latest receipt plus his period; the month compares as text.
TEST_P(IssueRun, DueByTheMonthOfTheNextDate)
{
    struct Case {
        const char* start;
        const char* lastReceipt;  // nullptr: none
        qint32 period;
        const char* month;
        bool due;
    };
    const Case cases[] = {
        {"1394/06/20", nullptr, 1, "1394/06", true},      // due from his own start date
        {"1394/07/01", nullptr, 1, "1394/06", false},
        {"1394/01/01", "1394/04/10", 3, "1394/06", false},  // next 1394/07/10
        {"1394/01/01", "1394/04/10", 3, "1394/07", true},
        {"1393/01/01", "1393/12/29", 1, "1394/01", true},   // next 1394/01/29
        {"1394/01/01", "1394/06/31", 1, "1394/07", true},   // cut to the shorter month: 1394/07/30
        {"1394/01/01", "1393/06/05", 12, "1394/06", true},
        {"1394/01/01", "1393/06/05", 12, "1394/05", false},
    };
    qint32 code = 1;
    for (const Case& c : cases) {
        add({.code = code, .period = c.period, .start = QLatin1String(c.start)});
        if (c.lastReceipt)
            addReceipt(code, QLatin1String(c.lastReceipt));
        ++code;
    }
    for (qint32 i = 0; i < qint32(std::size(cases)); ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(build(QLatin1String(cases[i].month), {}));
        EXPECT_EQ(candidates().contains(QString::number(i + 1)), cases[i].due);
    }
}

// One receipt however many periods behind, for the monthly amount times the period rounded to
// tens; the empty table starts at 1; the next due date counts from the issue date.
TEST_P(IssueRun, OneReceiptPerDueBenefactorRoundedToTens)
{
    add({.code = 1, .price = 12345, .period = 1, .start = QStringLiteral("1394/02/01")});  // four months behind
    add({.code = 2, .price = 1000, .period = 3, .start = QStringLiteral("1394/06/01")});
    add({.code = 3, .price = 99995, .period = 12, .start = QStringLiteral("1394/03/01")});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    const QList<qint64> issued = issueAll({1, 2, 3});
    EXPECT_EQ(issued, (QList<qint64>{1, 2, 3}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG, Code_KM, Price FROM K_KM_Ghabz")),
              (QStringList{"1|1|12350", "2|2|3000", "3|3|1199940"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DateNext(2)")).toString(), QStringLiteral("1394/09/15"));
    EXPECT_TRUE(candidates().isEmpty());
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    EXPECT_TRUE(candidates().isEmpty());
}

// Every column of a new receipt; the description is a value, quotes and all.
TEST_P(IssueRun, ReceiptColumnsAsIssued)
{
    add({.code = 5, .heading = 1});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    ReceiptIssue issue = issueOf({5});
    issue.description = QStringLiteral("بابت 'قبض' \"ماه\" ; --");
    issue.documentNumber = 1234567;
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Issue_Receipts(issue, issued));
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Code_KT, Price, Date_S, Babat, Fish, Resid, BGM, ID_SH, BGN, "
                                  "ID_K_SetN, ID_U, Noe_BG, Ghabz_Daste, Date_V, ID_UV FROM K_KM_Ghabz")),
              QStringList{QStringLiteral("5|7|100000|1394/06/15|بابت 'قبض' \"ماه\" ; --|0|0|1|100|1|1|12|0|1234567|-|-")});
}

// Nobody chosen, or nobody still due: nothing inserted, and a run all the same.
TEST_P(IssueRun, NothingChosenInsertsNothing)
{
    add({.code = 1});
    addReceipt(1, QStringLiteral("1394/01/01"));
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    const qint64 before = scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toLongLong();
    for (const QList<qint64>& chosen : {QList<qint64>{}, QList<qint64>{99}}) {
        QList<qint64> issued{42};
        EXPECT_TRUE(MDL_Issue_Receipts(issueOf(chosen), issued));
        EXPECT_TRUE(issued.isEmpty());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toLongLong(), before);
}

// An issue date a period or more before the run's month leaves the benefactor due in that month,
// so a second run for the month issues him another receipt; a run of today does not.
TEST_P(IssueRun, SecondRunOfTheMonth)
{
    add({.code = 1, .period = 1, .start = QStringLiteral("1394/01/01")});
    add({.code = 2, .period = 1, .start = QStringLiteral("1394/01/01")});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    issueAll({1}, std::nullopt, QStringLiteral("1394/04/20"));
    issueAll({2});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    EXPECT_EQ(candidates(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(issueAll({1, 2}).size(), 1);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, COUNT(*) FROM K_KM_Ghabz GROUP BY Code_KM")),
              (QStringList{"1|2", "2|1"}));
}

// A benefactor whom another run made not due between the list and the issue gets none; one no
// longer active neither.
TEST_P(IssueRun, ChosenButNoLongerDueGetsNone)
{
    add({.code = 1});
    add({.code = 2});
    add({.code = 3});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    addReceipt(1, QStringLiteral("1394/06/10"));
    exec(QStringLiteral("UPDATE K_Velmar_M SET BGN = 2 WHERE Code_KM = 2"));
    const QList<qint64> issued = issueAll({1, 2, 3});
    ASSERT_EQ(issued.size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Code_KM FROM K_KM_Ghabz WHERE ID_K_MG = ?"), {issued.first()}).toInt(), 3);
}

// Each row of the filter narrows the candidates by its column, both ends included; the period's
// seventh item is a year.
TEST_P(IssueRun, FilterRowsNarrowTheCandidates)
{
    exec(QStringLiteral("INSERT INTO K_Mantaghe (ID_K_M, Name_K_M) VALUES (2, 'دوم')"));
    add({.code = 1, .period = 1, .start = QStringLiteral("1394/05/03"), .route = 1, .routeRow = 4});
    add({.code = 2, .period = 12, .start = QStringLiteral("1394/05/20"), .route = 2, .routeRow = 9});
    add({.code = 3, .period = 3, .start = QStringLiteral("1394/05/11"), .route = 2, .routeRow = 2});
    struct Case {
        IssueRange row;
        qint64 from;
        qint64 to;
        QStringList expected;
    };
    const Case cases[] = {
        {IssueRange::Benefactor, 2, 3, {"2", "3"}},
        {IssueRange::Route, 2, 2, {"2", "3"}},
        {IssueRange::RouteRow, 3, 9, {"1", "2"}},
        {IssueRange::DayOfMonth, 10, 20, {"2", "3"}},
        {IssueRange::Heading, 2, 5, {}},
        {IssueRange::Group, 1, 1, {"1", "2", "3"}},
        {IssueRange::Region, 1, 1, {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.row));
        IssueFilter filter;
        filter.range(c.row) = {true, c.from, c.to};
        ASSERT_TRUE(build(QStringLiteral("1394/06"), filter));
        EXPECT_EQ(candidates(), c.expected);
    }
    IssueFilter yearly;
    yearly.period = 12;
    ASSERT_TRUE(build(QStringLiteral("1394/06"), yearly));
    EXPECT_EQ(candidates(), QStringList{QStringLiteral("2")});
}

// The chosen order runs from the list to the receipt numbers (and so to the print).
TEST_P(IssueRun, ChosenOrderNumbersTheReceipts)
{
    add({.code = 1, .price = 300, .routeRow = 2});
    add({.code = 2, .price = 100, .routeRow = 3});
    add({.code = 3, .price = 200, .routeRow = 1});
    IssueFilter byAmount;
    byAmount.order = IssueOrder::Amount;
    ASSERT_TRUE(build(QStringLiteral("1394/06"), byAmount));
    EXPECT_EQ(candidates(), (QStringList{"2", "3", "1"}));
    IssueFilter byRow;
    byRow.order = IssueOrder::RouteRow;
    ASSERT_TRUE(build(QStringLiteral("1394/06"), byRow));
    EXPECT_EQ(candidates(), (QStringList{"3", "1", "2"}));
    issueAll({1, 2, 3});
    EXPECT_EQ(rows(QStringLiteral("SELECT ID_K_MG, Code_KM FROM K_KM_Ghabz")), (QStringList{"1|3", "2|1", "3|2"}));
}

// A due date that is no date leaves that benefactor out, names him in Log.log, and lists the rest.
TEST_P(IssueRun, MalformedStoredDateLeavesOnlyThatBenefactorOut)
{
    add({.code = 1});
    add({.code = 2, .start = QStringLiteral("1394/13/01")});
    add({.code = 3, .start = QStringLiteral("94/6/1")});
    add({.code = 4});
    addReceipt(4, QStringLiteral("1394/2/31"));
    add({.code = 5, .start = QStringLiteral("1394/00/05")});  // sorts before the month as text
    add({.code = 6, .start = QStringLiteral("1394/12/30")});  // Esfand of a common year has 29 days
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    EXPECT_EQ(candidates(), QStringList{QStringLiteral("1")});
    QFile log(g_Path_Error + QStringLiteral("Log.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    for (const char* code : {"مشاركتي 2 ", "مشاركتي 3 ", "مشاركتي 4 ", "مشاركتي 5 ", "مشاركتي 6 "})
        EXPECT_TRUE(logged.contains(QString::fromUtf8(code))) << code;
}

// The message of each receipt: every placeholder in order, each as often as it stands, the
// benefactor's own values; mobiles that take no messages are skipped; a long text is cut to the
// queue's width.
TEST_P(IssueRun, MessagesOfTheRun)
{
    add({.code = 1, .price = 1000, .mobile = QStringLiteral("09121111111"), .name = QStringLiteral("مينا")});
    add({.code = 2, .price = 2000, .mobile = QStringLiteral("09122222222"), .name = QStringLiteral("رضا")});
    add({.code = 3, .mobile = QString()});
    add({.code = 4, .mobile = QStringLiteral("0912345678")});
    add({.code = 5, .mobile = QStringLiteral("9123456789")});
    addReceipt(2, QStringLiteral("1394/01/01"), 5000);
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    const QString text = QStringLiteral("@NAME @CODE @GHABZ @BABAT @DATE @PRICE @SUM @TEL @ONVAN|@ADD|@NAME @X");
    const QList<qint64> issued = issueAll({1, 2, 3, 4, 5}, text);
    ASSERT_EQ(issued.size(), 5);
    const QString address = scalar(QStringLiteral("SELECT Get_Add(ID_AKx, P_ADD) FROM K_Velmar_M WHERE Code_KM = 1")).toString();
    const QString title = scalar(QStringLiteral("SELECT Jens(Jens) FROM K_Velmar_M WHERE Code_KM = 1")).toString();
    const auto expected = [&](const char* name, int code, qint64 receipt, int price, qint64 sum) {
        return QStringLiteral("%1 رضايي %2 %3 بابت 1394/06/15 %4 %5 3322 %6|%7|%1 رضايي @X")
            .arg(QString::fromUtf8(name), QString::number(code), QString::number(receipt), QString::number(price),
                 QString::number(sum), title, address);
    };
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Mobile, Matn_SMS, Onvan, ID_S_SMS, BGN, Date_Send FROM SMS_Send")),
              (QStringList{QStringLiteral("1|09121111111|") + expected("مينا", 1, issued[0], 1000, 1000)
                               + QStringLiteral("|قبض مشاركت|1|1|1394/06/15"),
                           QStringLiteral("2|09122222222|") + expected("رضا", 2, issued[1], 2000, 7000)
                               + QStringLiteral("|قبض مشاركت|1|1|1394/06/15")}));

    add({.code = 6});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    issueAll({6}, QString(600, QLatin1Char('x')));
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(Matn_SMS) FROM SMS_Send WHERE Code_KM = 6")).toInt(), 500);
}

// The switch and the template: off, or a blank template, queue nothing; the template is the
// office's.
TEST_P(IssueRun, MessageSettingsOfTheOffice)
{
    struct Case {
        int on;
        const char* text;
        bool inUse;
    };
    for (const Case& c : {Case{0, "@NAME", false}, Case{1, "   ", false}, Case{1, "@NAME", true}}) {
        exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = ?, SMS_Matn_KG = ? WHERE ID_SH = 100"),
             {c.on, QString::fromUtf8(c.text)});
        const ReceiptSms sms = MDL_Receipt_Sms();
        EXPECT_EQ(sms.inUse(), c.inUse) << c.text;
    }
}

// The run, its log row and its messages are one: a failure at the end, or a stop half-way,
// leaves no receipt, no message and no log row.
TEST_P(IssueRun, FailedOrStoppedRunKeepsNothing)
{
    for (int code = 1; code <= 3; ++code)
        add({.code = code});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    const auto nothingKept = [] {
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), 0);
    };
    QList<qint64> issued;
    int calls = 0;
    const ReportProgress stopAtEnd = [&calls](qint64 done, qint64 total) { return ++calls < 2 || done < total; };
    EXPECT_FALSE(MDL_Run_Receipt_Issue(issueOf({1, 2, 3}), QStringLiteral("@NAME"), QString(), issued, stopAtEnd));
    EXPECT_TRUE(issued.isEmpty());
    nothingKept();

    prompter.reject({"frmError"});
    exec(QStringLiteral("ALTER TABLE SMS_Send ADD COLUMN Refused INTEGER NOT NULL DEFAULT 0 CHECK (Refused = 1)"));
    EXPECT_FALSE(MDL_Run_Receipt_Issue(issueOf({1, 2, 3}), QStringLiteral("@NAME"), QString(), issued));
    nothingKept();

    EXPECT_TRUE(MDL_Run_Receipt_Issue(issueOf({1, 2, 3}), std::nullopt, QStringLiteral("run"), issued));
    EXPECT_EQ(issued.size(), 3);
    EXPECT_EQ(rows(QStringLiteral("SELECT Noe_SU, Code_SU, Matn_SU FROM User_Opr WHERE Noe_SU = 4"), Con),
              QStringList{QStringLiteral("4|0|run")});
}

// The receipts of a run are the ones its inserts gave back, also when numbers of other
// workstations lie between them.
TEST_P(IssueRun, RunReceiptsAreTheInsertedRows)
{
    EXPECT_EQ(MDL_Number_Ranges({7, 3, 4, 5, 9, 4, 10}),
              (QList<NumberRange>{{3, 5}, {7, 7}, {9, 10}}));
    for (int code = 1; code <= 4; ++code)
        add({.code = code});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    addReceipt(1, QStringLiteral("1390/01/01"));  // number 1, not of the run
    const QList<qint64> issued = issueAll({2, 4});
    EXPECT_EQ(issued, (QList<qint64>{2, 3}));
    ASSERT_TRUE(MDL_Add_Receipt_Ranges({1, 3}, 0, true));
    EXPECT_EQ(rows(QStringLiteral("SELECT G.ID_K_MG FROM ") + MDL_Receipt_Range_Tables(QStringLiteral("G"))
                   + QStringLiteral(" WHERE ") + MDL_Receipt_Range_Condition(QStringLiteral("G"))),
              (QStringList{"1", "3"}));
}

// A receipt amount (monthly amount times period, rounded to tens) past the 32-bit receipt column:
// that benefactor is left out and named, the others issued, alike on both engines.
TEST_P(IssueRun, AnAmountPastTheReceiptColumnIsLeftOut)
{
    add({.code = 1, .price = 100000});
    add({.code = 2, .price = 1073741824, .period = 2});  // 2,147,483,648
    add({.code = 3, .price = 2147483640});               // rounds to 2,147,483,640
    add({.code = 4, .price = 5000000000LL});
    ASSERT_TRUE(build(QStringLiteral("1394/06")));
    ASSERT_TRUE(MDL_Fill_Chosen({1, 2, 3, 4}));
    const auto tooLarge = MDL_Issue_Amounts_Too_Large();
    ASSERT_TRUE(tooLarge);
    EXPECT_EQ(*tooLarge, (QList<QPair<qint64, qint64>>{{2, 2147483650LL}, {4, 5000000000LL}}));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Run_Receipt_Issue(issueOf({1, 2, 3, 4}), std::nullopt, QString(), issued));
    EXPECT_EQ(issued.size(), 2);
    EXPECT_EQ(rows(QStringLiteral("SELECT Code_KM, Price FROM K_KM_Ghabz ORDER BY Code_KM")),
              (QStringList{QStringLiteral("1|100000"), QStringLiteral("3|2147483640")}));
}

VELMARIS_ON_EVERY_ENGINE(IssueRun);

// An issue run while another workstation's reader holds the common database and waits for the
// program database, which the run's commit takes first: the run gives way, the reader reads, and
// the run is then made whole, once. Both the receipts alone and the run the issue window starts
// (receipts, log row and messages in one unit) give way.
class IssueRunAgainstAReader : public ReceiptDatabase {};

TEST_P(IssueRunAgainstAReader, GivesWayAndIssuesOnce)
{
    for (qint32 code = 1; code <= 3; ++code)
        add({.code = code});
    exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@GHABZ' WHERE ID_SH = 100"));
    prompter.reject({"frmError"});
    const struct {
        const char* name;
        bool whole;  // the window's run: a log row and a message per receipt too
    } runs[] = {{"receipts", false}, {"window's run", true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.name);
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        ASSERT_TRUE(build(QStringLiteral("1394/06")));
        CrossingReader reader(QStringLiteral("E_Sorvane"), QStringLiteral("E_Velmaris"));
        ASSERT_TRUE(reader.start()) << reader.error();
        int starts = 0;
        const ReportProgress counting = [&](qint64 done, qint64) {
            starts += done == 0;
            return true;
        };
        QList<qint64> issued;
        const bool done = run.whole ? MDL_Run_Receipt_Issue(issueOf({1, 2, 3}), QStringLiteral("@GHABZ"), QStringLiteral("run"),
                                                            issued, counting)
                                    : MDL_Issue_Receipts(issueOf({1, 2, 3}), issued, counting);
        EXPECT_TRUE(reader.finish()) << reader.error();
        EXPECT_TRUE(done) << g_Last_Err_Text.toStdString();
        EXPECT_GE(starts, 2) << "the commit never waited for the reader";
        EXPECT_EQ(issued.size(), 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Code_KM) FROM K_KM_Ghabz")).toInt(), 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), run.whole ? 3 : 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), run.whole ? 1 : 0);
    }
}

// The locks in question are SQLite's; PostgreSQL's commit never waits for readers.
INSTANTIATE_TEST_SUITE_P(Engines, IssueRunAgainstAReader, ::testing::Values(Engine::SQLite), engineName);

}
