#include "platform/x11/X11WindowPlace.h"

#include <QGuiApplication>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

// Qt's connection to the X server, when the window is on one.
xcb_connection_t* ConnectionOf(const QWindow& window)
{
    // Other platforms may offer the interface too (offscreen), without a connection.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const bool onX = QGuiApplication::platformName() == QStringLiteral("xcb");
    return connection && onX && window.handle() ? connection : nullptr;
}

} // namespace

std::optional<QPoint> X11WindowPosition(const QWindow& window)
{
    xcb_connection_t* connection = ConnectionOf(window);
    if (!connection)
        return std::nullopt;
    const xcb_window_t id = xcb_window_t(window.winId());
    // The root of the window's own screen, as its geometry names it.
    const XcbReply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), std::free);
    if (!geometry)
        return std::nullopt;
    const XcbReply<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        std::free);
    if (!place)
        return std::nullopt;
    // The server's pixels, in the window's own logical ones.
    return QHighDpi::fromNativePixels(QPoint(place->dst_x, place->dst_y), &window);
}

std::optional<bool> X11HasInputFocus(const QWindow& window)
{
    xcb_connection_t* connection = ConnectionOf(window);
    if (!connection)
        return std::nullopt;
    const XcbReply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), std::free);
    return focus && focus->focus == xcb_window_t(window.winId());
}
