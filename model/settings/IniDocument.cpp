/*
 * Edits INI text as a list of lines, each with its own break, so an edit leaves mixed breaks
 * alone. FromBytes takes the encoding from the leading mark and ToBytes restores it. Section and
 * key lookups go through Bodies, which derives line ranges from the header positions cached by
 * HeaderLines; whatever shifts lines or makes a header must reset that cache. FromRead keeps the
 * read as the basis that Save passes to ReplaceFile, while UpdateFile repeats read, change and
 * replace when another write came between.
 */
#include "model/settings/IniDocument.h"

#include "model/base/FileText.h"
#include "model/base/untGlobal.h"
#include "model/settings/SafeFile.h"
#include "model/settings/TextCodec.h"

#include <cstring>

// Lines are trimmed of blanks and control characters only (TrimText), so a key
// may begin with any other space.
namespace {

const QByteArray Utf8Mark("\xEF\xBB\xBF");
const QByteArray Utf16LeMark("\xFF\xFE");
const QByteArray Utf16BeMark("\xFE\xFF");

std::optional<QString> HeaderName(const QString& line)
{
    // Told apart from an entry at its first character past the blanks that
    // TrimText takes: a section's whole scan makes no copy of its lines.
    qsizetype first = 0;
    while (first < line.size() && line.at(first).unicode() <= 32)
        ++first;
    if (first == line.size() || line.at(first) != QLatin1Char('['))
        return std::nullopt;
    // The first closing bracket ends the name and the rest of the line is ignored: "[A] x" names
    // A.
    const qsizetype close = line.indexOf(QLatin1Char(']'), first);
    if (close < 0)
        return std::nullopt;
    return line.mid(first + 1, close - first - 1);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// UTF-16 code units copied as they are, so even a lone surrogate round-trips.
QString DecodeUtf16(const QByteArray& bytes, bool littleEndian)
{
    // An odd last byte is dropped by the division; FromBytes keeps it separately.
    QString text(bytes.size() / 2, Qt::Uninitialized);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const unsigned char a = data[2 * i];
        const unsigned char b = data[2 * i + 1];
        text[i] = QChar(char16_t(littleEndian ? a | b << 8 : a << 8 | b));
    }
    return text;
}

QByteArray EncodeUtf16(const QString& text, bool littleEndian)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        bytes[2 * i] = char(littleEndian ? u & 0xFF : u >> 8);
        bytes[2 * i + 1] = char(littleEndian ? u >> 8 : u & 0xFF);
    }
    return bytes;
}

QString LineEnd()
{
    return QStringLiteral("\n");
}

} // namespace

TIniDocument TIniDocument::FromText(const QString& text)
{
    TIniDocument document;
    for (TTextLine& line : SplitLinesWithEnds(text))
        document.fLines.push_back({std::move(line.text), std::move(line.end)});
    return document;
}

TIniDocument TIniDocument::FromBytes(const QByteArray& bytes)
{
    TEncoding encoding = TEncoding::Utf8;
    QString text;
    if (bytes.startsWith(Utf16LeMark) || bytes.startsWith(Utf16BeMark)) {
        const bool little = bytes.startsWith(Utf16LeMark);
        encoding = little ? TEncoding::Utf16Le : TEncoding::Utf16Be;
        // The mark is two bytes, so the parity tested below on the whole input is also that of the
        // text.
        text = DecodeUtf16(bytes.mid(2), little);
    } else if (bytes.startsWith(Utf8Mark)) {
        encoding = TEncoding::Utf8Bom;
        text = DecodeUtf8Lossless(bytes.mid(Utf8Mark.size()));
    } else {
        text = DecodeUtf8Lossless(bytes);
    }
    TIniDocument document = FromText(text);
    document.fEncoding = encoding;
    // An odd last byte of UTF-16 is no code unit: it is kept aside as it is.
    if (encoding == TEncoding::Utf16Le || encoding == TEncoding::Utf16Be)
        document.fOddByte = bytes.size() % 2 != 0 ? bytes.right(1) : QByteArray();
    return document;
}

TIniDocument TIniDocument::Load(const QString& fileName)
{
    return FromRead(ReadRegularFile(fileName), fileName);
}

void RequireReadable(const TFileRead& read, const QString& fileName)
{
    // A missing file passes: FromRead starts it as an empty document.
    switch (read.status) {
    case TFileRead::TStatus::Read:
    case TFileRead::TStatus::Missing:
        return;
    case TFileRead::TStatus::NotRegular:
        throw AppError(THuelark::tr("%1 is not a regular file, so it "
                                    "is neither read nor written")
                           .arg(fileName));
    case TFileRead::TStatus::TooLarge:
        throw AppError(THuelark::tr("%1 is larger than %2 MiB, so it is neither read nor written")
                           .arg(fileName)
                           .arg(MaxReadSize / (1024 * 1024)));
    case TFileRead::TStatus::Unreadable:
        break;
    }
    throw AppError(THuelark::tr("Unable to read %1").arg(fileName));
}

