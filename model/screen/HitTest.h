#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

// Width of the invisible sizing band of the borderless window, in logical pixels.
inline constexpr int SizingBorder = 4;

// The resize zone under a point of the window's own surface; an empty set
// means no zone. There are no left or right edge zones.
Qt::Edges HitTestZone(QPoint clientPos, QSize clientSize, int border = SizingBorder);

struct TSizeLimits {
    QSize minimum;
    QSize maximum;
};

// The geometry after dragging the given edges by delta from start, kept within
// the limits; the edges opposite the dragged ones stay where they are.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, const TSizeLimits& limits);
