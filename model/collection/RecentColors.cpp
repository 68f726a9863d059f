/*
 * Keeps the recent list in shape by adding entries freely and then passing the result through
 * InRecentOrder, which sorts by time, drops repeated colours and cuts the length.
 */
#include "model/collection/RecentColors.h"

#include <algorithm>
#include <unordered_set>

TRecentColors Remembered(TRecentColors recent, TColor color, qint64 when)
{
    // In front, so that the stable sort lets it win over an older entry with the same time.
    recent.insert(recent.begin(), {color, when});
    return InRecentOrder(std::move(recent));
}

TRecentColors InRecentOrder(TRecentColors recent)
{
    // Stable: of two entries at one time, the one listed first stays first.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const TRecentColor& a, const TRecentColor& b) { return a.when > b.when; });
    std::unordered_set<TColor> seen;
    TRecentColors kept;
    for (const TRecentColor& entry : recent) {
        if (kept.size() == RecentColorsKept)
            break;
        if (seen.insert(entry.color).second)
            kept.push_back(entry);
    }
    return kept;
}

TRecentColors MergedRecentColors(const TRecentColors& ours, const TRecentColors& basis,
                                 const TRecentColors& onDisk)
{
    TRecentColors merged = ours;
    // Entries match by colour and time together, so a colour picked again elsewhere counts as new.
    for (const TRecentColor& entry : onDisk)
        if (std::find(basis.begin(), basis.end(), entry) == basis.end())
            merged.push_back(entry);
    return InRecentOrder(std::move(merged));
}
