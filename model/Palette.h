#pragma once

#include "model/ColorText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TColorCollection;

// A palette as other tools' files carry it: colours and headings in order.
struct TPaletteItem {
    QString caption;
    std::optional<TColor> color; // none: a heading (a bookmark of the collection)
};

struct TPalette {
    QString name;
    std::vector<TPaletteItem> items;
    // What a reader left out, for the user to hear about.
    QStringList notes;
};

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

// The CSS custom property name for each colour of the palette, in order:
// the caption in lower case, runs of anything but letters and digits made
// one "-", unique with "-2", "-3"...; "color-N" for a caption without
// letters or digits (N counts the palette's colours from 1).
std::vector<QString> CssNames(const TPalette& palette);
