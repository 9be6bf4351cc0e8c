// The birthday that says nobody gave one: the 30th of Esfand 1389, which every benefactor row was
// given when the column came and a new participating benefactor is given until the clerk types
// one. 1389 has no such day, so the date box shows the 29th for it; the editors write the mark
// back as it is until the clerk types into the box, the 29th typed included. A benefactor on the
// mark is never greeted; one born on the 29th is.
#pragma once

#include <QString>

namespace BirthdayMark {
inline const QString Stored = QStringLiteral("1389/12/30");
}
