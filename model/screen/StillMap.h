#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <vector>

// One output's pixels in a still of the screen.
struct TStillPart {
    QRect logical;   // the output on the layout, in logical pixels
    QRect pixels;    // where the still holds it
    double scale{1}; // the still's pixels per logical pixel there
};

// Where a still of the screen holds each point of the outputs. A still is
// one picture that holds each output's pixels in a part of its own: at the
// output's own resolution where the compositor copies each output, or all of
// them at one factor where the desktop gives one picture of the layout's
// bounding box (the portal's screenshot). A point is on the physical pixel
// the compositor shows it on: floor(offset x scale), at the compositor's own
// scale.
class TStillMap {
public:
    TStillMap() = default; // no picture yet
    explicit TStillMap(std::vector<TStillPart> parts);
    // One picture of the layout's bounding box at `factor` pixels per logical pixel.
    static TStillMap OfLayout(const std::vector<QRect>& outputs, double factor);

    const std::vector<TStillPart>& parts() const { return fParts; }
    // The still's pixel under a logical point of the layout: on the output
    // that holds the point, or the nearest output's nearest pixel.
    QPoint pixelAt(QPointF logical) const;
    // The pixel `delta` pixels from `pixel`, onto the neighbouring output
    // where it leaves its own, and kept on the outputs.
    QPoint moved(QPoint pixel, QPoint delta) const;
    // The logical point of the layout at a point of the still (a pixel's
    // top-left corner for a whole one).
    QPointF logicalAt(QPointF pixel) const;
    // The pixels of the output that a pixel of the still is on.
    QRect partAt(QPoint pixel) const;
    // The part of the still that shows an output (its logical geometry).
    QRectF pictureRect(const QRect& output) const;

private:
    const TStillPart* partOfPixel(QPoint pixel) const;
    const TStillPart* partOfPoint(QPointF logical) const;

    std::vector<TStillPart> fParts;
};
