/*
 * Turns a section of colour-and-time lines into a recent list and back, and adds one colour to the
 * list inside a settings file by reading, changing and rewriting that section in one update.
 */
#include "model/settings/HistoryStore.h"

#include "model/color/ColorText.h"
#include "model/settings/IniDocument.h"

#include <QDateTime>

namespace {

QString SectionName()
{
    return QString::fromLatin1(HistorySection);
}

std::optional<TColor> ColorOfKey(const QString& key)
{
    if (key.size() != 6)
        return std::nullopt;
    bool ok = false;
    const uint rgb = key.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // Six digits bound the number to 24 bits, so the top shift needs no mask: 3A7BD5 gives 58, 123
    // and 213.
    return ColorFromRgb(int(rgb >> 16), int(rgb >> 8 & 0xFF), int(rgb & 0xFF));
}

} // namespace

TRecentColors ReadRecentColors(const TIniDocument& file)
{
    TRecentColors recent;
    for (const QString& line : file.SectionLines(SectionName())) {
        const std::optional<TIniDocument::TEntry> entry = TIniDocument::ParseEntry(line);
        if (!entry)
            continue;
        const std::optional<TColor> color = ColorOfKey(entry->key);
        const QDateTime when = QDateTime::fromString(entry->value, Qt::ISODateWithMs);
        if (color && when.isValid())
            recent.push_back({*color, when.toMSecsSinceEpoch()});
    }
    return InRecentOrder(std::move(recent));
}

std::vector<QString> RecentColorLines(const TRecentColors& recent)
{
    std::vector<QString> lines;
    lines.reserve(recent.size());
    for (const TRecentColor& entry : recent) {
        const TRgb c = ColorChannels(entry.color);
        // Zero padding keeps the six characters that ColorOfKey demands.
        lines.push_back(
            QString::asprintf("%02X%02X%02X=", c.r, c.g, c.b) +
            QDateTime::fromMSecsSinceEpoch(entry.when, Qt::UTC).toString(Qt::ISODateWithMs));
    }
    return lines;
}

void RememberInSettingsFile(const QString& settingsPath, TColor color, qint64 when)
{
    // The list is read inside the callback because UpdateIniFile may run it again on newer
    // contents, and the colour must join those.
    UpdateIniFile(settingsPath, [&](TIniDocument& file) {
        file.ReplaceSection(SectionName(),
                            RecentColorLines(Remembered(ReadRecentColors(file), color, when)));
    });
}
