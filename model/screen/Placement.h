#pragma once

#include <QList>
#include <QRect>

// Where a restored window goes: at its stored top-left corner, unless its title
// strip (given in the window's own coordinates) would be on no screen (a
// monitor unplugged since), then fully onto the nearest screen. A stored
// corner of any value is clamped first, so no sum can overflow.
QPoint KeepOnScreens(QPoint stored, QSize size, const QRect& titleStrip,
                     const QList<QRect>& screens);
