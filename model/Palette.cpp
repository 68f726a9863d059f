/*
 * Converts palettes between a colour collection and four file formats, with TPalette as the common
 * form in between. A palette is a flat list in which an item without a colour is a heading, and
 * each format has its own way to write one: a comment, a group or a typed object. Export goes from
 * PaletteOf to WritePalette, import from ReadPalette to InsertPalette, and the FormatFiles table
 * picks the writer or reader. The readers build a whole palette or throw AppError with the line,
 * byte or item where they can name one, so a bad file fails before the collection is touched.
 */
#include "model/Palette.h"

#include "model/ColorCollection.h"
#include "model/untGlobal.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// A line of a text format holds no line break.
QString OneLine(QString text)
{
    // Each break character becomes one space, so CR LF leaves two. A break kept in a caption would
    // start a new line that ReadGpl has to parse by itself.
    return text.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// Maps 0..1 to 0..255, rounding to the nearest: 0.5 gives 127.5 and so 128. The clamp lets readers
// pass on out-of-range file values, which end at 0 or 255.
int Channel(double unit)
{
    return int(std::lround(std::clamp(unit, 0.0, 1.0) * 255));
}

QString Hex(TColor color)
{
    return QLatin1Char('#') + ColorToHtmlText(color);
}

QString DecodedText(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // The mark must not reach the parsers: ReadGpl compares the whole first line with the
    // signature.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

// A hex colour of 3, 4, 6 or 8 digits (alpha ignored), with or without "#".
std::optional<TColor> HexColor(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.sliced(1);
    QString digits = text.toString();
    // The short forms repeat each digit, so "f80" becomes "ff8800" and "f80c" becomes "ff8800cc".
    if (digits.size() == 3 || digits.size() == 4) {
        QString doubled;
        for (QChar digit : digits)
            doubled += QString(2, digit);
        digits = doubled;
    }
    static const QRegularExpression hex(QStringLiteral("^([0-9a-fA-F]{6}|[0-9a-fA-F]{8})$"));
    if (!hex.match(digits).hasMatch())
        return std::nullopt;
    // The first six digits are red, green and blue, highest byte first; dropping the rest drops
    // the alpha. "ff8800" gives 255, 136, 0. The pattern has matched, so the conversion cannot
    // fail.
    const uint value = digits.left(6).toUInt(nullptr, 16);
    return ColorFromRgb(int(value >> 16), int(value >> 8 & 0xFF), int(value & 0xFF));
}

// ----- GIMP palette -----

QByteArray WriteGpl(const TPalette& palette)
{
    QString text =
        QStringLiteral("GIMP Palette\nName: %1\nColumns: 0\n").arg(OneLine(palette.name));
    for (const TPaletteItem& item : palette.items) {
        // A heading becomes a comment line, which ReadGpl turns back into a heading when a colour
        // follows.
        if (!item.color) {
            text += QStringLiteral("# %1\n").arg(OneLine(item.caption));
            continue;
        }
        const TRgb c = ColorChannels(*item.color);
        // Channels are padded to three places, as in "255 136   0", then a tab and the caption.
        // The caption is filled in last, so a "%1" inside it is not taken for a placeholder.
        text += QStringLiteral("%1 %2 %3\t%4\n")
                    .arg(c.r, 3)
                    .arg(c.g, 3)
                    .arg(c.b, 3)
                    .arg(OneLine(item.caption));
    }
    return text.toUtf8();
}

TPalette ReadGpl(const QByteArray& bytes)
{
    const QStringList lines = DecodedText(bytes).split(QLatin1Char('\n'));
    // Trimmed, so the CR of a CR LF file does not spoil the comparison.
    if (lines.isEmpty() || lines.constFirst().trimmed() != QStringLiteral("GIMP Palette"))
        throw AppError(THuelark::tr("line 1: a GIMP palette begins with \"GIMP Palette\""));
    // The name is optional. A minus sign is let through so that "-5 0 0" fails below with the
    // message about the range instead of the one about the line's form.
    static const QRegularExpression colorLine(
        QStringLiteral(R"(^\s*(-?\d+)\s+(-?\d+)\s+(-?\d+)(?:\s+(.*))?$)"));
    TPalette palette;
    QString heading; // the last comment since the last colour
    for (int i = 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        // Messages count lines from 1, the index from 0.
        const int number = i + 1;
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1Char('#'))) {
            // A later comment replaces an earlier one: after "# Warm" and "# Reds", the next
            // colour gets the heading "Reds". An empty "#" line leaves the pending heading alone.
            if (const QString comment = line.mid(1).trimmed(); !comment.isEmpty())
                heading = comment;
            continue;
        }
        if (line.startsWith(QStringLiteral("Name:"))) {
            palette.name = line.mid(5).trimmed();
            continue;
        }
        if (line.startsWith(QStringLiteral("Columns:")))
            continue;
        const QRegularExpressionMatch match = colorLine.match(line);
        if (!match.hasMatch())
            throw AppError(
                THuelark::tr("line %1: expected a colour as \"red green blue name\"").arg(number));
        int channels[3] = {};
        for (int c = 0; c < 3; ++c) {
            bool ok = false;
            channels[c] = match.captured(c + 1).toInt(&ok);
            // A number too large for an int clears ok and gets the same message as 256.
            if (!ok || channels[c] < 0 || channels[c] > 255)
                throw AppError(
                    THuelark::tr("line %1: the colour component %2 is not between 0 and 255")
                        .arg(number)
                        .arg(match.captured(c + 1)));
        }
        // The heading is added only once a colour follows it, so comments at the end of the file
        // leave no empty heading. The exchange clears it, or it would be repeated before each
        // later colour.
        if (!heading.isEmpty())
            palette.items.push_back({std::exchange(heading, {}), std::nullopt});
        palette.items.push_back(
            {match.captured(4).trimmed(), ColorFromRgb(channels[0], channels[1], channels[2])});
    }
    return palette;
}

