// How far a text stands out from what it is painted on, as WCAG 2 measures it: grids choose their
// cells' text colours by it, and the look of every window is measured by it.
#pragma once

class QColor;

// The relative luminance of a colour: 0 for black to 1 for white.
double wcagLuminance(const QColor& colour);

// The contrast of two luminances, or of two colours: from 1 (the same) to 21 (black on white).
double wcagLuminanceRatio(double one, double other);
double wcagContrast(const QColor& one, const QColor& other);
