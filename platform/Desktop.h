#pragma once

#include "platform/ScreenReader.h"

#include <QString>
#include <QUrl>
#include <memory>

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
    // A reader for one pick; null where no program may read the screen.
    virtual std::unique_ptr<TScreenReader> createScreenReader() = 0;
};

std::unique_ptr<TDesktop> CreateSystemDesktop();

// The settings file: Vantrell/Huelark/Huelark.INI in the XDG config home.
QString SettingsFileName();

// Whether the locale's codeset is UTF-8, as on every current desktop.
bool LocaleIsUtf8();

// The portal's colour-scheme setting: 1 is dark. Waits at most timeoutMs.
bool PortalPrefersDark(int timeoutMs = 1000);
