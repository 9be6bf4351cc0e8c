/*
 * Turns colours into WCAG relative luminances and those into contrast ratios, whichever of the two
 * is given first.
 */
#include "core/colour_contrast.h"

#include <QColor>
#include <algorithm>
#include <cmath>

double wcagLuminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double wcagLuminanceRatio(double one, double other)
{
    // The 0.05 keeps the divisor above zero: white against black gives 1.05 / 0.05 = 21.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

double wcagContrast(const QColor& one, const QColor& other)
{
    return wcagLuminanceRatio(wcagLuminance(one), wcagLuminance(other));
}
