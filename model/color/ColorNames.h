#pragma once

#include "model/color/Color.h"

#include <QString>

// The name lists a colour is named from.
enum class TNameList {
    Css,  // CSS Color 4's named colours; of twins (gray/grey, aqua/cyan) the first
    Xkcd, // the xkcd colour survey's 949 names (public domain)
};

// The name of the list's colour nearest to a colour by CIEDE2000; `exact` when
// that named colour is the colour itself. Of named colours at the same
// distance the first in the list wins.
struct TColorName {
    QString name;
    bool exact = false;
};
TColorName NearestColorName(TColor color, TNameList list);

// The name as the window shows it: plain when exact, "≈ chocolate" when near.
QString ColorNameText(const TColorName& name);
