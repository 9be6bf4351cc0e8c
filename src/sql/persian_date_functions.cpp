/*
 * Reads Persian dates from text, names their month and moves them by whole months. MDL_Get_Mah
 * looks only at the month's two characters and tolerates blanks there, while MDL_Date_ADD takes
 * the strict path through parse and then checks the day against the calendar.
 */
#include "sql/persian_date_functions.h"

#include "sql/function_texts.h"

#include <QCalendar>

namespace {

bool isDigits(const QString& text)
{
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !text.isEmpty();
}

// A number written with digits only, blanks around it allowed; -1 otherwise.
int smallNumber(const QString& text)
{
    QString trimmed = text;
    while (trimmed.startsWith(QLatin1Char(' ')))
        trimmed.remove(0, 1);
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    return isDigits(trimmed) ? trimmed.toInt() : -1;
}

struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;
};

std::optional<DateParts> parse(const QString& date)
{
    // Only the shape and rough ranges are tested here; a day of 31 passes in any month, so the
    // caller must still compare it with the month's length.
    if (date.size() != 10 || date[4] != QLatin1Char('/') || date[7] != QLatin1Char('/'))
        return std::nullopt;
    const QString year = date.left(4), month = date.mid(5, 2), day = date.mid(8, 2);
    if (!isDigits(year) || !isDigits(month) || !isDigits(day))
        return std::nullopt;
    DateParts parts{year.toInt(), month.toInt(), day.toInt()};
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31)
        return std::nullopt;
    return parts;
}

// Division rounding down, where C++ rounds toward zero: -1 by 12 gives -1, not 0, which keeps the
// month left over within 0..11 for negative totals.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}

QString MDL_Get_Mah(const std::optional<QString>& date)
{
    if (!date)
        return QString();
    const int month = smallNumber(date->mid(5, 2));
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf8(FunctionTexts::Months[month - 1]) + date->left(4);
}

int MDL_Jalali_Days_In_Month(int year, int month)
{
    return QCalendar(QCalendar::System::Jalali).daysInMonth(month, year);
}

std::optional<QString> MDL_Date_ADD(const std::optional<QString>& date, std::optional<qint64> months)
{
    // A longer move could not end within years 1..9999, and refusing it first keeps the addition
    // below from overflowing.
    constexpr qint64 MonthsInTenThousandYears = 120000;
    // Compared both ways rather than through qAbs: the smallest qint64 has no magnitude.
    if (!date || !months || *months > MonthsInTenThousandYears || *months < -MonthsInTenThousandYears)
        return std::nullopt;
    const std::optional<DateParts> parts = parse(*date);
    // A day past its own month's end (1394/12/30) is no date: it gives null, not a guess.
    if (!parts || parts->day > MDL_Jalali_Days_In_Month(parts->year, parts->month))
        return std::nullopt;
    // Months are counted from zero: 1394/11/30 plus 1 gives 1394*12 + 10 + 1 = 16739, which is
    // year 1394 with 11 left over, so month 12, and the day drops to 29.
    const qint64 total = qint64(parts->year) * 12 + (parts->month - 1) + *months;
    const qint64 year = floorDiv(total, 12);
    const int month = int(total - year * 12) + 1;
    if (year < 1 || year > 9999)
        return std::nullopt;
    const int day = qMin(parts->day, MDL_Jalali_Days_In_Month(int(year), month));
    return QStringLiteral("%1/%2/%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}
