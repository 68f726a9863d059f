#pragma once

#include "platform/Still.h"

#include <QImage>
#include <QLoggingCategory>
#include <QString>
#include <functional>
#include <optional>

class QObject;

// Stills taken straight from the compositor where it offers a way: faster
// than the desktop portal's screenshot, with no file and no pointer in them.
// Which way each still took is logged under "huelark.still".
Q_DECLARE_LOGGING_CATEGORY(lcStill)

// The environment switch that keeps to the portal.
bool StillOnlyThroughPortal();

// wlroots compositors (sway): every output copied through the screencopy
// protocol on a connection of our own, each at its own resolution and turned
// upright, with the scale the compositor gives it. Blocks: run it off the main thread. None, with
// `why`, when the compositor offers no screencopy or the copy fails.
std::optional<TStill> CopyScreenThroughScreencopy(QString& why);

// KWin's screenshot interface, which it grants to programs whose desktop file
// names it. `unavailable` when KWin is not there or declines.
void TakeStillThroughKWin(QObject* context, std::function<void(const QImage&)> taken,
                          std::function<void(const QString& why)> unavailable);

// Tries each direct way in turn; `unavailable` when none gives a still.
void TakeStillDirectly(QObject* context, std::function<void(const TStill&)> taken,
                       std::function<void(const QString& why)> unavailable);
