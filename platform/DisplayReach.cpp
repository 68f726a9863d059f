/*
 * Answers whether a display can be reached by really connecting to it and hanging up again, since
 * set variables alone prove nothing. The platforms in QT_QPA_PLATFORM are tried in turn; the first
 * that connects ends the search with no message. When none does, the text quotes the three
 * variables as found.
 */
#include "platform/DisplayReach.h"

#include "model/base/untGlobal.h"

#include <QStringList>

#include <wayland-client.h>
#include <xcb/xcb.h>

namespace {

bool XReachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // xcb_connect returns an object even on failure, so the error is asked of it, and a failed
    // connection needs xcb_disconnect as well.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached;
}

bool WaylandReachable()
{
    // Without a runtime folder libwayland only prints its own complaint.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") &&
        !qEnvironmentVariable("WAYLAND_DISPLAY").startsWith(u'/'))
        return false;
    wl_display* display = wl_display_connect(nullptr);
    if (!display)
        return false;
    wl_display_disconnect(display);
    return true;
}

QString Shown(const char* variable)
{
    const QString value = qEnvironmentVariable(variable);
    return value.isEmpty() ? THuelark::tr("not set") : value;
}

} // namespace

std::optional<QString> UnreachableDisplay()
{
    // "wayland;xcb:option=1": Qt tries each in turn; without it, either may serve.
    QStringList platforms = qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    if (platforms.isEmpty())
        platforms = {QStringLiteral("wayland"), QStringLiteral("xcb")};
    for (const QString& platform : platforms) {
        // "xcb:option=1" is tested as "xcb"; the prefix test below also accepts "wayland-egl".
        const QString name = platform.section(u':', 0, 0).trimmed();
        if ((name == u"xcb" && XReachable()) || (name.startsWith(u"wayland") && WaylandReachable()))
            return std::nullopt;
    }
    return THuelark::tr("--pick needs a display, and none can be reached (DISPLAY: %1, "
                        "WAYLAND_DISPLAY: %2, QT_QPA_PLATFORM: %3)")
        .arg(Shown("DISPLAY"), Shown("WAYLAND_DISPLAY"), Shown("QT_QPA_PLATFORM"));
}
