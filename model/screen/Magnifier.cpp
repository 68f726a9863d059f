#include "model/screen/Magnifier.h"

#include <algorithm>
#include <cmath>

bool IsMagnifierZoom(int zoom)
{
    return std::find(MagnifierZooms.begin(), MagnifierZooms.end(), zoom) != MagnifierZooms.end();
}

int OfferedZoom(int zoom)
{
    return IsMagnifierZoom(zoom) ? zoom : MagnifierZoom;
}

int SteppedZoom(int zoom, int steps)
{
    const auto at = std::find(MagnifierZooms.begin(), MagnifierZooms.end(), OfferedZoom(zoom));
    const auto index = std::clamp<std::ptrdiff_t>(at - MagnifierZooms.begin() + steps, 0,
                                                  std::ptrdiff_t(MagnifierZooms.size()) - 1);
    return MagnifierZooms[size_t(index)];
}

TMagnifierSource MagnifierSource(int size, int zoom)
{
    if (zoom >= GridZoom && zoom > 0) {
        // Whole blocks of `zoom` around the tip's, in the middle: an odd side
        // that covers the view, its outer blocks cut by the view's edges.
        const int covering = std::max(1, (size + zoom - 1) / zoom);
        const int side = covering % 2 == 0 ? covering + 1 : covering;
        return {side, side / 2};
    }
    const int side = std::max(1, int(std::lrint(double(size) / double(std::max(1, zoom)))));
    return {side, side / 2}; // ties to even
}

int MagnifierOrigin(int size, int zoom, int side)
{
    return size / 2 - (side / 2) * zoom - zoom / 2;
}
