/*
 * Converts between dates and Persian date text through one shared Jalali calendar. Both directions
 * answer invalid input with an empty result and keep to the same range of years.
 */
#include "core/persian_calendar.h"

#include <QCalendar>
#include <QStringList>

namespace {

const QCalendar& jalali()
{
    static const QCalendar calendar(QCalendar::System::Jalali);
    return calendar;
}

}

QString persianDate(const QDate& date)
{
    if (!date.isValid())
        return {};
    const QCalendar::YearMonthDay parts = jalali().partsFromDate(date);
    // A year above 9999 would need a fifth digit and break the fixed width; year 1 is padded to
    // "0001".
    if (!parts.isValid() || parts.year < 1 || parts.year > 9999)
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(parts.year, 4, 10, QLatin1Char('0'))
        .arg(parts.month, 2, 10, QLatin1Char('0'))
        .arg(parts.day, 2, 10, QLatin1Char('0'));
}

QDate gregorianDate(const QString& persian)
{
    // Blanks around the text are dropped and short parts accepted: "1403/1/5" is read, and
    // persianDate writes it back as "1403/01/05".
    const QStringList parts = persian.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return {};
    bool okYear = false, okMonth = false, okDay = false;
    const int year = parts[0].toInt(&okYear);
    const int month = parts[1].toInt(&okMonth);
    const int day = parts[2].toInt(&okDay);
    // Only the years the ten-character text can hold, so that a date read turns back into its text.
    if (!okYear || !okMonth || !okDay || year < 1 || year > 9999 || !jalali().isDateValid(year, month, day))
        return {};
    return jalali().dateFromParts(year, month, day);
}