TIniDocument TIniDocument::FromRead(TFileRead read, const QString& fileName)
{
    RequireReadable(read, fileName);
    TIniDocument document =
        read.status == TFileRead::TStatus::Read ? FromBytes(read.bytes) : TIniDocument();
    // Moved last, since FromBytes still needed the bytes. A missing file's read is kept too, so
    // Save has a basis even then.
    document.fBasis = std::move(read);
    return document;
}

QString TIniDocument::Joined(bool ownEnds) const
{
    QString text;
    qsizetype size = 0;
    for (const TLine& line : fLines)
        size += line.text.size() + 2;
    text.reserve(size);
    for (const TLine& line : fLines) {
        text += line.text;
        if (ownEnds)
            text += line.end;
        else
            text += QLatin1Char('\n');
    }
    return text;
}

QString TIniDocument::ToText() const
{
    return Joined(false);
}

QByteArray TIniDocument::ToBytes() const
{
    const QString text = Joined(true);
    switch (fEncoding) {
    case TEncoding::Utf16Le:
        return Utf16LeMark + EncodeUtf16(text, true) + fOddByte;
    case TEncoding::Utf16Be:
        return Utf16BeMark + EncodeUtf16(text, false) + fOddByte;
    case TEncoding::Utf8Bom:
        return Utf8Mark + EncodeUtf8Lossless(text);
    case TEncoding::Utf8:
        break;
    }
    return EncodeUtf8Lossless(text);
}

QByteArray
TIniDocument::ToBytesWithSection(const QString& section, QByteArray utf8Lines,
                                 const std::function<std::vector<QString>()>& lines) const
{
    // No lines means no section header either.
    if (utf8Lines.isEmpty())
        return ToBytes();
    TIniDocument document = *this;
    if (fEncoding == TEncoding::Utf16Le || fEncoding == TEncoding::Utf16Be) {
        // UTF-8 text cannot be joined to UTF-16 bytes, so only here are the lines asked for as
        // strings.
        document.AppendToSection(section, lines());
        return document.ToBytes();
    }
    // The UTF-8 lines follow the document's last byte, so they land in the section only if it is
    // absent or the last one.
    document.AppendToSection(section, {}); // its header, after a break
    // Moved up within the lines' own buffer, which mostly has the room: a
    // copy of many megabytes into fresh memory costs more than the write.
    const QByteArray head = document.ToBytes();
    const qsizetype size = utf8Lines.size();
    utf8Lines.resize(size + head.size());
    char* data = utf8Lines.data();
    // The ranges can overlap, hence memmove, and it must run before the head overwrites the front.
    // With a head of 10 bytes and 100 of lines, bytes 0 to 99 go to 10 to 109.
    std::memmove(data + head.size(), data, std::size_t(size));
    std::memcpy(data, head.constData(), std::size_t(head.size()));
    return utf8Lines;
}

QString UnableToWrite(const QString& fileName, const QString& reason)
{
    return THuelark::tr("Unable to write to %1: %2").arg(fileName, reason);
}

std::optional<TWriteFailure> TIniDocument::Save(const QString& fileName) const
{
    // A document made from text or bytes has no basis and passes null.
    return ReplaceFile(fileName, ToBytes(), fBasis ? &*fBasis : nullptr);
}

QByteArray UpdateFile(const QString& fileName,
                      const std::function<QByteArray(const TFileRead&)>& change)
{
    // Each round is lost only to a write that landed in between; a file that
    // changes under every one of them is reported.
    constexpr int Rounds = 20;
    for (int round = 1;; ++round) {
        const TFileRead read = ReadRegularFile(fileName);
        RequireReadable(read, fileName);
        // Called again each round with what was just read, so it must derive its result from that
        // read and stand repetition.
        const QByteArray bytes = change(read);
        const std::optional<TWriteFailure> failure = ReplaceFile(fileName, bytes, &read);
        if (!failure)
            return bytes;
        // Only a failed check is worth another round; a failure at any other step, or in round 20,
        // is thrown.
        if (failure->step != TWriteStep::Check || round == Rounds)
            throw AppError(UnableToWrite(fileName, failure->reason));
    }
}

TIniDocument UpdateIniFile(const QString& fileName,
                           const std::function<void(TIniDocument&)>& change)
{
    TIniDocument written;
    UpdateFile(fileName, [&](const TFileRead& read) {
        // Assigned afresh each round, so edits from a lost round do not leak into the next, and
        // the returned document is the one written.
        written = TIniDocument::FromRead(read, fileName);
        change(written);
        return written.ToBytes();
    });
    return written;
}