// ----- Adobe Swatch Exchange -----

enum : quint16 { AseGroupStart = 0xC001, AseGroupEnd = 0xC002, AseColor = 0x0001 };

// Big-endian: 0xC001 is appended as C0, then 01. PutU32 keeps the same order by writing its high
// half first.
void PutU16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}

void PutU32(QByteArray& bytes, quint32 value)
{
    PutU16(bytes, quint16(value >> 16));
    PutU16(bytes, quint16(value & 0xFFFF));
}

// A name is a 16-bit length, UTF-16 units and a zero unit. "Red" has length 4 and takes 2 + 6 + 2
// = 10 bytes.
QByteArray AseName(const QString& name)
{
    QByteArray bytes;
    // At most 65534 units, so that the length with the terminator still fits in 16 bits as 65535.
    const QString units = name.left(0xFFFE); // the length field counts the terminator too
    PutU16(bytes, quint16(units.size() + 1));
    for (QChar unit : units)
        PutU16(bytes, unit.unicode());
    PutU16(bytes, 0);
    return bytes;
}

void PutBlock(QByteArray& bytes, quint16 type, const QByteArray& payload)
{
    PutU16(bytes, type);
    // The length covers the payload alone, not the six bytes of type and length; ReadAse finds the
    // next block by it.
    PutU32(bytes, quint32(payload.size()));
    bytes += payload;
}

QByteArray WriteAse(const TPalette& palette)
{
    // The blocks are gathered apart because the file header, which comes first, holds their count.
    QByteArray blocks;
    // Counts group starts and ends as well as colours: two headings with one colour each make six
    // blocks.
    quint32 count = 0;
    bool inGroup = false;
    // A heading has no end of its own in a palette, so its group is closed when the next heading
    // comes or the list ends. Colours before the first heading stand outside any group.
    const auto endGroup = [&] {
        if (inGroup) {
            PutBlock(blocks, AseGroupEnd, {});
            ++count;
        }
    };
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            endGroup();
            PutBlock(blocks, AseGroupStart, AseName(item.caption));
            inGroup = true;
            ++count;
            continue;
        }
        // The colour model is a four-byte field, so the space after "RGB" belongs to it.
        QByteArray payload = AseName(item.caption) + QByteArrayLiteral("RGB ");
        const TRgb c = ColorChannels(*item.color);
        // Each channel is stored as the bits of a 32-bit float from 0 to 1, high byte first: 255
        // gives 1.0, the bytes 3F 80 00 00.
        for (int channel : {c.r, c.g, c.b})
            PutU32(payload, std::bit_cast<quint32>(float(channel / 255.0)));
        PutU16(payload, 0); // a global swatch
        PutBlock(blocks, AseColor, payload);
        ++count;
    }
    endGroup();
    QByteArray bytes = QByteArrayLiteral("ASEF");
    // Major version 1, then minor version 0; ReadAse accepts no other major version.
    PutU16(bytes, 1);
    PutU16(bytes, 0);
    PutU32(bytes, count);
    return bytes + blocks;
}

