#include "model/screen/StillMap.h"

#include <algorithm>
#include <cmath>

TStillMap::TStillMap(QSize picture, const std::vector<QRect>& outputs)
    : fPicture(picture)
{
    for (const QRect& output : outputs)
        fLayout = fLayout.united(output);
    if (fLayout.width() > 0 && picture.width() > 0)
        fFactor = qreal(picture.width()) / fLayout.width();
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
