// Workstations of a test, each a process of its own: the test binary run again on the one
// disabled test that plays a workstation, told by its environment where to work, all of them
// starting their work together when the start file appears.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

// Starts one process per environment (added to this process's own), each running only `test`,
// makes `startFile` once all have started, and expects each to pass.
inline void runWorkstations(const char* test, const QString& startFile,
                            const std::vector<QHash<QString, QString>>& environments)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (const QHash<QString, QString>& own : environments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A sharded run would give the one test to one shard only.
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        for (auto it = own.begin(); it != own.end(); ++it)
            environment.insert(it.key(), it.value());
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + QLatin1String(test)});
        ASSERT_TRUE(process->waitForStarted());
    }
    QFile(startFile).open(QIODevice::WriteOnly);
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(120000));
        const QString output = QString::fromUtf8(process->readAll());
        EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[       OK ]"))) << output.toStdString();
    }
}

// The workstation's side: waits, at most a minute, for the start file.
inline void waitForStart(const QString& startFile)
{
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(startFile) && !deadline.hasExpired())
        std::this_thread::yield();
}
