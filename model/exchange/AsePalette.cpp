// Adobe Swatch Exchange 1.0 (.ase): big-endian blocks of groups and colours.
#include "model/exchange/AsePalette.h"

#include "model/base/untGlobal.h"
#include "model/color/ColorSpaces.h"
#include "model/exchange/PaletteText.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

enum : quint16 { AseGroupStart = 0xC001, AseGroupEnd = 0xC002, AseColor = 0x0001 };

void PutU16(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value >> 8)).append(char(value & 0xFF));
}

void PutU32(QByteArray& bytes, quint32 value)
{
    PutU16(bytes, quint16(value >> 16));
    PutU16(bytes, quint16(value & 0xFFFF));
}

// The length counts UTF-16 units, not bytes: "Red" is written as 4, its three units and a zero,
// ten bytes in all.
QByteArray AseName(const QString& name)
{
    QByteArray bytes;
    // Cut so that the units and the terminator together still fit the 16-bit length, at most
    // 0xFFFF.
    const QString units = name.left(0xFFFE); // the length field counts the terminator too
    PutU16(bytes, quint16(units.size() + 1));
    for (QChar unit : units)
        PutU16(bytes, unit.unicode());
    PutU16(bytes, 0);
    return bytes;
}

// The length covers the payload alone, without the six bytes of type and length before it.
void PutBlock(QByteArray& bytes, quint16 type, const QByteArray& payload)
{
    PutU16(bytes, type);
    PutU32(bytes, quint32(payload.size()));
    bytes += payload;
}

} // namespace

// Turns the flat list into groups: an item without a colour is a heading and opens a group that
// lasts until the next heading or the end. A heading and two colours make four blocks: start,
// colour, colour, end. Colours before the first heading stay outside any group.
QByteArray WriteAse(const TPalette& palette)
{
    QByteArray blocks;
    quint32 count = 0;
    bool inGroup = false;
    // Leaves `inGroup` set, which holds because a new group starts right after it or the list is
    // done.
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
        QByteArray payload = AseName(item.caption) + QByteArrayLiteral("RGB ");
        const TRgb c = ColorChannels(*item.color);
        for (int channel : {c.r, c.g, c.b})
            PutU32(payload, std::bit_cast<quint32>(float(channel / 255.0)));
        PutU16(payload, 0); // a global swatch
        PutBlock(blocks, AseColor, payload);
        ++count;
    }
    endGroup();
    // The header carries the block count, so it can be built only once the blocks are.
    QByteArray bytes = QByteArrayLiteral("ASEF");
    PutU16(bytes, 1);
    PutU16(bytes, 0);
    PutU32(bytes, count);
    return bytes + blocks;
}

namespace {

// Reads the big-endian fields of an ASE file, refusing to read past `end`.
class TAseReader {
public:
    explicit TAseReader(const QByteArray& bytes)
        : fBytes(bytes)
        , fEnd(bytes.size())
    {
    }

    qsizetype position() const { return fPosition; }
    // Does no check of its own: the caller passes a position already known to lie within the file.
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
        // A statement of its own, because C++ doesn't fix which operand of | is evaluated first,
        // and the high half must be read first.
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
        for (quint16 i = 0; i < length; ++i)
            text += QChar(u16());
        // Drops the terminator the length counts; a name written without one stays whole, and a
        // length of 0 gives an empty text.
        if (text.endsWith(QChar(0)))
            text.chop(1);
        return text;
    }

private:
    void need(qsizetype size) const
    {
        // Compares with what is left instead of adding to the position, so a huge size can't
        // overflow. The limit is the file's end; ReadAse checks the block's own end.
        if (size > fEnd - fPosition)
            throw AppError(
                THuelark::tr("byte %1: a field runs past the end of its block or of the file")
                    .arg(fPosition));
    }

    // A reference, not a copy: the bytes must outlive the reader.
    const QByteArray& fBytes;
    qsizetype fEnd;
    qsizetype fPosition = 0;
};

} // namespace

