#pragma once

#include <QString>

// The file-name part of a path, without its extension: the part from the last
// "." on. A name whose only dot is its first character is all extension.
QString FileNameWithoutExt(const QString& path);

// Every occurrence of oldText replaced by newText, left to right, case
// sensitive; a replacement is never scanned again. An empty oldText changes nothing.
QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText);

// The first `length` UTF-16 code units of text, one fewer where the cut would
// split a surrogate pair.
QString CutText(const QString& text, qsizetype length);
