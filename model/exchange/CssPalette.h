#pragma once

#include "model/exchange/PaletteItems.h"

#include <QByteArray>

// CSS custom properties (.css): one `--name: #rrggbb;` a colour, headings as
// comments.
QByteArray WriteCss(const TPalette& palette);
// Throws AppError naming where the file stops making sense.
TPalette ReadCss(const QByteArray& bytes);

// The CSS custom property name for each colour of the palette, in order:
// the caption in lower case, runs of anything but letters and digits made
// one "-", unique with "-2", "-3"...; "color-N" for a caption without
// letters or digits (N counts the palette's colours from 1).
std::vector<QString> CssNames(const TPalette& palette);
