// Backups and restores on both engines: a restore gives back exactly what was backed up, bad
// files and folders change nothing, other workstations cannot write while a restore runs, and a
// backup or restore killed half-way leaves the database as it was.
#include "backup_database.h"

#include "core/backup_restore.h"
#include "core/pg_tools.h"
#include "support/mutated_inputs.h"
#include "support/workstation_processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <csignal>
#include <unistd.h>
#include <iostream>
#include <sqlite3.h>

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

class BackupRestore : public BackupDatabaseTest {};

TEST_P(BackupRestore, RestoreGivesBackExactlyTheRowsBackedUp)
{
    const DatabaseSnapshot backedUp = snapshotOf(Con_H);
    ASSERT_EQ(backedUp.value(QStringLiteral("bulk_test")).size(), bulkRows);
    std::vector<BackupProgress> reports;
    const BackupOutcome backup =
        MDL_Backup_Database(g_DBName_H, backupPath(), [&](const BackupProgress& p) { reports.push_back(p); });
    ASSERT_TRUE(backup.ok) << backup.error.description.toStdString();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(QDir(home->path()).entryList({QStringLiteral("*.part")}), QStringList());

    changeEverything();
    const DatabaseSnapshot changed = snapshotOf(Con_H);
    ASSERT_NE(changed, backedUp);
    closeAll();

    reports.clear();
    const BackupOutcome restore = MDL_Restore_Database(g_DBName_H, backupPath(), safetyFolder(),
                                                       [&](const BackupProgress& p) { reports.push_back(p); });
    ASSERT_TRUE(restore.ok) << restore.error.description.toStdString();
    const auto sawStage = [&](BackupStage stage) {
        return std::any_of(reports.begin(), reports.end(), [&](const BackupProgress& p) { return p.stage == stage; });
    };
    EXPECT_TRUE(sawStage(BackupStage::SafetyBackup));
    EXPECT_TRUE(sawStage(BackupStage::Loading));
    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), backedUp);

    // The safety backup holds exactly what the restore replaced.
    ASSERT_TRUE(QFileInfo::exists(restore.safetyFile));
    EXPECT_TRUE(restore.safetyFile.startsWith(safetyFolder() + QStringLiteral("/E_Velmaris/E_Velmaris_")));
    closeAll();
    const BackupOutcome back = MDL_Restore_Database(g_DBName_H, restore.safetyFile, safetyFolder());
    ASSERT_TRUE(back.ok) << back.error.description.toStdString();
    EXPECT_NE(back.safetyFile, restore.safetyFile);
    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), changed);
}

TEST_P(BackupRestore, BadFilesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(MDL_Backup_Database(g_DBName_H, backupPath()).ok);
    ASSERT_TRUE(MDL_Backup_Database(g_DBName, backupPath(QStringLiteral("common.BAK"))).ok);
    const QByteArray whole = readFile(backupPath());
    writeFile(home->file(QStringLiteral("half.BAK")), whole.left(whole.size() / 2));
    writeFile(home->file(QStringLiteral("text.BAK")), "not a backup at all\n");
    writeFile(home->file(QStringLiteral("empty.BAK")), QByteArray());
    changeEverything();
    const DatabaseSnapshot before = snapshotOf(Con_H);
    closeAll();

    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.BAK", "پيدا نشد"},
        {"half.BAK", "خراب است"},
        {"text.BAK", "خراب است"},
        {"empty.BAK", "خراب است"},
        {"common.BAK", "پشتيبان بانك اطلاعاتي E_Velmaris نيست"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const BackupOutcome outcome = MDL_Restore_Database(g_DBName_H, home->file(QLatin1String(c.file)), safetyFolder());
        EXPECT_FALSE(outcome.ok);
        EXPECT_TRUE(outcome.badInput);
        EXPECT_TRUE(outcome.error.description.contains(QString::fromUtf8(c.says)))
            << outcome.error.description.toStdString();
        EXPECT_TRUE(outcome.safetyFile.isEmpty());
    }
    if (engine() == Engine::SQLite) {
        const BackupOutcome itself = MDL_Restore_Database(g_DBName_H, MDL_Sqlite_File(g_DBName_H), safetyFolder());
        EXPECT_TRUE(itself.badInput);
    }
    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), before);
    EXPECT_FALSE(QFileInfo::exists(safetyFolder() + QStringLiteral("/E_Velmaris")) &&
                 !QDir(safetyFolder() + QStringLiteral("/E_Velmaris")).isEmpty());
}

