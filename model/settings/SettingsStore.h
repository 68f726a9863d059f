#pragma once

#include "model/collection/RecentColors.h"
#include "model/color/ColorFormats.h"
#include "model/color/Reading.h"
#include "model/settings/ColorStore.h"
#include "model/settings/IniDocument.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

class TColorCollection;

// The window state kept in [formMain]; a value the file lacks, or that does
// not read as a number, is absent.
struct TWindowState {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> height;
    std::optional<int> shrinkTag;  // spbnShrink.Tag: 200 when the collection shows
    std::optional<int> sampleSide; // the eyedropper's square: 1, 3 or 5 (others are absent)
    std::optional<TValues> values; // "Values": screen or srgb
    std::optional<int> zoom;       // "Zoom": the magnifier's, as last chosen
    // "CopyOnPick": the format each pick is copied in (a name --format takes);
    // empty for none.
    std::optional<QString> copyOnPick;
};

// The display profiles chosen by hand, [DisplayProfiles]: an output's name
// (as the desktop names it, "DP-1") and the profile's file.
using TChosenProfiles = std::map<QString, QString>;

// The settings file: Vantrell/Huelark/Huelark.INI in the XDG config home, or
// nothing when neither XDG_CONFIG_HOME nor HOME names an absolute folder.
std::optional<QString> SettingsFileName();

// What the settings store read at start.
struct TSettingsLoad {
    TWindowState window;
    // The first [Colors] value that did not convert.
    std::optional<QString> firstBadValue;
    // Why the file was not read; it is then not written either.
    std::optional<QString> refusal;
    // The user's own formats from [Formats], which Huelark only reads.
    std::vector<TColorFormat> formats;
    TChosenProfiles profiles;
    TRecentColors recent; // [History]
};

// The window state and the user's formats as the file holds them, for a
// reader that does not keep the file (the command line).
TSettingsLoad ReadSettings(const TIniDocument& file);

// Reads the settings file once at start and writes it at the end (and at
// once when a palette is handed over from the command line). A write reads
// the file as it is then and changes only what Huelark owns:
// the window-state keys of [formMain], [Colors] and [History]. Every other line stays as
// it is on disk, even one edited while Huelark ran. If [Colors] was edited on
// disk since the last write, the collection wins and the lines added there
// are kept after it, under a comment that says where they came from; a
// colour added to [History] meanwhile (by `huelark --pick`) is kept in its
// place in time.
class TSettingsStore {
public:
    // No path: there is no settings file to read or write.
    explicit TSettingsStore(std::optional<QString> path);

    const std::optional<QString>& path() const { return fPath; }
    bool writable() const { return fWritable; }

    TSettingsLoad load(TColorCollection& collection);
    // Nothing on success, else the message for the error box. Writes nothing
    // when the file was refused at start.
    // Chosen profiles are written when given: the section then holds them alone.
    std::optional<QString> save(const TWindowState& window, const TColorCollection& collection,
                                const TRecentColors& recent,
                                const std::optional<TChosenProfiles>& profiles = std::nullopt);

private:
    // What the file held, told apart from other bytes with the odds of a
    // 64-bit hash: a write that finds the file as this store left it need
    // not read it again line by line.
    struct TContent {
        TFileRead::TStatus status = TFileRead::TStatus::Missing;
        qsizetype size = 0;
        size_t digest = 0;
        bool operator==(const TContent&) const = default;
    };
    static TContent ContentOf(const TFileRead& read);

    std::optional<QString> fPath;
    bool fWritable = false;
    // The file as last read or written: what it held, its lines but [Colors],
    // and [Colors]' lines by their digests (LineDigest).
    TContent fContentOnDisk;
    TIniDocument fOthersOnDisk;
    std::vector<size_t> fColorLinesOnDisk;
    std::vector<TKeptLine> fKeptLines;
    TRecentColors fRecentOnDisk; // [History] as last read or written
};

// The comment line above [Colors] lines that were found on disk at the end.
QString FoundOnDiskComment();

// The lines of [Colors] on disk at the end that a write keeps after the
// collection's own, under FoundOnDiskComment: those added since the section
// was last read or written, so nothing typed there is lost. The collection's
// lines and those of the section then are given by their digests.
std::vector<QString> LinesFoundOnDisk(const std::vector<size_t>& ours,
                                      const std::vector<size_t>& atStart,
                                      const std::vector<QString>& atEnd);
