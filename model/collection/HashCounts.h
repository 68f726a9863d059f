#pragma once

#include <QtGlobal>
#include <unordered_map>
#include <vector>

// How often each key stands, for keys that are 64-bit hashes: an open table
// of nine bytes a slot, probed in order from the key's home, so that a
// look-up among millions mostly touches one line of memory. A count is a
// byte; the few keys that stand 255 times or more (the empty caption of
// many unnamed colours) are counted beside the table.
class THashCounts {
public:
    void Reserve(qsizetype keys);
    void Add(size_t key);
    // A key that does not stand is no error: nothing changes.
    void Remove(size_t key);
    int Count(size_t key) const;
    void Clear();
    qsizetype Size() const { return fSize; }

private:
    std::size_t Home(size_t key) const;
    std::size_t Next(std::size_t slot) const;
    std::size_t Find(size_t key) const; // the key's slot, or the empty one it would take
    void Rehash(std::size_t capacity);

    static constexpr quint8 Large = 255; // the count is in fLargeCounts

    std::vector<size_t> fKeys;
    std::vector<quint8> fCounts; // 0: an empty slot
    std::unordered_map<size_t, int> fLargeCounts;
    qsizetype fSize = 0;
};
