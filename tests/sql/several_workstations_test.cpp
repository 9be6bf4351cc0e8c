// Several workstations bringing one database up to date at the same moment, each a process of
// its own: the schema tool started three times together on an empty data folder or server and on
// a database at a middle step, and a program that finds another workstation upgrading, says that
// it waits, and then does only what is left; and a schema unit against another workstation's
// reader.
#include "schema_fixture.h"
#include "support/crossing_reader.h"
#include "support/pause_at.h"
#include "support/peer_workstation.h"
#include "support/scripted_prompter.h"

#include "core/schema_lock.h"
#include "core/version.h"
#include "support/build_paths.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <functional>
#include <memory>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString listing;
    QString messages;
};

class SeveralWorkstations : public SchemaTest {
protected:
    QStringList target() const
    {
        if (engine() == Engine::PostgreSQL)
            return {QStringLiteral("--pg"), pgConninfo()};
        return {QStringLiteral("--sqlite"), g_Path_Data};
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment values = QProcessEnvironment::systemEnvironment();
        values.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        values.insert(QStringLiteral("TMPDIR"), home->path());
        return values;
    }

    // Starts another workstation that holds the schema lock (and, with `reached`, has moved the
    // stored schema date to it) and lets go as soon as this one says it waits; what this one said
    // lands in `told`. False when the other did not say it held the lock.
    testing::AssertionResult holdSchemaLock(PeerWorkstation& other, std::vector<bool>& told, const QString& reached = {})
    {
        QStringList arguments = QStringList{QStringLiteral("hold-schema-lock")} + target();
        if (!reached.isEmpty())
            arguments << reached;
        const QString said = other.start(arguments);
        if (said != QLatin1String("held"))
            return testing::AssertionFailure() << "the other workstation said \"" << said.toStdString() << '"';
        MDL_Set_Schema_Wait_Notice([&other, &told](bool waiting) {
            told.push_back(waiting);
            if (waiting)
                other.letGo();
        });
        return testing::AssertionSuccess();
    }

    // Starts the schema tool `count` times at once and waits for every run to end.
    std::vector<ToolRun> runTogether(int count) const
    {
        std::vector<std::unique_ptr<QProcess>> tools;
        for (int i = 0; i < count; ++i) {
            tools.push_back(std::make_unique<QProcess>());
            tools.back()->setProcessEnvironment(environment());
            tools.back()->start(BuildPaths::schemaTool(), target());
        }
        std::vector<ToolRun> runs;
        for (const auto& tool : tools) {
            tool->waitForFinished(240000);
            EXPECT_EQ(tool->state(), QProcess::NotRunning);
            runs.push_back({tool->exitStatus() == QProcess::NormalExit ? tool->exitCode() : -1,
                            QString::fromUtf8(tool->readAllStandardOutput()),
                            QString::fromUtf8(tool->readAllStandardError())});
        }
        return runs;
    }

    // Closes this process's connections and makes the databases as if never created: no files,
    // no server database.
    void emptyDataFolderOrServer()
    {
        Con_H.close();
        Con.close();
        if (engine() == Engine::PostgreSQL)
            ASSERT_TRUE(pgAdminExec(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(pgDatabase)));
        else
            ASSERT_TRUE(QDir(g_Path_Data).removeRecursively());
    }

