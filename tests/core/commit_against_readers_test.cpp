// A save on one workstation while another workstation's reader takes the two SQLite databases in
// the other order (it holds the one the save's commit takes last and waits for the one it took
// first): a save that wrote both databases gives way, the reader reads, and the save is then
// made, once; a save that wrote its own database alone is made at once.
#include "core/connection.h"
#include "core/data_helpers.h"
#include "core/engine_open.h"
#include "core/globals.h"
#include "support/crossing_reader.h"
#include "support/database_rows.h"
#include "support/engine_fixture.h"
#include "support/pause_at.h"
#include "support/scripted_prompter.h"

#include <QElapsedTimer>
#include <QFile>
#include <sqlite3.h>
#include <string>

namespace {

class CommitAgainstReaders : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openCommonAndProgram();
    }

    ScriptedPrompter prompter;
};

TEST_P(CommitAgainstReaders, ASaveGivesWayToAReaderThatHoldsTheOtherDatabaseAndIsMadeOnce)
{
    struct Case {
        Connection* writer;
        const char* first;   // the database the reader holds, the writer's attached one
        const char* second;  // the one it then waits for, the writer's own
    };
    // Each connection commits its own database first, then the attached one.
    const Case cases[] = {{&Con_H, "E_Sorvane", "E_Velmaris"}, {&Con, "E_Velmaris", "E_Sorvane"}};
    for (const Case& c : cases) {
        Connection& writer = *c.writer;
        SCOPED_TRACE(writer.qtName().toStdString());
        const QString attached = QString::fromLatin1(c.first);
        exec(QStringLiteral("CREATE TABLE Saved (N INTEGER)"), {}, writer);
        exec(QStringLiteral("CREATE TABLE ") + attached + QStringLiteral(".Also_Saved (N INTEGER)"), {}, writer);
        // A save that writes its own database alone commits that file alone, and a reader
        // holding the other one is no obstacle; one that writes both meets the crossing.
        for (const bool both : {false, true}) {
            SCOPED_TRACE(both ? "both databases" : "its own database");
            CrossingReader reader(attached, QString::fromLatin1(c.second));
            ASSERT_TRUE(reader.start()) << reader.error();
            int runs = 0;
            const bool saved = MDL_Run_In_Transaction(writer, QStringLiteral("S_Data"), [&] {
                ++runs;
                return MDL_Command_Recordset(writer, QStringLiteral("INSERT INTO Saved (N) VALUES (?)"), true, {runs})
                       && (!both
                           || MDL_Command_Recordset(writer, QStringLiteral("INSERT INTO ") + attached
                                                                + QStringLiteral(".Also_Saved (N) VALUES (?)"),
                                                    true, {runs}));
            });
            EXPECT_TRUE(reader.finish()) << reader.error();
            EXPECT_TRUE(saved) << g_Last_Err_Text.toStdString();
            if (both)
                EXPECT_GE(runs, 2) << "the commit never waited for the reader";
            else
                EXPECT_EQ(runs, 1) << "the commit waited for a reader of a database it did not write";
            EXPECT_EQ(rows(QStringLiteral("SELECT N FROM Saved"), writer), QStringList{QString::number(runs)});
            EXPECT_EQ(rows(QStringLiteral("SELECT N FROM ") + attached + QStringLiteral(".Also_Saved"), writer),
                      both ? QStringList{QString::number(runs)} : QStringList{});
            exec(QStringLiteral("DELETE FROM Saved"), {}, writer);
        }
    }
}

