#include "core/connections.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/workstation.h"
#include "support/engine_fixture.h"
#include "support/peer_workstation.h"
#include "support/scripted_prompter.h"
#include "support/workstation_processes.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

class Workstation : public EngineTest {
protected:
    WorkstationClaim::Result claim(WorkstationClaim& holder, int from)
    {
        AppError error;
        const WorkstationClaim::Result result =
            engine() == Engine::PostgreSQL
                ? holder.claimPostgres(g_ServerName, g_Server_UID, g_Server_PWD, &error, from)
                : holder.claimSqlite(g_Path_Data, &error, from);
        EXPECT_NE(result, WorkstationClaim::Result::Failed) << error.description.toStdString();
        return result;
    }
};

TEST_P(Workstation, ClaimsDifferAndReleaseFreesTheNumber)
{
    WorkstationClaim first, second, third;
    ASSERT_EQ(claim(first, 7), WorkstationClaim::Result::Claimed);
    ASSERT_EQ(claim(second, 7), WorkstationClaim::Result::Claimed);
    EXPECT_EQ(first.number(), 7);
    EXPECT_EQ(second.number(), 8);

    first.release();
    EXPECT_EQ(first.number(), 0);
    ASSERT_EQ(claim(third, 7), WorkstationClaim::Result::Claimed);
    EXPECT_EQ(third.number(), 7);
}

TEST_P(Workstation, CountingWrapsAfterTheLastNumber)
{
    WorkstationClaim last, wrapped;
    ASSERT_EQ(claim(last, WorkstationLast), WorkstationClaim::Result::Claimed);
    ASSERT_EQ(claim(wrapped, WorkstationLast), WorkstationClaim::Result::Claimed);
    EXPECT_EQ(last.number(), WorkstationLast);
    EXPECT_EQ(wrapped.number(), WorkstationFirst);
}

TEST_P(Workstation, ProgramWideClaimSetsTheNumber)
{
    ASSERT_TRUE(MDL_Claim_Workstation());
    EXPECT_GE(g_ID_Sys, WorkstationFirst);
    EXPECT_LE(g_ID_Sys, WorkstationLast);
    WorkstationClaim other;
    ASSERT_EQ(claim(other, g_ID_Sys), WorkstationClaim::Result::Claimed);
    EXPECT_NE(other.number(), g_ID_Sys);
    MDL_Release_Workstation();
    EXPECT_EQ(g_ID_Sys, 0);
}

