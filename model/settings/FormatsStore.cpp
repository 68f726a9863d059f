/*
 * Reads one section's lines in order and turns each usable entry into a format.
 */
#include "model/settings/FormatsStore.h"

#include "model/settings/IniDocument.h"

std::vector<TColorFormat> UserFormats(const TIniDocument& file)
{
    std::vector<TColorFormat> formats;
    for (const QString& line : file.SectionLines(QString::fromLatin1(FormatsSection))) {
        const std::optional<TIniDocument::TEntry> entry = TIniDocument::ParseEntry(line);
        // Repeated keys are all kept, each as its own format.
        if (entry && !entry->key.isEmpty() && !entry->value.isEmpty())
            formats.push_back({entry->key, entry->value});
    }
    return formats;
}
