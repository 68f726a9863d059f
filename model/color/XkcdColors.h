#pragma once

#include "model/color/NamedColors.h"

#include <span>

// The xkcd colour survey's names (https://xkcd.com/color/rgb/, public domain
// under CC0), in the survey's own order.
std::span<const TNamedColor> XkcdColors();
