#pragma once

#include "model/color/ColorText.h"

#include <optional>

// The colour the application's palette gives a classic display element, where
// a palette role fits it; nothing without a GUI application or a fitting role.
std::optional<TColor> PaletteSystemColor(int elementIndex);

// Makes every system colour number resolve through the application's palette.
void UsePaletteForSystemColors();
