#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

// What the seeded random drivers share: breaking a well-formed input, and
// stopping at the first input that breaks an invariant, printing it.

// Up to three bytes changed, added or cut off where the input ends.
inline void Mutate(QByteArray& bytes, QRandomGenerator& random)
{
    const int mutations = int(random.bounded(0, 4));
    for (int m = 0; m < mutations && !bytes.isEmpty(); ++m) {
        const auto at = qsizetype(random.bounded(int(bytes.size())));
        switch (random.bounded(3)) {
        case 0:
            bytes[at] = char(random.bounded(256));
            break;
        case 1:
            bytes.truncate(at);
            break;
        default:
            bytes.insert(at, char(random.bounded(256)));
        }
    }
}

inline void Require(bool invariant, const char* what, const QByteArray& input)
{
    if (!invariant) {
        std::fprintf(stderr, "invariant broken: %s\ninput (hex): %s\n", what,
                     input.toHex().constData());
        std::abort();
    }
}
