/*
 * Converts colours to HSL, HSV, OKLab and OKLCH, measures contrast between two colours, and
 * averages a square of pixels into one colour. HSL, HSV and luminance start from the 8-bit
 * channels scaled to 0-1, while the OK spaces start from a TSrgb, so they also accept values
 * outside sRGB. Nothing is stored between calls.
 */
#include "model/color/ColorMath.h"

#include "model/color/ColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

struct TUnitRgb {
    double r;
    double g;
    double b;
};

TUnitRgb UnitChannels(TColor color)
{
    const TRgb c = ColorChannels(color);
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

// The hue both HSL and HSV share, in degrees.
double Hue(const TUnitRgb& c, double max, double chroma)
{
    if (chroma == 0)
        return 0;
    // Each channel owns a third of the circle, two sectors of 60 degrees either side of its own
    // hue. With red largest and blue above green the difference is negative, so 6 is added first:
    // -0.5 becomes 5.5, or 330 degrees.
    double sector = 0;
    if (max == c.r)
        sector = std::fmod((c.g - c.b) / chroma + 6, 6);
    else if (max == c.g)
        sector = (c.b - c.r) / chroma + 2;
    else
        sector = (c.r - c.g) / chroma + 4;
    return sector * 60;
}

// Below this chroma the hue is noise from rounding: greys get hue 0.
constexpr double AchromaticChroma = 0.00005;

// The contrast ratios WCAG 2's levels ask for.
constexpr double AaLargeRatio = 3.0;
constexpr double AaRatio = 4.5;
constexpr double AaaRatio = 7.0;

} // namespace

THsl ColorToHsl(TColor color)
{
    const TUnitRgb c = UnitChannels(color);
    const double max = std::max({c.r, c.g, c.b});
    const double min = std::min({c.r, c.g, c.b});
    const double chroma = max - min;
    const double l = (max + min) / 2;
    // The test for grey also covers black and white, where l is 0 or 1 and the divisor would be 0.
    const double s = chroma == 0 ? 0 : chroma / (1 - std::abs(2 * l - 1));
    return {Hue(c, max, chroma), s, l};
}

THsv ColorToHsv(TColor color)
{
    const TUnitRgb c = UnitChannels(color);
    const double max = std::max({c.r, c.g, c.b});
    const double chroma = max - std::min({c.r, c.g, c.b});
    return {Hue(c, max, chroma), max == 0 ? 0 : chroma / max, max};
}

TOkLab SrgbToOkLab(const TSrgb& srgb)
{
    // Björn Ottosson's matrices from linear sRGB through cone responses.
    const double r = SrgbToLinear(srgb.r);
    const double g = SrgbToLinear(srgb.g);
    const double b = SrgbToLinear(srgb.b);
    // A colour outside sRGB can make these sums negative. std::cbrt takes that, where std::pow
    // with 1/3 would give NaN.
    const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
    const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
    const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

TOkLch SrgbToOkLch(const TSrgb& srgb)
{
    const TOkLab lab = SrgbToOkLab(srgb);
    const double chroma = std::hypot(lab.a, lab.b);
    if (chroma < AchromaticChroma)
        return {lab.l, 0, 0};
    // atan2 gives -180 to 180 degrees; the negative half is moved up, so -90 becomes 270.
    const double hue = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
    return {lab.l, chroma, hue < 0 ? hue + 360 : hue};
}

TOkLab ColorToOkLab(TColor color)
{
    return SrgbToOkLab(ColorToSrgb(color));
}

TOkLch ColorToOkLch(TColor color)
{
    return SrgbToOkLch(ColorToSrgb(color));
}

double RelativeLuminance(TColor color)
{
    const TUnitRgb c = UnitChannels(color);
    return 0.2126 * SrgbToLinear(c.r) + 0.7152 * SrgbToLinear(c.g) + 0.0722 * SrgbToLinear(c.b);
}

double ContrastRatio(TColor first, TColor second)
{
    const double one = RelativeLuminance(first);
    const double other = RelativeLuminance(second);
    // The 0.05 keeps the divisor above zero for black: white on black is 1.05 / 0.05 = 21.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

TContrastLevels ContrastLevels(double ratio)
{
    return {ratio >= AaLargeRatio, ratio >= AaRatio, ratio >= AaaRatio};
}

QString ContrastRatioText(double ratio)
{
    double shown = std::round(ratio * 100) / 100;
    // A ratio of 4.496 would round to 4.50 although it fails that level, so it is cut down to 4.49
    // instead. A ratio of exactly 4.5 stays.
    for (double threshold : {AaLargeRatio, AaRatio, AaaRatio})
        if (ratio < threshold && shown >= threshold)
            shown = std::floor(ratio * 100) / 100;
    return QString::number(shown, 'f', 2);
}

bool IsSampleSide(int side)
{
    return std::find(std::begin(SampleSides), std::end(SampleSides), side) != std::end(SampleSides);
}

TColor MeanColor(QPoint centre, int side, const QRect& bounds,
                 const std::function<TColor(QPoint)>& pixel)
{
    const int half = side / 2;
    // An odd side puts the centre in the middle: side 5 reaches 2 pixels each way. Clipping to
    // `bounds` means `pixel` is never asked for a point outside them.
    const QRect square = QRect(centre - QPoint(half, half), QSize(side, side)) & bounds;
    if (square.isEmpty())
        return 0; // nothing on the screen reads as black, as the screen's edge does
    std::array<long, 3> sums{};
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const TRgb c = ColorChannels(pixel({x, y}));
            sums[0] += c.r;
            sums[1] += c.g;
            sums[2] += c.b;
        }
    }
    const long count = long(square.width()) * square.height();
    // Rounds to nearest in whole numbers, halves up: a sum of 10 over 4 pixels gives (20 + 4) / 8
    // = 3. The count is that of the clipped square.
    const auto mean = [count](long sum) { return int((sum * 2 + count) / (count * 2)); };
    return ColorFromRgb(mean(sums[0]), mean(sums[1]), mean(sums[2]));
}
