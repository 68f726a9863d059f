/*
 * Brings a window back into reach when its title strip, given relative to the window's corner,
 * would touch no screen.
 */
#include "model/screen/Placement.h"

#include <algorithm>
#include <limits>

namespace {

// Squared distance from a point to the nearest point of a rectangle.
qint64 Distance(QPoint p, const QRect& r)
{
    // Zero when the point lies between the edges. Widening to 64 bits comes before the
    // subtraction, so neither it nor the squares overflow.
    const qint64 dx = std::max({qint64(r.left()) - p.x(), qint64(0), qint64(p.x()) - r.right()});
    const qint64 dy = std::max({qint64(r.top()) - p.y(), qint64(0), qint64(p.y()) - r.bottom()});
    return dx * dx + dy * dy;
}

// Far beyond any screen, and far from overflowing when sizes are added.
constexpr int FarthestCoordinate = 1 << 20;

} // namespace

QPoint KeepOnScreens(QPoint stored, QSize size, const QRect& titleStrip,
                     const QList<QRect>& screens)
{
    const QRect window(QPoint(std::clamp(stored.x(), -FarthestCoordinate, FarthestCoordinate),
                              std::clamp(stored.y(), -FarthestCoordinate, FarthestCoordinate)),
                       size);
    if (screens.isEmpty())
        return window.topLeft();
    // Touching any screen with the strip is enough; such a window keeps its place even if it is
    // partly outside.
    for (const QRect& screen : screens)
        if (screen.intersects(titleStrip.translated(window.topLeft())))
            return window.topLeft();
    const QRect* nearest = &screens.front();
    qint64 best = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const qint64 d = Distance(titleStrip.translated(window.topLeft()).center(), screen);
        // On a tie the earlier screen in the list wins.
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    // The right edge is pulled in first, then the left edge has the last word. On a screen from 0
    // to 1919, x 3000 becomes 1120 for width 800, but 0 for width 2500.
    const int x =
        std::max(nearest->left(), std::min(window.left(), nearest->right() + 1 - window.width()));
    const int y =
        std::max(nearest->top(), std::min(window.top(), nearest->bottom() + 1 - window.height()));
    return {x, y};
}