TEST_P(BackupRestore, FolderThatCannotBeWrittenIsSaidAndLeavesNothing)
{
    writeFile(home->file(QStringLiteral("plain-file")), "x");
    const QString inside = home->file(QStringLiteral("plain-file/E_Velmaris.BAK"));
    const BackupOutcome backup = MDL_Backup_Database(g_DBName_H, inside);
    EXPECT_FALSE(backup.ok);
    EXPECT_TRUE(backup.badInput);
    EXPECT_TRUE(backup.error.description.contains(QStringLiteral("نمي توان نوشت")));

    ASSERT_TRUE(MDL_Backup_Database(g_DBName_H, backupPath()).ok);
    const DatabaseSnapshot before = snapshotOf(Con_H);
    closeAll();
    const BackupOutcome restore = MDL_Restore_Database(g_DBName_H, backupPath(), home->file(QStringLiteral("plain-file")));
    EXPECT_FALSE(restore.ok);
    EXPECT_TRUE(restore.badInput);
    // The caller may ask whether to restore without the safety backup.
    EXPECT_TRUE(restore.safetyFailed);
    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), before);

    // Chosen so, the restore goes on without one: the backed-up rows come back, no safety file.
    changeEverything();
    ASSERT_NE(snapshotOf(Con_H), before);
    closeAll();
    const BackupOutcome without = MDL_Restore_Database(g_DBName_H, backupPath(), QString());
    EXPECT_TRUE(without.ok) << without.error.description.toStdString();
    EXPECT_TRUE(without.safetyFile.isEmpty());
    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), before);

    // A folder without write permission; the superuser writes into any folder.
    if (::geteuid() != 0) {
        const QString locked = home->file(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const BackupOutcome refused = MDL_Backup_Database(g_DBName_H, locked + QStringLiteral("/x.BAK"));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        EXPECT_TRUE(refused.badInput);
    }
}

// While the restore copies, another workstation's connection can neither take a write lock nor
// write a row.
TEST_P(BackupRestore, OtherWorkstationsCannotWriteDuringARestore)
{
    ASSERT_TRUE(MDL_Backup_Database(g_DBName_H, backupPath()).ok);
    closeAll();
    const QString file = MDL_Sqlite_File(g_DBName_H);
    int attempts = 0;
    const BackupOutcome restore = MDL_Restore_Database(
        g_DBName_H, backupPath(), safetyFolder(), [&](const BackupProgress& p) {
            if (p.stage != BackupStage::Loading || attempts > 0)
                return;
            ++attempts;
            if (engine() == Engine::SQLite) {
                sqlite3* other = nullptr;
                ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
                EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
                EXPECT_EQ(sqlite3_exec(other, "INSERT INTO Bulk_Test (ID, Body) VALUES (-1, 'x')", nullptr, nullptr, nullptr),
                          SQLITE_BUSY);
                sqlite3_close(other);
            } else {
                Connection other(QStringLiteral("other_workstation"));
                ASSERT_TRUE(MDL_Open_On_Engine(other, g_DBName_H, false).ok);
                QSqlQuery query(other.database());
                ASSERT_TRUE(query.exec(QStringLiteral("BEGIN")));
                EXPECT_FALSE(query.exec(QStringLiteral("LOCK TABLE e_velmaris.bulk_test IN ROW EXCLUSIVE MODE NOWAIT")));
                EXPECT_EQ(query.lastError().nativeErrorCode(), QStringLiteral("55P03"));
                query.exec(QStringLiteral("ROLLBACK"));
                query.finish();
                other.close();
            }
        });
    ASSERT_TRUE(restore.ok) << restore.error.description.toStdString();
    EXPECT_EQ(attempts, 1);
}

VELMARIS_ON_EVERY_ENGINE(BackupRestore);

// ---- Killed half-way -----------------------------------------------------------------------
//
// The test binary starts itself again as the child below, which backs up or restores until it is
// half-way, says so and waits; the test then kills it with SIGKILL, as a power cut or the task
// manager would, and looks at the database.

namespace {

const char* const ChildTest = "DISABLED_BackupChild.RunsUntilKilled";

bool halfWay(const BackupProgress& p)
{
    const bool measured = p.percent > 0 && p.percent < 100;
    return (p.stage == BackupStage::Copying && (measured || p.toolPid != 0))
           || (p.stage == BackupStage::Loading && measured);
}

}

