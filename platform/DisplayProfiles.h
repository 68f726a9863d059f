#pragma once

#include "model/color/Reading.h"
#include "model/settings/SettingsStore.h"
#include "platform/image/IccProfile.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TDesktop;

// A display profile as the desktop publishes it, and where it was found.
struct TPublishedProfile {
    QByteArray bytes;
    QString origin; // "the X server's DP-1", "colord", a file's name
};

// X11 ("ICC Profiles in X"): the _ICC_PROFILE property of the RandR output of
// that name, else of the root window. None without an X server.
std::optional<TPublishedProfile> X11DisplayProfile(const QString& output);
// colord on the system bus: the default profile's file of the display device
// whose XRANDR_name is the output. Asks for at most timeoutMs.
std::optional<TPublishedProfile> ColordDisplayProfile(const QString& output, int timeoutMs = 2000);
// A profile file, read up to just past the largest profile a display has.
std::optional<TPublishedProfile> ProfileFile(const QString& path, QString* problem);

// The profile each output's colours are converted from: the one chosen by
// hand in the settings, else the one the desktop publishes. Looked up once per
// output until refresh(); a profile that cannot serve leaves the values as on
// screen, and says why.
class TDisplayProfiles {
public:
    explicit TDisplayProfiles(TDesktop& desktop);

    struct TInUse {
        std::shared_ptr<const TIccProfile> profile; // none: the values stay as on screen
        QString origin;
        QString problem; // why a profile that was found is not used
    };
    const TInUse& forOutput(const QString& output);
    // Every lookup again at the next use: a profile may change between picks.
    void refresh();

    const TChosenProfiles& chosen() const { return fChosen; }
    void setChosen(TChosenProfiles chosen);
    // A file for one output, or back to what the desktop publishes (empty
    // path). A file that cannot serve is not taken: why, or nothing.
    std::optional<QString> choose(const QString& output, const QString& path);

    // How picked colours are read: as on screen (the default), or in sRGB.
    TValues values() const { return fValues; }
    void setValues(TValues values) { fValues = values; }
    // A colour read from an output (none or empty: the primary one).
    TReading read(TColor screen, const QString& output);
    // A note for each profile a read in sRGB had to leave out, and why.
    const std::vector<QString>& leftOut() const { return fLeftOut; }

private:
    TDesktop& fDesktop;
    TValues fValues = TValues::Screen;
    TChosenProfiles fChosen;
    std::map<QString, TInUse> fInUse;
    std::vector<QString> fLeftOut;
};
