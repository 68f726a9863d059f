#pragma once

#include "model/color/Color.h"
#include "model/color/ColorSpaces.h"

#include <QString>
#include <optional>

// How a picked colour is read: as the screen shows it, or converted from the
// display's profile into sRGB.
enum class TValues { Screen, Srgb };
// "screen" and "srgb", as the settings file and `--values` write them.
std::optional<TValues> ValuesFromText(QStringView text);
QString ValuesText(TValues values);

// A colour as read. One converted from a display's profile keeps its exact
// sRGB value, which may lie outside sRGB; the colour number is then that value
// clipped, channel by channel.
struct TReading {
    TColor color = 0;
    std::optional<TSrgb> exact;

    bool outsideSrgb() const { return exact && IsOutsideSrgb(*exact); }
};
TReading ReadingOf(const TSrgb& exact);