TEST(DISABLED_BackupChild, RunsUntilKilled)
{
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    g_Server_Engine = env.value(QStringLiteral("VELMARIS_CHILD_ENGINE"));
    g_ServerName = env.value(QStringLiteral("VELMARIS_CHILD_SERVER"));
    g_Server_UID = env.value(QStringLiteral("VELMARIS_CHILD_LOGIN"));
    g_Path_Data = env.value(QStringLiteral("VELMARIS_CHILD_DATA"));
    const QString file = env.value(QStringLiteral("VELMARIS_CHILD_FILE"));
    const bool pauses = env.value(QStringLiteral("VELMARIS_CHILD_PAUSE")) != QLatin1String("0");
    const auto pause = [pauses](const BackupProgress& p) {
        if (!pauses || !halfWay(p))
            return;
        std::cout << "halfway " << p.toolPid << std::endl;
        std::string never;
        std::getline(std::cin, never);
    };
    const BackupOutcome outcome = env.value(QStringLiteral("VELMARIS_CHILD_JOB")) == QLatin1String("backup")
                                      ? MDL_Backup_Database(g_DBName_H, file, pause)
                                      : MDL_Restore_Database(g_DBName_H, file, env.value(QStringLiteral("VELMARIS_CHILD_SAFETY")),
                                                             pause);
    std::cout << "finished " << outcome.ok << std::endl;
}

class KilledHalfWay : public BackupDatabaseTest {
protected:
    // Runs the child on `job` until it is half-way; returns the pid of the client program it was
    // running then (PostgreSQL), 0 for none.
    qint64 startChild(const QString& job, const QString& file)
    {
        launch(child, job, file, true);
        QByteArray said;
        while (!said.contains("halfway") && !said.contains("finished") && child.waitForReadyRead(60000))
            said += child.readAllStandardOutput();
        const QList<QByteArray> words = said.mid(said.indexOf("halfway")).split(' ');
        EXPECT_TRUE(said.contains("halfway")) << said.toStdString();
        return words.size() > 1 ? words[1].trimmed().toLongLong() : 0;
    }

