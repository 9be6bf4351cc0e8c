/*
 * Converts between Jalali dates and Julian day numbers, and serves date texts from a table the
 * constructor fills once.
 */
#include "seed_calendar.h"

#include "forms_common/persian_date.h"

#include <QCalendar>
#include <QDate>

namespace seed {

namespace {

const QCalendar& jalali()
{
    static const QCalendar calendar(QCalendar::System::Jalali);
    return calendar;
}

}

Calendar::Calendar()
    : m_first(day(rules::FirstDay)), m_last(day(rules::LastDay)), m_textsFrom(day(rules::People.oldestBirthYear, 1, 1))
{
    const qint64 textsTo = m_last + 400;
    m_texts.reserve(size_t(textsTo - m_textsFrom + 1));
    for (qint64 d = m_textsFrom; d <= textsTo; ++d)
        m_texts.push_back(persianDate(QDate::fromJulianDay(d)));
}

qint64 Calendar::day(int year, int month, int day)
{
    return QDate(year, month, qMin(day, jalali().daysInMonth(month, year)), jalali()).toJulianDay();
}

int Calendar::monthIndex(qint64 day)
{
    const QCalendar::YearMonthDay parts = jalali().partsFromDate(QDate::fromJulianDay(day));
    // Month 4 of 1394 gives 1394 * 12 + 3 = 16731.
    return parts.year * 12 + parts.month - 1;
}

const QString& Calendar::text(qint64 day) const
{
    // Only days within the constructor's table work; for others the index falls outside and at()
    // throws.
    return m_texts.at(size_t(day - m_textsFrom));
}

}
