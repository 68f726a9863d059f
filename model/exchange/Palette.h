#pragma once

#include "model/collection/ColorCollection.h"
#include "model/exchange/PaletteItems.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The palette formats: GIMP's .gpl (GIMP, Inkscape, Krita, Scribus,
// LibreOffice), Adobe Swatch Exchange .ase 1.0, CSS custom properties and
// Huelark's JSON.
enum class TPaletteFormat { Gpl, Ase, Css, Json };

// The format a file's extension names, ignoring case.
std::optional<TPaletteFormat> PaletteFormatOf(const QString& fileName);
// The extension of a format's files, without the dot.
QString PaletteSuffix(TPaletteFormat format);

// The collection as a palette, system colours resolved.
TPalette PaletteOf(const TColorCollection& collection, const QString& name);
// The palette's items as the collection takes them: a caption the collection
// already has, or one the palette repeats, marked as a copy ("grey33 (2)"),
// never given a name the palette itself uses; an unnamed colour called by
// its value.
std::vector<TColorInfo> PaletteItems(const TColorCollection& collection, const TPalette& palette);
// Inserts those items after the row (at the end without one). Returns the
// rows added.
int InsertPalette(TColorCollection& collection, const TPalette& palette,
                  std::optional<int> afterRow);

QByteArray WritePalette(TPaletteFormat format, const TPalette& palette);
// Reads a whole palette or throws AppError naming the line, item or byte
// offset where the file stops making sense.
TPalette ReadPalette(TPaletteFormat format, const QByteArray& bytes);
