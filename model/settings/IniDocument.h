#pragma once

#include "model/settings/SafeFile.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// An INI file kept as its lines, in order, so that every section, comment and
// line a person wrote survives a rewrite byte for byte: each line keeps the
// break it ended with, and bytes that are not UTF-8 are carried through (see
// TextCodec). A file that begins with a UTF-16 byte-order mark is read and
// written as UTF-16; one with a UTF-8 mark keeps it. Lines written anew end in
// LF. Section and key names compare ignoring case.
class TIniDocument {
public:
    enum class TEncoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

    struct TEntry {
        QString key; // as written, blanks around it removed
        QString value;
    };

    // The lines of a text as it stands; a byte-order mark is a matter of the
    // file's bytes, which FromBytes reads.
    static TIniDocument FromText(const QString& text);
    static TIniDocument FromBytes(const QByteArray& bytes);
    // A missing file gives an empty document. Throws AppError when the path
    // holds something else than a regular file, or a file too large to read.
    // The document remembers what it was read from, for Save.
    static TIniDocument Load(const QString& fileName);
    // The same of a file as ReadRegularFile read it.
    static TIniDocument FromRead(TFileRead read, const QString& fileName);

    // The lines as text, each ended by LF.
    QString ToText() const;
    // The file's bytes: every line with its own break, in the file's encoding.
    QByteArray ToBytes() const;
    // The same with the section at the end, its lines given as UTF-8, each
    // ended by LF: a section of a million lines is written without a string a
    // line; their bytes are taken, not copied. A UTF-16 document, whose lines
    // may hold lone surrogates that no UTF-8 carries, takes them one by one
    // from `lines` instead. The section must not stand in the document.
    QByteArray ToBytesWithSection(const QString& section, QByteArray utf8Lines,
                                  const std::function<std::vector<QString>()>& lines) const;
    TEncoding Encoding() const { return fEncoding; }
    // Replaces the file in one step, creating its folders; the old file stays
    // whole if anything fails. A loaded document replaces only the file it was
    // loaded from, as it was then: else the failure's step is Check.
    std::optional<TWriteFailure> Save(const QString& fileName) const;

    std::optional<QString> Value(const QString& section, const QString& key) const;
    void SetValue(const QString& section, const QString& key, const QString& value);
    void RemoveSection(const QString& section);
    // The section's lines after its header, as they stand.
    std::vector<QString> SectionLines(const QString& section) const;
    // Appends lines to the section, which is created at the end when missing.
    void AppendToSection(const QString& section, const std::vector<QString>& lines);
    // Removes the section wherever it stands and writes it anew at the end with
    // these lines; no lines leave it removed.
    void ReplaceSection(const QString& section, const std::vector<QString>& lines);

    // A key-value line split at its first "=", or nothing for headers,
    // comments, blank lines and lines without "=".
    static std::optional<TEntry> ParseEntry(const QString& line);

private:
    struct TLine {
        QString text;
        QString end; // the break after the line, empty for a last line without one
    };

    // Line ranges [first, end) of the section's bodies, in file order: a
    // section that stands more than once in the file is one section.
    std::vector<std::pair<int, int>> Bodies(const QString& section) const;
    // The lines that are section headers, found once until the lines change:
    // a write asks for several sections of a file of a million lines.
    const std::vector<int>& HeaderLines() const;
    void InsertLines(int position, const std::vector<QString>& lines);
    // The lines joined, each with the break it was read with or with LF.
    QString Joined(bool ownEnds) const;
    // The line of the key's first entry in the section.
    std::optional<int> EntryLine(const QString& section, const QString& key) const;

    std::vector<TLine> fLines;
    TEncoding fEncoding = TEncoding::Utf8;
    QByteArray fOddByte;
    std::optional<TFileRead> fBasis; // what Load read
    mutable std::optional<std::vector<int>> fHeaderLines;
};

// The message of a settings file that could not be written, with the
// system's reason.
QString UnableToWrite(const QString& fileName, const QString& reason);

// Throws the AppError that tells why a settings file was not read, unless it
// was read or is missing.
void RequireReadable(const TFileRead& read, const QString& fileName);

// Reads the file, lets `change` turn what it read into the bytes that replace
// it, and replaces it while it still holds what was read; when another writer
// replaced the file in between, as a lock that a file system does not honour
// allows, it reads and changes what that one wrote, and writes again. Returns
// the bytes written; throws AppError when the file cannot be read or written.
QByteArray UpdateFile(const QString& fileName,
                      const std::function<QByteArray(const TFileRead&)>& change);

// The same for a document: loads the file, lets `change` edit it and saves
// it. Returns the document written.
TIniDocument UpdateIniFile(const QString& fileName,
                           const std::function<void(TIniDocument&)>& change);