// Reads the big-endian fields of an ASE file, refusing to read past `end`.
class TAseReader {
public:
    explicit TAseReader(const QByteArray& bytes)
        : fBytes(bytes)
        , fEnd(bytes.size())
    {
    }

    qsizetype position() const { return fPosition; }
    void limitTo(qsizetype end) { fEnd = end; }
    // Moves without a check of its own. ReadAse passes the end of a block, which it has already
    // compared with the file's size.
    void skipTo(qsizetype position) { fPosition = position; }

    quint16 u16()
    {
        need(2);
        const auto high = quint8(fBytes[fPosition]);
        const auto low = quint8(fBytes[fPosition + 1]);
        fPosition += 2;
        return quint16(high << 8 | low);
    }
    quint32 u32()
    {
        // Read in a statement of its own, because the operands of | have no fixed order of
        // evaluation and the halves could be swapped.
        const quint32 high = u16();
        return high << 16 | u16();
    }
    float f32() { return std::bit_cast<float>(u32()); }
    QByteArray raw(qsizetype size)
    {
        need(size);
        const QByteArray part = fBytes.mid(fPosition, size);
        fPosition += size;
        return part;
    }
    QString name()
    {
        const quint16 length = u16();
        QString text;
        // Each unit is checked against the limit, so a length that is too large ends in an error
        // at the block's end instead of taking in the next block.
        for (quint16 i = 0; i < length; ++i)
            text += QChar(u16());
        // The stored length includes the terminator. A name that lacks one is kept whole, and a
        // length of 0 gives an empty name.
        if (text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }

private:
    void need(qsizetype size) const
    {
        // Runs before the position moves, so the message names the byte where the field begins.
        if (size > fEnd - fPosition)
            throw AppError(
                THuelark::tr("byte %1: a field runs past the end of its block or of the file")
                    .arg(fPosition));
    }

    // A reference, not a copy: the array must outlive the reader.
    const QByteArray& fBytes;
    // The end of the current block while its fields are read, else the end of the file.
    qsizetype fEnd;
    qsizetype fPosition = 0;
};

TPalette ReadAse(const QByteArray& bytes)
{
    TAseReader reader(bytes);
    if (reader.raw(4) != QByteArrayLiteral("ASEF"))
        throw AppError(THuelark::tr("byte 0: not an Adobe Swatch Exchange file"));
    if (const quint16 major = reader.u16(); major != 1)
        throw AppError(
            THuelark::tr("byte 4: version %1 of the format is not supported").arg(major));
    // The minor version is read only to step over it.
    reader.u16();
    const quint32 blocks = reader.u32();
    TPalette palette;
    // The count comes from the file, but each round reads a six-byte block header, so a count that
    // is too high ends in an error when the bytes run out.
    for (quint32 block = 0; block < blocks; ++block) {
        const qsizetype start = reader.position();
        const quint16 type = reader.u16();
        const quint32 length = reader.u32();
        const qsizetype end = reader.position() + qsizetype(length);
        if (end > bytes.size())
            throw AppError(
                THuelark::tr("byte %1: the block's length points past the end of the file")
                    .arg(start));
        // From here a damaged field fails at the block's end and cannot read into the next block.
        reader.limitTo(end);
        if (type == AseGroupStart) {
            palette.items.push_back({reader.name(), std::nullopt});
        } else if (type == AseColor) {
            QString caption = reader.name();
            const QByteArray model = reader.raw(4);
            std::optional<TColor> color;
            if (model == "RGB ") {
                // The floats are read in separate statements because function arguments have no
                // fixed order of evaluation, while the file's order is red, green, blue.
                const float r = reader.f32();
                const float g = reader.f32();
                const float b = reader.f32();
                color = ColorFromRgb(Channel(r), Channel(g), Channel(b));
            } else if (model == "CMYK") {
                const float c = reader.f32();
                const float m = reader.f32();
                const float y = reader.f32();
                const float k = reader.f32();
                // Each ink and black both take light away. With c 0, m 0.5, y 1 and k 0 this gives
                // 255, 128, 0. It uses no colour profile, hence the mark in the caption.
                color = ColorFromRgb(Channel((1 - c) * (1 - k)), Channel((1 - m) * (1 - k)),
                                     Channel((1 - y) * (1 - k)));
                caption += THuelark::tr(" (from CMYK)");
            } else if (model == "Gray") {
                const int grey = Channel(reader.f32());
                color = ColorFromRgb(grey, grey, grey);
            } else {
                // Other models do not fail the import: the swatch is left out and the note tells
                // the caller so.
                palette.notes.append(THuelark::tr("\"%1\": a %2 swatch, left out")
                                         .arg(caption, QString::fromLatin1(model)));
            }
            if (color)
                palette.items.push_back({caption, color});
        }
        // The limit goes back to the file's end first; with the block's end still in force,
        // reading the next block's type would throw. As group ends are skipped, a colour that
        // follows one stays below the last heading in the flat list.
        reader.limitTo(bytes.size());
        reader.skipTo(end); // group ends and unknown blocks carry nothing we keep
    }
    return palette;
}

// ----- CSS custom properties -----

QString CssComment(const QString& text)
{
    QString safe = text;
    return QStringLiteral("/* %1 */")
        .arg(safe.replace(QStringLiteral("*/"), QStringLiteral("* /")));
}

QByteArray WriteCss(const TPalette& palette)
{
    // CssNames gives one name for each coloured item, in order and none for headings, so the
    // iterator below moves on only after a colour.
    const std::vector<QString> names = CssNames(palette);
    QString text = CssComment(palette.name) + QStringLiteral("\n:root {\n");
    auto name = names.begin();
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            text += QStringLiteral("  %1\n").arg(CssComment(item.caption));
            continue;
        }
        text += QStringLiteral("  --%1: %2;").arg(*name, Hex(*item.color));
        // The caption follows on the same line when the name differs from it, as with "--sky-blue"
        // and "Sky Blue". ReadCss takes such a comment as the caption, so the original text
        // survives the round trip.
        if (*name != item.caption)
            text += QLatin1Char(' ') + CssComment(item.caption);
        text += QLatin1Char('\n');
        ++name;
    }
    return (text + QStringLiteral("}\n")).toUtf8();
}

