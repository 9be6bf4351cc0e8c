// Persian (solar Hijri) dates, kept everywhere as ten-character text "yyyy/mm/dd" and compared
// as text: today's date, its normal form and its spelled-out form. The conversion itself is
// core's (persianDate, gregorianDate).
#pragma once

#include "core/clock.h"
#include "core/persian_calendar.h"

#include <QDate>
#include <QString>

// Computes g_Today and g_Today_Long from the clock's date (a test passes its own). False, with
// both left as they were, for a date the calendar cannot hold.
bool MDL_Today(const QDate& systemDate = MDL_Now().date());

// Brings "1394/6/5" to "1394/06/05", with `separator` between the parts. A malformed date gives
// a malformed result, never an error.
QString MDL_Date_Format(const QString& date, const QString& separator = QStringLiteral("/"));

// "yyyy/mm/dd" spelled out: weekday (1 Sunday .. 7 Saturday; other numbers none), day in words,
// month name, " سال " and the year in words, in this order; the text begins with a blank.
QString MDL_Date_Text(const QString& date, int weekday);

// The weekday number MDL_Date_Text takes, 1 = Sunday.
int MDL_Weekday_Number(const QDate& date);
