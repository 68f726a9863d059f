#pragma once

#include "model/color/Color.h"

#include <QStringView>
#include <optional>
#include <span>

// CSS Color 4's named colours, in alphabetical order; the twins (gray and
// grey, aqua and cyan, fuchsia and magenta) each stand here under both names.
struct TNamedColor {
    const char* name;
    int rgb; // 0xRRGGBB
};
std::span<const TNamedColor> CssNamedColors();

// The colour a CSS name stands for, ignoring ASCII case.
std::optional<TColor> CssNamedColor(QStringView name);
