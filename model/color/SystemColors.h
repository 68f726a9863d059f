#pragma once

#include "model/color/Color.h"

#include <functional>
#include <optional>

// Asks the desktop for the colour it currently gives a classic display element
// (0 to 30); nothing means the element's classic default stands.
using TSystemColorLookup = std::function<std::optional<TColor>(int elementIndex)>;

// Installed once at start by the GUI; without one, the classic defaults serve.
void SetSystemColorLookup(TSystemColorLookup lookup);

// The colour number of a classic display element: the installed lookup's
// answer, else the element's classic default; an unknown index gives black.
TColor SystemColor(int elementIndex);

inline constexpr int SystemColorCount = 31;
