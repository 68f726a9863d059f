#pragma once

#include <array>

// How much the magnifier enlarges the screen, on X11 and in the picking
// overlay: the zooms it offers, and the one it starts at.
inline constexpr std::array<int, 5> MagnifierZooms{2, 4, 8, 16, 32};
inline constexpr int MagnifierZoom = 4;
// From this zoom up the view draws a grid between the screen's pixels.
inline constexpr int GridZoom = 8;

// The zoom `steps` places further up (or down, negative) the list, kept on it;
// one that is not on the list goes to the default first.
int SteppedZoom(int zoom, int steps);
bool IsMagnifierZoom(int zoom);
// The zoom as given where the magnifier offers it, else the default.
int OfferedZoom(int zoom);

// What the lens shows: its zoom, and the square a pick averages.
struct TLens {
    int zoom = MagnifierZoom;
    int sampleSide = 1;
};

struct TMagnifierSource {
    int side; // screen pixels on each side of the magnified square
    int half; // the sampled pixel's offset from the square's top-left corner
};

// The square of screen pixels a view of `size` pixels shows at `zoom`. Below
// GridZoom the square is stretched over the view: its side is size / zoom
// rounded to the nearest, ties to even. From GridZoom up each pixel is a
// block of exactly `zoom`, the tip's in the middle: the side is odd and
// covers the view, its first block starting at MagnifierOrigin (negative
// where the view's edge cuts it).
TMagnifierSource MagnifierSource(int size, int zoom);
int MagnifierOrigin(int size, int zoom, int side);
