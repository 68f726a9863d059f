/*
 * Reads and edits INI text as a plain list of lines, with no parsed model beside it. Each lookup
 * or edit scans the lines afresh: headers give the index ranges of a section's bodies, and the
 * lines in those ranges are split into key and value on demand. The ranges are indexes into
 * fLines, so they hold only until a line is inserted or erased. Files and in-memory text go
 * through the same two conversions.
 */
#include "collection/IniDocument.h"

#include "util/FileText.h"
#include "util/untGlobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Lines are trimmed of blanks and control characters only (TrimText), so a key
// may begin with any other space.
namespace {

std::optional<QString> HeaderName(const QString& line)
{
    const QString trimmed = TrimText(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The first "]" ends the name and the rest of the line is ignored: "[Main] x" has it at 5 and
    // gives "Main".
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1);
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniDocument TIniDocument::FromText(const QString& text)
{
    TIniDocument document;
    QString body = text;
    // A byte order mark left in front would keep a header on the first line from starting with
    // "[".
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    document.fLines = SplitLines(body);
    return document;
}

TIniDocument TIniDocument::Load(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromText(QString::fromUtf8(file.readAll()));
}

QString TIniDocument::ToText() const
{
    QString text;
    qsizetype size = 0;
    for (const QString& line : fLines)
        size += line.size() + 1;
    text.reserve(size);
    for (const QString& line : fLines) {
        text += line;
        text += QLatin1Char('\n');
    }
    return text;
}

void TIniDocument::Save(const QString& fileName) const
{
    const AppError failure(QStringLiteral("Unable to write to %1").arg(fileName));
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        throw failure;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw failure;
    const QByteArray bytes = ToText().toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw failure;
}

std::optional<TIniDocument::TEntry> TIniDocument::ParseEntry(const QString& line)
{
    const QString trimmed = TrimText(line);
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) ||
        trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // The raw line is split and each half trimmed on its own: " a = b=c" gives "a" and "b=c".
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return TEntry{TrimText(line.left(equals)), TrimText(line.mid(equals + 1))};
}

std::vector<std::pair<int, int>> TIniDocument::Bodies(const QString& section) const
{
    std::vector<std::pair<int, int>> bodies;
    const int count = int(fLines.size());
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> name = HeaderName(fLines[std::size_t(i)]);
        if (!name || !SameName(*name, section))
            continue;
        int end = i + 1;
        while (end < count && !HeaderName(fLines[std::size_t(end)]))
            ++end;
        bodies.emplace_back(i + 1, end);
        // The loop's ++i then lands on the header at end, which may name the same section again.
        i = end - 1;
    }
    return bodies;
}

std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const
{
    for (const auto& [first, end] : Bodies(section)) {
        for (int i = first; i < end; ++i) {
            const std::optional<TEntry> entry = ParseEntry(fLines[std::size_t(i)]);
            // The first match in file order wins, across repeated bodies. SetValue searches the
            // same way, so it rewrites the very line that is read here.
            if (entry && SameName(entry->key, key))
                return entry->value;
        }
    }
    return std::nullopt;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    for (const auto& [first, end] : Bodies(section)) {
        for (int i = first; i < end; ++i) {
            const std::optional<TEntry> entry = ParseEntry(fLines[std::size_t(i)]);
            if (entry && SameName(entry->key, key)) {
                // The whole line is replaced, so the key takes the caller's spelling and any
                // spacing around "=" goes.
                fLines[std::size_t(i)] = line;
                return;
            }
        }
    }
    AppendToSection(section, {line});
}

void TIniDocument::RemoveSection(const QString& section)
{
    const std::vector<std::pair<int, int>> bodies = Bodies(section);
    // Erased from the last body to the first, so the ranges still to come keep their indexes;
    // first - 1 takes the header too.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        fLines.erase(fLines.begin() + (it->first - 1), fLines.begin() + it->second);
}

std::vector<QString> TIniDocument::SectionLines(const QString& section) const
{
    std::vector<QString> lines;
    for (const auto& [first, end] : Bodies(section))
        lines.insert(lines.end(), fLines.begin() + first, fLines.begin() + end);
    return lines;
}

void TIniDocument::AppendToSection(const QString& section, const std::vector<QString>& lines)
{
    const std::vector<std::pair<int, int>> bodies = Bodies(section);
    int end = 0;
    if (bodies.empty()) {
        fLines.push_back(QLatin1Char('[') + section + QLatin1Char(']'));
        end = int(fLines.size());
    } else {
        // After the section's last non-blank line, so blank separators stay put.
        const int first = bodies.back().first;
        end = bodies.back().second;
        // In an all-blank body this stops at first, and the lines go right below the header.
        while (end > first && TrimText(fLines[std::size_t(end - 1)]).isEmpty())
            --end;
    }
    fLines.insert(fLines.begin() + end, lines.begin(), lines.end());
}
