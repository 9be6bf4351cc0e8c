// Issue runs of several workstations at once, each a process of its own, on both engines: every
// due benefactor gets exactly one receipt, each run prints exactly the receipts it issued, with
// one message per receipt and one log row per run; a run killed half-way leaves nothing. On
// SQLite the runs give way to readers of the other database.
#include "receipt_database.h"

#include "core/engine_open.h"
#include "receipts/receipt_print.h"
#include "report_engine/report_launch.h"
#include "support/crossing_reader.h"
#include "support/server_session.h"
#include "support/workstation_processes.h"

#include <chrono>
#include <thread>

#include <QSet>
#include <algorithm>

namespace {

constexpr const char* RunTest = "ReceiptWorkstation.DISABLED_IssuesItsOwnRun";
constexpr const char* ReceiptKilledTest = "ReceiptWorkstation.DISABLED_StopsHalfWay";
constexpr const char* ChosenTest = "ReceiptWorkstation.DISABLED_IssuesTheChosen";
// The benefactors DISABLED_IssuesTheChosen issues for: "first,last,step".
constexpr const char* ChosenVariable = "VELMARIS_RECEIPT_CHOSEN";
constexpr const char* StationsVariable = "VELMARIS_RECEIPT_STATIONS";  // the issuing workstations
// Set: each workstation chooses its own share alone, of every benefactor there is.
constexpr const char* DisjointVariable = "VELMARIS_RECEIPT_DISJOINT";
constexpr const char* Issued = "issued";  // the step a workstation reaches when its run is done
constexpr qint32 Benefactors = 3000;  // more than one block of a run
constexpr qint32 SharedBenefactorsEvery = 7;     // benefactors every workstation chooses
// Two blocks of a run for each of two workstations.
constexpr qint32 DisjointBenefactors = 5200;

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

    // What the runs of `stations` workstations leave for `benefactors` due ones: one receipt
    // each, one message per receipt naming it, one log row per run.
    static void expectIssuedOnce(qint32 benefactors, int stations)
    {
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT Code_KM) FROM K_KM_Ghabz")).toInt(), benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz G INNER JOIN SMS_Send S ON S.Code_KM = G.Code_KM "
                                        "AND S.Matn_SMS = CAST(G.ID_K_MG AS TEXT)"))
                      .toInt(),
                  benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), benefactors);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), stations);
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
        expectIssuedOnce(Benefactors, stations);
    }
}

// A workstation killed while its run is half-way through leaves no receipt, message or log row.
TEST_P(ReceiptWorkstations, RunKilledHalfWayLeavesNothing)
{
    ASSERT_TRUE(killWorkstationHalfWay(ReceiptKilledTest));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SMS_Send")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM User_Opr WHERE Noe_SU = 4"), {}, Con).toInt(), 0);
}

// Two workstations issue for benefactors of their own. On PostgreSQL their runs go on side by
// side: each waits, after its first block, for the other's, so that their numbers interleave, and
// still each prints and messages exactly its own receipts. On SQLite they take turns.
TEST_P(ReceiptWorkstations, RunsOnDisjointChoicesEachKeepTheirOwnNumbers)
{
    ASSERT_TRUE(exec(QStringLiteral(
                         "WITH RECURSIVE n(x) AS (SELECT CAST(? AS INTEGER) UNION ALL SELECT x + 1 FROM n WHERE x < ?) "
                         "INSERT INTO K_Velmar_M (Code_KM, Name_KM, Fame_KM, Jens, Date_S, ID_AKx, ID_K_Jop, "
                         "ID_K_SetN, Price, Modat, BGN, ID_K_M, ID_K_Jazb, ADD_2, Mobile, Tel, P_ADD) "
                         "SELECT x, 'نام', 'خانواده', 1, '1394/01/01', 1, 1, 1, 1000 * x, 1, 1, 1, 1, '', "
                         "'09120000000', '', '' FROM n"),
                     {Benefactors + 1, DisjointBenefactors}));
    qputenv(StationsVariable, "2");
    qputenv(DisjointVariable, "1");
    runWorkstations(RunTest, 2);
    qunsetenv(StationsVariable);
    qunsetenv(DisjointVariable);
    expectIssuedOnce(DisjointBenefactors, 2);
    // The numbers of each workstation: the smallest and largest of the odd and the even codes.
    const QStringList ranges = rows(QStringLiteral("SELECT MIN(ID_K_MG), MAX(ID_K_MG) FROM K_KM_Ghabz "
                                                   "GROUP BY Code_KM % 2 ORDER BY Code_KM % 2"));
    ASSERT_EQ(ranges.size(), 2);
    const auto bound = [&](int station, int end) { return ranges[station].split(QLatin1Char('|'))[end].toLongLong(); };
    const bool interleaved = bound(0, 0) < bound(1, 1) && bound(1, 0) < bound(0, 1);
    EXPECT_EQ(interleaved, GetParam() == Engine::PostgreSQL) << ranges.join(QStringLiteral(" ; ")).toStdString();
}

