#pragma once

#include "model/color/ColorSpaces.h"
#include "model/color/ColorText.h"

#include <QPoint>
#include <QRect>
#include <functional>

// Colour spaces and measures beyond the panel's notations. Each takes a colour
// number and resolves a system colour first, as the panel does.

struct THsl {
    double h = 0; // degrees, 0 for greys
    double s = 0; // 0-1
    double l = 0; // 0-1
};
THsl ColorToHsl(TColor color);

struct THsv {
    double h = 0; // degrees, 0 for greys
    double s = 0; // 0-1
    double v = 0; // 0-1
};
THsv ColorToHsv(TColor color);

struct TOkLab {
    double l = 0; // 0-1
    double a = 0;
    double b = 0;
};
TOkLab ColorToOkLab(TColor color);
// Also of a colour outside sRGB, as a wider display's colour converted may be.
TOkLab SrgbToOkLab(const TSrgb& srgb);

struct TOkLch {
    double l = 0; // 0-1
    double c = 0;
    double h = 0; // degrees, 0 when the chroma is too small to give a hue
};
TOkLch ColorToOkLch(TColor color);
TOkLch SrgbToOkLch(const TSrgb& srgb);

// WCAG 2.2 relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(TColor color);
// WCAG 2.2 contrast ratio, 1 to 21, whichever colour is lighter.
double ContrastRatio(TColor first, TColor second);

// The WCAG 2 levels a contrast ratio meets; the ratio is compared unrounded.
struct TContrastLevels {
    bool aaLarge = false; // 3:1, large text and user-interface parts
    bool aa = false;      // 4.5:1
    bool aaa = false;     // 7:1
};
TContrastLevels ContrastLevels(double ratio);
// The ratio with two decimals, "4.48"; a ratio just below a level's threshold
// never reads as the threshold.
QString ContrastRatioText(double ratio);

// The eyedropper's sample: the side of the square of screen pixels whose mean
// becomes the picked colour.
inline constexpr int SampleSides[] = {1, 3, 5};
bool IsSampleSide(int side);

// The rounded mean of each channel over the side x side square centred on
// `centre`, counting only the pixels inside `bounds`; `pixel` reads one.
TColor MeanColor(QPoint centre, int side, const QRect& bounds,
                 const std::function<TColor(QPoint)>& pixel);
