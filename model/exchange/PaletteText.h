#pragma once

#include "model/color/ColorText.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

// What the palette formats share.

// A line of a text format holds no line break.
QString OneLine(QString text);
// "#rrggbb".
QString Hex(TColor color);
// UTF-8 text without a leading byte-order mark.
QString DecodedText(const QByteArray& bytes);
// A hex colour of 3, 4, 6 or 8 digits (alpha ignored), with or without "#".
std::optional<TColor> HexColor(QStringView text);
// The note for colours whose transparency a palette had and the collection
// cannot keep: they come in opaque.
QString TranslucencyNote(int colors);
