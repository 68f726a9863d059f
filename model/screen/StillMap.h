#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <vector>

// Where the screen's still picture (one screenshot of the whole layout, as
// the desktop portal gives it) holds each point of the outputs. The picture
// spans the bounding box of the outputs' logical geometries; it is in
// physical pixels when every output has the same scale, and at the highest
// scale otherwise, so one factor maps logical points to picture pixels.
class TStillMap {
public:
    TStillMap() = default; // no picture yet
    TStillMap(QSize picture, const std::vector<QRect>& outputs);

    // Picture pixels per logical pixel.
    qreal factor() const { return fFactor; }
    // The picture pixel under a logical point of the layout, kept inside the picture.
    QPoint pixelAt(QPointF logical) const;
    // The nearest pixel of the picture to a pixel position, inside or not.
    QPoint inside(QPoint pixel) const;
    // The logical point of the layout at a point of the picture.
    QPointF logicalAt(QPointF pixel) const;
    // The part of the picture that shows an output (logical geometry).
    QRectF pictureRect(const QRect& output) const;

private:
    QSize fPicture;
    QRect fLayout;
    qreal fFactor = 1;
};
