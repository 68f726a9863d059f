#pragma once

#include <QList>
#include <QRect>

// Where a restored window goes: at its stored top-left corner, moved as far as
// needed to lie wholly on the screen that shows its title strip (given in the
// window's own coordinates), or on the nearest screen when none does (a
// monitor unplugged since). A window larger than that screen keeps its
// top-left corner on it. A stored corner of any value is clamped first, so no
// sum can overflow.
QPoint KeepOnScreens(QPoint stored, QSize size, const QRect& titleStrip,
                     const QList<QRect>& screens);

// A window's geometry at a new width: its left edge kept, or its right edge
// where the new width would take it past the right of the screen it was
// within, but never past that screen's left. An empty screen keeps the left
// edge.
QRect WidthChanged(const QRect& window, int width, const QRect& screen);