    void launch(QProcess& process, const QString& job, const QString& file, bool pause)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMARIS_CHILD_PAUSE"), pause ? QStringLiteral("1") : QStringLiteral("0"));
        env.insert(QStringLiteral("VELMARIS_CHILD_JOB"), job);
        env.insert(QStringLiteral("VELMARIS_CHILD_ENGINE"), g_Server_Engine);
        env.insert(QStringLiteral("VELMARIS_CHILD_SERVER"), g_ServerName);
        env.insert(QStringLiteral("VELMARIS_CHILD_LOGIN"), g_Server_UID);
        env.insert(QStringLiteral("VELMARIS_CHILD_DATA"), g_Path_Data);
        env.insert(QStringLiteral("VELMARIS_CHILD_FILE"), file);
        env.insert(QStringLiteral("VELMARIS_CHILD_SAFETY"), safetyFolder());
        startTestProcess(process, env, QLatin1String(ChildTest));
        EXPECT_TRUE(process.waitForStarted());
    }

    // The tool first: while the child waits it has not reaped its tool, so the number cannot
    // have passed to another process.
    void kill(qint64 toolPid)
    {
        if (toolPid > 0)
            ::kill(pid_t(toolPid), SIGKILL);
        child.kill();
        ASSERT_TRUE(child.waitForFinished(30000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }

    QProcess child;
};

TEST_P(KilledHalfWay, RestoreLeavesTheDatabaseAsItWas)
{
    ASSERT_TRUE(MDL_Backup_Database(g_DBName_H, backupPath()).ok);
    changeEverything();
    const DatabaseSnapshot before = snapshotOf(Con_H);
    closeAll();

    startChild(QStringLiteral("restore"), backupPath());
    const QString file = MDL_Sqlite_File(g_DBName_H);
    if (engine() == Engine::SQLite) {
        // Another process, another workstation: the file is locked against it.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
        sqlite3_close(other);
        EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("-journal")));
    } else {
        reopenProgram();
        QSqlQuery query(Con_H.database());
        ASSERT_TRUE(query.exec(QStringLiteral("BEGIN")));
        EXPECT_FALSE(query.exec(QStringLiteral("LOCK TABLE e_velmaris.k_setting IN ROW EXCLUSIVE MODE NOWAIT")));
        query.exec(QStringLiteral("ROLLBACK"));
        query.finish();
        Con_H.close();
    }
    kill(0);

    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), before);
    if (engine() == Engine::SQLite)
        EXPECT_EQ(rows(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    // The next restore goes through.
    closeAll();
    const BackupOutcome again = MDL_Restore_Database(g_DBName_H, backupPath(), safetyFolder());
    EXPECT_TRUE(again.ok) << again.error.description.toStdString();
}

TEST_P(KilledHalfWay, BackupLeavesNoBackupAndTheDatabaseAsItWas)
{
    const DatabaseSnapshot before = snapshotOf(Con_H);
    kill(startChild(QStringLiteral("backup"), backupPath()));

    EXPECT_FALSE(QFileInfo::exists(backupPath()));
    EXPECT_EQ(snapshotOf(Con_H), before);
    const BackupOutcome again = MDL_Backup_Database(g_DBName_H, backupPath());
    EXPECT_TRUE(again.ok) << again.error.description.toStdString();
    EXPECT_TRUE(MDL_Check_Backup(g_DBName_H, backupPath()).ok);
}

// Three workstations restore three different backups at the same moment: they take their turns,
// and the database is one of the backups whole, never a mixture.
TEST_P(KilledHalfWay, RestoresStartedTogetherTakeTurns)
{
    std::vector<DatabaseSnapshot> states;
    QStringList files;
    for (int n = 0; n < 3; ++n) {
        fillBulk(bulkRows + 100 * n, n + 1);
        states.push_back(snapshotOf(Con_H));
        files << backupPath(QStringLiteral("state%1.BAK").arg(n));
        ASSERT_TRUE(MDL_Backup_Database(g_DBName_H, files.last()).ok);
    }
    closeAll();
    QProcess workstations[3];
    for (int n = 0; n < 3; ++n)
        launch(workstations[n], QStringLiteral("restore"), files[n], false);
    int restored = 0;
    for (QProcess& workstation : workstations) {
        ASSERT_TRUE(workstation.waitForFinished(120000));
        const QByteArray said = workstation.readAllStandardOutput();
        ASSERT_TRUE(said.contains("finished")) << said.toStdString();
        restored += said.contains("finished 1");
    }
    EXPECT_GE(restored, 1);
    reopenProgram();
    const DatabaseSnapshot now = snapshotOf(Con_H);
    EXPECT_NE(std::find(states.begin(), states.end(), now), states.end());
    if (engine() == Engine::SQLite)
        EXPECT_EQ(rows(QStringLiteral("PRAGMA integrity_check")), QStringList{QStringLiteral("ok")});
    // Every restore that went through kept its own safety backup.
    EXPECT_EQ(QDir(safetyFolder() + QStringLiteral("/E_Velmaris")).entryList(QDir::Files).size(), restored);
}

VELMARIS_ON_EVERY_ENGINE(KilledHalfWay);

// The restore's own psql killed in the middle of loading: the transaction goes with it.
class KilledTool : public BackupDatabaseTest {};

TEST_P(KilledTool, PsqlKilledWhileLoadingLeavesTheSchemaAsItWas)
{
    ASSERT_TRUE(MDL_Backup_Database(g_DBName_H, backupPath()).ok);
    changeEverything();
    const DatabaseSnapshot before = snapshotOf(Con_H);
    closeAll();
    bool killed = false;
    const BackupOutcome outcome =
        MDL_Restore_Database(g_DBName_H, backupPath(), safetyFolder(), [&](const BackupProgress& p) {
            if (!killed && halfWay(p) && p.toolPid > 0)
                killed = ::kill(pid_t(p.toolPid), SIGKILL) == 0;
        });
    ASSERT_TRUE(killed);
    EXPECT_FALSE(outcome.ok);
    EXPECT_FALSE(outcome.badInput);
    EXPECT_FALSE(outcome.safetyFile.isEmpty());
    reopenProgram();
    EXPECT_EQ(snapshotOf(Con_H), before);
}

// SQLite restores without a client program.
std::vector<Engine> clientProgramEngines()
{
    std::vector<Engine> engines = testEngines();
    std::erase(engines, Engine::SQLite);
    return engines;
}
INSTANTIATE_TEST_SUITE_P(Engines, KilledTool, ::testing::ValuesIn(clientProgramEngines()), engineName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KilledTool);

// Ten thousand files bent from small real backups, checked as the restore window checks a chosen
// file on the embedded engine: each is found sound or refused as the user's bad file, never as a
// fault of the program, and the check leaves the file as it was. (On a server the check reads
// the file with the client program, a process per file: the ordinary tests cover it.)
TEST(BackupCheck, BentBackupFilesAreJudgedWithoutHarm)
{
    MutatedInputs inputs("backup_header");
    SCOPED_TRACE(inputs.trace());
    const QString file = inputs.scratchFile(QStringLiteral("chosen.BAK"));
    int sound = 0;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray bytes = inputs.next();
        writeFile(file, bytes);
        // The common and the program database in turn: each has tables of its own to look for.
        const BackupOutcome outcome = MDL_Check_Backup(i % 2 ? g_DBName : g_DBName_H, file);
        ASSERT_TRUE(outcome.ok || outcome.badInput) << outcome.error.description.toStdString();
        sound += outcome.ok;
        ASSERT_EQ(readFile(file), bytes) << "the check changed the file";
    }
    EXPECT_GT(sound, 0) << "no bent backup was found sound: the seeds no longer match the check";
}
