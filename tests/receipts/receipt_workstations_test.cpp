// Issue runs of several workstations at once, each a process of its own, on both engines: every
// due benefactor gets exactly one receipt, each run prints exactly the receipts it issued, with
// one message per receipt and one log row per run; a run killed half-way leaves nothing.
#include "receipt_database.h"

#include "forms_common/report_launch.h"
#include "receipts/receipt_print.h"
#include "support/workstation_processes.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr const char* RunTest = "ReceiptWorkstation.DISABLED_IssuesItsOwnRun";
constexpr const char* KilledTest = "ReceiptWorkstation.DISABLED_StopsHalfWay";
constexpr const char* StationsVariable = "VELMARIS_RECEIPT_STATIONS";
constexpr qint32 Benefactors = 3000;  // more than one block of a run
constexpr qint32 SharedEvery = 7;     // benefactors every workstation chooses

class ReceiptWorkstations : public ReceiptDatabase {
protected:
    void SetUp() override
    {
        ReceiptDatabase::SetUp();
        ASSERT_TRUE(exec(QStringLiteral(
                             "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                             "INSERT INTO K_Velmar_M (Code_KM, Name_KM, Fame_KM, Jens, Date_S, ID_AKx, ID_K_Jop, "
                             "ID_K_SetN, Price, Modat, BGN, ID_K_M, ID_K_Jazb, ADD_2, Mobile, Tel, P_ADD) "
                             "SELECT x, 'نام', 'خانواده', 1, '1394/01/01', 1, 1, 1, 1000 * x, 1, 1, 1, 1, '', "
                             "'09120000000', '', '' FROM n"),
                         {Benefactors}));
        exec(QStringLiteral("UPDATE K_Setting SET SMS_KG = 1, SMS_Matn_KG = '@GHABZ' WHERE ID_SH = 100"));
    }
};

// Two, then three workstations issue at once, each its own share of the benefactors and all of
// them every seventh one.
TEST_P(ReceiptWorkstations, RunsStartedTogetherEachPrintTheirOwnReceipts)
{
    for (const int stations : {2, 3}) {
        SCOPED_TRACE(stations);
        exec(QStringLiteral("DELETE FROM SMS_Send"));
        exec(QStringLiteral("DELETE FROM K_KM_Ghabz"));
        exec(QStringLiteral("DELETE FROM User_Opr"), {}, Con);
        qputenv(StationsVariable, QByteArray::number(stations));
        runWorkstations(RunTest, stations);
        qunsetenv(StationsVariable);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), Benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Code_KM) FROM K_KM_Ghabz")).toInt(), Benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz G INNER JOIN SMS_Send S ON S.Code_KM = G.Code_KM "
                                        "AND S.Matn_SMS = CAST(G.ID_K_MG AS TEXT)"))
                      .toInt(),
                  Benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), Benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), stations);
    }
}

// A workstation killed while its run is half-way through leaves no receipt, message or log row.
TEST_P(ReceiptWorkstations, RunKilledHalfWayLeavesNothing)
{
    ASSERT_TRUE(killWorkstationHalfWay(KilledTest));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), 0);
}

VELMARIS_ON_EVERY_ENGINE(ReceiptWorkstations);

// --- One workstation, in a process of its own ----------------------------------------------

ReceiptIssue runOf(const QList<qint64>& chosen)
{
    return {.collector = 7, .issueDate = QStringLiteral("1394/06/15"), .description = QStringLiteral("بابت"),
            .benefactors = chosen};
}

TEST(ReceiptWorkstation, DISABLED_IssuesItsOwnRun)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ReceiptWorkstations.RunsStartedTogetherEachPrintTheirOwnReceipts only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const int stations = qEnvironmentVariableIntValue(StationsVariable);
    QList<qint64> chosen;
    for (qint32 code = 1; code <= Benefactors; ++code) {
        if (code % stations == number - 1 || code % SharedEvery == 0)
            chosen << code;
    }
    IssueFilter filter;
    filter.monthKey = QStringLiteral("1394/06");
    ASSERT_TRUE(MDL_Build_Issue_Candidates(filter));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Run_Receipt_Issue(runOf(chosen), MDL_Receipt_Sms().text, QString(), issued));

    ReportRequest request;
    ASSERT_TRUE(MDL_Receipt_Report(nullptr, QString(), issued, request));
    ReportRows printed;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(request.data, printed, &error)) << error.toStdString();
    QList<qint64> printedNumbers;
    const int numberColumn = printed.column(QStringLiteral("ID_K_MG"));
    const int benefactorColumn = printed.column(QStringLiteral("Code_KM"));
    const QSet<qint64> mine(chosen.begin(), chosen.end());
    for (const QVariantList& row : printed.rows) {
        printedNumbers << row.at(numberColumn).toLongLong();
        EXPECT_TRUE(mine.contains(row.at(benefactorColumn).toLongLong()));
    }
    QList<qint64> sorted = issued;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(printedNumbers, sorted);
}

TEST(ReceiptWorkstation, DISABLED_StopsHalfWay)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by ReceiptWorkstations.RunKilledHalfWayLeavesNothing only";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    IssueFilter filter;
    filter.monthKey = QStringLiteral("1394/06");
    ASSERT_TRUE(MDL_Build_Issue_Candidates(filter));
    QList<qint64> everyone;
    for (qint32 code = 1; code <= Benefactors; ++code)
        everyone << code;
    const ReportProgress waitForTheEnd = [](qint64 done, qint64) {
        if (done == 1)
            holdHalfWay();
        return true;
    };
    QList<qint64> issued;
    MDL_Run_Receipt_Issue(runOf(everyone), MDL_Receipt_Sms().text, QString(), issued, waitForTheEnd);
    ADD_FAILURE() << "the run went on past its first block";
}

}
