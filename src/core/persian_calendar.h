// The one conversion between the Gregorian calendar and the Persian (solar Hijri) dates the
// program keeps as ten-character text "yyyy/mm/dd". The calendar is Qt's Jalali calendar;
// nothing here does calendar arithmetic itself.
#pragma once

#include <QDate>
#include <QString>

// A Gregorian date as its Persian "yyyy/mm/dd" text; "" for an invalid date.
QString persianDate(const QDate& date);
// A Persian "yyyy/mm/dd" text (one- or two-digit month and day) as a date; invalid when the
// text is not a day of the Persian calendar or its year is outside 1..9999.
QDate gregorianDate(const QString& persian);