// A CSS colour value: hex, or rgb()/rgba() with numbers or percentages.
std::optional<TColor> CssColor(const QString& value)
{
    const QString text = value.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        return HexColor(text);
    static const QRegularExpression function(QStringLiteral(R"(^rgba?\(\s*([^)]*)\)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = function.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Commas, spaces and the slash all separate, so "255, 136, 0" and "255 136 0 / 50%" both split
    // into their numbers. A fourth part, the alpha, is ignored.
    static const QRegularExpression separators(QStringLiteral(R"([\s,/]+)"));
    const QStringList parts = match.captured(1).split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    int channels[3] = {};
    for (int c = 0; c < 3; ++c) {
        QString part = parts[c];
        const bool percent = part.endsWith(QLatin1Char('%'));
        if (percent)
            part.chop(1);
        bool ok = false;
        const double number = part.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        // Both forms go through 0..1: "50%" gives 128 and "128" stays 128. Channel clamps, so 300
        // gives 255.
        channels[c] = percent ? Channel(number / 100) : Channel(number / 255);
    }
    return ColorFromRgb(channels[0], channels[1], channels[2]);
}

// Scans the text once, without a full CSS parser. A comment's place decides its role: after a
// colour on its line it is that colour's caption, elsewhere inside braces a heading, and outside
// them the palette's name if there is none yet.
TPalette ReadCss(const QByteArray& bytes)
{
    const QString text = DecodedText(bytes);
    TPalette palette;
    // The last comment inside the current braces, waiting for a colour.
    QString heading;
    int depth = 0;
    int line = 1;
    int lastColorLine = 0; // the line a colour's declaration ended on
    // False from a colour until a comment has named it, so a second comment on the same line does
    // not replace the caption.
    bool lastColorNamed = true;
    // Counts the line breaks in a stretch that is passed in one step. It must be called before i
    // moves, since i is where the stretch begins.
    const auto advance = [&](qsizetype from, qsizetype to) {
        line += int(QStringView(text).sliced(from, to - from).count(u'\n'));
    };
    // No step in the loop header: each branch moves i itself.
    for (qsizetype i = 0; i < text.size();) {
        if (text.mid(i, 2) == QStringLiteral("/*")) {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0)
                throw AppError(THuelark::tr("line %1: a comment is not closed").arg(line));
            const QString comment = text.mid(i + 2, close - i - 2).trimmed();
            if (line == lastColorLine && !lastColorNamed) {
                // The last item is that colour, since headings are added only together with the
                // colour after them.
                palette.items.back().caption = comment;
                lastColorNamed = true;
            } else if (depth > 0) {
                heading = comment;
            } else if (palette.name.isEmpty()) {
                palette.name = comment;
            }
            // Done after the role is chosen, because a comment of several lines is judged by the
            // line it starts on.
            advance(i, close + 2);
            i = close + 2;
            continue;
        }
        const QChar ch = text[i];
        if (ch == u'{' || ch == u'}') {
            depth += ch == u'{' ? 1 : -1;
            // A comment belongs to its own block, so a brace drops a heading that found no colour.
            heading.clear();
            ++i;
            continue;
        }
        if (text.mid(i, 2) == QStringLiteral("--")) {
            const qsizetype colon = text.indexOf(QLatin1Char(':'), i);
            // A value ends at ";" or at the "}" of its rule, so the last declaration may go
            // without its semicolon.
            const qsizetype end = [&] {
                static const QRegularExpression stop(QStringLiteral("[;}]"));
                const qsizetype at = colon < 0 ? -1 : text.indexOf(stop, colon);
                return at < 0 ? text.size() : at;
            }();
            if (colon < 0 || colon > end) {
                advance(i, end);
                i = end;
                continue;
            }
            const QString name = text.mid(i + 2, colon - i - 2).trimmed();
            const std::optional<TColor> color = CssColor(text.mid(colon + 1, end - colon - 1));
            advance(i, end);
            // The ";" is consumed, but a "}" is left for the brace branch, which keeps the depth
            // right.
            i = end < text.size() && text[end] == u';' ? end + 1 : end;
            // Properties that hold sizes, fonts and the like are passed over; a pending heading
            // waits for the next colour.
            if (!color)
                continue;
            if (!heading.isEmpty())
                palette.items.push_back({std::exchange(heading, {}), std::nullopt});
            // The property's name is the caption until a comment on the same line replaces it.
            palette.items.push_back({name, color});
            lastColorLine = line;
            lastColorNamed = false;
            continue;
        }
        if (ch == u'\n')
            ++line;
        ++i;
    }
    // A style sheet without colours is refused here, so the caller does not get an empty palette.
    if (std::none_of(palette.items.begin(), palette.items.end(),
                     [](const TPaletteItem& item) { return item.color.has_value(); }))
        throw AppError(THuelark::tr("no custom property holds a hex or rgb() colour"));
    return palette;
}

// ----- Huelark's JSON -----

QByteArray WriteJson(const TPalette& palette)
{
    QJsonArray items;
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            items.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("heading")},
                                     {QStringLiteral("caption"), item.caption}});
            continue;
        }
        // The colour is written in three notations for other programs to choose from. JsonColor
        // takes "hex" first, so changing only "rgb" or "number" by hand has no effect while "hex"
        // is there.
        const TRgb c = ColorChannels(*item.color);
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

