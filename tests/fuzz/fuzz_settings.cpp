// Fuzz target for the settings file reader, the colour value parser and the
// caption keys. Built for libFuzzer (HUELARK_LIBFUZZER, see scripts/fuzz.sh),
// or as a seeded random driver that runs a fixed number of inputs.
#include "model/collection/ColorCollection.h"
#include "model/settings/ColorStore.h"
#include "model/settings/IniDocument.h"

#include <QRandomGenerator>
#include <cstdio>
#include <cstdlib>

namespace {

const QString* gInput = nullptr; // the input under test, for the report

void Require(bool invariant, const char* what)
{
    if (!invariant) {
        std::fprintf(stderr, "invariant broken: %s\ninput (UTF-16, escaped): %s\n", what,
                     gInput ? gInput->toUtf8().toPercentEncoding(" []=;#$").constData() : "");
        std::abort();
    }
}

void CheckOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    gInput = &text;

    // Reading then writing settles: a written file reads back to itself.
    const TIniDocument document = TIniDocument::FromText(text);
    const QString written = document.ToText();
    Require(TIniDocument::FromText(written).ToText() == written, "document rewrite is stable");

    // Loading the collection never loses a line: items plus kept lines.
    TColorCollection collection;
    const TColorsLoad load = PopulateColorList(document, collection);
    TIniDocument saved = document;
    SaveColorList(saved, collection, load.keptLines);
    TColorCollection reloaded;
    const TColorsLoad again = PopulateColorList(TIniDocument::FromText(saved.ToText()), reloaded);
    Require(reloaded.Count() == collection.Count(), "collection survives a save");
    for (int i = 0; i < collection.Count(); ++i) {
        Require(reloaded.Objects(i).fCaption == collection.Objects(i).fCaption, "caption kept");
        Require(reloaded.Objects(i).fColor == collection.Objects(i).fColor, "colour kept");
    }
    Require(again.keptLines == load.keptLines, "unreadable lines kept");

    // Bytes are kept as they are: any file, UTF-8 or not, is written back
    // byte for byte, and so is the same content as UTF-16 behind its mark.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    Require(TIniDocument::FromBytes(bytes).ToBytes() == bytes, "foreign bytes round trip");
    const QByteArray utf16 = QByteArray("\xFF\xFE") + bytes;
    Require(TIniDocument::FromBytes(utf16).ToBytes() == utf16, "UTF-16 document round trip");
    // A collection saved into a byte document reads back the same.
    TIniDocument fromBytes = TIniDocument::FromBytes(bytes);
    TColorCollection byteCollection;
    const TColorsLoad byteLoad = PopulateColorList(fromBytes, byteCollection);
    SaveColorList(fromBytes, byteCollection, byteLoad.keptLines);
    TColorCollection byteReloaded;
    PopulateColorList(TIniDocument::FromBytes(fromBytes.ToBytes()), byteReloaded);
    Require(byteReloaded.Count() == byteCollection.Count(), "byte collection survives a save");
    for (int i = 0; i < byteCollection.Count(); ++i)
        Require(byteReloaded.Objects(i).fCaption == byteCollection.Objects(i).fCaption &&
                    byteReloaded.Objects(i).fColor == byteCollection.Objects(i).fColor,
                "byte item kept");

    // A value that parses prints as decimal that parses to the same number.
    if (const std::optional<TColor> value = ParseColorValue(text))
        Require(ParseColorValue(QString::number(*value)) == value, "value round trip");

    // Any text without "=" is a caption that its key gives back.
    QString caption = text;
    caption.remove(QLatin1Char('='));
    Require(DecodeCaptionKey(EncodeCaptionKey(caption)) == caption, "caption key round trip");
}

} // namespace

#ifdef HUELARK_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckOneInput(data, size);
    return 0;
}
#else
// usage: fuzz_settings [inputs] [seed]
int main(int argc, char* argv[])
{
    const long inputs = argc > 1 ? std::atol(argv[1]) : 20000;
    const quint32 seed = argc > 2 ? quint32(std::atol(argv[2])) : 20261215u;
    QRandomGenerator random(seed);
    // Pieces that make inputs look like settings files, so most reach deep.
    static const char* const pieces[] = {
        "[Colors]",     "[formMain]", "\n",   "\r\n", "=",        " ",
        "\t",           ";",          "#",    "\"",   "\\",       "\\u00",
        "\\ud8",        "$",          "0x",   "-",    "+",        "42",
        "FF",           "2147483648", "-100", "Sky",  "\xc3\xa9", "\xf0\x9f\x8e\xa8",
        "\xed\xa0\x80", "\xff",       "]",    "[",    "\x01"};
    std::string input;
    for (long n = 0; n < inputs; ++n) {
        input.clear();
        const int parts = int(random.bounded(1, 40));
        for (int p = 0; p < parts; ++p) {
            if (random.bounded(4) == 0)
                input += char(random.bounded(256));
            else
                input += pieces[random.bounded(int(std::size(pieces)))];
        }
        CheckOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::printf("fuzz_settings: %ld inputs (seed %u), no invariant broken\n", inputs, seed);
    return 0;
}
#endif
