// Entry point of every test binary: widgets run on the offscreen platform, on a screen of
// 1366 x 768 (the smallest the program is used on, where the platform would give 800 x 800),
// right to left, and every test runs inside the test runner (support/test_runner.h).
#include "support/build_paths.h"
#include "support/test_runner.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" + QFile::encodeName(BuildPaths::source(QStringLiteral("tests/support/offscreen_screen.json"))));
    }
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ::testing::InitGoogleTest(&argc, argv);
    TestRunner::install();
    return RUN_ALL_TESTS();
}