// Takes the first notation present: hex, then rgb, then number. A malformed hex text is an error
// and does not fall back to the others, while an "rgb" that is not a list of three is passed over.
// number is the item's place from 1, for the messages.
TColor JsonColor(const QJsonObject& item, int number)
{
    const QJsonValue hex = item.value(QStringLiteral("hex"));
    if (hex.isString()) {
        if (const std::optional<TColor> color = HexColor(hex.toString()))
            return *color;
        throw AppError(
            THuelark::tr("item %1: \"%2\" is not a hex colour").arg(number).arg(hex.toString()));
    }
    const QJsonArray rgb = item.value(QStringLiteral("rgb")).toArray();
    if (rgb.size() == 3) {
        int channels[3] = {};
        for (int c = 0; c < 3; ++c) {
            const double value = rgb[c].toDouble(-1);
            // Whole numbers only, so 127.5 is refused, not rounded.
            if (!rgb[c].isDouble() || value < 0 || value > 255 || value != std::floor(value))
                throw AppError(
                    THuelark::tr("item %1: rgb holds whole numbers from 0 to 255").arg(number));
            channels[c] = int(value);
        }
        return ColorFromRgb(channels[0], channels[1], channels[2]);
    }
    // A missing or non-numeric value becomes -1 and fails the test below. The upper bound keeps to
    // three bytes with red lowest: 35071 is 0x0088FF, so red 255, green 136, blue 0.
    const double value = item.value(QStringLiteral("number")).toDouble(-1);
    if (value < 0 || value > 0xFFFFFF || value != std::floor(value))
        throw AppError(
            THuelark::tr("item %1: a colour needs \"hex\", \"rgb\" or \"number\"").arg(number));
    return TColor(value);
}

