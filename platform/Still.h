#pragma once

#include "model/screen/StillMap.h"
#include "platform/wayland/OutputScales.h"

#include <QImage>

// A still picture of the screen and where it holds each output.
struct TStill {
    QImage picture;
    TStillMap map;
};

// A picture of the layout's bounding box, as the desktop portal, KWin and an
// X server give it, with its map: each output at the highest scale among
// them, as the compositor tells it (`told`), or else as its rounding of the
// sizes allows; at mutter's physical layout, one to one.
TStill LayoutStill(QImage picture, const TCompositorOutputs& told);
