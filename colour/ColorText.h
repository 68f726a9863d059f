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

TColor ColorToRGB(TColor color);
TRgb ColorChannels(TColor color); // channels of the resolved colour

QString ColorToRGBText(TColor color);
QString ColorToHtmlText(TColor color);
QString ColorToHtmlHex(TColor color);
QString ColorToPascalText(TColor color);
QString ColorToCHexText(TColor color);
QString ColorToNumberText(TColor color);
QString ColorToCMYKText(TColor color);
