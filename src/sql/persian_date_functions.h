// Date functions used inside SQL over Persian dates held as "yyyy/mm/dd" text.
#pragma once

#include <QString>
#include <optional>

// Get_Mah: the month's name followed directly by the year ("مرداد1390" for "1390/05/12"); ''
// when characters 6 and 7 are not a month 1..12, and for a null date.
QString MDL_Get_Mah(const std::optional<QString>& date);

// Date_ADD: the date moved on by `months` (back when negative), the day kept unless the new
// month is shorter, then its last day (1394/06/31 + 1 is 1394/07/30; Esfand has 30 days in a
// leap year, 29 otherwise). nullopt for a text that is not a yyyy/mm/dd date with month 1..12
// and day 1..31, for a null argument, and for a year outside 1..9999.
std::optional<QString> MDL_Date_ADD(const std::optional<QString>& date, std::optional<qint64> months);

// The number of days of a Persian month, by the calendar the program uses everywhere.
int MDL_Jalali_Days_In_Month(int year, int month);
