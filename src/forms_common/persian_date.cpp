/*
 * Turns a calendar date into Persian date text, both short and spelled out. MDL_Today converts the
 * date, normalises it with MDL_Date_Format and passes the result to MDL_Date_Text, which cuts its
 * parts from fixed positions and so needs the padded form. The results go to the globals g_Today
 * and g_Today_Long.
 */
#include "forms_common/persian_date.h"

#include "core/error_handler.h"
#include "core/globals.h"
#include "forms_common/input_helpers.h"
#include "sql/amount_words.h"

namespace {

namespace PersianDateTexts {
// By weekday number, 1 = Sunday.
const QString Weekdays[] = {
    QStringLiteral(" يكشنبه"),  QStringLiteral(" دوشنبه"), QStringLiteral(" سه شنبه"), QStringLiteral(" چهارشنبه"),
    QStringLiteral(" پنج شنبه"), QStringLiteral(" جمعه"),   QStringLiteral(" شنبه"),
};
const QString Months[] = {
    QStringLiteral(" فروردين ماه"), QStringLiteral(" ارديبهشت ماه"), QStringLiteral(" خرداد ماه"),
    QStringLiteral(" تير ماه"),     QStringLiteral(" مرداد ماه"),    QStringLiteral(" شهريور ماه"),
    QStringLiteral(" مهر ماه"),     QStringLiteral(" آبان ماه"),     QStringLiteral(" آذر ماه"),
    QStringLiteral(" دي ماه"),      QStringLiteral(" بهمن ماه"),     QStringLiteral(" اسفند ماه"),
};
const QString Year = QStringLiteral(" سال ");
}

// VB's Mid: 1-based, empty past the end.
QString mid(const QString& text, int start, int length)
{
    if (start < 1 || start > text.size())
        return {};
    return text.mid(start - 1, length);
}

// Drops leading zeros and whatever follows the number: "06" and "6/" both give "6".
QString wholeNumber(const QString& text)
{
    return QString::number(qint64(MDL_Val(text)));
}

// The number in words, without a unit.
QString inWords(const QString& number)
{
    const std::optional<QString> words = MDL_Get_AH_Harf(number, QString());
    if (!words)
        return {};
    QString text = *words;
    // The amount routine puts a blank before its unit; there is no unit here.
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

}

bool MDL_Today(const QDate& systemDate)
{
    const QString today = persianDate(systemDate);
    // Checked before either global is assigned, so a failure leaves the two consistent with each
    // other.
    if (today.isEmpty()) {
        MDL_Error_Handler(nullptr, ErrorNumber::Fail,
                          QStringLiteral("The system date has no Persian date: ") + systemDate.toString(Qt::ISODate),
                          QStringLiteral("MDL_Today"));
        return false;
    }
    g_Today = MDL_Date_Format(today, QStringLiteral("/"));
    g_Today_Long = MDL_Date_Text(g_Today, MDL_Weekday_Number(systemDate));
    return true;
}

QString MDL_Date_Format(const QString& date, const QString& separator)
{
    const QString year = wholeNumber(date.left(4));
    // In "1394/6/5" these two characters are "6/", which becomes 6 and then "06".
    QString month = wholeNumber(mid(date, 6, 2));
    if (month.size() == 1)
        month.prepend(QLatin1Char('0'));
    QString day = date.right(2);
    if (day.size() == 1)
        day.prepend(QLatin1Char('0'));
    else if (day.size() == 2 && !day.at(0).isDigit())
        day = QLatin1Char('0') + day.at(1);
    return year + separator + month + separator + day;
}

QString MDL_Date_Text(const QString& date, int weekday)
{
    const QString day = wholeNumber(mid(date, 9, 2));
    const int month = int(MDL_Val(mid(date, 6, 2)));
    const QString year = wholeNumber(mid(date, 1, 4));

    const QString dayPart = QLatin1Char(' ') + inWords(day);
    // A month outside 1 to 12 appears as its number, which also keeps the array index in range.
    const QString monthPart = month >= 1 && month <= 12 ? PersianDateTexts::Months[month - 1] : QString::number(month);
    const QString weekdayPart = weekday >= 1 && weekday <= 7 ? PersianDateTexts::Weekdays[weekday - 1] : QString();
    const QString yearPart = PersianDateTexts::Year + inWords(year);
    return weekdayPart + dayPart + monthPart + yearPart;
}

int MDL_Weekday_Number(const QDate& date)
{
    // Qt counts Monday as 1 and Sunday as 7: Sunday gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 = 7.
    return date.dayOfWeek() % 7 + 1;
}
