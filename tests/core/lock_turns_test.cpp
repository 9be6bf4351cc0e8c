// Workstations sharing a SQLite database take turns at its locks: one that commits units back to
// back lets another that waits for the database in between, whether it waits to write or to
// read. The other is a process of its own, held where it has begun to wait, and told to go on
// only when this one gives way: without the give-way its turn comes after both units, every time.
// A waiter that gives up or is killed holds nobody back, and one that does not try again holds a
// unit back only as long as a waiter takes to try again.
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "core/sqlite_turns.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/pause_at.h"
#include "support/peer_workstation.h"
#include "support/scripted_prompter.h"

#include <QFile>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <sqlite3.h>

namespace {

class LockTurns : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
        ASSERT_TRUE(exec(QStringLiteral("CREATE TABLE Turns_Taken (ID INTEGER PRIMARY KEY AUTOINCREMENT, Who TEXT)"),
                         {}, Con_H));
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
        values.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        values.insert(QStringLiteral("TMPDIR"), home->path());
        return values;
    }

    // Starts the other workstation, which counts ("read") or adds ("write") a row once told.
    static QStringList takeTurn(const char* what)
    {
        return {QStringLiteral("take-turn"), QStringLiteral("--sqlite"), g_Path_Data, QString::fromLatin1(what)};
    }

    // A unit of this workstation that adds a row for `who`, after `first` has run inside it.
    static bool unit(const char* who, const std::function<void()>& first = {})
    {
        return MDL_Run_In_Transaction(Con_H, QStringLiteral("S_Data"), [&] {
            if (first)
                first();
            return MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO Turns_Taken (Who) VALUES (?)"), true,
                                         {QString::fromLatin1(who)});
        });
    }

    // The rows in the order they were added.
    static std::string taken()
    {
        QStringList names = rows(QStringLiteral("SELECT (SELECT COUNT(*) FROM Turns_Taken B WHERE B.ID <= A.ID), Who "
                                                "FROM Turns_Taken A"),
                                 Con_H);
        for (QString& name : names)
            name = name.section(QLatin1Char('|'), 1);
        return names.join(QStringLiteral(", ")).toStdString();
    }

    ScriptedPrompter prompter;
};

TEST_P(LockTurns, AWaitingWorkstationTakesItsTurnBetweenTwoUnitsOfAnother)
{
    struct Case {
        const char* waits;  // what the other workstation waits to do
        const char* says;   // what it says once it has done it
        const char* taken;  // the rows in the end, in order
    };
    // A writer waits for the write lock this workstation holds from its first unit's start; a
    // reader waits for the database once the first unit's commit shuts readers out, and counts
    // the rows as they are between the two units.
    const Case cases[] = {
        {"write", "wrote", "first, other, second"},
        {"read", "read 1", "first, second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waits);
        exec(QStringLiteral("DELETE FROM Turns_Taken"), {}, Con_H);
        const bool reads = QLatin1String(c.waits) == QLatin1String("read");
        PeerWorkstation other(environment());
        ASSERT_EQ(other.start(takeTurn(c.waits)).toStdString(), "ready");
        bool waited = false;
        bool toldInBetween = false;
        QString said;
        const auto makeItWait = [&] {
            other.goOn();
            waited = other.nextLine() == QLatin1String("waiting");
        };
        {
            // This workstation gives way only until the other's next try: held here until the other
            // is done, it then finds nobody waiting however slowly the other ran.
            const PauseAt givingWay(PausePoint::GivingWay, [&] {
                toldInBetween = true;
                other.goOn();
                said = other.nextLine();
            });
            std::optional<PauseAt> readersShutOut;
            if (reads)
                readersShutOut.emplace(PausePoint::CommitHoldsDatabase, makeItWait);
            EXPECT_TRUE(unit("first", reads ? std::function<void()>() : makeItWait)) << g_Last_Err_Text.toStdString();
            EXPECT_TRUE(unit("second")) << g_Last_Err_Text.toStdString();
        }
        if (!toldInBetween) {
            other.goOn();
            said = other.nextLine();
        }
        EXPECT_TRUE(waited) << "the other workstation never waited";
        EXPECT_TRUE(toldInBetween) << "this workstation did not give way between its units";
        EXPECT_EQ(said.toStdString(), c.says);
        EXPECT_EQ(other.finish(), 0);
        EXPECT_EQ(taken(), c.taken);
    }
}

// Waits, as another connection in a thread of its own, for the write lock a unit of this
// workstation holds, and gives up after a moment.
void waitInVainToWrite()
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(MDL_Sqlite_File(g_DBName_H)).constData(), &db, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    MDL_Sqlite_Lock_Wait(db, 100);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(db);
}

// What a waiter said stops holding others back once it no longer waits: when its lock wait ran
// out, and when its process was killed while it waited (the kernel drops its locks).
TEST_P(LockTurns, AWaiterThatGaveUpOrWasKilledHoldsNobodyBack)
{
    struct Case {
        const char* name;
        bool killed;
    };
    for (const Case& c : {Case{"gave up", false}, Case{"killed", true}}) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM Turns_Taken"), {}, Con_H);
        PeerWorkstation other(environment());
        if (c.killed)
            ASSERT_EQ(other.start(takeTurn("write")).toStdString(), "ready");
        bool gaveWay = false;
        const PauseAt givingWay(PausePoint::GivingWay, [&] { gaveWay = true; });
        EXPECT_TRUE(unit("first", [&] {
            if (!c.killed) {
                std::thread(waitInVainToWrite).join();
                return;
            }
            other.goOn();
            EXPECT_EQ(other.nextLine().toStdString(), "waiting");
            other.kill();
        }));
        EXPECT_TRUE(unit("second")) << g_Last_Err_Text.toStdString();
        EXPECT_FALSE(gaveWay) << "this workstation gave way to a waiter that was gone";
        EXPECT_EQ(taken(), "first, second");
    }
}

// A waiter that does not try again (here held where it has said that it waits; a waiter whose
// saying outlived its wait looks the same to the others) costs each unit of another workstation
// no more than a waiter's next try would take, not a lock wait: units back to back go on. Once it
// tries again it has its turn.
TEST_P(LockTurns, AWaiterThatDoesNotTryAgainHoldsUnitsBackOnlyBriefly)
{
    constexpr int Units = 5;
    // Each unit waits for the waiter at most a few tens of milliseconds; a lock wait (10 s) for
    // even one of them is far past this.
    constexpr auto Bound = std::chrono::seconds(3);
    PeerWorkstation other(environment());
    ASSERT_EQ(other.start(takeTurn("write")).toStdString(), "ready");
    bool gaveWay = false;
    const PauseAt givingWay(PausePoint::GivingWay, [&] { gaveWay = true; });
    ASSERT_TRUE(unit("first", [&] {
        other.goOn();
        EXPECT_EQ(other.nextLine().toStdString(), "waiting");
    }));
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Units; ++i)
        EXPECT_TRUE(unit("next")) << g_Last_Err_Text.toStdString();
    const auto took = std::chrono::steady_clock::now() - start;
    other.goOn();
    EXPECT_EQ(other.nextLine().toStdString(), "wrote");
    EXPECT_EQ(other.finish(), 0);
    EXPECT_TRUE(gaveWay) << "this workstation did not see the waiter";
    EXPECT_LT(took, Bound) << Units << " units took "
                           << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(taken(), "first, next, next, next, next, next, other");
}

// The turns are SQLite's: PostgreSQL queues the waiters for a lock itself.
INSTANTIATE_TEST_SUITE_P(Engines, LockTurns, ::testing::Values(Engine::SQLite), engineName);

}
