#pragma once

#include <QString>
#include <optional>
#include <vector>

// An INI file kept as its lines, in order, so that every section, comment and
// line a person wrote survives a rewrite as it stood. Section and key names
// compare ignoring case. Reads CR LF and LF, writes LF, UTF-8 without a BOM.
class TIniDocument {
public:
    struct TEntry {
        QString key; // as written, blanks around it removed
        QString value;
    };

    static TIniDocument FromText(const QString& text);
    // A missing file gives an empty document.
    static TIniDocument Load(const QString& fileName);

    QString ToText() const;
    // Replaces the file in one step, creating its folders; the old file stays
    // whole if anything fails. Throws AppError "Unable to write to <file>".
    void Save(const QString& fileName) const;

    std::optional<QString> Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QString& value);
    void RemoveSection(const QString& section);
    // The section's lines after its header, as they stand.
    std::vector<QString> SectionLines(const QString& section) const;
    // Appends lines to the section, which is created at the end when missing.
    void AppendToSection(const QString& section, const std::vector<QString>& lines);

    // A key-value line split at its first "=", or nothing for headers,
    // comments, blank lines and lines without "=".
    static std::optional<TEntry> ParseEntry(const QString& line);

private:
    // Line ranges [first, end) of the section's bodies, in file order: a
    // section that stands more than once in the file is one section.
    std::vector<std::pair<int, int>> Bodies(const QString& section) const;

    std::vector<QString> fLines;
};
