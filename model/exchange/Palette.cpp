#include "model/exchange/Palette.h"

#include "model/base/FileText.h"
#include "model/base/UniqueNames.h"
#include "model/collection/ColorCollection.h"
#include "model/exchange/AsePalette.h"
#include "model/exchange/CssPalette.h"
#include "model/exchange/GimpPalette.h"
#include "model/exchange/JsonPalette.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Each format with its files' extension, writer and reader.
struct TFormatFile {
    TPaletteFormat format;
    const char* suffix;
    QByteArray (*write)(const TPalette& palette);
    TPalette (*read)(const QByteArray& bytes);
};

// A new format needs its enumerator and a row here; the lookups by name and by format both search
// this table.
constexpr TFormatFile FormatFiles[] = {
    {TPaletteFormat::Gpl, "gpl", WriteGpl, ReadGpl},
    {TPaletteFormat::Ase, "ase", WriteAse, ReadAse},
    {TPaletteFormat::Css, "css", WriteCss, ReadCss},
    {TPaletteFormat::Json, "json", WriteJson, ReadJson},
};

// The search result is dereferenced without a test for the end, so every TPaletteFormat value must
// have a row.
const TFormatFile& FormatFile(TPaletteFormat format)
{
    return *std::find_if(std::begin(FormatFiles), std::end(FormatFiles),
                         [format](const TFormatFile& file) { return file.format == format; });
}

} // namespace

std::optional<TPaletteFormat> PaletteFormatOf(const QString& fileName)
{
    // Only the part after the last dot counts: "my.colors.GPL" gives "gpl", while "colors.ase.txt"
    // gives "txt" and no format.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const TFormatFile& file : FormatFiles)
        if (suffix == QLatin1String(file.suffix))
            return file.format;
    return std::nullopt;
}

QString PaletteSuffix(TPaletteFormat format)
{
    return QString::fromLatin1(FormatFile(format).suffix);
}

TPalette PaletteOf(const TColorCollection& collection, const QString& name)
{
    TPalette palette{name, {}, {}};
    for (int i = 0; i < collection.Count(); ++i) {
        const TColorInfo& item = collection.Objects(i);
        // A bookmark becomes an item without a colour, and PaletteItems gives it
        // BookmarkColorValue again on the way back.
        if (IsBookmark(item))
            palette.items.push_back({item.fCaption, std::nullopt});
        else
            palette.items.push_back({item.fCaption, ColorToRGB(item.fColor)});
    }
    return palette;
}

namespace {

// The name a palette's colour asks for: an unnamed one is called by its
// value, as "+" calls it.
QString WantedName(const TPaletteItem& item)
{
    return item.color && item.caption.isEmpty() ? ColorToHtmlHex(*item.color) : item.caption;
}

// Whether two of the palette's names, or one of them and a caption of the
// collection, may be the same but for case. Told by the sorted hashes of the
// folded names, so that a million names need no table; equal hashes of
// different names count too, and only cost the careful way.
bool NamesMayClash(const TColorCollection& collection, const TPalette& palette)
{
    std::vector<size_t> hashes;
    hashes.reserve(palette.items.size());
    for (const TPaletteItem& item : palette.items) {
        const QString name = WantedName(item);
        if (collection.Count() > 0 && collection.IndexOf(name) >= 0)
            return true;
        hashes.push_back(CaseFoldedHash(name));
    }
    std::sort(hashes.begin(), hashes.end());
    return std::adjacent_find(hashes.begin(), hashes.end()) != hashes.end();
}

} // namespace

std::vector<TColorInfo> PaletteItems(const TColorCollection& collection, const TPalette& palette)
{
    std::vector<TColorInfo> items;
    if (!NamesMayClash(collection, palette)) {
        items.reserve(palette.items.size());
        for (const TPaletteItem& item : palette.items)
            items.push_back({item.color.value_or(BookmarkColorValue), WantedName(item)});
        return items;
    }
    // Most palettes name every colour differently: then no name needs a
    // number, and which names come later does not matter. Only when one does
    // are all of the palette's names avoided first and the names made again.
    for (const bool avoidLater : {false, true}) {
        TUniqueNames captions(Qt::CaseInsensitive, [](const QString& name, int number) {
            return QStringLiteral("%1 (%2)").arg(name).arg(number);
        });
        captions.Expect(collection.Count() + qsizetype(palette.items.size()));
        for (int i = 0; i < collection.Count(); ++i)
            captions.Reserve(collection.Objects(i).fCaption);
        if (avoidLater)
            for (const TPaletteItem& item : palette.items)
                captions.Avoid(WantedName(item));
        items.clear();
        items.reserve(palette.items.size());
        bool numbered = false;
        for (const TPaletteItem& item : palette.items) {
            const QString name = WantedName(item);
            items.push_back({item.color.value_or(BookmarkColorValue), captions.Claim(name)});
            numbered = numbered || items.back().fCaption.size() != name.size();
        }
        if (avoidLater || !numbered)
            return items;
    }
    return {};
}

int InsertPalette(TColorCollection& collection, const TPalette& palette,
                  std::optional<int> afterRow)
{
    // After row 4 the items start at index 5. Captions are settled against the collection as it
    // stands before the insertion.
    collection.InsertObjects(afterRow ? *afterRow + 1 : collection.Count(),
                             PaletteItems(collection, palette));
    return int(palette.items.size());
}

QByteArray WritePalette(TPaletteFormat format, const TPalette& palette)
{
    return FormatFile(format).write(palette);
}

TPalette ReadPalette(TPaletteFormat format, const QByteArray& bytes)
{
    return FormatFile(format).read(bytes);
}
