/*
 * Carries palettes between files on disk, the format readers and writers, and the collection kept
 * in the settings file. Reading picks the format from the extension, loads the bytes and parses
 * them, and each failure on the way becomes an AppError naming the path. Importing loads the saved
 * collection, appends the palette and saves it, all inside one settings update.
 */
#include "model/exchange/PaletteFile.h"

#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/settings/ColorStore.h"
#include "model/settings/IniDocument.h"
#include "model/settings/SafeFile.h"

TPalette ReadPaletteFile(const QString& path)
{
    const std::optional<TPaletteFormat> format = PaletteFormatOf(path);
    if (!format)
        throw AppError(
            THuelark::tr("%1 is not a palette Huelark reads: it reads .gpl, .ase, .css and "
                         ".json files")
                .arg(path));
    const TFileRead read = ReadRegularFile(path);
    switch (read.status) {
    case TFileRead::TStatus::Read:
        break;
    case TFileRead::TStatus::Missing:
        throw AppError(THuelark::tr("%1 does not exist").arg(path));
    case TFileRead::TStatus::NotRegular:
        throw AppError(THuelark::tr("%1 is not a regular file").arg(path));
    case TFileRead::TStatus::TooLarge:
        throw AppError(
            THuelark::tr("%1 is larger than %2 MiB").arg(path).arg(MaxReadSize / (1024 * 1024)));
    case TFileRead::TStatus::Unreadable:
        throw AppError(THuelark::tr("Unable to read %1").arg(path));
    }
    try {
        // Only the parsing is wrapped: the readers know a line, item or byte but not the path,
        // which the errors above already name.
        return ReadPalette(*format, read.bytes);
    } catch (const AppError& error) {
        throw AppError(THuelark::tr("%1 cannot be read as a palette: %2")
                           .arg(path, QString::fromUtf8(error.what())));
    }
}

void WritePaletteFile(const QString& path, TPaletteFormat format, const TPalette& palette)
{
    WriteExportFile(path, WritePalette(format, palette));
}

void LoadSavedCollection(const QString& settingsPath, TColorCollection& collection)
{
    PopulateColorList(TIniDocument::Load(settingsPath), collection);
}

void ImportIntoSettingsFile(const QString& settingsPath, const TPalette& palette)
{
    UpdateIniFile(settingsPath, [&palette](TIniDocument& file) {
        TColorCollection collection;
        // The collection is filled before the insertion so that PaletteItems can number captions
        // it already holds. The load's keptLines must reach SaveColorList.
        const TColorsLoad load = PopulateColorList(file, collection);
        InsertPalette(collection, palette, std::nullopt);
        SaveColorList(file, collection, load.keptLines);
    });
}
