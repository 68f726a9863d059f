// Shows a picture full screen, one pixel of it on each physical pixel at
// any scale: a known screen for compositors whose background the tests cannot
// set (KWin without Plasma's shell).
// usage: huelark_show_picture PICTURE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRasterWindow>

namespace {

class TPictureWindow : public QRasterWindow {
public:
    explicit TPictureWindow(QImage picture)
        : fPicture(std::move(picture))
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        fPicture.setDevicePixelRatio(devicePixelRatio());
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), fPicture);
    }

private:
    QImage fPicture;
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TPictureWindow window{QImage(QString::fromLocal8Bit(argv[1]))};
    window.setTitle(QStringLiteral("picture"));
    window.showFullScreen();
    return QGuiApplication::exec();
}
