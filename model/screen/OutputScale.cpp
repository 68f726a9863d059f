/*
 * Recovers an output's scale from its physical and logical sizes by trying short decimals and
 * keeping the first that Gives confirms under the compositor's rounding.
 */
#include "model/screen/OutputScale.h"

#include <cmath>
#include <initializer_list>

double WlrootsScale(double scale)
{
    return double(float(scale));
}

namespace {

bool Gives(int physical, int logical, double scale, TSizeRounding rounding)
{
    switch (rounding) {
    case TSizeRounding::Truncated:
        // wlroots divides an int by its float scale and keeps the int.
        return int(float(physical) / float(scale)) == logical;
    case TSizeRounding::Nearest:
        return std::lround(physical / scale) == logical;
    case TSizeRounding::Whole:
        break;
    }
    // Exact comparison, with no rounding to allow for.
    return double(physical) / logical == scale;
}

} // namespace

double InferredScale(int physical, int logical, TSizeRounding rounding)
{
    const double ratio = double(physical) / logical;
    if (logical <= 0 || rounding == TSizeRounding::Whole)
        return ratio;
    // Fewer places go first, so the shortest fitting decimal wins. With 1366 and 911 under
    // Nearest, 1 and 2 fail, then 1.5 fits: 910.67 rounds to 911.
    for (const int places : {1, 10, 100, 1000}) {
        // The candidates of this many places nearest the ratio, the nearer first.
        const double below = std::floor(ratio * places) / places;
        const double above = below + 1.0 / places;
        const bool belowFirst = ratio - below <= above - ratio;
        for (const double scale : {belowFirst ? below : above, belowFirst ? above : below}) {
            const double held = rounding == TSizeRounding::Truncated ? WlrootsScale(scale) : scale;
            // A ratio below 1 makes the first lower candidate 0, which must not become a divisor.
            if (scale > 0 && Gives(physical, logical, held, rounding))
                return held;
        }
    }
    return ratio;
}
