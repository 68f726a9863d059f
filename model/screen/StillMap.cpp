/*
 * Converts between logical points of a desktop layout and pixels of a still picture of it. Each
 * part pairs an output's logical rectangle with its pixel rectangle and scale; a lookup picks a
 * part through Nearest, then applies that part's offset and scale. With no parts, lookups give
 * default values or the input back.
 */
#include "model/screen/StillMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far a point lies outside a rectangle, zero inside.
double Distance(const QRectF& rect, QPointF point)
{
    const double dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const double dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

template <typename Parts, typename Measure>
const TStillPart* Nearest(const Parts& parts, Measure distance)
{
    const TStillPart* nearest = nullptr;
    double best = std::numeric_limits<double>::infinity();
    for (const TStillPart& part : parts) {
        const double d = distance(part);
        // Strictly less, so a tie goes to the earlier part; with no parts the result stays null,
        // which callers check.
        if (d < best) {
            best = d;
            nearest = &part;
        }
    }
    return nearest;
}

QPointF LogicalIn(const TStillPart& part, QPointF pixel)
{
    return QPointF(part.logical.topLeft()) + (pixel - QPointF(part.pixels.topLeft())) / part.scale;
}

QPoint Inside(const QRect& rect, QPoint pixel)
{
    // An empty rectangle has its right below its left; the inner max keeps the bounds in the order
    // std::clamp requires.
    return {std::clamp(pixel.x(), rect.left(), std::max(rect.left(), rect.right())),
            std::clamp(pixel.y(), rect.top(), std::max(rect.top(), rect.bottom()))};
}

} // namespace

TStillMap::TStillMap(std::vector<TStillPart> parts)
    : fParts(std::move(parts))
{
}

TStillMap TStillMap::OfLayout(const std::vector<QRect>& outputs, double factor)
{
    QRect layout;
    for (const QRect& output : outputs)
        layout |= output;
    std::vector<TStillPart> parts;
    for (const QRect& output : outputs) {
        const QPointF start = QPointF(output.topLeft() - layout.topLeft()) * factor;
        const QPointF end =
            QPointF(output.topLeft() - layout.topLeft() + QPoint(output.width(), output.height())) *
            factor;
        // Edges are rounded, not sizes, so neighbours meet without a gap: at factor 1.5 an output
        // 1365 wide ends at 2047.5, rounded to 2048, and the one beside it starts from the same
        // value.
        const QPoint first(int(std::lround(start.x())), int(std::lround(start.y())));
        const QPoint past(int(std::lround(end.x())), int(std::lround(end.y())));
        parts.push_back(
            {output, QRect(first, QSize(past.x() - first.x(), past.y() - first.y())), factor});
    }
    return TStillMap(std::move(parts));
}

const TStillPart* TStillMap::partOfPoint(QPointF logical) const
{
    return Nearest(fParts, [logical](const TStillPart& part) {
        // Half-open: a point on the right edge is on the next output.
        const QRectF area(part.logical);
        // The -1 beats the zero that a point on a shared edge gets from the output it has just
        // left.
        return area.contains(logical) && logical.x() < area.right() && logical.y() < area.bottom()
                   ? -1.0
                   : Distance(area, logical);
    });
}

const TStillPart* TStillMap::partOfPixel(QPoint pixel) const
{
    return Nearest(fParts, [pixel](const TStillPart& part) {
        // QRectF ends one past the last pixel, so the pixel after a part is at distance zero from
        // it; -1 lets its real holder win.
        return part.pixels.contains(pixel) ? -1.0 : Distance(QRectF(part.pixels), QPointF(pixel));
    });
}

QPoint TStillMap::pixelAt(QPointF logical) const
{
    const TStillPart* part = partOfPoint(logical);
    if (!part)
        return {};
    const QPointF offset = (logical - QPointF(part->logical.topLeft())) * part->scale;
    // A point on a pixel's far edge belongs to the next pixel: floor, with a
    // little slack for the rounding of fractional pointer positions.
    const auto pixel = [](double value) { return int(std::floor(value + 1e-6)); };
    // A point outside the outputs, or on the outer edge, computes a pixel beyond the part: 100 in
    // a part 100 wide becomes 99.
    return Inside(part->pixels,
                  part->pixels.topLeft() + QPoint(pixel(offset.x()), pixel(offset.y())));
}

QPoint TStillMap::moved(QPoint pixel, QPoint delta) const
{
    const TStillPart* part = partOfPixel(pixel);
    if (!part)
        return {};
    // From pixel 199 of a part 200 wide at scale 2, one step right gives 200.5 / 2 = 100.25, a
    // quarter into a neighbour at scale 1, so its first pixel.
    const QPoint target = pixel + delta;
    if (part->pixels.contains(target))
        return target;
    // Past the output's edge: the pixel under the centre of the target
    // pixel, carried onto the layout at this output's scale.
    return pixelAt(LogicalIn(*part, QPointF(target) + QPointF(0.5, 0.5)));
}

QPointF TStillMap::logicalAt(QPointF pixel) const
{
    const TStillPart* part =
        partOfPixel(QPoint(int(std::floor(pixel.x())), int(std::floor(pixel.y()))));
    return part ? LogicalIn(*part, pixel) : pixel;
}

QRect TStillMap::partAt(QPoint pixel) const
{
    const TStillPart* part = partOfPixel(pixel);
    return part ? part->pixels : QRect();
}

QRectF TStillMap::pictureRect(const QRect& output) const
{
    for (const TStillPart& part : fParts)
        if (part.logical == output)
            return QRectF(part.pixels);
    return {};
}