std::optional<TIniDocument::TEntry> TIniDocument::ParseEntry(const QString& line)
{
    const QString trimmed = TrimText(line);
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The first "=" splits, so "a=b=c" has key a and value b=c, and "=x" has an empty key.
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return TEntry{TrimText(line.left(equals)), TrimText(line.mid(equals + 1))};
}

const std::vector<int>& TIniDocument::HeaderLines() const
{
    // Built on first use, even through const methods, so threads sharing a document must not race
    // to be first. The returned reference is good only until the next reset.
    if (!fHeaderLines) {
        fHeaderLines.emplace();
        for (int i = 0; i < int(fLines.size()); ++i)
            if (HeaderName(fLines[std::size_t(i)].text))
                fHeaderLines->push_back(i);
    }
    return *fHeaderLines;
}

std::vector<std::pair<int, int>> TIniDocument::Bodies(const QString& section) const
{
    std::vector<std::pair<int, int>> bodies;
    const std::vector<int>& headers = HeaderLines();
    for (std::size_t h = 0; h < headers.size(); ++h) {
        const int line = headers[h];
        if (!SameName(*HeaderName(fLines[std::size_t(line)].text), section))
            continue;
        const int end = h + 1 < headers.size() ? headers[h + 1] : int(fLines.size());
        bodies.emplace_back(line + 1, end);
    }
    return bodies;
}

std::optional<int> TIniDocument::EntryLine(const QString& section, const QString& key) const
{
    // In a repeated section the first match in file order wins, so SetValue changes the very line
    // that Value reads.
    for (const auto& [first, end] : Bodies(section)) {
        for (int i = first; i < end; ++i) {
            const std::optional<TEntry> entry = ParseEntry(fLines[std::size_t(i)].text);
            if (entry && SameName(entry->key, key))
                return i;
        }
    }
    return std::nullopt;
}

std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const
{
    const std::optional<int> line = EntryLine(section, key);
    if (!line)
        return std::nullopt;
    return ParseEntry(fLines[std::size_t(*line)].text)->value;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    if (const std::optional<int> at = EntryLine(section, key)) {
        // Only the text changes, so the line keeps its break and, with the line count the same,
        // the cached positions stay good unless the new text is a header.
        fLines[std::size_t(*at)].text = line;
        if (HeaderName(line)) // a key that reads as a header
            fHeaderLines.reset();
        return;
    }
    AppendToSection(section, {line});
}

void TIniDocument::RemoveSection(const QString& section)
{
    const std::vector<std::pair<int, int>> bodies = Bodies(section);
    // Back to front, so erasing one body leaves the positions of earlier ones valid; the -1 takes
    // the header line along.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        fLines.erase(fLines.begin() + (it->first - 1), fLines.begin() + it->second);
    if (!bodies.empty())
        fHeaderLines.reset();
}

std::vector<QString> TIniDocument::SectionLines(const QString& section) const
{
    // Blank lines and comments are included, and a repeated section's bodies are joined in order.
    std::vector<QString> lines;
    for (const auto& [first, end] : Bodies(section))
        for (int i = first; i < end; ++i)
            lines.push_back(fLines[std::size_t(i)].text);
    return lines;
}

void TIniDocument::InsertLines(int position, const std::vector<QString>& lines)
{
    // The line before gets a break of its own if the file ended without one.
    if (position > 0 && fLines[std::size_t(position - 1)].end.isEmpty())
        fLines[std::size_t(position - 1)].end = LineEnd();
    std::vector<TLine> inserted;
    inserted.reserve(lines.size());
    for (const QString& line : lines)
        inserted.push_back({line, LineEnd()});
    fLines.insert(fLines.begin() + position, std::make_move_iterator(inserted.begin()),
                  std::make_move_iterator(inserted.end()));
    // Any insertion shifts the lines after it, whether or not it adds a header.
    fHeaderLines.reset();
}

void TIniDocument::AppendToSection(const QString& section, const std::vector<QString>& lines)
{
    const std::vector<std::pair<int, int>> bodies = Bodies(section);
    if (bodies.empty()) {
        InsertLines(int(fLines.size()), {QLatin1Char('[') + section + QLatin1Char(']')});
        InsertLines(int(fLines.size()), lines);
        return;
    }
    // After the section's last non-blank line, so blank separators stay put.
    const int first = bodies.back().first;
    int end = bodies.back().second;
    while (end > first && TrimText(fLines[std::size_t(end - 1)].text).isEmpty())
        --end;
    InsertLines(end, lines);
}

void TIniDocument::ReplaceSection(const QString& section, const std::vector<QString>& lines)
{
    // The header goes too, so a section that stood in the middle comes back at the end of the
    // file, without its old comments. Callers must read what they need from it first.
    RemoveSection(section);
    if (!lines.empty())
        AppendToSection(section, lines);
}