// Starts a workstation that issues, with messages, for every `step`-th benefactor from `first` to
// `last`.
void startIssuing(QProcess& process, int number, int first, int last, int step)
{
    qputenv(ChosenVariable, QStringLiteral("%1,%2,%3").arg(first).arg(last).arg(step).toUtf8());
    startWorkstation(process, ChosenTest, number);
    qunsetenv(ChosenVariable);
}

// Waits for a workstation process to end well; its output otherwise.
void expectEndsWell(QProcess& process, const char* what)
{
    ASSERT_TRUE(processEnded(process)) << what << " did not end";
    EXPECT_EQ(process.exitCode(), 0) << what << ": " << process.readAll().toStdString();
}

// A run queues messages for exactly the receipts its inserts gave back. Held inside its insert
// once its first receipt has its number (a trigger there waits for a lock this test holds), a
// run has a gap in its numbers, which another workstation's run fills; still each run messages
// its own receipts only. SQLite's runs take turns, so no other run numbers a receipt inside one.
TEST_P(ReceiptWorkstations, RunHeldInsideItsInsertMessagesOnlyItsOwnReceipts)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's runs take turns";
    ASSERT_TRUE(exec(QStringLiteral("CREATE FUNCTION Test_Hold_Odd() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN "
                                    "PERFORM pg_advisory_lock_shared(64); PERFORM pg_advisory_unlock_shared(64); "
                                    "RETURN NEW; END'")));
    ASSERT_TRUE(exec(QStringLiteral("CREATE TRIGGER Test_Hold_Odd BEFORE INSERT ON K_KM_Ghabz FOR EACH ROW "
                                    "WHEN (NEW.Code_KM % 2 = 1) EXECUTE FUNCTION Test_Hold_Odd()")));
    ServerSession server(pgDatabase);
    ASSERT_TRUE(server.isOpen()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("SELECT pg_advisory_lock(64)"))) << server.error().toStdString();
    QProcess odd;
    QProcess even;
    startIssuing(odd, 1, 1, 99, 2);
    const bool held = server.waitForLockWaiters(1, odd);
    startIssuing(even, 2, 2, 100, 2);
    expectEndsWell(even, "the even run");
    EXPECT_TRUE(server.exec(QStringLiteral("SELECT pg_advisory_unlock(64)"))) << server.error().toStdString();
    expectEndsWell(odd, "the odd run");
    ASSERT_TRUE(held) << "the odd run never waited inside its insert";
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz E WHERE E.Code_KM % 2 = 0 AND E.ID_K_MG BETWEEN "
                                    "(SELECT MIN(ID_K_MG) FROM K_KM_Ghabz WHERE Code_KM % 2 = 1) AND "
                                    "(SELECT MAX(ID_K_MG) FROM K_KM_Ghabz WHERE Code_KM % 2 = 1)"))
                  .toInt(),
              0)
        << "the even run numbered no receipt inside the odd run's";
    expectIssuedOnce(100, 2);
}

// A run takes its benefactors' row locks in the order of their codes, whatever order the rows lie
// in: waiting for the first of them, it holds none of the others, so two runs of overlapping
// choices cannot deadlock. Benefactor 1 is rewritten (it then lies after the others) and held by
// another session while the run chooses everyone.
TEST_P(ReceiptWorkstations, RunWaitingForItsFirstBenefactorHoldsNoOther)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "the locks are a server's rows; SQLite's unit holds the write lock from its start";
    ServerSession server(pgDatabase);
    ASSERT_TRUE(server.isOpen()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("UPDATE K_Velmar_M SET Tel = Tel WHERE Code_KM = 1")));
    ASSERT_TRUE(server.meetRowsAsTheyLie()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("ANALYZE K_Velmar_M"))) << server.error().toStdString();
    ASSERT_TRUE(server.begin()) << server.error().toStdString();
    ASSERT_TRUE(server.exec(QStringLiteral("SELECT Code_KM FROM K_Velmar_M WHERE Code_KM = 1 FOR UPDATE")))
        << server.error().toStdString();
    QProcess run;
    startIssuing(run, 1, 1, Benefactors, 1);
    const bool waiting = server.waitForLockWaiters(1, run);
    const bool othersFree =
        waiting && server.exec(QStringLiteral("SELECT Code_KM FROM K_Velmar_M WHERE Code_KM > 1 FOR UPDATE NOWAIT"));
    const QString refused = server.error();
    server.rollback();
    expectEndsWell(run, "the run");
    EXPECT_TRUE(waiting) << "the run never waited for benefactor 1";
    EXPECT_TRUE(othersFree) << "the run waiting for benefactor 1 held others: " << refused.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM K_KM_Ghabz")).toInt(), Benefactors);
}

VELMARIS_ON_EVERY_ENGINE(ReceiptWorkstations);

// Three workstations issue while two others read the common database and then the program's,
// the order opposite to a run's commit: the runs give way and all of them issue, and every read
// succeeds.
class ReceiptWorkstationsAndReaders : public ReceiptWorkstations {};

