#pragma once

#include "model/color/Color.h"

#include <array>

// How a colour reads to people: APCA's lightness contrast beside WCAG's
// ratio, the colour as seen with a colour-vision deficiency, its hue family,
// and the tints, shades and harmonies made from it in OKLCH.

// APCA-W3 0.1.9's lightness contrast (Lc) of text on a background, from -108
// to 106: positive for dark text on a light background, negative for light
// text on a dark one, 0 where the two are too close to tell apart.
double ApcaContrast(TColor text, TColor background);

// The least that APCA's bronze level asks of |Lc| for each use.
enum class TApcaUse { None, NonText, LargeText, BodyText };
TApcaUse ApcaUse(double lc);

// The colour as seen with a colour-vision deficiency at full severity
// (Machado, Oliveira and Fernandes 2009, in linear sRGB), kept in sRGB.
enum class TDeficiency { Protanopia, Deuteranopia, Tritanopia };
TColor SimulatedColor(TColor color, TDeficiency deficiency);

// A colour's hue family, as words are chosen for it: from OKLCH's hue,
// chroma and lightness. Neutrals have no hue: black, white or grey.
enum class THueFamily {
    Red,
    Orange,
    Brown,
    Yellow,
    Green,
    Cyan,
    Blue,
    Purple,
    Pink,
    Grey,
    Black,
    White
};
enum class TShade { Plain, Dark, Light };
struct THueWords {
    THueFamily family = THueFamily::Grey;
    TShade shade = TShade::Plain;
    bool greyish = false; // of little chroma, yet not grey
};
THueWords HueWords(TColor color);

// Five tints and five shades at even steps of OKLCH lightness towards white
// and black, and the complementary, two analogous (30° either side) and two
// triadic (120° either side) colours of the same lightness and chroma; each
// clipped into sRGB.
struct TColorFamily {
    std::array<TColor, 5> tints{};  // the lightest last
    std::array<TColor, 5> shades{}; // the darkest last
    TColor complementary = 0;
    std::array<TColor, 2> analogous{};
    std::array<TColor, 2> triadic{};
};
TColorFamily ColorFamily(TColor color);
