// An amount of rials in Persian words, as receipts, cash records and the database show it.
// The rules are those of the database function Get_AH_Harf; the PostgreSQL twin follows them
// word for word (see database_functions_pg.cpp).
#pragma once

#include <QString>
#include <optional>

// The unit, tens-or-teen and hundreds word of digit characters; nullopt where there is no word
// (the digit 0, or a character that is not a digit). Only the first character of each argument
// counts, as the database functions take one character.
std::optional<QString> MDL_Get_AH_Yek(const QString& digit);
std::optional<QString> MDL_Get_AH_Dah(const QString& first, const QString& second);
std::optional<QString> MDL_Get_AH_Sad(const QString& digit);

// `amount` as decimal digits, in words, a blank and `unit`, cut to 100 characters. nullopt for
// anything but digits (a sign, a blank, a point), more than 15 significant digits, or a text of
// several zeros; "0" gives " صفر " and the unit.
std::optional<QString> MDL_Get_AH_Harf(const QString& amount, const QString& unit);

// The same for a whole amount, with the unit "ريال" unless told; empty for a negative amount.
QString MDL_Amount_Words(qint64 amount);
QString MDL_Amount_Words(qint64 amount, const QString& unit);
