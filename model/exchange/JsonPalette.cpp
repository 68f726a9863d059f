// Huelark's own JSON palette (.json).
#include "model/exchange/JsonPalette.h"

#include "model/base/untGlobal.h"
#include "model/exchange/PaletteText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Builds the whole document in memory. The items array carries the order of colours and headings,
// since QJsonObject keeps its keys sorted rather than in the order given here.
QByteArray WriteJson(const TPalette& palette)
{
    QJsonArray items;
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            // The caption goes in without OneLine, unlike in WriteGpl: JSON escapes line breaks
            // inside a string, so it comes back from ReadJson unchanged.
            items.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("heading")},
                                     {QStringLiteral("caption"), item.caption}});
            continue;
        }
        const TRgb c = ColorChannels(*item.color);
        // One colour in three notations. JsonColor looks at hex first, so a file edited by hand in
        // rgb or number alone still reads as its old hex.
        items.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("color")},
                                 {QStringLiteral("caption"), item.caption},
                                 {QStringLiteral("hex"), Hex(*item.color)},
                                 {QStringLiteral("rgb"), QJsonArray{c.r, c.g, c.b}},
                                 {QStringLiteral("number"), ColorToRGB(*item.color)}});
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("name"), palette.name},
                                     {QStringLiteral("items"), items}})
        .toJson(QJsonDocument::Indented);
}

namespace {

// Takes the first usable notation in the order hex, rgb, number. The item's number, counted from
// 1, serves only the error messages.
TColor JsonColor(const QJsonObject& item, int number)
{
    const QJsonValue hex = item.value(QStringLiteral("hex"));
    if (hex.isString()) {
        if (const std::optional<TColor> color = HexColor(hex.toString()))
            return *color;
        // A hex string that does not parse ends the reading, even when a good rgb or number stands
        // beside it.
        throw AppError(
            THuelark::tr("item %1: \"%2\" is not a hex color").arg(number).arg(hex.toString()));
    }
    // A missing rgb, or one that is not an array, becomes an empty array here, and like a list of
    // another length than 3 it falls through to number.
    const QJsonArray rgb = item.value(QStringLiteral("rgb")).toArray();
    if (rgb.size() == 3) {
        int channels[3] = {};
        for (int c = 0; c < 3; ++c) {
            // The default of -1 puts a value that is not a number out of range. The floor test
            // refuses fractions: 127.5 throws, while 127.0 passes as 127.
            const double value = rgb[c].toDouble(-1);
            if (!rgb[c].isDouble() || value < 0 || value > 255 || value != std::floor(value))
                throw AppError(
                    THuelark::tr("item %1: rgb holds whole numbers from 0 to 255").arg(number));
            channels[c] = int(value);
        }
        return ColorFromRgb(channels[0], channels[1], channels[2]);
    }
    // A missing or non-numeric value turns into -1 and fails the range check, so an item with no
    // usable notation ends in this error too.
    const double value = item.value(QStringLiteral("number")).toDouble(-1);
    if (value < 0 || value > 0xFFFFFF || value != std::floor(value))
        throw AppError(
            THuelark::tr("item %1: a color needs \"hex\", \"rgb\" or \"number\"").arg(number));
    return TColor(value);
}

} // namespace

TPalette ReadJson(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw AppError(THuelark::tr("byte %1: %2").arg(error.offset).arg(error.errorString()));
    // Safe before the isObject check: object() of a document holding an array is empty, so items
    // is then undefined.
    const QJsonValue items = document.object().value(QStringLiteral("items"));
    if (!document.isObject() || !items.isArray())
        throw AppError(THuelark::tr("the file is not a Huelark palette: it needs an object with "
                                    "an \"items\" list"));
    TPalette palette;
    palette.name = document.object().value(QStringLiteral("name")).toString();
    int number = 0;
    for (const QJsonValue& value : items.toArray()) {
        ++number;
        const QJsonObject item = value.toObject();
        const QString type = item.value(QStringLiteral("type")).toString();
        const QJsonValue caption = item.value(QStringLiteral("caption"));
        // A missing caption is allowed and reads as empty; null or a number as caption throws.
        if (!value.isObject() || !(caption.isString() || caption.isUndefined()))
            throw AppError(
                THuelark::tr("item %1: an item is an object with a text \"caption\"").arg(number));
        if (type == QStringLiteral("heading"))
            palette.items.push_back({caption.toString(), std::nullopt});
        else if (type == QStringLiteral("color"))
            palette.items.push_back({caption.toString(), JsonColor(item, number)});
        else
            throw AppError(THuelark::tr("item %1: the type is \"heading\" or \"color\", not \"%2\"")
                               .arg(number)
                               .arg(type));
    }
    return palette;
}
