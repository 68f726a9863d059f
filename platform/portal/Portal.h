#pragma once

#include <QString>

// Where the desktop portal answers on the session bus.
namespace Portal {
inline const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString RequestInterface = QStringLiteral("org.freedesktop.portal.Request");
inline const QString ScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
inline const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
} // namespace Portal
