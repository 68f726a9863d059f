#include "model/settings/SettingsStore.h"

#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/color/ColorMath.h"
#include "model/settings/FormatsStore.h"
#include "model/settings/HistoryStore.h"

#include <QDir>
#include <QHash>
#include <QStringTokenizer>

#include <algorithm>

namespace {

const QString WindowSection = QStringLiteral("formMain");
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString HeightKey = QStringLiteral("Height");
const QString ShrinkTagKey = QStringLiteral("spbnShrink.Tag");
const QString SampleSideKey = QStringLiteral("SampleSize");
const QString ZoomKey = QStringLiteral("Zoom");
const QString CopyOnPickKey = QStringLiteral("CopyOnPick");
const QString ValuesKey = QStringLiteral("Values");
const QString ProfilesSection = QStringLiteral("DisplayProfiles");

std::optional<int> StoredNumber(const TIniDocument& file, const QString& key)
{
    bool ok = false;
    const int value = file.Value(WindowSection, key).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void StoreNumber(TIniDocument& file, const QString& key, std::optional<int> value)
{
    if (value)
        file.SetValue(WindowSection, key, QString::number(*value));
}

} // namespace

std::optional<QString> SettingsFileName()
{
    QString home = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (home.isEmpty() || QDir::isRelativePath(home)) {
        const QString userHome = qEnvironmentVariable("HOME");
        if (userHome.isEmpty() || QDir::isRelativePath(userHome))
            return std::nullopt;
        home = userHome + QStringLiteral("/.config");
    }
    return QDir::cleanPath(home + QStringLiteral("/Vantrell/Huelark/Huelark.INI"));
}

QString FoundOnDiskComment()
{
    return QStringLiteral("; Huelark found these lines here on disk when it ended:");
}

std::vector<QString> MergedColorLines(const std::vector<QString>& ours,
                                      const std::vector<QString>& atStart,
                                      const std::vector<QString>& atEnd)
{
    if (atEnd == atStart)
        return ours;
    // Lines standing where they stood at start are no news: an in-order walk
    // passes them, so an edit costs a look-up only for the lines it touched.
    std::vector<QString> candidates;
    std::size_t next = 0;
    for (const QString& line : atEnd) {
        if (next < atStart.size() && atStart[next] == line)
            ++next;
        else if (!TrimText(line).isEmpty() && line != FoundOnDiskComment())
            candidates.push_back(line);
    }
    if (candidates.empty())
        return ours;
    // How often each candidate stands elsewhere, counted so that a line
    // standing twice is matched twice; the table holds the few candidates only.
    QHash<QString, int> known;
    for (const QString& line : candidates)
        known.insert(line, 0);
    const auto count = [&known](const QString& line) {
        if (const auto it = known.find(line); it != known.end())
            ++it.value();
    };
    std::for_each(atStart.begin() + qsizetype(next), atStart.end(), count);
    std::for_each(ours.begin(), ours.end(), count);
    std::vector<QString> merged = ours;
    bool commented = false;
    for (const QString& line : candidates) {
        auto it = known.find(line);
        if (it != known.end() && it.value() > 0) {
            --it.value();
            continue;
        }
        if (!commented)
            merged.push_back(FoundOnDiskComment());
        commented = true;
        merged.push_back(line);
    }
    return merged;
}

namespace {

// The section's lines as one text, a line break between: a million colours
// kept so cost one string, not a million.
QString JoinedLines(const std::vector<QString>& lines)
{
    qsizetype size = qsizetype(lines.size());
    for (const QString& line : lines)
        size += line.size();
    QString joined;
    joined.reserve(size);
    for (const QString& line : lines) {
        joined += line;
        joined += QLatin1Char('\n');
    }
    return joined;
}

std::vector<QString> MergedColorLines(const std::vector<QString>& ours, const QString& atStart,
                                      const std::vector<QString>& atEnd)
{
    // Mostly nobody edited the section meanwhile; only else is it split up.
    if (JoinedLines(atEnd) == atStart)
        return ours;
    std::vector<QString> startLines;
    for (const QStringView line : qTokenize(atStart, QLatin1Char('\n')))
        startLines.push_back(line.toString());
    startLines.pop_back(); // after the last break
    return MergedColorLines(ours, startLines, atEnd);
}

} // namespace

TSettingsStore::TSettingsStore(std::optional<QString> path)
    : fPath(std::move(path))
{
}

TSettingsLoad TSettingsStore::load(TColorCollection& collection)
{
    TSettingsLoad load;
    if (!fPath) {
        load.refusal =
            THuelark::tr("Neither XDG_CONFIG_HOME nor HOME names a folder, so the collection "
                         "cannot be kept in a settings file");
        return load;
    }
    TIniDocument file;
    try {
        file = TIniDocument::Load(*fPath);
    } catch (const AppError& error) {
        load.refusal = QString::fromUtf8(error.what());
        return load;
    }
    fWritable = true;
    load = ReadSettings(file);
    const std::vector<QString> colorLines = file.SectionLines(QString::fromLatin1(ColorsSection));
    fColorsOnDisk = JoinedLines(colorLines);
    const TColorsLoad colors = PopulateColorList(colorLines, collection);
    fKeptLines = colors.keptLines;
    fRecentOnDisk = load.recent;
    load.firstBadValue = colors.firstBadValue;
    return load;
}

TSettingsLoad ReadSettings(const TIniDocument& file)
{
    TSettingsLoad load;
    std::optional<int> side = StoredNumber(file, SampleSideKey);
    if (side && !IsSampleSide(*side))
        side.reset();
    load.window = {StoredNumber(file, LeftKey),
                   StoredNumber(file, TopKey),
                   StoredNumber(file, HeightKey),
                   StoredNumber(file, ShrinkTagKey),
                   side,
                   ValuesFromText(file.Value(WindowSection, ValuesKey).value_or(QString())),
                   StoredNumber(file, ZoomKey),
                   file.Value(WindowSection, CopyOnPickKey)};
    load.formats = UserFormats(file);
    load.recent = ReadRecentColors(file);
    for (const QString& line : file.SectionLines(ProfilesSection)) {
        const std::optional<TIniDocument::TEntry> entry = TIniDocument::ParseEntry(line);
        if (entry && !entry->key.isEmpty() && !entry->value.isEmpty())
            load.profiles[entry->key] = entry->value;
    }
    return load;
}

std::optional<QString> TSettingsStore::save(const TWindowState& window,
                                            const TColorCollection& collection,
                                            const TRecentColors& recent,
                                            const std::optional<TChosenProfiles>& profiles)
{
    if (!fWritable)
        return std::nullopt;
    const QString colors = QString::fromLatin1(ColorsSection);
    TRecentColors writtenRecent; // [History] as the round that was written left it
    try {
        const TIniDocument written = UpdateIniFile(*fPath, [&](TIniDocument& file) {
            StoreNumber(file, HeightKey, window.height);
            StoreNumber(file, LeftKey, window.left);
            StoreNumber(file, TopKey, window.top);
            StoreNumber(file, ShrinkTagKey, window.shrinkTag);
            StoreNumber(file, SampleSideKey, window.sampleSide);
            StoreNumber(file, ZoomKey, window.zoom);
            if (window.copyOnPick)
                file.SetValue(WindowSection, CopyOnPickKey, *window.copyOnPick);
            if (window.values)
                file.SetValue(WindowSection, ValuesKey, ValuesText(*window.values));
            if (profiles) {
                std::vector<QString> lines;
                for (const auto& [output, path] : *profiles)
                    lines.push_back(output + u'=' + path);
                if (lines.empty())
                    file.RemoveSection(ProfilesSection);
                else
                    file.ReplaceSection(ProfilesSection, lines);
            }
            file.ReplaceSection(colors, MergedColorLines(ColorListLines(collection, fKeptLines),
                                                         fColorsOnDisk, file.SectionLines(colors)));
            const TRecentColors onDisk = ReadRecentColors(file);
            writtenRecent = MergedRecentColors(recent, fRecentOnDisk, onDisk);
            if (writtenRecent != onDisk)
                file.ReplaceSection(QString::fromLatin1(HistorySection),
                                    RecentColorLines(writtenRecent));
        });
        // What a later write finds added on disk is measured from this write.
        fColorsOnDisk = JoinedLines(written.SectionLines(colors));
        fRecentOnDisk = std::move(writtenRecent);
    } catch (const AppError& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}
