// The restore's stopwatch, on a counter the test moves by hand.
#include "core/hi_timer.h"

#include <gtest/gtest.h>

namespace {

class Stopwatch : public ::testing::Test {
protected:
    // Must stay declared before timer, whose clock reads it as soon as the timer is built and
    // starts running.
    qint64 ticks = 1000;
    HiTimer timer{[this] { return ticks; }, 100};  // 100 ticks a second
};

TEST_F(Stopwatch, MeasuresAndTotalsItsRuns)
{
    ticks += 250;
    EXPECT_DOUBLE_EQ(timer.ElapsedTime(), 2.5);
    EXPECT_DOUBLE_EQ(timer.StopTimer(), 2.5);
    EXPECT_DOUBLE_EQ(timer.ElapsedTime(), 0);
    EXPECT_DOUBLE_EQ(timer.TotalTime(), 2.5);

    // False keeps the earlier 2.5 s, and the total counts the run in progress: 2.5 + 50/100 = 3.0,
    // which stopping must not add twice. True clears it.
    timer.StartTimer(false);
    ticks += 50;
    EXPECT_DOUBLE_EQ(timer.TotalTime(), 3.0);
    EXPECT_DOUBLE_EQ(timer.StopTimer(), 0.5);
    EXPECT_DOUBLE_EQ(timer.TotalTime(), 3.0);

    timer.StartTimer(true);
    EXPECT_DOUBLE_EQ(timer.TotalTime(), 0);
    EXPECT_DOUBLE_EQ(timer.Precision(), 0.01);
}

TEST_F(Stopwatch, StoppingAStoppedStopwatchGivesZeroAndKeepsTheTotal)
{
    ticks += 100;
    timer.StopTimer();
    // These ticks pass while the timer is stopped, so the total stays at 100/100 = 1.0.
    ticks += 100;
    EXPECT_DOUBLE_EQ(timer.StopTimer(), 0);
    EXPECT_DOUBLE_EQ(timer.TotalTime(), 1.0);
}

TEST_F(Stopwatch, FormatTimeReplacesEveryMark)
{
    EXPECT_EQ(timer.FormatTime(QStringLiteral("### and ###"), 1.25, 1), QStringLiteral("1.2 and 1.2"));
    EXPECT_EQ(timer.FormatTime(QStringLiteral("زمان بازيابي ### ثانيه"), 0, 7), QStringLiteral("زمان بازيابي 0 ثانيه"));
    ticks += 123;
    // A negative time stands for the timer's own elapsed time, here 123/100.
    EXPECT_EQ(timer.FormatTime(QStringLiteral("###"), -1, 7), QStringLiteral("1.23"));
}

TEST(FormatSeconds, RoundsHalfToEvenWithoutTrailingZeros)
{
    // 2.5, 3.5, 0.125 and 0.375 are exact in binary, so they are true ties: 0.125 goes down to
    // 0.12, 0.375 up to 0.38. A negative that rounds to zero loses its sign.
    const struct {
        double seconds;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 7, "0"},       {2.5, 0, "2"},          {3.5, 0, "4"},           {0.125, 2, "0.12"},
        {0.375, 2, "0.38"}, {1.5, 7, "1.5"},       {12.34567891, 7, "12.3456789"}, {-0.0000001, 3, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Format_Seconds(c.seconds, c.decimals), QLatin1String(c.text)) << c.seconds << " " << c.decimals;
}

TEST(RealStopwatch, RunsFromItsCreation)
{
    HiTimer timer;
    EXPECT_TRUE(timer.isRunning());
    // Zero is allowed, as the real clock may not have advanced yet.
    EXPECT_GE(timer.ElapsedTime(), 0);
    EXPECT_GT(timer.Precision(), 0);
}

}
