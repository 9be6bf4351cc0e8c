// The contrast of two colours as WCAG 2 measures it: from 1 (the same) to 21 (black on white).
#pragma once

#include <QColor>
#include <algorithm>
#include <cmath>

inline double wcagLuminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

inline double wcagContrast(const QColor& one, const QColor& other)
{
    const double a = wcagLuminance(one);
    const double b = wcagLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}
