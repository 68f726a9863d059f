#pragma once

#include "model/color/ColorSpaces.h"
#include "model/exchange/CssTokenizer.h"

#include <optional>
#include <span>

// A colour as CSS Color 4 writes it, in sRGB's units and unclipped.
struct TCssColor {
    TSrgb srgb;
    double alpha = 1;
};

// The colour a declaration's value holds: a hex colour, a named colour or
// `transparent`, or one of rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(),
// oklab(), oklch() and color(), in their comma or space syntax. `value`
// holds no whitespace or comment tokens. Anything else (a length, var(),
// calc(), currentcolor) is no colour.
std::optional<TCssColor> CssColorValue(std::span<const TCssToken> value);