    // Every run succeeded and saw the whole schema; the database has one version row, at the last
    // step, and on SQLite nothing but the two databases in the data folder.
    void expectOneUpToDateDatabase(const std::vector<ToolRun>& runs)
    {
        QFile file(expectedListingPath(engine()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString expected = QString::fromUtf8(file.readAll());
        for (const ToolRun& run : runs) {
            EXPECT_EQ(run.exitCode, 0) << run.messages.toStdString();
            EXPECT_EQ(run.listing, expected) << run.messages.toStdString();
        }
        openCommonAndProgram();
        EXPECT_EQ(rows(QStringLiteral("SELECT Date_Up, Version FROM Version")),
                  QStringList{QString::fromLatin1(schemaSteps().back().date) + QLatin1Char('|') + MDL_Program_Version_Text()});
        if (engine() == Engine::SQLite)
            EXPECT_EQ(QDir(g_Path_Data).entryList(QDir::Files, QDir::Name),
                      (QStringList{QStringLiteral("E_Sorvane.db"), QStringLiteral("E_Velmaris.db")}));
    }

    ScriptedPrompter prompter;
};

TEST_P(SeveralWorkstations, ThreeStartingOnAnEmptyFolderOrServerMakeOneDatabase)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        emptyDataFolderOrServer();
        expectOneUpToDateDatabase(runTogether(3));
        // The starting rows are written once, by the workstation that made the database.
        EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM A_SathGroh UNION ALL SELECT COUNT(*) FROM SMS_Noe")),
                  (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
    }
}

TEST_P(SeveralWorkstations, ThreeUpgradingFromAMiddleStepRunEachStepOnce)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        emptyDataFolderOrServer();
        openCommonAndProgram();
        createBaseDatabase();
        upgradeTo("1390/09/17");
        Con_H.close();
        Con.close();
        expectOneUpToDateDatabase(runTogether(3));
    }
}

// Another workstation holds the lock and has meanwhile brought the database to 1388/01/01: this
// one says that it waits, and once the other is done runs only the step after that date.
TEST_P(SeveralWorkstations, AWaitingUpgradeSaysSoAndRunsOnlyWhatIsLeft)
{
    createBaseDatabase();
    int early = 0;
    int late = 0;
    const std::vector<SchemaStep> steps{{"1388/01/01", [&](StepContext&) { return ++early, true; }},
                                        {"1388/02/01", [&](StepContext&) { return ++late, true; }}};
    MDL_Use_Schema_Steps(&steps);

    PeerWorkstation other(environment());
    std::vector<bool> told;
    ASSERT_TRUE(holdSchemaLock(other, told, QStringLiteral("1388/01/01")));
    ASSERT_TRUE(MdlUpdate_UpgradeDatabase()) << prompter.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    EXPECT_EQ(storedDate(), QLatin1String("1388/02/01"));
    EXPECT_EQ(other.finish(), 0);
}

// A start whose databases already hold everything the start's schema units make reads that
// without the schema lock: it neither waits for a workstation holding the lock nor writes. On
// SQLite the held lock is a write lock, so any write would wait; on PostgreSQL it is advisory,
// so the version row's row version shows that it was not written.
TEST_P(SeveralWorkstations, ACurrentSchemaIsCheckedWithoutWaitingForTheLock)
{
    openDatabases(StartDatabase::Upgraded);
    const auto versionRowWrites = [this] {
        return engine() == Engine::PostgreSQL ? rows(QStringLiteral("SELECT xmin::text FROM Version")) : QStringList();
    };
    struct Case {
        const char* unit;
        std::function<bool()> run;
    };
    const Case cases[] = {{"MdlUpdate_CreateUserOpr", MdlUpdate_CreateUserOpr},
                          {"MdlUpdate_UpgradeDatabase", MdlUpdate_UpgradeDatabase}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        ASSERT_TRUE(c.run()) << prompter.texts().join(QLatin1Char('\n')).toStdString();
        prompter.messages.clear();
        const QStringList written = versionRowWrites();

        PeerWorkstation other(environment());
        std::vector<bool> told;
        ASSERT_TRUE(holdSchemaLock(other, told));
        EXPECT_TRUE(c.run()) << prompter.texts().join(QLatin1Char('\n')).toStdString();
        MDL_Set_Schema_Wait_Notice({});
        EXPECT_TRUE(told.empty());
        EXPECT_TRUE(prompter.messages.empty());
        EXPECT_EQ(versionRowWrites(), written);
        EXPECT_EQ(other.finish(), 0);
    }
}

