/*
 * Locates the settings file, loads it into a colour collection and a TSettingsLoad, and saves it
 * merged with what changed on disk in between. Loading leaves a baseline in the store: a
 * fingerprint of the file, the document without its colour section, a digest for each colour line,
 * and the recent colours. Saving compares the file with that baseline; an unchanged file is
 * rebuilt from the kept document, a changed one is parsed anew and searched for colour lines that
 * are new to the store. A successful write becomes the next baseline.
 */
#include "model/settings/SettingsStore.h"

#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/color/ColorMath.h"
#include "model/settings/FormatsStore.h"
#include "model/settings/HistoryStore.h"
#include "model/settings/TextCodec.h"

#include <QDir>
#include <QHash>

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

// A missing key and text that is no whole number both give nothing, because toInt refuses the
// empty string as it refuses "12px".
std::optional<int> StoredNumber(const TIniDocument& file, const QString& key)
{
    bool ok = false;
    const int value = file.Value(WindowSection, key).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Without a value the key is left alone, so a number already in the file survives.
void StoreNumber(TIniDocument& file, const QString& key, std::optional<int> value)
{
    if (value)
        file.SetValue(WindowSection, key, QString::number(*value));
}

} // namespace

// A relative folder counts as unset, since it would depend on the working directory. With
// XDG_CONFIG_HOME empty and HOME=/home/u the path lies under /home/u/.config; with neither usable
// there is none.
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

// Returns the lines of atEnd that neither atStart nor ours accounts for, in file order and with
// duplicates counted. With ours {A, D}, atStart {A, B} and atEnd {A, D, D}, the walk passes A and
// makes both D candidates; ours holds one D, which the first uses up, so one D is returned.
std::vector<QString> LinesFoundOnDisk(const std::vector<size_t>& ours,
                                      const std::vector<size_t>& atStart,
                                      const std::vector<QString>& atEnd)
{
    std::vector<size_t> endDigests;
    endDigests.reserve(atEnd.size());
    for (const QString& line : atEnd)
        endDigests.push_back(LineDigest(line));
    if (endDigests == atStart)
        return {};
    // Lines standing where they stood at start are no news: an in-order walk
    // passes them, so an edit costs a look-up only for the lines it touched.
    std::vector<std::size_t> candidates;
    std::size_t next = 0;
    for (std::size_t i = 0; i < atEnd.size(); ++i) {
        // A line deleted on disk stops the walk there, and the lines after it become candidates.
        // They are still recognised through the tail counted below: {A, B, C} turned into {A, C}
        // makes C a candidate, but nothing is found.
        if (next < atStart.size() && atStart[next] == endDigests[i])
            ++next;
        else if (!TrimText(atEnd[i]).isEmpty() && atEnd[i] != FoundOnDiskComment())
            candidates.push_back(i);
    }
    if (candidates.empty())
        return {};
    // How often each candidate stands elsewhere, counted so that a line
    // standing twice is matched twice; the table holds the few candidates only.
    QHash<size_t, int> known;
    for (const std::size_t i : candidates)
        known.insert(endDigests[i], 0);
    const auto count = [&known](size_t digest) {
        if (const auto it = known.find(digest); it != known.end())
            ++it.value();
    };
    // Only the part the walk did not pass is counted. The lines before next are already matched,
    // and counting them again would hide an added copy of one.
    std::for_each(atStart.begin() + qsizetype(next), atStart.end(), count);
    std::for_each(ours.begin(), ours.end(), count);
    std::vector<QString> found;
    for (const std::size_t i : candidates) {
        // The look-up cannot fail, as each candidate's digest was inserted above.
        auto it = known.find(endDigests[i]);
        if (it.value() > 0)
            --it.value();
        else
            found.push_back(atEnd[i]);
    }
    return found;
}

TSettingsStore::TSettingsStore(std::optional<QString> path)
    : fPath(std::move(path))
{
}

// Each refusal returns before fWritable is set, so save then leaves the unreadable file untouched.
// A missing file is no refusal: it loads as an empty document and may be written.
TSettingsLoad TSettingsStore::load(TColorCollection& collection)
{
    TSettingsLoad load;
    if (!fPath) {
        load.refusal =
            THuelark::tr("Neither XDG_CONFIG_HOME nor HOME names a folder, so the collection "
                         "cannot be kept in a settings file");
        return load;
    }
    TFileRead read = ReadRegularFile(*fPath);
    try {
        RequireReadable(read, *fPath);
    } catch (const AppError& error) {
        load.refusal = QString::fromUtf8(error.what());
        return load;
    }
    fWritable = true;
    fContentOnDisk = ContentOf(read);
    TIniDocument file = TIniDocument::FromBytes(read.bytes);
    read = {};
    // Replaces the whole of load, so firstBadValue can be filled in only after this.
    load = ReadSettings(file);
    const QString colors = QString::fromLatin1(ColorsSection);
    const std::vector<QString> colorLines = file.SectionLines(colors);
    file.RemoveSection(colors);
    fOthersOnDisk = file; // a copy of the few lines, not of the room a million took
    fColorLinesOnDisk.reserve(colorLines.size());
    for (const QString& line : colorLines)
        fColorLinesOnDisk.push_back(LineDigest(line));
    const TColorsLoad loaded = PopulateColorList(colorLines, collection);
    fKeptLines = loaded.keptLines;
    fRecentOnDisk = load.recent;
    load.firstBadValue = loaded.firstBadValue;
    return load;
}

