#pragma once

#include <QtGlobal>
#include <vector>

// How often each key stands, for keys that are 64-bit hashes: an open table
// of twelve bytes a slot, probed in order from the key's home, so that a
// look-up among millions mostly touches one line of memory.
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
    std::size_t Find(size_t key) const; // the key's slot, or the empty one it would take
    void Rehash(std::size_t capacity);

    std::vector<size_t> fKeys;
    std::vector<int> fCounts; // 0: an empty slot
    qsizetype fSize = 0;
    int fShift = 64;
};
