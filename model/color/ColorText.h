#pragma once

#include "model/color/Color.h"

#include <QString>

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
