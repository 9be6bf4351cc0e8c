#include "core/rials.h"

#include <cmath>
#include <limits>

qint64 MDL_Round_Rials(double amount)
{
    if (std::isnan(amount))
        return 0;
    // 2^63, the first double beyond qint64 (its largest value is not a double).
    constexpr double Beyond = 9223372036854775808.0;
    if (amount >= Beyond)
        return std::numeric_limits<qint64>::max();
    if (amount < -Beyond)
        return std::numeric_limits<qint64>::min();
    // Worked out rather than left to the floating-point rounding mode, which another library
    // may have changed. Below 2^52 the fraction is exact; from there on every double is whole.
    const double below = std::floor(amount);
    const double fraction = amount - below;
    const bool up = fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0);
    return qint64(below) + (up ? 1 : 0);
}
