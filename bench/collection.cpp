// Growth of the collection: builds collections of 10 000 and 100 000 items the
// way the add action does (every caption made unique ignoring case, a tenth
// of them clashing with an earlier one) and prints the time ratio. Linear
// growth gives about 10.
#include "model/collection/ColorCollection.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

double BuildMs(int count)
{
    TColorCollection collection;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i) {
        const int name = i % 10 == 9 ? i - 1 : i; // every tenth wants an earlier name
        collection.NewColorItem(QStringLiteral("Colour %1").arg(name), i, std::nullopt);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Freed memory stays with the process, so every run after the first is
    // measured warm, without the first touch of fresh pages.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    BuildMs(100'000);
    // Sizes interleaved and the fastest run of each kept: the machine's noise
    // only ever adds time.
    double small = 1e300;
    double large = 1e300;
    for (int run = 0; run < 9; ++run) {
        small = std::min(small, BuildMs(10'000));
        large = std::min(large, BuildMs(100'000));
    }
    std::printf("collection build, fastest of 9 runs\n");
    std::printf("%-14s %10.1f ms\n", "10 000 items", small);
    std::printf("%-14s %10.1f ms\n", "100 000 items", large);
    std::printf("%-14s %10.2f (linear: 10, target <= 12)\n", "ratio", large / small);
    return 0;
}
