// HiTimer: the stopwatch that times a restore, on the system's monotonic high-resolution clock.
// A stopped stopwatch has a start count of 0, so the counter it reads never gives 0.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QtGlobal>
#include <functional>

class HiTimer {
public:
    // The counter and its ticks per second; the default is the monotonic clock in nanoseconds.
    using Counter = std::function<qint64()>;
    // Starts at once, as StartTimer(false) would.
    HiTimer();
    HiTimer(Counter counter, qint64 frequency);
    HiTimer(const HiTimer&) = delete;
    HiTimer& operator=(const HiTimer&) = delete;

    // Start count = now; with `ResetTotalTime` the total becomes 0.
    void StartTimer(bool ResetTotalTime);
    // The elapsed seconds (0 when stopped); a running stopwatch adds them to the total and stops.
    double StopTimer();
    // Seconds since the start; 0 while stopped.
    double ElapsedTime();
    // The total plus, while running, the ticks since the start.
    double TotalTime() const;
    // `msg` with every "###" replaced by the seconds rounded half to even to `decDigits`
    // decimals; negative seconds mean ElapsedTime.
    QString FormatTime(const QString& msg, double seconds, int decDigits);
    // The length of one tick in seconds.
    double Precision() const;

    bool isRunning() const { return m_start != 0; }

private:
    qint64 now() const;

    QElapsedTimer m_clock;
    Counter m_counter;
    qint64 m_frequency = 1000000000;
    qint64 m_start = 0;
    qint64 m_last = 0;
    qint64 m_total = 0;
};

// A number as the stopwatch writes it: rounded half to even to `decimals` places, without
// trailing zeros ("0" for zero).
QString MDL_Format_Seconds(double seconds, int decimals);