TEST_P(ReceiptWorkstationsAndReaders, ThreeIssueWhileTwoRead)
{
    qputenv(StationsVariable, "3");
    runWorkstations(RunTest, 5);
    qunsetenv(StationsVariable);
    expectIssuedOnce(Benefactors, 3);
}

// The crossing read is SQLite's; PostgreSQL's readers never hold a writer back.
INSTANTIATE_TEST_SUITE_P(Engines, ReceiptWorkstationsAndReaders, ::testing::Values(Engine::SQLite), engineName);

// --- One workstation, in a process of its own ----------------------------------------------

ReceiptIssue runOf(const QList<qint64>& chosen)
{
    return {.collector = 7, .issueDate = QStringLiteral("1394/06/15"), .description = QStringLiteral("بابت"),
            .benefactors = chosen};
}

// A reader of another workstation until the issuing ones are done: it holds the common database
// read and reads the program's once a commit holds it, again and again, as often as a clerk's
// lists and look-ups read (a run gives way a few times, not for ever).
void readWhileOthersIssue(int issuing)
{
    int reads = 0;
    while (reachedBy(Issued) < issuing) {
        CrossingReader reader(QStringLiteral("E_Sorvane"), QStringLiteral("E_Velmaris"));
        ASSERT_TRUE(reader.start()) << reader.error();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ASSERT_TRUE(reader.finish()) << reader.error();
        ++reads;
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_GT(reads, 0);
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
    if (number > stations) {
        readWhileOthersIssue(stations);
        return;
    }
    const bool disjoint = qEnvironmentVariableIsSet(DisjointVariable);
    const qint32 benefactors = disjoint ? DisjointBenefactors : Benefactors;
    QList<qint64> chosen;
    for (qint32 code = 1; code <= benefactors; ++code) {
        if (code % stations == number - 1 || (!disjoint && code % SharedBenefactorsEvery == 0))
            chosen << code;
    }
    // Side by side, the runs meet between their first and second blocks.
    const bool meet = disjoint && MDL_Current_Engine() == Engine::PostgreSQL;
    const ReportProgress meeting = [&](qint64 done, qint64 total) {
        if (meet && done == 1 && total > 1)
            EXPECT_TRUE(meetAt("first block", stations)) << "the other run did not come";
        return true;
    };
    IssueFilter filter;
    filter.monthKey = QStringLiteral("1394/06");
    ASSERT_TRUE(againWhileLockedOut([&] { return MDL_Build_Issue_Candidates(filter); }));
    QList<qint64> issued;
    const bool done = againWhileLockedOut(
        [&] { return MDL_Run_Receipt_Issue(runOf(chosen), MDL_Receipt_Sms().text, QString(), issued, meeting); });
    reach(Issued);
    ASSERT_TRUE(done) << g_Last_Err_Text.toStdString();
    if (disjoint)
        EXPECT_EQ(issued.size(), chosen.size());

    ReportRequest request;
    ASSERT_TRUE(MDL_Receipt_Report(nullptr, QString(), issued, request));
    ReportRows printed;
    QString error;
    ASSERT_TRUE(MDL_Report_Read(request.data, printed, &error)) << error.toStdString();
    QList<qint64> printedNumbers;
    const int numberColumn = printed.column(QStringLiteral("ID_K_MG"));
    const int benefactorColumn = printed.column(QStringLiteral("Code_KM"));
    const QSet<qint64> mine(chosen.begin(), chosen.end());
    for (int row = 0; row < printed.count(); ++row) {
        printedNumbers << printed.value(row, numberColumn).toLongLong();
        EXPECT_TRUE(mine.contains(printed.value(row, benefactorColumn).toLongLong()));
    }
    QList<qint64> sorted = issued;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(printedNumbers, sorted);
}

// Issues, with messages, for the benefactors VELMARIS_RECEIPT_CHOSEN names.
TEST(ReceiptWorkstation, DISABLED_IssuesTheChosen)
{
    const int number = joinAsWorkstation();
    if (number == 0)
        GTEST_SKIP() << "run by the tests that hold a run half-way";
    openAsWorkstation(number);
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    const QStringList bounds = qEnvironmentVariable(ChosenVariable).split(QLatin1Char(','));
    ASSERT_EQ(bounds.size(), 3);
    QList<qint64> chosen;
    for (qint64 code = bounds[0].toLongLong(); code <= bounds[1].toLongLong(); code += bounds[2].toLongLong())
        chosen << code;
    IssueFilter filter;
    filter.monthKey = QStringLiteral("1394/06");
    ASSERT_TRUE(MDL_Build_Issue_Candidates(filter));
    QList<qint64> issued;
    ASSERT_TRUE(MDL_Run_Receipt_Issue(runOf(chosen), MDL_Receipt_Sms().text, QString(), issued))
        << g_Last_Err_Text.toStdString();
    EXPECT_EQ(issued.size(), chosen.size());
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