// The fixed seed makes equal bytes hash alike in every call. The status keeps a missing file apart
// from an empty one, whose size and hash are the same.
TSettingsStore::TContent TSettingsStore::ContentOf(const TFileRead& read)
{
    return {read.status, read.bytes.size(), qHash(QByteArrayView(read.bytes), size_t(0))};
}

TSettingsLoad ReadSettings(const TIniDocument& file)
{
    TSettingsLoad load;
    std::optional<int> side = StoredNumber(file, SampleSideKey);
    // A number outside the permitted sides is treated like a missing one.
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
        // Entries lacking a key or a value are skipped; of two with the same key the later wins.
        if (entry && !entry->key.isEmpty() && !entry->value.isEmpty())
            load.profiles[entry->key] = entry->value;
    }
    return load;
}

// Returns the error text of a failed write, or nothing, also when the store may not write. The
// baseline members change only after UpdateFile returns, so a failure leaves them as they were.
std::optional<QString> TSettingsStore::save(const TWindowState& window,
                                            const TColorCollection& collection,
                                            const TRecentColors& recent,
                                            const std::optional<TChosenProfiles>& profiles)
{
    if (!fWritable)
        return std::nullopt;
    const QString colors = QString::fromLatin1(ColorsSection);
    TIniDocument others;         // the file but [Colors], as written
    TColorListText colorLines;   // [Colors] as written
    TRecentColors writtenRecent; // [History] as written
    try {
        const QByteArray written = UpdateFile(*fPath, [&](const TFileRead& read) {
            // UpdateFile may call this again after another writer stepped in, so everything is
            // built afresh: the earlier call moved utf8 out and may have added found lines.
            colorLines = ColorListText(collection, fKeptLines);
            std::vector<QString> found; // after the collection's lines, their comment first
            if (ContentOf(read) == fContentOnDisk) {
                others = fOthersOnDisk;
            } else {
                others = TIniDocument::FromBytes(read.bytes);
                found = LinesFoundOnDisk(colorLines.lineDigests, fColorLinesOnDisk,
                                         others.SectionLines(colors));
                // ToBytesWithSection requires a document without this section.
                others.RemoveSection(colors);
                if (!found.empty())
                    found.insert(found.begin(), FoundOnDiskComment());
                for (const QString& line : found) {
                    const QByteArray bytes = EncodeUtf8Lossless(line);
                    colorLines.utf8 += bytes + '\n';
                    // Keeps the digests in step with utf8, so that they describe the whole section
                    // as written.
                    colorLines.lineDigests.push_back(LineDigest(QByteArrayView(bytes)));
                }
            }
            StoreNumber(others, HeightKey, window.height);
            StoreNumber(others, LeftKey, window.left);
            StoreNumber(others, TopKey, window.top);
            StoreNumber(others, ShrinkTagKey, window.shrinkTag);
            StoreNumber(others, SampleSideKey, window.sampleSide);
            StoreNumber(others, ZoomKey, window.zoom);
            if (window.copyOnPick)
                others.SetValue(WindowSection, CopyOnPickKey, *window.copyOnPick);
            if (window.values)
                others.SetValue(WindowSection, ValuesKey, ValuesText(*window.values));
            // No profiles at all leave the section as it is, while an empty list removes it.
            if (profiles) {
                std::vector<QString> lines;
                for (const auto& [output, path] : *profiles)
                    lines.push_back(output + u'=' + path);
                if (lines.empty())
                    others.RemoveSection(ProfilesSection);
                else
                    others.ReplaceSection(ProfilesSection, lines);
            }
            const TRecentColors onDisk = ReadRecentColors(others);
            writtenRecent = MergedRecentColors(recent, fRecentOnDisk, onDisk);
            // An unchanged list is not rewritten, because ReplaceSection would move its section to
            // the end.
            if (writtenRecent != onDisk)
                others.ReplaceSection(QString::fromLatin1(HistorySection),
                                      RecentColorLines(writtenRecent));
            // The callback must give the same lines in the same order as utf8, since a UTF-16
            // document takes them from there.
            return others.ToBytesWithSection(colors, std::move(colorLines.utf8), [&] {
                std::vector<QString> lines = ColorListLines(collection, fKeptLines);
                lines.insert(lines.end(), found.begin(), found.end());
                return lines;
            });
        });
        // What a later write finds added on disk is measured from this write.
        fContentOnDisk = ContentOf({TFileRead::TStatus::Read, written});
        // Still without the colour section, which ToBytesWithSection adds to the bytes alone; the
        // next save can therefore start from it directly.
        fOthersOnDisk = std::move(others);
        fColorLinesOnDisk = std::move(colorLines.lineDigests);
        fRecentOnDisk = std::move(writtenRecent);
    } catch (const AppError& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}
