// The floor for a painted pointer move: the cheapest Qt Widgets window that
// follows a drag with a magnified view. Huelark's size, flags and title, and
// its eyedropper's 40 x 40 view in the same place; on each move the 10 x 10
// square under the pointer is read from the X server, as Huelark reads it,
// and painted four times larger. No texts, no swatch, no colour.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int Side = 10;
constexpr int Zoom = 4;

class TLensWindow : public QWidget {
public:
    TLensWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
        , fConnection(xcb_connect(nullptr, nullptr))
        , fRoot(xcb_setup_roots_iterator(xcb_get_setup(fConnection)).data->root)
        , fSquare(Side, Side, QImage::Format_RGB32)
    {
        setWindowTitle(QStringLiteral("Huelark"));
        setGeometry(560, 201, 155, 245);
        fSquare.fill(Qt::black);
    }
    ~TLensWindow() override { xcb_disconnect(fConnection); }

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const QPoint at = event->globalPosition().toPoint();
        const auto cookie =
            xcb_get_image(fConnection, XCB_IMAGE_FORMAT_Z_PIXMAP, fRoot, int16_t(at.x() - Side / 2),
                          int16_t(at.y() - Side / 2), Side, Side, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(fConnection, cookie, nullptr);
        if (!reply)
            return;
        if (xcb_get_image_data_length(reply) == Side * Side * 4)
            for (int y = 0; y < Side; ++y)
                std::memcpy(fSquare.scanLine(y), xcb_get_image_data(reply) + y * Side * 4,
                            Side * 4);
        std::free(reply);
        update(Lens);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(Lens, fSquare);
    }

private:
    static constexpr QRect Lens{16, 41, Side* Zoom, Side* Zoom};
    xcb_connection_t* fConnection;
    xcb_window_t fRoot;
    QImage fSquare;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    TLensWindow window;
    window.show();
    return QApplication::exec();
}