TPalette ReadJson(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        throw AppError(THuelark::tr("byte %1: %2").arg(error.offset).arg(error.errorString()));
    // On a document that is not an object, object() is empty, so asking first does no harm and the
    // test below rejects both cases.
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
        // A missing caption is allowed and gives an empty text; one of another type, such as a
        // number, is an error.
        const QJsonValue caption = item.value(QStringLiteral("caption"));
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

// Each format with its files' extension, writer and reader.
struct TFormatFile {
    TPaletteFormat format;
    // Lower case and without the dot, since PaletteFormatOf lowers a file's suffix before it
    // compares.
    const char* suffix;
    QByteArray (*write)(const TPalette& palette);
    TPalette (*read)(const QByteArray& bytes);
};

// FormatFile counts on finding a row for the format it is given, so a new TPaletteFormat value
// needs a row here with both functions.
constexpr TFormatFile FormatFiles[] = {
    {TPaletteFormat::Gpl, "gpl", WriteGpl, ReadGpl},
    {TPaletteFormat::Ase, "ase", WriteAse, ReadAse},
    {TPaletteFormat::Css, "css", WriteCss, ReadCss},
    {TPaletteFormat::Json, "json", WriteJson, ReadJson},
};

const TFormatFile& FormatFile(TPaletteFormat format)
{
    return *std::find_if(std::begin(FormatFiles), std::end(FormatFiles),
                         [format](const TFormatFile& file) { return file.format == format; });
}

} // namespace

std::optional<TPaletteFormat> PaletteFormatOf(const QString& fileName)
{
    // Only the part after the last dot counts, in any case: "my.theme.CSS" is CSS.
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
        // Bookmarks become headings. Colours are resolved to plain RGB, so a system colour is
        // exported as the value it has now.
        if (IsBookmark(item))
            palette.items.push_back({item.fCaption, std::nullopt});
        else
            palette.items.push_back({item.fCaption, ColorToRGB(item.fColor)});
    }
    return palette;
}

int InsertPalette(TColorCollection& collection, const TPalette& palette,
                  std::optional<int> afterRow)
{
    // Without a row the items go to the end. With afterRow 4 the first goes to 5, and each next
    // one a place further, which keeps the palette's order.
    int position = afterRow ? *afterRow + 1 : collection.Count();
    for (const TPaletteItem& item : palette.items)
        collection.InsertObject(position++, {item.color.value_or(BookmarkColorValue),
                                             collection.UniqueItemName(item.caption)});
    // Headings count too, as they are inserted as bookmarks.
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

// Makes a unique name for each colour from its caption: lower case, with each run of other
// characters turned into one hyphen. "Sky  Blue!" becomes "sky-blue-" and then "sky-blue". Letters
// outside ASCII are kept.
std::vector<QString> CssNames(const TPalette& palette)
{
    std::vector<QString> names;
    QSet<QString> taken;
    int colors = 0;
    for (const TPaletteItem& item : palette.items) {
        if (!item.color)
            continue;
        // Counts all colours, not just the unnamed ones, so a third colour captioned "***" becomes
        // "color-3".
        ++colors;
        QString slug;
        for (QChar ch : item.caption.toLower()) {
            if (ch.isLetterOrNumber())
                slug += ch;
            else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
                slug += QLatin1Char('-');
        }
        if (slug.endsWith(QLatin1Char('-')))
            slug.chop(1);
        if (slug.isEmpty())
            slug = QStringLiteral("color-%1").arg(colors);
        QString name = slug;
        // Tries suffixes from 2 against all the names given so far, not just equal captions:
        // "Red", "Red 2", "Red" become "red", "red-2", "red-3".
        for (int n = 2; taken.contains(name); ++n)
            name = QStringLiteral("%1-%2").arg(slug).arg(n);
        taken.insert(name);
        names.push_back(name);
    }
    return names;
}
