// The birthday that says nobody gave one: the 30th of Esfand 1389, which every benefactor row was
// given when the column came and a new participating benefactor is given until the clerk types
// one. 1389 has no such day; the editors' birthday box still shows and takes the mark as it is,
// and brings any other day past its month's end into the month. A benefactor on the mark is never
// greeted; one born on the 29th is.
#pragma once

#include <QString>

namespace BirthdayMark {
inline const QString Stored = QStringLiteral("1389/12/30");
}
