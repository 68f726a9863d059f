#pragma once

#include <QImage>

struct TMagnifierSource {
    int side; // screen pixels on each side of the magnified square
    int half; // the sampled pixel's offset from the square's top-left corner
};

// The square of screen pixels a view of `size` pixels shows at `zoom`: the side
// is size / zoom rounded to the nearest, ties to even.
TMagnifierSource MagnifierSource(int size, int zoom);

// Draws the square (its pixel at (half, half) is the one under the pointer)
// stretched over the whole view in hard blocks, then the red cross-hair. An
// empty view first becomes a size x size image. False, drawing nothing, when
// the zoom is 0 or less or the square is missing.
bool MagnifyScreenAt(const QImage& square, int zoom, int size, QImage& view);
