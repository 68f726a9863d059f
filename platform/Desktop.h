#pragma once

#include "model/color/ColorText.h"
#include "platform/DisplayProfiles.h"
#include "platform/ScreenReader.h"
#include "platform/Still.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class QObject;

// What the program needs of the desktop it runs on. The real one talks to the
// clipboard, the portal and the URL handlers; tests hand in a fake.
class TDesktop {
public:
    virtual ~TDesktop() = default;

    // Throws AppError when the clipboard cannot be taken.
    virtual void setClipboardText(const QString& text) = 0;
    virtual void openUrl(const QUrl& url) = 0;
    // Read once at start; light unless the desktop says dark.
    virtual bool isDarkTheme() = 0;
    // Whether a pick can read the screen live (X11); elsewhere a pick works
    // on a still of the screen, or the desktop picks one colour for us.
    virtual bool canReadScreen() = 0;
    // Whether the window is a native Wayland client: the compositor places it,
    // and a tiling one floats it only at a fixed size.
    virtual bool isWaylandClient() = 0;
    // A reader for one pick; null when the screen cannot be read.
    virtual std::unique_ptr<TScreenReader> createScreenReader() = 0;
    // One colour picked by the desktop itself; a cancelled pick gives none.
    virtual void pickColor(QObject* context, std::function<void(std::optional<TColor>)> picked,
                           std::function<void(const QString&)> failed) = 0;
    // One still picture of the whole screen, read at once on X11, elsewhere
    // taken by the desktop without asking the user. `refused` when the desktop declines or cannot
    // (the caller falls back to pickColor); `failed` when the still is unreadable.
    virtual void takeStill(QObject* context, std::function<void(const TStill&)> taken,
                           std::function<void(const QString&)> refused,
                           std::function<void(const QString&)> failed) = 0;
    // The display profile the desktop publishes for an output (its name as
    // QScreen gives it); none when it publishes none.
    virtual std::optional<TPublishedProfile> publishedProfile(const QString& output) = 0;
};

// When the desktop's colour scheme is asked for: `Now` where the theme is read
// at start (the window), so that the answer comes while the window is built;
// `WhenRead` where it may never be read (a pick from the command line).
enum class TThemeQuestion { Now, WhenRead };
std::unique_ptr<TDesktop> CreateSystemDesktop(TThemeQuestion question = TThemeQuestion::WhenRead);

// The one message for a desktop that offers neither way of picking: the
// picker's failure and why no still came.
QString NeitherWayToPick(const QString& pickerFailure, const QString& whyNoStill);
