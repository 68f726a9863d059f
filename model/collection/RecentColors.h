#pragma once

#include "model/color/Color.h"

#include <QtGlobal>
#include <vector>

// One colour of the recent list and when it was last picked or recalled
// (milliseconds since the epoch).
struct TRecentColor {
    TColor color = 0;
    qint64 when = 0;

    friend bool operator==(const TRecentColor&, const TRecentColor&) = default;
};

// The recent list: most recent first, one entry per colour, at most this many.
using TRecentColors = std::vector<TRecentColor>;
inline constexpr std::size_t RecentColorsKept = 50;

// The list with `color` at its head, at `when`, and no other entry for it.
TRecentColors Remembered(TRecentColors recent, TColor color, qint64 when);

// The list in order: most recent first, the later of two entries of one
// colour, the first RecentColorsKept.
TRecentColors InRecentOrder(TRecentColors recent);

// What a write keeps when another writer (a `huelark --pick`) may have
// added to the list on disk since `basis` was read: our list, and every entry
// on disk that the basis did not hold. An entry we dropped (cleared) stays
// dropped; one picked meanwhile elsewhere is kept in its place in time.
TRecentColors MergedRecentColors(const TRecentColors& ours, const TRecentColors& basis,
                                 const TRecentColors& onDisk);
