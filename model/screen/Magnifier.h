#pragma once

// How much the magnifier enlarges the screen, on X11 and in the picking overlay.
inline constexpr int MagnifierZoom = 4;

struct TMagnifierSource {
    int side; // screen pixels on each side of the magnified square
    int half; // the sampled pixel's offset from the square's top-left corner
};

// The square of screen pixels a view of `size` pixels shows at `zoom`: the side
// is size / zoom rounded to the nearest, ties to even.
TMagnifierSource MagnifierSource(int size, int zoom);
