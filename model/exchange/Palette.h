#pragma once

#include "model/exchange/PaletteItems.h"

#include <QByteArray>
#include <QString>
#include <optional>

class TColorCollection;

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
// Inserts the palette's items after the row (at the end without one), each
// caption made unique by the collection's rules. Returns the rows added.
int InsertPalette(TColorCollection& collection, const TPalette& palette,
                  std::optional<int> afterRow);

QByteArray WritePalette(TPaletteFormat format, const TPalette& palette);
// Reads a whole palette or throws AppError naming the line, item or byte
// offset where the file stops making sense.
TPalette ReadPalette(TPaletteFormat format, const QByteArray& bytes);