// A workstation killed inside a step leaves nothing of that step, and its lock goes with it:
// the next one upgrades without waiting. (SQLite drops the whole unfinished upgrade, PostgreSQL
// keeps the steps that ended before.)
TEST_P(SeveralWorkstations, AnUpgradeKilledHalfWayLeavesNothingHalfWrittenAndNoLock)
{
    createBaseDatabase();
    upgradeTo("1390/09/17");
    Con_H.close();
    Con.close();
    PeerWorkstation killed(environment());
    ASSERT_EQ(killed.start(QStringList{QStringLiteral("upgrade-then-hang")} + target(), 120000), QLatin1String("inside"));
    killed.kill();

    openCommonAndProgram();
    EXPECT_EQ(storedDate(), engine() == Engine::SQLite ? QLatin1String("1390/09/17") : QLatin1String(schemaSteps().back().date));
    SchemaContext context(Con_H, Con_H, Con);
    EXPECT_TRUE(context.objectKind(QStringLiteral("Half_Done")).isEmpty());
    Con_H.close();
    Con.close();
    const std::vector<ToolRun> after = runTogether(1);
    EXPECT_FALSE(after.at(0).messages.contains(QLatin1String("waiting"))) << after.at(0).messages.toStdString();
    expectOneUpToDateDatabase(after);
}

VELMARIS_ON_EVERY_ENGINE(SeveralWorkstations);

// A schema unit while another workstation's reader takes the two databases in the other order
// (it holds the one the unit's commit takes last and waits for the one taken first): the commit
// gives way, the reader reads, and the unit then runs again, holds back once it holds the lock
// (tried again at once, it met the same reader's lock again and again, and a reader a little
// slower than a few tries made the start report a failed upgrade) and is done.
class SchemaUnitAgainstAReader : public SchemaTest {
protected:
    ScriptedPrompter prompter;
};

TEST_P(SchemaUnitAgainstAReader, TheUnitGivesWayAndIsDoneOnce)
{
    createBaseDatabase();
    int stepRuns = 0;
    const std::vector<SchemaStep> steps{{"1388/01/01", [&](StepContext&) { return ++stepRuns, true; }}};
    MDL_Use_Schema_Steps(&steps);
    struct Case {
        const char* unit;
        const char* first;   // the database the reader holds
        const char* second;  // the one it then waits for
        std::function<void()> leaveWork;  // what the unit then has to do
        std::function<bool()> run;
        std::function<void()> expectDone;
    };
    const Case cases[] = {
        {"MdlUpdate_CreateUserOpr", "E_Velmaris", "E_Sorvane",
         [] { exec(QStringLiteral("DROP TABLE User_Opr"), {}, Con); }, MdlUpdate_CreateUserOpr,
         [] { EXPECT_EQ(SchemaContext(Con, Con_H, Con).objectKind(QStringLiteral("User_Opr"), SchemaDatabase::Common),
                        QLatin1String("table")); }},
        {"MdlUpdate_UpgradeDatabase", "E_Sorvane", "E_Velmaris", [] {}, MdlUpdate_UpgradeDatabase,
         [&] {
             EXPECT_EQ(storedDate(), QLatin1String("1388/01/01"));
             EXPECT_GE(stepRuns, 2) << "the commit never waited for the reader";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        c.leaveWork();
        CrossingReader reader(QString::fromLatin1(c.first), QString::fromLatin1(c.second));
        ASSERT_TRUE(reader.start()) << reader.error();
        bool heldBack = false;
        bool done = false;
        {
            const PauseAt again(PausePoint::GaveWayAndHolds, [&heldBack] { heldBack = true; });
            done = c.run();
        }
        EXPECT_TRUE(reader.finish()) << reader.error();
        EXPECT_TRUE(heldBack) << "the unit that gave way did not hold back";
        EXPECT_TRUE(done) << errorLog().toStdString();
        EXPECT_TRUE(prompter.messages.empty()) << prompter.texts().join(QLatin1Char('\n')).toStdString();
        c.expectDone();
    }
}

// The locks in question are SQLite's; on PostgreSQL the unit is an advisory lock.
INSTANTIATE_TEST_SUITE_P(Engines, SchemaUnitAgainstAReader, ::testing::Values(Engine::SQLite), engineName);

}
