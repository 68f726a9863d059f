#include "model/color/SystemColors.h"

#include <array>

namespace {

struct TClassicColor {
    int r, g, b;
};

const std::array<TClassicColor, SystemColorCount> ClassicColors{{
    {200, 200, 200}, // scroll bar
    {0, 0, 0},       // desktop
    {153, 180, 209}, // active caption
    {191, 205, 219}, // inactive caption
    {240, 240, 240}, // menu
    {255, 255, 255}, // window
    {100, 100, 100}, // window frame
    {0, 0, 0},       // menu text
    {0, 0, 0},       // window text
    {0, 0, 0},       // caption text
    {180, 180, 180}, // active border
    {244, 247, 252}, // inactive border
    {171, 171, 171}, // app workspace
    {0, 120, 215},   // highlight
    {255, 255, 255}, // highlight text
    {240, 240, 240}, // button face
    {160, 160, 160}, // button shadow
    {109, 109, 109}, // grey text
    {0, 0, 0},       // button text
    {0, 0, 0},       // inactive caption text
    {255, 255, 255}, // button highlight
    {105, 105, 105}, // 3D dark shadow
    {227, 227, 227}, // 3D light
    {0, 0, 0},       // info text
    {255, 255, 225}, // info background
    {0, 0, 0},       // unused
    {0, 102, 204},   // hot light
    {185, 209, 234}, // gradient active caption
    {215, 228, 242}, // gradient inactive caption
    {0, 120, 215},   // menu highlight
    {240, 240, 240}, // menu bar
}};

TSystemColorLookup& InstalledLookup()
{
    static TSystemColorLookup lookup;
    return lookup;
}

} // namespace

void SetSystemColorLookup(TSystemColorLookup lookup)
{
    InstalledLookup() = std::move(lookup);
}

TColor SystemColor(int elementIndex)
{
    if (elementIndex < 0 || elementIndex >= SystemColorCount)
        return 0;
    if (const TSystemColorLookup& lookup = InstalledLookup())
        if (const std::optional<TColor> color = lookup(elementIndex))
            return *color;
    const TClassicColor& classic = ClassicColors[std::size_t(elementIndex)];
    return ColorFromRgb(classic.r, classic.g, classic.b);
}
