/*
 * Fits windows to screens by geometry alone, with no state. KeepOnScreens picks one screen by how
 * much of the title strip it shows, using Distance as the fallback, then clamps the window to it;
 * WidthChanged chooses which edge stays put.
 */
#include "model/screen/Placement.h"

#include <algorithm>
#include <limits>

namespace {

// Squared distance from a point to the nearest point of a rectangle.
qint64 Distance(QPoint p, const QRect& r)
{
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
    // The screen that shows most of the strip, else the one nearest to it.
    const QRect strip = titleStrip.translated(window.topLeft());
    const QRect* home = &screens.front();
    qint64 shown = -1;
    qint64 nearest = std::numeric_limits<qint64>::max();
    for (const QRect& screen : screens) {
        const QRect part = screen.intersected(strip);
        const qint64 area = part.isEmpty() ? 0 : qint64(part.width()) * part.height();
        const qint64 distance = Distance(strip.center(), screen);
        // The start value of -1 lets the first screen in even without overlap; after that,
        // distance counts only while no screen shows any of the strip.
        if (area > shown || (area == 0 && shown == 0 && distance < nearest)) {
            home = &screen;
            shown = area;
            nearest = distance;
        }
    }
    // The near edge is applied last, so it wins for an oversized window. On a screen from 0 to
    // 1919, a window 800 wide at 1500 moves to 1120.
    return {std::max(home->left(), std::min(window.left(), home->right() + 1 - window.width())),
            std::max(home->top(), std::min(window.top(), home->bottom() + 1 - window.height()))};
}

QRect WidthChanged(const QRect& window, int width, const QRect& screen)
{
    QRect changed(window.topLeft(), QSize(width, window.height()));
    if (screen.isEmpty() || changed.right() <= screen.right() || window.right() > screen.right())
        return changed;
    // On that same screen, a window from 1500 to 1899 widened to 600 would end at 2099, so it
    // spans 1300 to 1899 instead.
    changed.moveRight(window.right());
    if (changed.left() < screen.left())
        changed.moveLeft(screen.left());
    return changed;
}
