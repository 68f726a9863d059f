// Growth of the palette readers and the template expander with their input:
// an import of same-named colours (every caption made unique), a CSS file of
// custom properties, and a template of unmatched braces, each at two sizes
// ten times apart. Linear growth gives about 10.
#include "model/collection/ColorCollection.h"
#include "model/color/ColorFormats.h"
#include "model/exchange/Palette.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>

namespace {

QByteArray SameNamedGpl(int count)
{
    QByteArray bytes = "GIMP Palette\nName: same\n";
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i % 256) + " 51 102\tgrey33\n";
    return bytes;
}

QByteArray CssProperties(int count)
{
    QByteArray bytes = ":root {\n";
    for (int i = 0; i < count; ++i)
        bytes += "  --c" + QByteArray::number(i) + ": #3a7bd5;\n";
    return bytes + "}\n";
}

double ImportMs(const QByteArray& bytes, TPaletteFormat format)
{
    QElapsedTimer timer;
    timer.start();
    TColorCollection collection;
    InsertPalette(collection, ReadPalette(format, bytes), std::nullopt);
    return double(timer.nsecsElapsed()) / 1e6;
}

double ExpandMs(const QString& pattern)
{
    QElapsedTimer timer;
    timer.start();
    const QString text = ExpandTemplate(pattern, 0x3a7bd5);
    return text.size() > 0 ? double(timer.nsecsElapsed()) / 1e6 : 0;
}

// The fastest of 5 interleaved runs of each size: noise only ever adds time.
void Report(const char* what, const char* small, const char* large,
            const std::function<double()>& smallRun, const std::function<double()>& largeRun)
{
    double fastSmall = 1e300;
    double fastLarge = 1e300;
    for (int run = 0; run < 5; ++run) {
        fastSmall = std::min(fastSmall, smallRun());
        fastLarge = std::min(fastLarge, largeRun());
    }
    std::printf("%s: %s %.1f ms, %s %.1f ms, ratio %.2f (linear: 10, target <= 12)\n", what, small,
                fastSmall, large, fastLarge, fastLarge / fastSmall);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    const QByteArray gplSmall = SameNamedGpl(10'000);
    const QByteArray gplLarge = SameNamedGpl(100'000);
    Report(
        "import of same-named colours", "10 000", "100 000",
        [&] { return ImportMs(gplSmall, TPaletteFormat::Gpl); },
        [&] { return ImportMs(gplLarge, TPaletteFormat::Gpl); });
    const QByteArray cssSmall = CssProperties(10'000);
    const QByteArray cssLarge = CssProperties(100'000);
    Report(
        "CSS import", "10 000", "100 000", [&] { return ImportMs(cssSmall, TPaletteFormat::Css); },
        [&] { return ImportMs(cssLarge, TPaletteFormat::Css); });
    // 100 KiB and 1 MiB of "{a", as a template in the settings file holds them.
    const QString templateSmall = QStringLiteral("{a").repeated(50 * 1024);
    const QString templateLarge = QStringLiteral("{a").repeated(512 * 1024);
    Report(
        "template of unmatched braces", "100 KiB", "1 MiB", [&] { return ExpandMs(templateSmall); },
        [&] { return ExpandMs(templateLarge); });
    return 0;
}