// Whether another workstation could begin writing the database now.
bool writableElsewhere(const QString& databaseName)
{
    sqlite3* other = nullptr;
    const QByteArray file = QFile::encodeName(MDL_Sqlite_File(databaseName));
    EXPECT_EQ(sqlite3_open_v2(file.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const bool free = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return free;
}

// A commit that gave way is tried again in a unit that begins at once and holds its write lock
// while the reader reads: another workstation's unit, waiting for that lock, cannot take it in
// between and commit before the reader's next try, which would hold the reader up again (units
// of several workstations one after another kept a reader waiting past its own lock wait, and
// its read failed). Held there, the reader has read and no other workstation can begin writing;
// the unit still holds back once it holds the lock, for longer than SQLite's longest pause
// between two tries of a lock, so that a reader waiting for the lock gets it then (held back
// before the unit began, the lock is free meanwhile for whichever unit asks first); the save is
// then made once.
TEST_P(CommitAgainstReaders, AUnitThatGaveWayHoldsItsLockWhileTheReaderReads)
{
    constexpr qint64 LongestLockPauseMilliseconds = 100;
    exec(QStringLiteral("CREATE TABLE Saved (N INTEGER)"), {}, Con_H);
    exec(QStringLiteral("CREATE TABLE E_Sorvane.Also_Saved (N INTEGER)"), {}, Con_H);
    CrossingReader reader(QStringLiteral("E_Sorvane"), QStringLiteral("E_Velmaris"));
    ASSERT_TRUE(reader.start()) << reader.error();
    bool held = false;
    bool read = false;
    bool writableMeanwhile = true;
    QElapsedTimer sinceHeld;
    qint64 heldBeforeWork = -1;
    int runs = 0;
    bool saved = false;
    {
        const PauseAt heldBack(PausePoint::GaveWayAndHolds, [&] {
            held = true;
            read = reader.finish();
            writableMeanwhile = writableElsewhere(QStringLiteral("E_Velmaris"));
            sinceHeld.start();
        });
        saved = MDL_Run_In_Transaction(Con_H, QStringLiteral("S_Data"), [&] {
            ++runs;
            if (sinceHeld.isValid() && heldBeforeWork < 0)
                heldBeforeWork = sinceHeld.elapsed();
            return MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO Saved (N) VALUES (?)"), true, {runs})
                   && MDL_Command_Recordset(Con_H, QStringLiteral("INSERT INTO E_Sorvane.Also_Saved (N) VALUES (?)"), true,
                                            {runs});
        });
    }
    ASSERT_TRUE(held) << "the commit never gave way";
    EXPECT_TRUE(read) << reader.error();
    EXPECT_FALSE(writableMeanwhile) << "another workstation's unit could commit before the reader read";
    EXPECT_GE(heldBeforeWork, LongestLockPauseMilliseconds) << "the unit held back before it held the lock, not while";
    EXPECT_TRUE(saved) << g_Last_Err_Text.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT N FROM Saved"), Con_H), QStringList{QString::number(runs)});
    EXPECT_EQ(rows(QStringLiteral("SELECT N FROM E_Sorvane.Also_Saved"), Con_H), QStringList{QString::number(runs)});
}

// A unit holds the write lock of its own database from its start, and of the operation log's
// while a user is logged in (its log row must not find that database taken half-way), and of no
// other.
TEST_P(CommitAgainstReaders, AUnitLocksItsOwnDatabaseAndTheLogsWhileAUserIsLoggedIn)
{
    struct Case {
        Connection* writer;
        const char* other;
        qint32 user;
        bool otherLocked;
    };
    const Case cases[] = {{&Con_H, "E_Sorvane", 0, false},
                          {&Con_H, "E_Sorvane", 7, true},
                          {&Con, "E_Velmaris", 7, false}};
    // A unit on a database without a table locks every database, as before: no table to take
    // its own lock through.
    exec(QStringLiteral("CREATE TABLE Kept (N INTEGER)"), {}, Con_H);
    exec(QStringLiteral("CREATE TABLE Kept (N INTEGER)"), {}, Con);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.writer->qtName().toStdString() + " user " + std::to_string(c.user));
        g_ID_U = c.user;
        bool ownFree = true;
        bool otherFree = true;
        ASSERT_TRUE(MDL_Run_In_Transaction(*c.writer, QStringLiteral("S_Data"), [&] {
            ownFree = writableElsewhere(c.writer->databaseName());
            otherFree = writableElsewhere(QString::fromLatin1(c.other));
            return true;
        }));
        EXPECT_FALSE(ownFree);
        EXPECT_EQ(otherFree, !c.otherLocked);
    }
    g_ID_U = 0;
}

// The locks in question are SQLite's; PostgreSQL's commit never waits for readers.
INSTANTIATE_TEST_SUITE_P(Engines, CommitAgainstReaders, ::testing::Values(Engine::SQLite), engineName);

}
