#pragma once

#include "colour/ColorText.h"

// The colour number the desktop currently gives a classic display element
// (0 to 30). Taken from the application's palette where a role fits, else the
// element's classic default; an unknown index gives black.
TColor SystemColor(int elementIndex);

class QColor;

// The colour to paint for a colour number, system colours resolved.
QColor ColorToQColor(TColor color);
