// The floor for a painted pointer move: the cheapest Qt Widgets window that
// follows a drag with a magnified view and shows the colour under the
// pointer. Huelark's size, flags and title, and its eyedropper's 40 x 40 view
// in the same place; on each move the 10 x 10 square under the pointer is
// read from the X server, as Huelark reads it, and painted four times larger,
// with the colour at its middle in a swatch of the same size and as six
// lines of text in Huelark's font, all in one paint of one widget.
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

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
        QFont font(QStringLiteral("Tahoma"));
        font.setStyleHint(QFont::SansSerif);
        font.setPixelSize(11);
        setFont(font);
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
        const QRgb middle = fSquare.pixel(Side / 2, Side / 2);
        const int r = qRed(middle), g = qGreen(middle), b = qBlue(middle);
        const int k = 255 - std::max({r, g, b});
        const auto part = [k](int c) { return k == 255 ? 0 : (255 - c - k) * 100 / (255 - k); };
        fColor = QColor(middle);
        fValues = {
            QStringLiteral("%1,%2,%3").arg(r).arg(g).arg(b),
            QString::asprintf("#%02X%02X%02X", r, g, b),
            QString::asprintf("$00%02X%02X%02X", b, g, r),
            QString::asprintf("0x00%02X%02X%02X", b, g, r),
            QStringLiteral("%1,%2,%3,%4").arg(part(r)).arg(part(g)).arg(part(b)).arg(k * 100 / 255),
            QString::number(r | g << 8 | b << 16)};
        update(Lens);
        update(Swatch);
        update(Values);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(Lens, fSquare);
        painter.fillRect(Swatch, fColor);
        for (int row = 0; row < int(fValues.size()); ++row)
            painter.drawText(Values.left(), Values.top() + 15 + row * 22,
                             fValues[std::size_t(row)]);
    }

private:
    static constexpr QRect Lens{16, 41, Side* Zoom, Side* Zoom};
    static constexpr QRect Swatch{74, 28, 73, 45};
    static constexpr QRect Values{40, 90, 110, 135};
    QColor fColor;
    std::vector<QString> fValues;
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
