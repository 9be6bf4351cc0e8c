// The schema tool as a user runs it: what it refuses on its command line.
#include "support/build_paths.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString schemaTool()
{
    // The build gives the tool's place, and builds the tool before this binary.
    return BuildPaths::schemaTool();
}

// A password on the command line is readable by every user in the process list: the tool refuses
// it before it connects anywhere, and says where the password goes instead.
TEST(SchemaTool, RefusesAPasswordOnTheCommandLine)
{
    ASSERT_TRUE(QFileInfo(schemaTool()).isExecutable()) << schemaTool().toStdString();
    const char* conninfos[] = {
        "host=127.0.0.1 port=1 user=u password=secret dbname=x",
        "host=127.0.0.1 port=1 user=u password = secret",
        "password='two words' host=127.0.0.1 port=1",
    };
    for (const char* conninfo : conninfos) {
        QProcess tool;
        tool.start(schemaTool(), {QStringLiteral("--pg"), QString::fromLatin1(conninfo)});
        ASSERT_TRUE(tool.waitForFinished(30000)) << conninfo;
        EXPECT_EQ(tool.exitCode(), 2) << conninfo;
        const QString said = QString::fromUtf8(tool.readAllStandardError());
        EXPECT_TRUE(said.contains(QLatin1String("PGPASSWORD"))) << said.toStdString();
        EXPECT_TRUE(said.contains(QLatin1String(".pgpass"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QLatin1String("cannot open"))) << said.toStdString();
    }
}

}