// The server ends the session holding this run's number: the next check claims it again on a
// new session; when another workstation (a process of its own) took it meanwhile, the user is
// told once and the check says so.
TEST_P(Workstation, ANumberWhoseSessionTheServerEndedIsClaimedAgainOrReported)
{
    if (engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "a lock file is held while the process lives";
    ScriptedPrompter prompts;
    openCommonAndProgram();
    ASSERT_TRUE(MDL_Claim_Workstation());
    const int number = g_ID_Sys;
    const auto holder = [&] {
        QSqlQuery query(Con.database());
        // Advisory locks belong to one database; the other test programs on this server hold the
        // same numbers in theirs.
        query.prepare(QStringLiteral("SELECT pid FROM pg_locks WHERE locktype = 'advisory' "
                                     "AND database = (SELECT oid FROM pg_database WHERE datname = ?) "
                                     "AND classid = CAST(? AS oid) AND objid = CAST(? AS oid) AND objsubid = 2 AND granted"));
        query.addBindValue(MDL_Parse_Pg_Server(g_ServerName).database);
        query.addBindValue(AdvisoryLockKey);
        query.addBindValue(number);
        return query.exec() && query.next() ? query.value(0).toInt() : 0;
    };
    // Ends the holding session and waits until the server has let its locks go.
    const auto endHolder = [&] {
        const int pid = holder();
        ASSERT_NE(pid, 0);
        QSqlQuery end(Con.database());
        ASSERT_TRUE(end.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        EXPECT_TRUE(QTest::qWaitFor([&] { return holder() != pid; }, 10000));
    };

    EXPECT_TRUE(MDL_Check_Workstation());  // held: nothing to do
    endHolder();
    EXPECT_EQ(holder(), 0);
    EXPECT_TRUE(MDL_Check_Workstation());
    EXPECT_NE(holder(), 0);
    EXPECT_EQ(g_ID_Sys, number);
    EXPECT_TRUE(prompts.messages.empty());

    endHolder();
    PeerWorkstation other;
    ASSERT_EQ(other.start({QStringLiteral("claim-workstation"), QStringLiteral("--pg"), pgConninfo(), QString::number(number)}),
              QStringLiteral("claimed %1").arg(number));
    prompts.answers = {MsgAnswer::Yes};
    EXPECT_FALSE(MDL_Check_Workstation());
    EXPECT_FALSE(MDL_Check_Workstation());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.shown(0).kind, MsgKind::Stop);
    EXPECT_TRUE(prompts.shown(0).text.contains(QString::number(number))) << prompts.shown(0).text.toStdString();
    other.finish();
    MDL_Release_Workstation();
}

// The server window moves the program to other databases: the number held at the old place is
// let go there and one is claimed at the new place. Settings read again unchanged keep it.
TEST_P(Workstation, AChangedServerLetsTheOldNumberGoAndClaimsOneThere)
{
    ScriptedPrompter prompts;
    struct Place {
        QString server;
        QString dataFolder;
    };
    const auto here = [] { return Place{g_ServerName, g_Path_Data}; };
    const auto moveTo = [](const Place& place) {
        g_ServerName = place.server;
        g_Path_Data = place.dataFolder;
    };
    // Whether another claim here, counting from `number`, gets that number.
    const auto freeHere = [&](int number) {
        WorkstationClaim probe;
        return claim(probe, number) == WorkstationClaim::Result::Claimed && probe.number() == number;
    };
    const Place old = here();
    Place other{old.server, home->file(QStringLiteral("Elsewhere/"))};
    if (engine() == Engine::PostgreSQL) {
        openDatabases(StartDatabase::New);
        other = here();
        moveTo(old);
    }

    ASSERT_TRUE(MDL_Claim_Workstation());
    const int number = g_ID_Sys;
    MDL_Set_Server_Change_Hook([] { return true; });
    ASSERT_TRUE(MDL_Change_Server());
    ASSERT_TRUE(MDL_Finish_Workstation_Claim());
    EXPECT_EQ(g_ID_Sys, number);
    EXPECT_FALSE(freeHere(number));

    MDL_Set_Server_Change_Hook([&] {
        moveTo(other);
        return true;
    });
    ASSERT_TRUE(MDL_Change_Server());
    ASSERT_TRUE(MDL_Finish_Workstation_Claim()) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    const int renewed = g_ID_Sys;
    EXPECT_GE(renewed, WorkstationFirst);
    EXPECT_FALSE(freeHere(renewed));
    moveTo(old);
    EXPECT_TRUE(freeHere(number));
    moveTo(other);
    MDL_Release_Workstation();
    EXPECT_TRUE(freeHere(renewed));
    EXPECT_TRUE(prompts.messages.empty());
}

// Workstations started together, each claiming as the start does (begun before the login
// window, finished after the login), hold numbers no other holds at the same time.
TEST_P(Workstation, TwoAndThreeStartingTogetherHoldDistinctNumbers)
{
    for (const int count : {2, 3}) {
        SCOPED_TRACE(count);
        runWorkstations("WorkstationStart.DISABLED_ClaimsAsTheStartDoes", count);
    }
}

VELMARIS_ON_EVERY_ENGINE(Workstation);

TEST(WorkstationStart, DISABLED_ClaimsAsTheStartDoes)
{
    if (joinAsWorkstation() == 0)
        GTEST_SKIP() << "played by a process of its own";
    ScriptedPrompter prompts;
    ASSERT_TRUE(MDL_Start_Workstation_Claim());
    ASSERT_TRUE(MDL_Finish_Workstation_Claim()) << prompts.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(g_ID_Sys, WorkstationFirst);
    ASSERT_LE(g_ID_Sys, WorkstationLast);
    const QByteArray holds = "holds-" + QByteArray::number(g_ID_Sys);
    // Every workstation holds its number before any looks at the others'.
    ASSERT_TRUE(meetAt("claimed", workstationCount()));
    reach(holds.constData());
    ASSERT_TRUE(meetAt("told", workstationCount()));
    EXPECT_EQ(reachedBy(holds.constData()), 1) << "workstation number " << g_ID_Sys << " held twice";
    MDL_Release_Workstation();
}

// Every number held: the user is told, and a released number is the one taken next.
TEST(WorkstationNumbers, AllTakenIsToldAndAFreedNumberIsReused)
{
    ProgramHome home;
    const QString savedEngine = g_Server_Engine;
    g_Server_Engine = QStringLiteral("SQLite");
    ScriptedPrompter prompts;
    prompts.answers = {MsgAnswer::Yes};
    std::vector<std::unique_ptr<WorkstationClaim>> held;
    for (int i = WorkstationFirst; i <= WorkstationLast; ++i) {
        held.push_back(std::make_unique<WorkstationClaim>());
        ASSERT_EQ(held.back()->claimSqlite(g_Path_Data, nullptr), WorkstationClaim::Result::Claimed);
    }

    EXPECT_FALSE(MDL_Claim_Workstation());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.shown(0).text, QStringLiteral("همه شماره هاي ايستگاه كاري (1 تا 255) در حال استفاده است"));

    const int freed = held[100]->number();
    held[100]->release();
    ASSERT_TRUE(MDL_Claim_Workstation());
    EXPECT_EQ(g_ID_Sys, freed);
    MDL_Release_Workstation();
    g_Server_Engine = savedEngine;
}

// A folder name is text from outside: its "%1" or "%2" is never a place holder.
TEST(WorkstationNumbers, AFolderWithPercentSignsHoldsItsLocks)
{
    ProgramHome home;
    for (const char* name : {"Da%1ta", "%2", "a%1b%2c%"}) {
        const QString folder = home.file(QString::fromUtf8(name));
        WorkstationClaim claim;
        AppError error;
        ASSERT_EQ(claim.claimSqlite(folder, &error, 7), WorkstationClaim::Result::Claimed)
            << name << ": " << error.description.toStdString();
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/ws/7.lock"))) << name;
    }
}

TEST(StartSeconds, CountFromTheStartOf2000LocalTime)
{
    const struct {
        QDateTime at;
        qint32 seconds;
    } cases[] = {
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime), 0},
        {QDateTime(QDate(2000, 1, 1), QTime(0, 1, 5), Qt::LocalTime), 65},
        {QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::LocalTime), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Seconds_Since_2000(c.at), c.seconds) << c.at.toString(Qt::ISODate).toStdString();
    MDL_Set_Start_Sec();
    EXPECT_GT(g_Start_Sec, 0);
}

}
