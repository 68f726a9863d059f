/*
 * Ties each palette format to its extension, writer and reader in one table, and converts between
 * palettes and the colour collection. An import goes from file name to format, through ReadPalette
 * to a TPalette, and then through InsertPalette into the collection. An export runs the other way,
 * from PaletteOf to WritePalette. The functions keep no state between calls.
 */
#include "model/exchange/Palette.h"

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

// Works in three passes whose order matters: reserve the collection's captions, announce the
// palette's own, then claim one for each item in order.
std::vector<TColorInfo> PaletteItems(const TColorCollection& collection, const TPalette& palette)
{
    TUniqueNames captions(Qt::CaseInsensitive, [](const QString& wanted, int number) {
        return QStringLiteral("%1 (%2)").arg(wanted).arg(number);
    });
    for (int i = 0; i < collection.Count(); ++i)
        captions.Reserve(collection.Objects(i).fCaption);
    // Both passes over the palette must ask for the same name, hence the shared lambda. A heading
    // without a caption stays unnamed.
    const auto wanted = [](const TPaletteItem& item) {
        // An unnamed colour is called by its value, as "+" calls it.
        return item.color && item.caption.isEmpty() ? ColorToHtmlHex(*item.color) : item.caption;
    };
    // Must finish before the first Claim. If the collection has "grey33" and the palette holds
    // "grey33" and "grey33 (2)", the first must not be renamed to the second's name.
    for (const TPaletteItem& item : palette.items)
        captions.Avoid(wanted(item));
    std::vector<TColorInfo> items;
    items.reserve(palette.items.size());
    for (const TPaletteItem& item : palette.items)
        items.push_back({item.color.value_or(BookmarkColorValue), captions.Claim(wanted(item))});
    return items;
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
