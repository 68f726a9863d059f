#include "model/collection/HashCounts.h"

#include <bit>

namespace {

// At most three slots in four taken: a linear probe stays short.
constexpr std::size_t FullAt(std::size_t capacity)
{
    return capacity - capacity / 4;
}

} // namespace

std::size_t THashCounts::Home(size_t key) const
{
    // The key's high bits, spread by Fibonacci hashing: a hash whose low bits
    // vary little still lands anywhere.
    return std::size_t((quint64(key) * 0x9E3779B97F4A7C15ull) >> fShift);
}

std::size_t THashCounts::Find(size_t key) const
{
    const std::size_t mask = fKeys.size() - 1;
    std::size_t slot = Home(key);
    while (fCounts[slot] != 0 && fKeys[slot] != key)
        slot = (slot + 1) & mask;
    return slot;
}

void THashCounts::Rehash(std::size_t capacity)
{
    std::vector<size_t> keys(capacity);
    std::vector<int> counts(capacity);
    keys.swap(fKeys);
    counts.swap(fCounts);
    fShift = 64 - std::countr_zero(capacity);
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
    std::size_t capacity = fKeys.empty() ? 16 : fKeys.size();
    while (FullAt(capacity) < std::size_t(keys))
        capacity *= 2;
    if (capacity != fKeys.size())
        Rehash(capacity);
}

void THashCounts::Add(size_t key)
{
    Reserve(fSize + 1);
    const std::size_t slot = Find(key);
    if (fCounts[slot] == 0) {
        fKeys[slot] = key;
        ++fSize;
    }
    ++fCounts[slot];
}

void THashCounts::Remove(size_t key)
{
    if (fKeys.empty())
        return;
    std::size_t hole = Find(key);
    if (fCounts[hole] == 0 || --fCounts[hole] > 0)
        return;
    --fSize;
    // The keys after it that probed past the slot move back into it, so that
    // no probe stops at a hole before its key.
    const std::size_t mask = fKeys.size() - 1;
    for (std::size_t next = (hole + 1) & mask; fCounts[next] != 0; next = (next + 1) & mask) {
        const std::size_t home = Home(fKeys[next]);
        // Movable when its home is not in the run (hole, next].
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            fKeys[hole] = fKeys[next];
            fCounts[hole] = fCounts[next];
            fCounts[next] = 0;
            hole = next;
        }
    }
}

int THashCounts::Count(size_t key) const
{
    return fKeys.empty() ? 0 : fCounts[Find(key)];
}

void THashCounts::Clear()
{
    fKeys.clear();
    fCounts.clear();
    fSize = 0;
    fShift = 64;
}
