#pragma once

#include <QByteArray>
#include <QString>

class TColorCollection;

// The HTML colour sheet of a collection: one row per colour with its swatch
// and values, one heading row per bookmark. Captions and the title are
// escaped, so no caption can change the page's structure. Lines end in CR LF.
QString ColorSheetDocument(const QString& title, const TColorCollection& collection);

// The bytes of the sheet's file: every line, the last too, followed by CR LF;
// UTF-8 after a byte-order mark when the locale's codeset is UTF-8, else
// Latin-1 with "?" for what it cannot hold.
QByteArray ColorSheetBytes(const QString& document, bool utf8);

// Where the sheet is written: the chosen path with the blanks of its file
// name, not of its folders, made underscores.
QString ColorSheetTarget(const QString& chosenPath);
