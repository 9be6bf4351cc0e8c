// Days and months of the Persian calendar as the generator counts them: a day is a Julian day
// number (plain arithmetic), a month is year * 12 + month - 1; both become the program's
// "yyyy/mm/dd" text through Qt's Jalali calendar, so every date written is a real day.
#pragma once

#include "seed_rules.h"

#include <QString>
#include <vector>

namespace seed {

class Calendar {
public:
    // The days from the oldest birthday to a year past the data set's last day (the due dates
    // of post-dated cheques), with their texts.
    Calendar();

    // The day `day` of a month, cut to the month's length.
    static qint64 day(int year, int month, int day);
    static qint64 day(const rules::PersianDay& day) { return Calendar::day(day.year, day.month, day.day); }
    static qint64 dayOfMonth(int monthIndex, int day) { return Calendar::day(monthIndex / 12, monthIndex % 12 + 1, day); }
    static int monthIndex(qint64 day);
    static int monthIndex(const rules::PersianDay& day) { return day.year * 12 + day.month - 1; }
    static int year(int monthIndex) { return monthIndex / 12; }
    static int month(int monthIndex) { return monthIndex % 12 + 1; }

    // "yyyy/mm/dd".
    const QString& text(qint64 day) const;

    // The data set's first and last day.
    qint64 first() const { return m_first; }
    qint64 last() const { return m_last; }

private:
    qint64 m_first;
    qint64 m_last;
    qint64 m_textsFrom;
    std::vector<QString> m_texts;
};

}
