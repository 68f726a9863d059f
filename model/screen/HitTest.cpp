/*
 * Finds which edges a press would drag and computes the window rectangle that the drag leads to.
 */
#include "model/screen/HitTest.h"

#include <algorithm>

Qt::Edges HitTestZone(QPoint p, QSize size, int border)
{
    // Without a top or bottom edge the answer is empty, so left and right count only in corners.
    Qt::Edges vertical;
    if (p.y() < border)
        vertical = Qt::TopEdge;
    else if (p.y() > size.height() - border)
        vertical = Qt::BottomEdge;
    else
        return {};
    if (p.x() < border)
        return vertical | Qt::LeftEdge;
    if (p.x() > size.width() - border)
        return vertical | Qt::RightEdge;
    return vertical;
}

// Sizes come from start, so delta is the whole movement since the drag began. Each minimum must
// not exceed its maximum, as std::clamp requires.
QRect ResizedGeometry(const QRect& start, Qt::Edges edges, QPoint delta, const TSizeLimits& limits)
{
    const auto clampWidth = [&](int w) {
        return std::clamp(w, limits.minimum.width(), limits.maximum.width());
    };
    const auto clampHeight = [&](int h) {
        return std::clamp(h, limits.minimum.height(), limits.maximum.height());
    };
    QRect r = start;
    // QRect's right() is left + width - 1, hence the + 1. From left 100 and width 200, a delta of
    // 50 gives left 150, with right still 299.
    if (edges & Qt::LeftEdge)
        r.setLeft(start.right() + 1 - clampWidth(start.width() - delta.x()));
    if (edges & Qt::RightEdge)
        r.setWidth(clampWidth(start.width() + delta.x()));
    if (edges & Qt::TopEdge)
        r.setTop(start.bottom() + 1 - clampHeight(start.height() - delta.y()));
    if (edges & Qt::BottomEdge)
        r.setHeight(clampHeight(start.height() + delta.y()));
    return r;
}
