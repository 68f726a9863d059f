#pragma once

#include "model/color/Perception.h"

#include <QImage>
#include <QPoint>
#include <optional>

class QKeyEvent;
class QWheelEvent;

// Draws the square (its pixel at (half, half) is the one under the pointer)
// stretched over the whole view in hard blocks, then the red cross-hair; from
// GridZoom up, a grid between the pixels and the tip's pixel outlined in red
// instead. An empty view first becomes a size x size image. False, drawing
// nothing, when the zoom is 0 or less or the square is missing. A sample side
// above one outlines the sampled pixels around the tip.
// With `vision`, the square as seen with that colour-vision deficiency.
bool MagnifyScreenAt(const QImage& square, int zoom, int size, QImage& view, int sampleSide = 1,
                     std::optional<TDeficiency> vision = std::nullopt);

// The lens's next way of seeing, as the V key steps through them: normal
// vision, then each deficiency in turn.
std::optional<TDeficiency> NextVision(std::optional<TDeficiency> vision);
bool IsVisionKey(const QKeyEvent& event);

// The move of the pick point an arrow key asks for, in physical pixels: one,
// or ten with Shift; none for any other key.
QPoint ArrowNudge(const QKeyEvent& event);

// The zoom steps a key asks for: + (or =) one up, - one down; none for others.
int ZoomKeySteps(const QKeyEvent& event);

// The zoom steps a wheel turns, one a notch: a fine wheel's small turns add
// up to a notch first.
class TWheelSteps {
public:
    int take(const QWheelEvent& event);

private:
    int fRest = 0;
};