// Checks the signature and major version, then flattens the blocks into items: a group start
// becomes a heading, and a colour becomes an item under the last heading. Swatches in other colour
// models leave a note instead. A block count larger than the file holds ends in the reader's
// AppError.
TPalette ReadAse(const QByteArray& bytes)
{
    TAseReader reader(bytes);
    if (reader.raw(4) != QByteArrayLiteral("ASEF"))
        throw AppError(THuelark::tr("byte 0: not an Adobe Swatch Exchange file"));
    if (const quint16 major = reader.u16(); major != 1)
        throw AppError(
            THuelark::tr("byte 4: version %1 of the format is not supported").arg(major));
    reader.u16();
    const quint32 blocks = reader.u32();
    TPalette palette;
    // The collection has headings, not groups: a colour after a group's end
    // would fall into that group, so such colours get a heading of their own.
    int depth = 0;
    bool afterGroup = false;
    // Where a block of ours ends by its own fields, which some writers'
    // lengths do not match: whichever of that and the declared end is
    // followed by another block (or the file's end) is taken.
    const auto blockStartsAt = [&bytes](qsizetype at) {
        if (at == bytes.size())
            return true;
        // Six bytes are the smallest block: a type and a length.
        if (at + 6 > bytes.size())
            return false;
        const quint16 type = quint16(quint8(bytes[at]) << 8 | quint8(bytes[at + 1]));
        return type == AseGroupStart || type == AseGroupEnd || type == AseColor;
    };
    for (quint32 block = 0; block < blocks; ++block) {
        const qsizetype start = reader.position();
        const quint16 type = reader.u16();
        const quint32 length = reader.u32();
        const qsizetype declaredEnd = reader.position() + qsizetype(length);
        if (type == AseGroupStart) {
            // A group without a name may leave out the name's field.
            palette.items.push_back({length == 0 ? QString() : reader.name(), std::nullopt});
            ++depth;
        } else if (type == AseGroupEnd) {
            // A group end without a start leaves the depth at 0 instead of taking it below.
            depth = std::max(0, depth - 1);
            afterGroup = depth == 0;
        } else if (type == AseColor) {
            QString caption = reader.name();
            const QByteArray model = reader.raw(4);
            std::optional<TColor> color;
            if (model == "RGB ") {
                const float r = reader.f32();
                const float g = reader.f32();
                const float b = reader.f32();
                color = ClippedColor({r, g, b});
            } else if (model == "CMYK") {
                const float c = reader.f32();
                const float m = reader.f32();
                const float y = reader.f32();
                const float k = reader.f32();
                // Each ink and the black darken in turn: 0, 0.5, 1 with black 0.2 gives 0.8, 0.4,
                // 0, that is 204, 102, 0.
                color = ClippedColor({(1 - c) * (1 - k), (1 - m) * (1 - k), (1 - y) * (1 - k)});
                caption += THuelark::tr(" (from CMYK)");
            } else if (model == "Gray") {
                const double grey = reader.f32();
                color = ClippedColor({grey, grey, grey});
            } else {
                // Steps over the three floats of a LAB swatch, so that the position still reaches
                // the block's true end for the comparison below.
                if (model == "LAB ")
                    reader.raw(12);
                palette.notes.append(THuelark::tr("\"%1\": a %2 swatch")
                                         .arg(caption, QString::fromLatin1(model).trimmed()));
            }
            if (model == "RGB " || model == "CMYK" || model == "Gray" || model == "LAB ")
                reader.u16(); // global, spot or process
            // The exchange clears the flag, so a run of loose colours shares one heading. It is
            // evaluated only for a colour at depth 0; colours before the first group find the flag
            // still false and get no heading.
            if (color && depth == 0 && std::exchange(afterGroup, false))
                palette.items.push_back({THuelark::tr("Ungrouped"), std::nullopt});
            if (color)
                palette.items.push_back({caption, color});
        }
        const bool known = type == AseGroupStart || type == AseGroupEnd || type == AseColor;
        const qsizetype contentEnd = reader.position();
        // The declared end wins whenever a block can start there. If a block at 12 declares 20
        // bytes, it should end at 38; when its fields end at 40 and only 40 looks like a block's
        // start, reading goes on at 40.
        if (known && contentEnd != declaredEnd &&
            !(declaredEnd <= bytes.size() && blockStartsAt(declaredEnd)) &&
            blockStartsAt(contentEnd)) {
            reader.skipTo(contentEnd);
            continue;
        }
        // Must come before the skip below, which would otherwise leave the reader beyond the file.
        if (declaredEnd > bytes.size())
            throw AppError(
                THuelark::tr("byte %1: the block's length points past the end of the file")
                    .arg(start));
        if (known && contentEnd > declaredEnd)
            throw AppError(
                THuelark::tr("byte %1: a field runs past the end of its block or of the file")
                    .arg(declaredEnd));
        reader.skipTo(declaredEnd); // group ends and unknown blocks carry nothing we keep
    }
    return palette;
}
