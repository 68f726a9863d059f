// Load and save of the settings file with 10 000 and 100 000 colours: the
// whole path from the collection to the bytes on disk and back, printed with
// the ratio of the two sizes. Linear growth gives about 10. The end write is
// the settings store's: it reads the file again and merges a [Colors] that was
// edited on disk meanwhile (the slowest case), set against the plain save.
#include "model/collection/ColorCollection.h"
#include "model/settings/ColorStore.h"
#include "model/settings/IniDocument.h"
#include "model/settings/SettingsStore.h"

#include <QFile>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace {

struct TTimes {
    double saveMs = 1e300;
    double endWriteMs = 1e300;
    double loadMs = 1e300;
};

void Measure(int count, const QString& fileName, TTimes& best)
{
    TColorCollection collection;
    for (int i = 0; i < count; ++i)
        collection.AddObject({i * 7919, QStringLiteral("Colour number %1").arg(i)});

    QElapsedTimer timer;
    timer.start();
    TIniDocument file = TIniDocument::Load(fileName);
    SaveColorList(file, collection, {});
    file.Save(fileName);
    best.saveMs = std::min(best.saveMs, double(timer.nsecsElapsed()) / 1e6);

    // The end write after an edit on disk: the store read the file at start.
    TSettingsStore store(fileName);
    TColorCollection atStart;
    store.load(atStart);
    QFile edited(fileName);
    if (!edited.open(QIODevice::Append) || edited.write("Added on disk=1\n") <= 0)
        std::fprintf(stderr, "the file could not be edited\n");
    edited.close();
    timer.restart();
    if (store.save({1, 2, 300, 200, {}, {}, {}, {}}, collection, {}))
        std::fprintf(stderr, "the end write failed\n");
    best.endWriteMs = std::min(best.endWriteMs, double(timer.nsecsElapsed()) / 1e6);

    timer.restart();
    TColorCollection loaded;
    const TColorsLoad load = PopulateColorList(TIniDocument::Load(fileName), loaded);
    best.loadMs = std::min(best.loadMs, double(timer.nsecsElapsed()) / 1e6);
    if (loaded.Count() != count + 1 || load.firstBadValue) // with the line added on disk
        std::fprintf(stderr, "the file did not load back\n");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    mallopt(M_TRIM_THRESHOLD, 1 << 30); // every run after the first measured warm
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    QTemporaryDir dir;
    const QString small = dir.path() + QStringLiteral("/small/Huelark.INI");
    const QString large = dir.path() + QStringLiteral("/large/Huelark.INI");
    TTimes smallBest, largeBest, warmUp;
    Measure(100'000, large, warmUp);
    for (int run = 0; run < 7; ++run) {
        Measure(10'000, small, smallBest);
        Measure(100'000, large, largeBest);
    }
    std::printf("settings file, fastest of 7 runs\n");
    std::printf("%-14s %10s %15s %10s\n", "", "save (ms)", "end write (ms)", "load (ms)");
    for (const auto& [name, best] :
         {std::pair{"10 000 items", smallBest}, std::pair{"100 000 items", largeBest}})
        std::printf("%-14s %10.1f %15.1f %10.1f\n", name, best.saveMs, best.endWriteMs,
                    best.loadMs);
    std::printf("%-14s %10.2f %15.2f %10.2f  (linear: 10, target <= 12)\n", "ratio",
                largeBest.saveMs / smallBest.saveMs, largeBest.endWriteMs / smallBest.endWriteMs,
                largeBest.loadMs / smallBest.loadMs);
    std::printf("end write against the plain save at 100 000: %.2f (target <= 1.3)\n",
                largeBest.endWriteMs / largeBest.saveMs);
    return 0;
}
