/*
 * Checks the Persian calendar helpers: padding a date's text, spelling it out in words, and
 * converting to and from QDate. MDL_Today joins these steps and leaves its results in the globals
 * g_Today and g_Today_Long. As these outlive a test, the tests that read them set them first.
 */
#include "core/globals.h"
#include "forms_common/persian_date.h"
#include "sql/amount_words.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {
// Takes the expected words from MDL_Get_AH_Harf itself, less its last character, so the tables
// below hold no spelling of their own. The call must return a value, as it is dereferenced
// unchecked.
QString words(int number)
{
    QString text = *MDL_Get_AH_Harf(QString::number(number), QString());
    text.chop(1);
    return text;
}
}

TEST(PersianDates, DateFormatPadsMonthAndDay)
{
    // Only the text is reshaped; the calendar is not consulted, so month 13 stays. The separator
    // in the input may differ from the one asked for. Text without a date is not refused either:
    // an empty one gives "0/00/".
    const struct {
        QString date;
        QString separator;
        QString formatted;
    } cases[] = {
        {QStringLiteral("1394/6/5"), QStringLiteral("/"), QStringLiteral("1394/06/05")},
        {QStringLiteral("1394/06/5"), QStringLiteral("/"), QStringLiteral("1394/06/05")},
        {QStringLiteral("1394/6/15"), QStringLiteral("/"), QStringLiteral("1394/06/15")},
        {QStringLiteral("1394/10/01"), QStringLiteral("/"), QStringLiteral("1394/10/01")},
        {QStringLiteral("1394/6/5"), QStringLiteral("-"), QStringLiteral("1394-06-05")},
        {QStringLiteral("1394-6-5"), QStringLiteral("/"), QStringLiteral("1394/06/05")},
        {QStringLiteral("1394/13/01"), QStringLiteral("/"), QStringLiteral("1394/13/01")},
        {QString(), QStringLiteral("/"), QStringLiteral("0/00/")},
        {QStringLiteral("abcd/ef/gh"), QStringLiteral("/"), QStringLiteral("0/00/0h")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Date_Format(c.date, c.separator), c.formatted) << c.date.toStdString();
}

TEST(PersianDates, DateTextSpellsTheDateOut)
{
    const QString year = QStringLiteral(" سال ") + words(1394);
    // Weekdays run from 1 for Sunday to 7 for Saturday. Outside that, as with 0 and 8, the name is
    // left out and a single space remains. A month beyond 12 appears as its number, without the
    // word for month.
    const struct {
        QString date;
        int weekday;
        QString text;
    } cases[] = {
        {QStringLiteral("1394/06/01"), 1, QStringLiteral(" يكشنبه ") + words(1) + QStringLiteral(" شهريور ماه") + year},
        {QStringLiteral("1394/06/07"), 7, QStringLiteral(" شنبه ") + words(7) + QStringLiteral(" شهريور ماه") + year},
        {QStringLiteral("1394/10/25"), 0, QLatin1Char(' ') + words(25) + QStringLiteral(" دي ماه") + year},
        {QStringLiteral("1394/01/12"), 8, QLatin1Char(' ') + words(12) + QStringLiteral(" فروردين ماه") + year},
        {QStringLiteral("1394/13/02"), 4, QStringLiteral(" چهارشنبه ") + words(2) + QStringLiteral("13") + year},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MDL_Date_Text(c.date, c.weekday), c.text) << c.date.toStdString() << " " << c.weekday;
}

TEST(PersianDates, TodayIsComputedFromTheSystemDate)
{
    g_Today.clear();
    ASSERT_TRUE(MDL_Today(QDate(2015, 8, 23)));  // a Sunday
    EXPECT_EQ(g_Today, QStringLiteral("1394/06/01"));
    // QDate counts Sunday as 7, while the spelled-out date wants 1, so the weekday has to be
    // renumbered on the way.
    EXPECT_EQ(g_Today_Long, MDL_Date_Text(QStringLiteral("1394/06/01"), 1));
    EXPECT_TRUE(g_Today_Long.startsWith(QStringLiteral(" يكشنبه")));

    ASSERT_TRUE(MDL_Today(QDate(2016, 3, 19)));  // the last day of 1394
    EXPECT_EQ(g_Today, QStringLiteral("1394/12/29"));
    ASSERT_TRUE(MDL_Today(QDate(2016, 3, 20)));
    EXPECT_EQ(g_Today, QStringLiteral("1395/01/01"));
}

TEST(PersianDates, ADateTheCalendarCannotHoldChangesNothing)
{
    ScriptedPrompter prompter;
    prompter.reject({"frmError"});
    g_Today = QStringLiteral("1394/06/01");
    g_Today_Long = QStringLiteral("long");
    // An invalid date and one far before the calendar begins both fail, and neither global may
    // change: a new short date beside an old long one would contradict it.
    EXPECT_FALSE(MDL_Today(QDate()));
    EXPECT_FALSE(MDL_Today(QDate(-5000, 1, 1)));
    EXPECT_EQ(g_Today, QStringLiteral("1394/06/01"));
    EXPECT_EQ(g_Today_Long, QStringLiteral("long"));
}

TEST(PersianDates, ConversionBothWays)
{
    EXPECT_EQ(persianDate(QDate(2015, 8, 23)), QStringLiteral("1394/06/01"));
    EXPECT_EQ(gregorianDate(QStringLiteral("1394/06/01")), QDate(2015, 8, 23));
    EXPECT_EQ(gregorianDate(QStringLiteral("1394/6/1")), QDate(2015, 8, 23));
    EXPECT_EQ(gregorianDate(QStringLiteral("1395/12/30")), QDate(2017, 3, 20));  // a leap year
    // 1394 is no leap year, so its day 30 of month 12 is refused, not carried over into 1395.
    EXPECT_FALSE(gregorianDate(QStringLiteral("1394/12/30")).isValid());
    EXPECT_FALSE(gregorianDate(QStringLiteral("1394/13/01")).isValid());
    EXPECT_FALSE(gregorianDate(QStringLiteral("abc")).isValid());
    // Found by fuzzing: a year the text form cannot hold read as a date that never turned back.
    EXPECT_FALSE(gregorianDate(QStringLiteral("11907/2/30")).isValid());
    EXPECT_FALSE(gregorianDate(QStringLiteral("0/01/01")).isValid());
    EXPECT_FALSE(gregorianDate(QStringLiteral("-5/01/01")).isValid());
    // The last year with four digits still converts both ways.
    EXPECT_EQ(persianDate(gregorianDate(QStringLiteral("9999/01/01"))), QStringLiteral("9999/01/01"));
    EXPECT_EQ(persianDate(QDate()), QString());
}
