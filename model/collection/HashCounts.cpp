#include "model/collection/HashCounts.h"

#include <algorithm>

namespace {

__extension__ using TWide = unsigned __int128;

// At most three slots in four taken: a linear probe stays short.
constexpr std::size_t FullAt(std::size_t capacity)
{
    return capacity - capacity / 4;
}

// The slots asked for many keys at once leave room for an eighth more, so
// that the next keys added one by one do not double the table at once.
constexpr std::size_t RoomFor(std::size_t keys)
{
    return keys + keys / 2 + 16;
}

} // namespace

std::size_t THashCounts::Home(size_t key) const
{
    // The key spread by Fibonacci hashing (a hash whose low bits vary little
    // still lands anywhere), then scaled to the table by its high bits: any
    // size of table, so that a million keys take a million and a half slots,
    // not the next power of two.
    return std::size_t((TWide(quint64(key) * 0x9E3779B97F4A7C15ull) * fKeys.size()) >> 64);
}

std::size_t THashCounts::Next(std::size_t slot) const
{
    return slot + 1 == fKeys.size() ? 0 : slot + 1;
}

std::size_t THashCounts::Find(size_t key) const
{
    std::size_t slot = Home(key);
    while (fCounts[slot] != 0 && fKeys[slot] != key)
        slot = Next(slot);
    return slot;
}

void THashCounts::Rehash(std::size_t capacity)
{
    std::vector<size_t> keys(capacity);
    std::vector<quint8> counts(capacity);
    keys.swap(fKeys);
    counts.swap(fCounts);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (counts[i] == 0)
            continue;
        const std::size_t slot = Find(keys[i]);
        fKeys[slot] = keys[i];
        fCounts[slot] = counts[i];
    }
}

void THashCounts::Reserve(qsizetype keys)
{
    if (!fKeys.empty() && FullAt(fKeys.size()) >= std::size_t(keys))
        return;
    // Doubled as it fills one key at a time, or to the room asked at once.
    Rehash(std::max(fKeys.size() * 2, RoomFor(std::size_t(keys))));
}

void THashCounts::Add(size_t key)
{
    Reserve(fSize + 1);
    const std::size_t slot = Find(key);
    if (fCounts[slot] == 0) {
        fKeys[slot] = key;
        ++fSize;
    }
    if (fCounts[slot] == Large)
        ++fLargeCounts[key];
    else if (++fCounts[slot] == Large)
        fLargeCounts[key] = Large;
}

void THashCounts::Remove(size_t key)
{
    if (fKeys.empty())
        return;
    std::size_t hole = Find(key);
    if (fCounts[hole] == Large) {
        const auto large = fLargeCounts.find(key);
        if (--large->second > Large - 1)
            return;
        fLargeCounts.erase(large);
    }
    if (fCounts[hole] == 0 || --fCounts[hole] > 0)
        return;
    --fSize;
    // The keys after it that probed past the slot move back into it, so that
    // no probe stops at a hole before its key.
    const std::size_t capacity = fKeys.size();
    const auto behind = [capacity](std::size_t from, std::size_t to) {
        return to >= from ? to - from : to + capacity - from;
    };
    for (std::size_t next = Next(hole); fCounts[next] != 0; next = Next(next)) {
        const std::size_t home = Home(fKeys[next]);
        // Movable when its home is not in the run (hole, next].
        if (behind(home, next) >= behind(hole, next)) {
            fKeys[hole] = fKeys[next];
            fCounts[hole] = fCounts[next];
            fCounts[next] = 0;
            hole = next;
        }
    }
}

int THashCounts::Count(size_t key) const
{
    if (fKeys.empty())
        return 0;
    const quint8 count = fCounts[Find(key)];
    return count == Large ? fLargeCounts.at(key) : count;
}

void THashCounts::Clear()
{
    fKeys = {};
    fCounts = {};
    fLargeCounts = {};
    fSize = 0;
}
