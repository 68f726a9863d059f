#pragma once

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
