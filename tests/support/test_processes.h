// Workstations of a test, each a process of its own: this test binary run again on the one
// (disabled) test that plays a workstation, told through its environment where the database is
// and when to begin.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using TestProcesses = std::vector<std::unique_ptr<QProcess>>;

// Starts `count` processes running only `test`; process i gets the variables `variables(i)`.
inline TestProcesses startTestProcesses(const char* test, int count,
                                        const std::function<std::vector<std::pair<QString, QString>>(int)>& variables)
{
    TestProcesses processes;
    for (int i = 0; i < count; ++i) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A sharded run would give the one test to one shard only.
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        for (const auto& [name, value] : variables(i))
            environment.insert(name, value);
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + QLatin1String(test)});
        EXPECT_TRUE(process->waitForStarted());
    }
    return processes;
}

// Waits for every process; each must have run its test and passed.
inline void expectTestProcessesPass(TestProcesses& processes, int timeoutMs)
{
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(timeoutMs));
        const QString output = QString::fromUtf8(process->readAll());
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
    }
}
