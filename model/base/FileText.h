#pragma once

#include <QString>
#include <vector>

// The file-name part of a path, without its extension: the part from the last
// "." on. A name whose only dot is its first character is all extension.
QString FileNameWithoutExt(const QString& path);

// Every occurrence of oldText replaced by newText, left to right, case
// sensitive; a replacement is never scanned again. An empty oldText changes nothing.
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);

// A line of a text and the break that ended it: "\r\n", "\n", "\r", or
// nothing for a last line without one.
struct TTextLine {
    QString text;
    QString end;
};

// The lines of a text: lines end at CR LF, LF or a lone CR, and a break at
// the very end opens no further line.
std::vector<TTextLine> SplitLinesWithEnds(const QString& text);
std::vector<QString> SplitLines(const QString& text);

// The first `length` UTF-16 code units of text, one fewer where the cut would
// split a surrogate pair.
QString CutText(const QString& text, qsizetype length);

// A hash of the text as toCaseFolded() folds it, made without the folded
// copy: equal for texts that compare equal ignoring case.
size_t CaseFoldedHash(QStringView text);

// Whether the locale's codeset is UTF-8, as on every current desktop.
bool LocaleIsUtf8();
