#pragma once

#include "model/exchange/Palette.h"

#include <QString>

class TColorCollection;

// Reads a palette file whole, in the format its extension names. Throws
// AppError naming the file and the line, item or byte where it stops making
// sense.
TPalette ReadPaletteFile(const QString& path);

// Writes a palette file in one step; the old file stays whole on failure.
void WritePaletteFile(const QString& path, TPaletteFormat format, const TPalette& palette);

// The collection as the settings file keeps it; values that do not read as
// colours are left out. Throws AppError when the file cannot be read.
void LoadSavedCollection(const QString& settingsPath, TColorCollection& collection);

// Appends a palette to the collection kept in the settings file, with the
// settings' own checked write; every other line stays as it was.
void ImportIntoSettingsFile(const QString& settingsPath, const TPalette& palette);
