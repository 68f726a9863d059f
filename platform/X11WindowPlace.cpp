#include "platform/X11WindowPlace.h"

#include <QGuiApplication>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

std::optional<QPoint> X11WindowPosition(const QWindow& window)
{
    // Other platforms may offer the interface too (offscreen), without a connection.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || QGuiApplication::platformName() != QStringLiteral("xcb") || !window.handle())
        return std::nullopt;
    const xcb_window_t id = xcb_window_t(window.winId());
    // The root of the window's own screen, as its geometry names it.
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr), std::free);
    if (!geometry)
        return std::nullopt;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> place(
        xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, id, geometry->root, 0, 0), nullptr),
        std::free);
    if (!place)
        return std::nullopt;
    // The server's pixels, in the window's own logical ones.
    return QHighDpi::fromNativePixels(QPoint(place->dst_x, place->dst_y), &window);
}
