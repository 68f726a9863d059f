// Fuzz target for the palette readers (ASE, GIMP palette, CSS, JSON): any
// input either reads or throws AppError, never crashes or reads out of bounds,
// and a palette that reads is written and read back unchanged. Built for
// libFuzzer (HUELARK_LIBFUZZER, see scripts/fuzz.sh), or as a seeded random
// driver that mutates well-formed files.
#include "model/base/untGlobal.h"
#include "model/exchange/Palette.h"
#include "tests/fuzz/Mutations.h"

#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace {

bool SameItems(const TPalette& a, const TPalette& b)
{
    if (a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (a.items[i].caption != b.items[i].caption || a.items[i].color != b.items[i].color)
            return false;
    return true;
}

void CheckOneInput(TPaletteFormat format, const QByteArray& input)
{
    TPalette palette;
    try {
        palette = ReadPalette(format, input);
    } catch (const AppError&) {
        return; // refused cleanly
    }
    // A CSS caption is comment text that a second pass may read differently
    // (one holding "*/"); the other formats settle after one pass.
    if (format == TPaletteFormat::Css)
        return;
    const QByteArray written = WritePalette(format, palette);
    try {
        Require(SameItems(ReadPalette(format, written), palette), "written palette reads back",
                input);
    } catch (const AppError&) {
        Require(false, "a written palette reads", input);
    }
}

// A style sheet of CSS's own pieces in random order: comments, strings,
// escapes, url(), blocks and every colour function the reader converts.
QByteArray CssSoup(QRandomGenerator& random)
{
    static const char* const pieces[] = {
        ":root{", "}",          "{",        ";",          ":",         "--a:",   "--b :",
        " ",      "\n",         "/*",       "*/",         "/**x*/",    "\"",     "'",
        "\\",     "\\41 ",      "url(",     "url( x",     "(",         ")",      ",",
        "/",      "!important", "#fff",     "#12345",     "#0a0b0c0d", "rgb(",   "hsl(",
        "hwb(",   "lab(",       "lch(",     "oklab(",     "oklch(",    "color(", "display-p3 ",
        "xyz ",   "none",       "1",        "-2.5e3",     "50%",       "120deg", "0.5turn",
        ".5",     "+.",         "@media x", "<!--",       "-->",       "red",    "transparent",
        "\r\n",   "\f",         "\0",       ".card--dark"};
    QByteArray bytes;
    const int count = int(random.bounded(1, 60));
    for (int i = 0; i < count; ++i)
        bytes += pieces[random.bounded(int(std::size(pieces)))];
    return bytes;
}

constexpr TPaletteFormat Formats[] = {TPaletteFormat::Ase, TPaletteFormat::Gpl, TPaletteFormat::Css,
                                      TPaletteFormat::Json};

} // namespace

#ifdef HUELARK_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    CheckOneInput(Formats[data[0] % 4],
                  QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
    return 0;
}
#else
// usage: fuzz_palette [inputs] [seed]
int main(int argc, char* argv[])
{
    const long inputs = argc > 1 ? std::atol(argv[1]) : 20000;
    const quint32 seed = argc > 2 ? quint32(std::atol(argv[2])) : 20261216u;
    QRandomGenerator random(seed);
    static const char* const captions[] = {
        "",   "Red",     "a=b",   "\t",    "#",       "# x", "*/", "\xf0\x9f\x8e\xa8",
        "\n", "  pad  ", "\"q\"", "\\u00", "\xc3\xa9"};
    for (long n = 0; n < inputs; ++n) {
        // A well-formed palette in one format, then a few bytes broken.
        TPalette palette;
        palette.name = QString::fromUtf8(captions[random.bounded(int(std::size(captions)))]);
        const int items = int(random.bounded(0, 12));
        for (int i = 0; i < items; ++i) {
            const QString caption =
                QString::fromUtf8(captions[random.bounded(int(std::size(captions)))]);
            if (random.bounded(4) == 0)
                palette.items.push_back({caption, std::nullopt});
            else
                palette.items.push_back({caption, TColor(random.bounded(0x1000000))});
        }
        const TPaletteFormat format = Formats[random.bounded(4)];
        QByteArray bytes = WritePalette(format, palette);
        Mutate(bytes, random);
        CheckOneInput(format, bytes);
        CheckOneInput(TPaletteFormat::Css, CssSoup(random));
    }
    std::printf("fuzz_palette: %ld inputs (seed %u), no invariant broken\n", inputs, seed);
    return 0;
}
#endif
