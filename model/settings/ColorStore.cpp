#include "model/settings/ColorStore.h"

#include "model/base/FileText.h"
#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/settings/IniDocument.h"
#include "model/settings/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <system_error>
#include <thread>

namespace {

bool NeedsEscape(QChar c, bool paired)
{
    const char16_t u = c.unicode();
    return u < 32 || u == 0x7F || u == u'=' || u == u'"' || u == u'\\' ||
           (c.isSurrogate() && !paired);
}

bool IsPaired(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i > 0 && text.at(i - 1).isHighSurrogate();
    return true;
}

bool NeedsQuotes(const QString& caption)
{
    if (caption.isEmpty() || caption.front().unicode() <= 32 || caption.back().unicode() <= 32)
        return true;
    const QChar first = caption.front();
    if (first == u'[' || first == u';' || first == u'#' || first == u'"')
        return true;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c.unicode() < 32 || c.unicode() == 0x7F || c == u'=' ||
            (c.isSurrogate() && !IsPaired(caption, i)))
            return true;
    }
    return false;
}

} // namespace

std::optional<TColor> ParseColorValue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).unicode() <= 32)
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        negative = text.at(i++) == u'-';
    int base = 10;
    if (i < text.size() && (text.at(i) == u'$' || text.at(i) == u'x' || text.at(i) == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == u'0' &&
               (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    const QString digits = text.mid(i);
    if (digits.isEmpty())
        return std::nullopt;
    for (const QChar c : digits)
        if (!(c.isDigit() && c.unicode() < 128) &&
            !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    bool ok = false;
    if (base == 16) {
        if (digits.size() > 8)
            return std::nullopt;
        const auto pattern = TColor(digits.toUInt(&ok, 16)); // the 32-bit pattern
        return ok ? std::optional<TColor>(negative ? TColor(0u - std::uint32_t(pattern)) : pattern)
                  : std::nullopt;
    }
    const qlonglong value = digits.toLongLong(&ok, 10) * (negative ? -1 : 1);
    if (!ok || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return TColor(value);
}

QString EncodeCaptionKey(const QString& caption)
{
    if (!NeedsQuotes(caption))
        return caption;
    QString key = QStringLiteral("\"");
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (!NeedsEscape(c, IsPaired(caption, i))) {
            key += c;
            continue;
        }
        switch (c.unicode()) {
        case u'\\':
            key += QStringLiteral("\\\\");
            break;
        case u'"':
            key += QStringLiteral("\\\"");
            break;
        case u'\t':
            key += QStringLiteral("\\t");
            break;
        case u'\n':
            key += QStringLiteral("\\n");
            break;
        case u'\r':
            key += QStringLiteral("\\r");
            break;
        default:
            key += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        }
    }
    return key + QLatin1Char('"');
}

QString DecodeCaptionKey(const QString& key)
{
    if (key.size() < 2 || key.front() != u'"' || key.back() != u'"')
        return key;
    QString caption;
    const qsizetype end = key.size() - 1;
    for (qsizetype i = 1; i < end; ++i) {
        const QChar c = key.at(i);
        if (c != u'\\') {
            caption += c;
            continue;
        }
        if (++i >= end)
            return key; // not our form: taken as it stands
        switch (key.at(i).unicode()) {
        case u'\\':
        case u'"':
            caption += key.at(i);
            break;
        case u't':
            caption += u'\t';
            break;
        case u'n':
            caption += u'\n';
            break;
        case u'r':
            caption += u'\r';
            break;
        case u'u': {
            bool ok = false;
            const ushort unit = key.mid(i + 1, 4).toUShort(&ok, 16);
            if (!ok || i + 4 >= end)
                return key;
            caption += QChar(unit);
            i += 4;
            break;
        }
        default:
            return key;
        }
    }
    return caption;
}

TColorsLoad PopulateColorList(const TIniDocument& file, TColorCollection& collection)
{
    return PopulateColorList(file.SectionLines(QString::fromLatin1(ColorsSection)), collection);
}

TColorsLoad PopulateColorList(const std::vector<QString>& colorLines, TColorCollection& collection)
{
    TColorsLoad load;
    // Into the collection at once: one insertion for the model, not one a row.
    std::vector<TColorInfo> items;
    items.reserve(colorLines.size());
    for (const QString& line : colorLines) {
        if (TrimText(line).isEmpty())
            continue;
        const std::optional<TIniDocument::TEntry> entry = TIniDocument::ParseEntry(line);
        const std::optional<TColor> color = entry ? ParseColorValue(entry->value) : std::nullopt;
        if (!color) {
            if (entry && !load.firstBadValue)
                load.firstBadValue = ShownText(entry->value);
            load.keptLines.push_back({line, collection.Count() + int(items.size())});
            continue;
        }
        const QString caption = DecodeCaptionKey(entry->key);
        if (HasForeignBytes(entry->key))
            items.push_back({*color, ShownText(caption), entry->key});
        else
            items.push_back({*color, caption});
    }
    collection.InsertObjects(collection.Count(), std::move(items));
    return load;
}

size_t LineDigest(QByteArrayView utf8Line)
{
    // A fixed seed: a digest is compared with those of an earlier write.
    return qHash(utf8Line, size_t(0x48756C61726BULL));
}

size_t LineDigest(const QString& line)
{
    // A short ASCII line, as nearly every one is, is narrowed on the stack.
    constexpr qsizetype Short = 256;
    if (line.size() <= Short && QtPrivate::isAscii(line)) {
        char narrow[Short];
        std::transform(line.begin(), line.end(), narrow, [](QChar c) { return char(c.unicode()); });
        return LineDigest(QByteArrayView(narrow, line.size()));
    }
    return LineDigest(QByteArrayView(EncodeUtf8Lossless(line)));
}

namespace {

// The lines of [Colors] in order for the items [first, end): each kept line
// before the item it stood before, and for the last part those past the
// collection's end after it.
template <typename TOnKept, typename TOnItem>
void ForEachColorLine(const TColorCollection& collection, const std::vector<TKeptLine>& keptLines,
                      int first, int end, TOnKept onKept, TOnItem onItem)
{
    auto kept = std::lower_bound(keptLines.begin(), keptLines.end(), first,
                                 [](const TKeptLine& line, int at) { return line.position < at; });
    for (int i = first; i < end; ++i) {
        for (; kept != keptLines.end() && kept->position <= i; ++kept)
            onKept(*kept);
        onItem(i);
    }
    // A kept line past the end of a shrunk collection lands at its end.
    if (end == collection.Count())
        for (; kept != keptLines.end(); ++kept)
            onKept(*kept);
}

// Room for the lines of the items [first, end): made by the thread that asks,
// from its own memory, even where another thread writes the lines. Memory a
// thread took for itself stays with that thread's heap once it is freed.
TColorListText ColorListRoom(int first, int end, std::size_t keptLines)
{
    TColorListText text;
    text.utf8.resize(qsizetype(end - first) * 24);
    text.lineDigests.reserve(std::size_t(end - first) + keptLines);
    return text;
}

// The lines of the items [first, end) as UTF-8, with their kept lines, in
// the room made for them.
void ColorListPart(const TColorCollection& collection, const std::vector<TKeptLine>& keptLines,
                   int first, int end, TColorListText& text)
{
    // A million lines go straight into one buffer, grown by doubling: ASCII,
    // as nearly every key is, narrowed in place, anything else through the
    // lossless codec.
    qsizetype used = 0;
    const auto ready = [&text, &used](qsizetype size) {
        if (used + size > text.utf8.size())
            text.utf8.resize(std::max(2 * text.utf8.size(), used + size));
        return text.utf8.data() + used;
    };
    constexpr qsizetype Tail = 13; // "=", a 32-bit number, the break
    const auto finish = [&](const char* line, char* out, std::optional<TColor> value) {
        if (value) {
            *out++ = '=';
            out = std::to_chars(out, out + Tail - 2, *value).ptr;
        }
        text.lineDigests.push_back(LineDigest(QByteArrayView(line, out - line)));
        *out++ = '\n';
        used = out - text.utf8.constData();
    };
    const auto append = [&](QStringView key, std::optional<TColor> value) {
        if (QtPrivate::isAscii(key)) {
            char* line = ready(key.size() + Tail);
            finish(line,
                   std::transform(key.begin(), key.end(), line,
                                  [](QChar c) { return char(c.unicode()); }),
                   value);
        } else {
            const QByteArray encoded = EncodeUtf8Lossless(key.toString());
            char* line = ready(encoded.size() + Tail);
            finish(line, std::copy(encoded.begin(), encoded.end(), line), value);
        }
    };
    // Nearly every caption is printable ASCII without "=" or a blank or
    // mark at its ends, and so its own key: narrowed as it is checked, in
    // one pass. Any other is left to the rules of EncodeCaptionKey.
    const auto appendPlain = [&](QStringView caption, TColor value) {
        if (caption.isEmpty() || caption.back().unicode() <= 32)
            return false;
        const char16_t first = caption.front().unicode();
        if (first <= 32 || first == u'[' || first == u';' || first == u'#' || first == u'"')
            return false;
        char* line = ready(caption.size() + Tail);
        char* out = line;
        for (const QChar c : caption) {
            const char16_t u = c.unicode();
            if (u < 32 || u >= 0x7F || u == u'=')
                return false;
            *out++ = char(u);
        }
        finish(line, out, value);
        return true;
    };
    ForEachColorLine(
        collection, keptLines, first, end,
        [&](const TKeptLine& kept) { append(kept.line, std::nullopt); },
        [&](int i) {
            const TColor color = collection.ColorAt(i);
            const QStringView caption = collection.CaptionAt(i);
            if (const QStringView stored = collection.StoredKeyAt(i); !stored.isEmpty())
                append(stored, color);
            else if (!appendPlain(caption, color))
                append(EncodeCaptionKey(caption.toString()), color);
        });
    text.utf8.resize(used);
}

} // namespace

TColorListText ColorListText(const TColorCollection& collection,
                             const std::vector<TKeptLine>& keptLines)
{
    const int count = collection.Count();
    const auto alone = [&] {
        TColorListText text = ColorListRoom(0, count, keptLines.size());
        ColorListPart(collection, keptLines, 0, count, text);
        return text;
    };
    // A large collection's second half is written beside the first.
    constexpr int Large = 200'000;
    if (count < Large || std::thread::hardware_concurrency() < 2)
        return alone();
    const int half = count / 2;
    TColorListText second = ColorListRoom(half, count, keptLines.size());
    std::exception_ptr failure;
    std::thread beside;
    try {
        beside = std::thread([&] {
            try {
                ColorListPart(collection, keptLines, half, count, second);
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the lines are all made here.
        return alone();
    }
    TColorListText text = ColorListRoom(0, count, keptLines.size());
    try {
        ColorListPart(collection, keptLines, 0, half, text);
    } catch (...) {
        beside.join();
        throw;
    }
    beside.join();
    if (failure)
        std::rethrow_exception(failure);
    text.utf8 += second.utf8;
    text.lineDigests.insert(text.lineDigests.end(), second.lineDigests.begin(),
                            second.lineDigests.end());
    return text;
}

std::vector<QString> ColorListLines(const TColorCollection& collection,
                                    const std::vector<TKeptLine>& keptLines)
{
    // Kept as they stand: a line of a UTF-16 file may hold a lone surrogate,
    // which no UTF-8 carries.
    std::vector<QString> lines;
    lines.reserve(std::size_t(collection.Count()) + keptLines.size());
    ForEachColorLine(
        collection, keptLines, 0, collection.Count(),
        [&](const TKeptLine& kept) { lines.push_back(kept.line); },
        [&](int i) {
            const QStringView stored = collection.StoredKeyAt(i);
            lines.push_back((stored.isEmpty() ? EncodeCaptionKey(collection.CaptionAt(i).toString())
                                              : stored.toString()) +
                            QLatin1Char('=') + QString::number(collection.ColorAt(i)));
        });
    return lines;
}

void SaveColorList(TIniDocument& file, const TColorCollection& collection,
                   const std::vector<TKeptLine>& keptLines)
{
    file.ReplaceSection(QString::fromLatin1(ColorsSection), ColorListLines(collection, keptLines));
}
