#include "model/screen/StillMap.h"

#include <algorithm>
#include <cmath>

namespace {

// The scale the compositor applies, which the sizes it gives only bracket: it
// rounds each output's logical size to whole pixels, so at 1.75 a
// 1920-pixel output is 1097 logical pixels wide, and 1920 / 1097 is 1.75023,
// a pixel off over most of the screen. The scale is the shortest decimal, to
// at most three places, that gives the sizes as one of the compositor's
// roundings does; the plain ratio when none does.
qreal CompositorScale(int physical, int logical, int outputs)
{
    const qreal ratio = qreal(physical) / logical;
    if (logical <= outputs)
        return ratio;
    // Each output's size may be rounded down, to the nearest or up.
    const qreal low = qreal(physical) / (logical + outputs);
    const qreal high = qreal(physical) / (logical - outputs);
    const auto fits = [&](qreal scale) { return scale > low && scale < high; };
    for (const int places : {1, 10, 100, 1000}) {
        const qreal below = std::floor(ratio * places) / places;
        const qreal above = (std::floor(ratio * places) + 1) / places;
        if (fits(below) && (!fits(above) || ratio - below <= above - ratio))
            return below;
        if (fits(above))
            return above;
    }
    return ratio;
}

} // namespace

TStillMap::TStillMap(QSize picture, const std::vector<QRect>& outputs)
    : fPicture(picture)
{
    for (const QRect& output : outputs)
        fLayout = fLayout.united(output);
    if (fLayout.width() > 0 && picture.width() > 0)
        fFactor = CompositorScale(picture.width(), fLayout.width(), int(outputs.size()));
}

QPoint TStillMap::pixelAt(QPointF logical) const
{
    const QPointF offset = (logical - fLayout.topLeft()) * fFactor;
    // A point on a pixel's far edge belongs to the next pixel: floor, with a
    // little slack for the rounding of fractional pointer positions.
    const auto pixel = [](qreal value) { return int(std::floor(value + 1e-6)); };
    return inside({pixel(offset.x()), pixel(offset.y())});
}

QPoint TStillMap::inside(QPoint pixel) const
{
    return {std::clamp(pixel.x(), 0, std::max(0, fPicture.width() - 1)),
            std::clamp(pixel.y(), 0, std::max(0, fPicture.height() - 1))};
}

QRectF TStillMap::pictureRect(const QRect& output) const
{
    return {QPointF(output.topLeft() - fLayout.topLeft()) * fFactor,
            QSizeF(output.size()) * fFactor};
}

QPointF TStillMap::logicalAt(QPointF pixel) const
{
    return pixel / fFactor + QPointF(fLayout.topLeft());
}
