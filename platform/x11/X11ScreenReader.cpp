/*
 * Samples the X11 root window's pixels and moves the pointer over a private xcb connection. The
 * factory at the end checks the server, then hands the connection to the reader, which closes it
 * when destroyed. Both ways of reading the screen go through one clipped image request that
 * answers in opaque RGB32, or with nothing when a reply fails or its pixels have another layout.
 */
#include "platform/ScreenReader.h"

#include <QGuiApplication>
#include <memory>
#include <xcb/xcb.h>

namespace {

// xcb allocates replies with malloc and leaves them to the caller, hence free rather than delete.
template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

class TX11ScreenReader final : public TScreenReader {
public:
    TX11ScreenReader(xcb_connection_t* connection, const xcb_screen_t& screen)
        : fConnection(connection)
        , fRoot(screen.root)
        , fRootSize(screen.width_in_pixels, screen.height_in_pixels)
    {
    }

    ~TX11ScreenReader() override { xcb_disconnect(fConnection); }

    std::optional<TScreenSample> sample(int side, QPoint hint) override
    {
        // Both requests go out together: one round trip when the hint is right.
        const auto pointerCookie = xcb_query_pointer(fConnection, fRoot);
        // Waiting for this image also sends the pointer query queued before it. With a wrong hint
        // the square is thrown away and a second one is requested at the true place.
        std::optional<QImage> square = RequestArea(Square(side, hint));
        XcbReply<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(fConnection, pointerCookie, nullptr), &std::free);
        if (!pointer)
            return std::nullopt;
        const QPoint at(pointer->root_x, pointer->root_y);
        const QRect wanted = Square(side, at);
        if (at != hint)
            square = RequestArea(wanted);
        if (!square)
            return std::nullopt;
        // The last member is the on-screen part in the square's own coordinates: side 5 with the
        // pointer at (1, 1) starts at (-1, -1), so it is 4 by 4 at (1, 1).
        return TScreenSample{
            at, *square, (wanted & QRect(QPoint(0, 0), fRootSize)).translated(-wanted.topLeft())};
    }

    std::optional<QImage> wholeScreen() override
    {
        return RequestArea(QRect(QPoint(0, 0), fRootSize));
    }

    void movePointer(QPoint delta) override
    {
        // Without a destination window the server takes the offsets as relative to the pointer's
        // current place.
        xcb_warp_pointer(fConnection, XCB_NONE, XCB_NONE, 0, 0, 0, 0, int16_t(delta.x()),
                         int16_t(delta.y()));
        // No reply is awaited here, so without the flush the request could stay in xcb's buffer.
        xcb_flush(fConnection);
    }

private:
    static QRect Square(int side, QPoint centre)
    {
        return {centre.x() - side / 2, centre.y() - side / 2, side, side};
    }

    // The pixels of an area of the root; what lies outside the root reads as
    // black, since asking the server for it would be an error.
    std::optional<QImage> RequestArea(const QRect& wanted)
    {
        const QRect inside = wanted & QRect(QPoint(0, 0), fRootSize);
        QImage square(wanted.size(), QImage::Format_RGB32);
        square.fill(Qt::black);
        // An area wholly off the root is an all-black success, not a failure.
        if (inside.isEmpty())
            return square;
        const auto cookie = xcb_get_image(fConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, fRoot,
                                          int16_t(inside.x()), int16_t(inside.y()),
                                          uint16_t(inside.width()), uint16_t(inside.height()), ~0u);
        XcbReply<xcb_get_image_reply_t> image(xcb_get_image_reply(fConnection, cookie, nullptr),
                                              &std::free);
        const int bytes = image ? xcb_get_image_data_length(image.get()) : 0;
        // 24- and 32-bit true colour come as 32-bit pixels, blue in the lowest byte.
        if (!image || image->depth < 24 || bytes < inside.width() * inside.height() * 4)
            return std::nullopt;
        const uint8_t* data = xcb_get_image_data(image.get());
        // Taken from the reply's real length, so padding at the end of rows is skipped.
        const int stride = bytes / inside.height();
        for (int y = 0; y < inside.height(); ++y) {
            const auto* from = reinterpret_cast<const uint32_t*>(data + y * stride);
            auto* to = reinterpret_cast<QRgb*>(square.scanLine(inside.y() - wanted.y() + y)) +
                       (inside.x() - wanted.x());
            // The server's top byte is not colour; RGB32 wants it at 0xFF, so 0x00123456 becomes
            // 0xFF123456.
            for (int x = 0; x < inside.width(); ++x)
                to[x] = 0xFF000000u | (from[x] & 0x00FFFFFFu);
        }
        return square;
    }

    xcb_connection_t* fConnection;
    xcb_window_t fRoot;
    QSize fRootSize;
};

} // namespace

std::unique_ptr<TScreenReader> CreateX11ScreenReader()
{
    // A connection of its own, held for the pick: Qt's connection is shared
    // with its event thread, which costs a thread hand-over on every reply.
    if (!qGuiApp || !qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return nullptr;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect gives an object even on failure, and that too must be disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    // RequestArea reads pixels as whole 32-bit words with blue lowest, so a server sending the
    // high byte first is turned down.
    if (!screens.rem || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::make_unique<TX11ScreenReader>(connection, *screens.data);
}
