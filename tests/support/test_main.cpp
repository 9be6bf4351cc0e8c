// Entry point of every test binary: widgets run on the offscreen platform, right to left, and
// every test runs inside the test runner (support/test_runner.h).
#include "support/test_runner.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ::testing::InitGoogleTest(&argc, argv);
    TestRunner::install();
    return RUN_ALL_TESTS();
}
