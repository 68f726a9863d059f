// What a colour costs as the collection grows, from 1 000 to 1 000 000
// colours (imports to 3 000 000): a .gpl imported (read and made unique), the
// collection exported as a .gpl, the window's start (the settings file read
// into the collection) and its end write, each in microseconds per colour
// and against the same cost at 1 000 (linear: 1). Beside them their floors:
// awk reading the same .gpl lines (its fields summed), and a plain write of
// the settings file's bytes with fsync.
#include "model/collection/ColorCollection.h"
#include "model/exchange/Palette.h"
#include "model/settings/IniDocument.h"
#include "model/settings/SettingsStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <unistd.h>

namespace {

// Splits i into three base-256 digits, lowest first, so colours and captions stay distinct at
// every size used here. For i = 70 000 the line is "112 17 1", a tab and "Colour 70000", as 112 +
// 17 * 256 + 1 * 65 536 = 70 000.
QByteArray Gpl(int count)
{
    QByteArray bytes = "GIMP Palette\nName: many\n";
    // An estimate that spares most regrowth, not a limit: the line for 1 048 575, "255 255 15", a
    // tab and "Colour 1048575", takes 26 bytes with its line feed.
    bytes.reserve(count * 24);
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i % 256) + ' ' + QByteArray::number(i / 256 % 256) + ' ' +
                 QByteArray::number(i / 65536 % 256) + "\tColour " + QByteArray::number(i) + '\n';
    return bytes;
}

// The fastest of the runs, in milliseconds: noise only ever adds time.
double FastestMs(int runs, const std::function<void()>& work)
{
    // Larger than any real time, so the first run replaces it.
    double best = 1e300;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

// The time includes starting the process as well as reading the file. That fixed part weighs most
// at 1 000 colours and can pull the ratios of the larger sizes below 1. The words of the two
// header lines count as 0 in the sum.
double AwkMs(const QString& file, int runs)
{
    return FastestMs(runs, [&] {
        QProcess awk;
        awk.start(QStringLiteral("awk"),
                  {QStringLiteral("{ s += $1 + $2 + $3 } END { print s }"), file});
        // -1 waits without a limit; the default would give up after 30 seconds.
        awk.waitForFinished(-1);
    });
}

double PlainWriteMs(const QString& file, const QByteArray& bytes, int runs)
{
    return FastestMs(runs, [&] {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) < 0)
            std::fprintf(stderr, "the plain write failed\n");
        // QFile buffers small writes, and fsync only reaches what the kernel already has, so the
        // flush must come first.
        out.flush();
        ::fsync(out.handle());
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("cost per colour in microseconds, the fastest of the runs; (x) against 1 000\n");
    std::printf("%-10s %16s %16s %16s %16s %16s %16s\n", "colours", "import .gpl", "awk",
                "export .gpl", "start (load)", "end write", "plain write");
    // Filled by the pass for 1 000 colours, which must therefore stay first in the list below.
    double base[6] = {};
    for (const int count : {1'000, 10'000, 100'000, 1'000'000, 3'000'000}) {
        const int runs = count >= 1'000'000 ? 2 : 5;
        const QByteArray gpl = Gpl(count);
        const QString gplFile = dir.filePath(QStringLiteral("many.gpl"));
        QFile written(gplFile);
        if (!written.open(QIODevice::WriteOnly) || written.write(gpl) < 0)
            return 1;
        // Hands any buffered bytes to the system before awk opens the file by name.
        written.close();

        TColorCollection collection;
        // Each run fills a new collection, so its captions never meet those of an earlier run. The
        // bytes are already in memory, so no file read is timed here.
        const double import = FastestMs(runs, [&] {
            TColorCollection into;
            InsertPalette(into, ReadPalette(TPaletteFormat::Gpl, gpl), std::nullopt);
        });
        // The timed collections are gone with their runs; this one is kept for the export and the
        // settings file.
        InsertPalette(collection, ReadPalette(TPaletteFormat::Gpl, gpl), std::nullopt);
        const double awk = AwkMs(gplFile, runs);
        // -1 marks a cost that was not measured: the row for 3 000 000 keeps it in the last four
        // places and prints "-" there.
        double costs[6] = {import, awk, -1, -1, -1, -1};
        if (count <= 1'000'000) {
            // Built outside the timer, so that only the writing of the format is measured.
            TPalette palette;
            for (int i = 0; i < collection.Count(); ++i)
                palette.items.push_back(
                    {collection.Objects(i).fCaption, collection.Objects(i).fColor});
            costs[2] = FastestMs(runs, [&] { (void)WritePalette(TPaletteFormat::Gpl, palette); });

            const QString settings = dir.filePath(QStringLiteral("Vantrell/Huelark/Huelark.INI"));
            // The path is the same for every size, so from 10 000 on the file still holds the
            // previous size's colours. They are read into a collection that is then ignored, and
            // the save puts this size's colours in place for the timed loads.
            TSettingsStore first(settings);
            TColorCollection none;
            first.load(none);
            if (first.save({}, collection, {}))
                return 1;
            costs[3] = FastestMs(runs, [&] {
                TColorCollection loaded;
                TSettingsStore(settings).load(loaded);
            });
            // One store, loaded once outside the timer, serves all the timed saves.
            TSettingsStore store(settings);
            TColorCollection loaded;
            store.load(loaded);
            costs[4] = FastestMs(runs, [&] {
                if (store.save({}, loaded, {}))
                    std::fprintf(stderr, "the end write failed\n");
            });
            QFile file(settings);
            file.open(QIODevice::ReadOnly);
            // readAll runs before the call, so reading the settings file back is not part of the
            // write's time.
            costs[5] = PlainWriteMs(dir.filePath(QStringLiteral("plain")), file.readAll(), runs);
        }
        std::printf("%-10d", count);
        for (int c = 0; c < 6; ++c) {
            // Milliseconds to microseconds, then per colour: 250 ms for 100 000 colours is 2.5.
            const double perColour = costs[c] * 1000 / count;
            if (count == 1'000)
                base[c] = perColour;
            if (costs[c] < 0)
                std::printf(" %16s", "-");
            else
                std::printf(" %8.3f (%5.2f)", perColour, perColour / base[c]);
        }
        std::printf("\n");
        // At 3 000 000 costs[4] is still -1, so the second ratio is left out and never divides two
        // unmeasured costs.
        if (count >= 1'000'000)
            std::printf("%-10d import / awk %.2f (goal <= 5)%s\n", count, import / awk,
                        costs[4] > 0 ? qPrintable(QStringLiteral("; end write / plain write %1 "
                                                                 "(goal <= 5)")
                                                      .arg(costs[4] / costs[5], 0, 'f', 2))
                                     : "");
    }
    return 0;
}
