#pragma once

#include <QString>
#include <optional>

// Why no window system that Qt would load (as QT_QPA_PLATFORM names it, or
// as Qt chooses without it) can be reached; none when one can. Asked before
// a QGuiApplication exists: Qt aborts the process when its platform cannot
// connect.
std::optional<QString> UnreachableDisplay();
