/*
 * Judges how colours are perceived and derives related ones: text contrast by APCA, simulated
 * colour vision deficiencies, a hue family with its shade, and a set of tints, shades and
 * harmonies. Each calculation starts from a colour number, works in floating point in the space
 * that suits it, and shares no changing state. Results that are colours again go through
 * ClippedColor, so they fit into 8-bit sRGB.
 */
#include "model/color/Perception.h"

#include "model/color/ColorMath.h"
#include "model/color/ColorSpaces.h"

#include <cmath>
#include <cstdlib>

namespace {

// APCA 0.0.98G-4g, the constants of APCA-W3 0.1.9.
constexpr double MainTrc = 2.4;
// The three weights add up to 1 within a ten-millionth, so white has a luminance of about 1.
constexpr double RedY = 0.2126729;
constexpr double GreenY = 0.7151522;
constexpr double BlueY = 0.0721750;
// The exponents go in pairs: the Norm pair for text darker than its background, the Reverse pair
// for lighter text.
constexpr double NormBackground = 0.56;
constexpr double NormText = 0.57;
constexpr double ReverseText = 0.62;
constexpr double ReverseBackground = 0.65;
constexpr double BlackThreshold = 0.022;
constexpr double BlackClamp = 1.414;
constexpr double Scale = 1.14;
constexpr double LowOffset = 0.027;
constexpr double DeltaYMin = 0.0005;
constexpr double LowClip = 0.1;

// APCA's screen luminance: each channel by a plain 2.4 power, then black
// softly clamped.
double ApcaY(TColor color)
{
    // The encoded channels are used as they are, since the 2.4 power takes the place of sRGB's own
    // curve.
    const TSrgb srgb = ColorToSrgb(color);
    const double y = RedY * std::pow(srgb.r, MainTrc) + GreenY * std::pow(srgb.g, MainTrc) +
                     BlueY * std::pow(srgb.b, MainTrc);
    // Raises the darkest values a little: pure black gets about 0.0045 in place of 0.
    return y > BlackThreshold ? y : y + std::pow(BlackThreshold - y, BlackClamp);
}

using TMatrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes 2009, severity 1.0.
constexpr TMatrix Protanopia{{{0.152286, 1.052583, -0.204868},
                              {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
constexpr TMatrix Deuteranopia{{{0.367322, 0.860646, -0.227968},
                                {0.280085, 0.672501, 0.047413},
                                {-0.011820, 0.042940, 0.968881}}};
constexpr TMatrix Tritanopia{{{1.255528, -0.076749, -0.178779},
                              {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};

const TMatrix& MatrixOf(TDeficiency deficiency)
{
    switch (deficiency) {
    case TDeficiency::Protanopia:
        return Protanopia;
    case TDeficiency::Deuteranopia:
        return Deuteranopia;
    case TDeficiency::Tritanopia:
        break;
    }
    return Tritanopia;
}

TColor FromOkLch(double lightness, double chroma, double hue)
{
    const TAb ab = FromPolar(chroma, hue);
    // Clipping works channel by channel, so a colour outside sRGB may come back with a lightness,
    // chroma or hue other than the one asked for.
    return ClippedColor(SrgbFromOkLab(lightness, ab.a, ab.b));
}

} // namespace

// The order of the arguments matters, as it sets both the sign and the exponents: black on white
// gives about 106, white on black about -108.
double ApcaContrast(TColor text, TColor background)
{
    const double textY = ApcaY(text);
    const double backgroundY = ApcaY(background);
    if (std::abs(backgroundY - textY) < DeltaYMin)
        return 0;
    if (backgroundY > textY) {
        const double sapc =
            (std::pow(backgroundY, NormBackground) - std::pow(textY, NormText)) * Scale;
        // Contrast under the clip counts as none, so the smallest result other than zero is about
        // 7.3, from (0.1 - 0.027) * 100.
        return sapc < LowClip ? 0 : (sapc - LowOffset) * 100;
    }
    const double sapc =
        (std::pow(backgroundY, ReverseBackground) - std::pow(textY, ReverseText)) * Scale;
    // The same steps with the signs turned round: the offset is added to bring the negative value
    // closer to zero.
    return sapc > -LowClip ? 0 : (sapc + LowOffset) * 100;
}

TApcaUse ApcaUse(double lc)
{
    // The sign only tells which colour is lighter, so it is dropped. The value is compared
    // unrounded: 74.6 is large text, although TColorWords::Lc shows it as 75.
    const double size = std::abs(lc);
    if (size >= 75)
        return TApcaUse::BodyText;
    if (size >= 60)
        return TApcaUse::LargeText;
    if (size >= 30)
        return TApcaUse::NonText;
    return TApcaUse::None;
}

TColor SimulatedColor(TColor color, TDeficiency deficiency)
{
    const TSrgb srgb = ColorToSrgb(color);
    // The matrices apply to linear light, so the channels are decoded before and encoded after.
    const std::array<double, 3> linear{SrgbToLinear(srgb.r), SrgbToLinear(srgb.g),
                                       SrgbToLinear(srgb.b)};
    // Each row adds up to 1 within a millionth, so greys stay as they are. Negative entries can
    // push strong colours out of range, which the clipping at the end takes care of.
    const TMatrix& matrix = MatrixOf(deficiency);
    std::array<double, 3> seen{};
    for (size_t row = 0; row < 3; ++row)
        seen[row] =
            matrix[row][0] * linear[0] + matrix[row][1] * linear[1] + matrix[row][2] * linear[2];
    return ClippedColor({LinearToSrgb(seen[0]), LinearToSrgb(seen[1]), LinearToSrgb(seen[2])});
}

THueWords HueWords(TColor color)
{
    const TOkLch lch = ColorToOkLch(color);
    THueWords words;
    words.shade = lch.l < 0.45 ? TShade::Dark : lch.l > 0.82 ? TShade::Light : TShade::Plain;
    // With so little chroma the hue says nothing, so lightness alone decides and the hue ranges
    // below are skipped.
    if (lch.c < 0.025) {
        words.shade = TShade::Plain;
        words.family = lch.l < 0.2    ? THueFamily::Black
                       : lch.l > 0.96 ? THueFamily::White
                                      : THueFamily::Grey;
        // Greys have their own bounds for dark and light, so the shade set above is replaced.
        if (words.family == THueFamily::Grey)
            words.shade = lch.l < 0.55 ? TShade::Dark : lch.l > 0.8 ? TShade::Light : TShade::Plain;
        return words;
    }
    words.greyish = lch.c < 0.06;
    // OKLCH's hues: red near 29°, orange near 55°, yellow near 110°, green
    // near 142°, cyan near 195°, blue near 264°, purple and magenta near
    // 310° to 330°, pink near 350°.
    const double h = lch.h;
    // Pink spans the turn from 360 to 0, so it is tested from both sides. The ranges below test
    // only their upper end and depend on their order.
    if (h < 15 || h >= 345)
        words.family = THueFamily::Pink;
    else if (h < 45)
        words.family = THueFamily::Red;
    else if (h < 80)
        words.family = THueFamily::Orange;
    else if (h < 120)
        words.family = THueFamily::Yellow;
    else if (h < 175)
        words.family = THueFamily::Green;
    else if (h < 225)
        words.family = THueFamily::Cyan;
    else if (h < 285)
        words.family = THueFamily::Blue;
    else if (h < 340)
        words.family = THueFamily::Purple;
    else
        words.family = THueFamily::Pink;
    // A light red is what people call pink, a dark orange or amber brown (a
    // dark yellow nearer green is olive, a dark yellow).
    if (words.family == THueFamily::Red && lch.l >= 0.65)
        words.family = THueFamily::Pink;
    // Yellow counts only below 95 degrees, and the lightness must be under 0.6.
    if ((words.family == THueFamily::Orange || (words.family == THueFamily::Yellow && h < 95)) &&
        lch.l < 0.6) {
        words.family = THueFamily::Brown;
        // Brown is dark already, so its shade is judged anew: at lightness 0.42 the first rule
        // said dark, but the colour is plain brown.
        words.shade = lch.l < 0.4 ? TShade::Dark : TShade::Plain;
    }
    return words;
}

TColorFamily ColorFamily(TColor color)
{
    const TOkLch lch = ColorToOkLch(color);
    TColorFamily family;
    for (size_t step = 0; step < 5; ++step) {
        // The shares run from 1/6 to 5/6, so the steps stop short of white and black. From
        // lightness 0.6 the tints go from about 0.67 to 0.93 and the shades from 0.5 down to 0.1,
        // with chroma and hue asked for unchanged.
        const double share = double(step + 1) / 6;
        family.tints[step] = FromOkLch(lch.l + (1 - lch.l) * share, lch.c, lch.h);
        family.shades[step] = FromOkLch(lch.l * (1 - share), lch.c, lch.h);
    }
    // The turned hue may pass 360 or fall below 0, which FromPolar accepts.
    family.complementary = FromOkLch(lch.l, lch.c, lch.h + 180);
    family.analogous = {FromOkLch(lch.l, lch.c, lch.h - 30), FromOkLch(lch.l, lch.c, lch.h + 30)};
    family.triadic = {FromOkLch(lch.l, lch.c, lch.h - 120), FromOkLch(lch.l, lch.c, lch.h + 120)};
    return family;
}
