#include "workstation_processes.h"

#include "core/globals.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr const char* PlaceVariable = "VELMARIS_WORKSTATION_PLACE";    // the settings, joined by \x1F
constexpr const char* StartVariable = "VELMARIS_WORKSTATION_START";    // a file whose coming says: begin
constexpr const char* NumberVariable = "VELMARIS_WORKSTATION_NUMBER";
constexpr const char* CountVariable = "VELMARIS_WORKSTATION_COUNT";
constexpr const char* HalfWayVariable = "VELMARIS_WORKSTATION_HALF_WAY";  // a file whose coming says: half-way
const QChar Separator(u'\x1F');

QStringList place()
{
    return {g_Server_Engine, g_ServerName, g_Path_Data, g_Server_UID, g_Server_PWD, g_DBName, g_DBName_H};
}

}

void startTestProcess(QProcess& process, QProcessEnvironment environment, const QString& test)
{
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
}

void runWorkstations(const char* test, int count)
{
    // Not in the data folder: a test on PostgreSQL has none.
    const QString start = QDir::temp().filePath(QStringLiteral("velmaris_start_") + QUuid::createUuid().toString(QUuid::Id128));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(PlaceVariable), place().join(Separator));
    environment.insert(QLatin1String(StartVariable), start);
    environment.insert(QLatin1String(CountVariable), QString::number(count));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int number = 1; number <= count; ++number) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        environment.insert(QLatin1String(NumberVariable), QString::number(number));
        process->setProcessChannelMode(QProcess::MergedChannels);
        startTestProcess(*process, environment, QLatin1String(test));
        ASSERT_TRUE(process->waitForStarted());
    }
    ASSERT_TRUE(QFile(start).open(QIODevice::WriteOnly)) << start.toStdString();
    // However long the machine takes: a workstation that never ends is ended by the test's own
    // time limit (ctest), a fixed wait here failed sound runs on a loaded machine.
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(-1)) << process->errorString().toStdString();
        const QString output = QString::fromUtf8(process->readAll());
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
    }
    QFile::remove(start);
    // The marks of the steps the workstations reached.
    const QFileInfo startFile(start);
    for (const QString& mark : startFile.dir().entryList({startFile.fileName() + QStringLiteral(".*")}, QDir::Files))
        QFile::remove(startFile.dir().filePath(mark));
}

void startWorkstation(QProcess& process, const char* test, int number)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(PlaceVariable), place().join(Separator));
    // A file that is there already: the process begins at once.
    environment.insert(QLatin1String(StartVariable), QCoreApplication::applicationFilePath());
    environment.insert(QLatin1String(NumberVariable), QString::number(number));
    process.setProcessChannelMode(QProcess::MergedChannels);
    startTestProcess(process, environment, QLatin1String(test));
}

bool againWhileLockedOut(const std::function<bool()>& action)
{
    for (;;) {
        g_Last_Err_Text.clear();
        if (action())
            return true;
        // SQLite's own text for a lock it waited for in vain (SQLITE_BUSY).
        if (!g_Last_Err_Text.contains(QLatin1String("database is locked")))
            return false;
    }
}

bool killWorkstationHalfWay(const char* test)
{
    const QString mark = QDir::temp().filePath(QStringLiteral("velmaris_half_way_") + QUuid::createUuid().toString(QUuid::Id128));
    qputenv(HalfWayVariable, mark.toUtf8());
    QProcess process;
    startWorkstation(process, test, 1);
    qunsetenv(HalfWayVariable);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << test << " did not start";
        return false;
    }
    const QDeadlineTimer deadline(180000);
    while (!QFile::exists(mark) && !deadline.hasExpired() && process.state() == QProcess::Running)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const bool halfWay = QFile::exists(mark);
    process.kill();
    process.waitForFinished();
    QFile::remove(mark);
    if (!halfWay)
        ADD_FAILURE() << test << " did not reach half-way: " << process.readAll().toStdString();
    return halfWay;
}

void holdHalfWay()
{
    QFile(qEnvironmentVariable(HalfWayVariable)).open(QIODevice::WriteOnly);
    for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
}

int joinAsWorkstation()
{
    const QStringList settings = qEnvironmentVariable(PlaceVariable).split(Separator);
    if (settings.size() != 7)
        return 0;
    g_Server_Engine = settings[0];
    g_ServerName = settings[1];
    g_Path_Data = settings[2];
    g_Server_UID = settings[3];
    g_Server_PWD = settings[4];
    g_DBName = settings[5];
    g_DBName_H = settings[6];
    const QString start = qEnvironmentVariable(StartVariable);
    const QDeadlineTimer deadline(60000);
    // A pause, not a spin: spinning workstations took the processor from the ones still
    // starting, and from the parent that says begin once all have started.
    while (!QFile::exists(start) && !deadline.hasExpired())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return qEnvironmentVariableIntValue(NumberVariable);
}

int workstationCount()
{
    return qEnvironmentVariableIntValue(CountVariable);
}

namespace {

// The mark of workstation `number` at `step`: beside the start file, which is this run's own.
QString markOf(const char* step, int number)
{
    return qEnvironmentVariable(StartVariable) + QLatin1Char('.') + QLatin1String(step) + QLatin1Char('.')
           + QString::number(number);
}

}

void reach(const char* step)
{
    // A workstation started alone has no others to tell; its start file is the test binary, and
    // its marks would land beside it.
    if (workstationCount() == 0)
        return;
    QFile mark(markOf(step, qEnvironmentVariableIntValue(NumberVariable)));
    mark.open(QIODevice::WriteOnly);
}

int reachedBy(const char* step)
{
    int reached = 0;
    for (int number = 1; number <= workstationCount(); ++number)
        reached += QFile::exists(markOf(step, number));
    return reached;
}

bool meetAt(const char* step, int count)
{
    reach(step);
    const QDeadlineTimer deadline(60000);
    while (reachedBy(step) < count) {
        if (deadline.hasExpired())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
