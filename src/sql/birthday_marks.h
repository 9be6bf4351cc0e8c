// The birthdays that say nobody gave one. When the column came, every benefactor row was given the
// 30th of Esfand 1389, a day that year does not have; the date box cannot show it and shows the
// 29th, which the participating editor gives a new benefactor. A benefactor on either is never
// greeted, and a row keeps the one it holds until the clerk types a birthday.
#pragma once

#include <QString>
#include <QVariantList>

namespace BirthdayMark {
inline const QString Stored = QStringLiteral("1389/12/30");
inline const QString Shown = QStringLiteral("1389/12/29");
}

// Both marks, as values to bind.
inline QVariantList MDL_Birthday_Marks()
{
    return {BirthdayMark::Stored, BirthdayMark::Shown};
}
