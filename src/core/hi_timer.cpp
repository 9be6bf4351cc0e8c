/*
 * Measures time as the difference of two counts divided by the ticks per second. Starting stores a
 * count, stopping adds the difference to a total, and a stored count of 0 marks the stopped state.
 */
#include "core/hi_timer.h"

#include <cfenv>
#include <cmath>

HiTimer::HiTimer()
{
    m_clock.start();
    // Offset by one tick: a count of 0 means "stopped".
    m_counter = [this] { return m_clock.nsecsElapsed() + 1; };
    StartTimer(false);
}

HiTimer::HiTimer(Counter counter, qint64 frequency)
    : m_counter(std::move(counter))
    , m_frequency(frequency > 0 ? frequency : 1)
{
    StartTimer(false);
}

qint64 HiTimer::now() const
{
    return m_counter();
}

void HiTimer::StartTimer(bool ResetTotalTime)
{
    // Restarting while running drops the interval so far; only StopTimer adds to the total.
    m_start = now();
    if (ResetTotalTime)
        m_total = 0;
}

double HiTimer::StopTimer()
{
    // ElapsedTime leaves its reading in m_last, so the total grows by exactly the interval
    // returned: counts 1001 to 5001 at 1000 ticks a second return 4.0 and add 4000.
    const double elapsed = ElapsedTime();
    if (m_start != 0) {
        m_total += m_last - m_start;
        m_start = 0;
    }
    return elapsed;
}

double HiTimer::ElapsedTime()
{
    if (m_start == 0)
        return 0;
    m_last = now();
    return double(m_last - m_start) / double(m_frequency);
}

double HiTimer::TotalTime() const
{
    qint64 ticks = m_total;
    if (m_start != 0)
        ticks += now() - m_start;
    return double(ticks) / double(m_frequency);
}

QString HiTimer::FormatTime(const QString& msg, double seconds, int decDigits)
{
    if (seconds < 0)
        seconds = ElapsedTime();
    QString text = msg;
    return text.replace(QStringLiteral("###"), MDL_Format_Seconds(seconds, decDigits));
}

double HiTimer::Precision() const
{
    return 1.0 / double(m_frequency);
}

QString MDL_Format_Seconds(double seconds, int decimals)
{
    decimals = qBound(0, decimals, 15);
    const double scale = std::pow(10.0, decimals);
    // nearbyint obeys the thread's rounding mode, which is put back afterwards for other code.
    const int previous = std::fegetround();
    std::fesetround(FE_TONEAREST);  // ties to even
    const double rounded = std::nearbyint(seconds * scale) / scale;
    std::fesetround(previous);
    QString text = QString::number(rounded, 'f', decimals);
    // Without a decimal point nothing is trimmed, or 100 would become 1; 3.50 becomes 3.5.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
