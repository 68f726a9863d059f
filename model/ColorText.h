#pragma once

#include <QString>
#include <cstdint>

// A colour number: red in the lowest byte, then green, then blue. A negative
// number names a system display-element colour by its lowest byte.
using TColor = std::int32_t;

struct TRgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// The colour number of 8-bit channels.
constexpr TColor ColorFromRgb(int r, int g, int b)
{
    return TColor(r | g << 8 | b << 16);
}

TColor ColorToRGB(TColor color);
TRgb ColorChannels(TColor color); // channels of the resolved colour

QString ColorToRGBText(TColor color);
QString ColorToHtmlText(TColor color);
QString ColorToHtmlHex(TColor color);
QString ColorToPascalText(TColor color);
QString ColorToCHexText(TColor color);
QString ColorToNumberText(TColor color);
QString ColorToCMYKText(TColor color);

// The six notations of the current-colour panel, in panel order. Each has its
// tag (the panel's caption), its bare text (the field) and its tagged text
// (what a tag copies).
enum class TNotation { Rgb, Html, Pascal, CHex, Cmyk, Number };
inline constexpr TNotation PanelNotations[] = {TNotation::Rgb,  TNotation::Html, TNotation::Pascal,
                                               TNotation::CHex, TNotation::Cmyk, TNotation::Number};

QString NotationTag(TNotation notation);
QString NotationText(TNotation notation, TColor color);
QString TaggedNotationText(TNotation notation, TColor color);
