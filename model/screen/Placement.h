#pragma once

#include <QList>
#include <QRect>

// Where a restored window goes: where it was, unless its title strip would be
// on no screen (a monitor unplugged since), then fully onto the nearest screen.
QPoint KeepOnScreens(const QRect& window, const QRect& titleStrip, const QList<QRect>& screens);
