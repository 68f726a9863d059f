/*
 * Sizes the magnified square: 100 pixels at zoom 4 give side 25, half 12.
 */
#include "model/screen/Magnifier.h"

#include <cmath>

TMagnifierSource MagnifierSource(int size, int zoom)
{
    const int side = int(std::lrint(double(size) / double(zoom))); // ties to even
    return {side, side / 2};
}
