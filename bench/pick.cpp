// The cost of one eyedropper pick step in the real window (pointer read, grab,
// magnified view, six texts, swatch and view repainted) against the floor of a
// bare X round trip for the same data: xcb_query_pointer and a 10 x 10
// xcb_get_image sent together. Also QScreen::grabWindow as the other way to
// read the square. Needs DISPLAY (an X server such as Xvfb).
#include "platform/Desktop.h"
#include "widgets/DropperImage.h"
#include "widgets/FrmMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <xcb/xcb.h>

namespace {

constexpr int Blocks = 15;
constexpr int StepsPerBlock = 200;

// Fastest block, per step in microseconds: the machine's noise only adds time.
double MicrosPerStep(const std::function<void(int)>& step)
{
    double best = 1e300;
    for (int block = 0; block < Blocks; ++block) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < StepsPerBlock; ++i)
            step(block * StepsPerBlock + i);
        best = std::min(best, double(timer.nsecsElapsed()) / 1e3 / StepsPerBlock);
    }
    return best;
}

QPoint PointerAt(int i)
{
    return {200 + i % 97, 300 + i % 89};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    xcb_connection_t* bare = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(bare)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(bare)).data->root;
    const auto warp = [&](int i) {
        const QPoint p = PointerAt(i);
        xcb_warp_pointer(bare, XCB_NONE, root, 0, 0, 0, 0, int16_t(p.x()), int16_t(p.y()));
        xcb_flush(bare);
    };

    const double floor = MicrosPerStep([&](int i) {
        warp(i);
        const QPoint p = PointerAt(i);
        const auto pointer = xcb_query_pointer(bare, root);
        const auto image = xcb_get_image(bare, XCB_IMAGE_FORMAT_Z_PIXMAP, root, int16_t(p.x() - 5),
                                         int16_t(p.y() - 5), 10, 10, ~0u);
        std::free(xcb_query_pointer_reply(bare, pointer, nullptr));
        std::free(xcb_get_image_reply(bare, image, nullptr));
    });

    QScreen* screen = QGuiApplication::primaryScreen();
    const double grabWindow = MicrosPerStep([&](int i) {
        warp(i);
        const QPoint p = PointerAt(i);
        std::free(xcb_query_pointer_reply(bare, xcb_query_pointer(bare, root), nullptr));
        const QImage square = screen->grabWindow(0, p.x() - 5, p.y() - 5, 10, 10).toImage();
        Q_UNUSED(square.pixel(5, 5));
    });

    const std::unique_ptr<TScreenReader> reader = CreateX11ScreenReader();
    const double read = MicrosPerStep([&](int i) {
        warp(i);
        Q_UNUSED(reader->sample(10, PointerAt(i)));
    });

    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TformMain form(*desktop);
    form.show();
    QApplication::processEvents();
    auto* dropper = form.findChild<TDropperImage*>(QStringLiteral("ImagDropper"));
    const QPointF inside(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, inside, dropper->mapToGlobal(inside),
                      Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(dropper, &press);
    const double step = MicrosPerStep([&](int i) {
        warp(i);
        const QPointF global = PointerAt(i);
        QMouseEvent move(QEvent::MouseMove, dropper->mapFromGlobal(global), global, Qt::NoButton,
                         Qt::LeftButton, {});
        QCoreApplication::sendEvent(dropper, &move);
    });
    QMouseEvent release(QEvent::MouseButtonRelease, inside, dropper->mapToGlobal(inside),
                        Qt::LeftButton, Qt::NoButton, {});
    QCoreApplication::sendEvent(dropper, &release);

    std::printf("pick step, fastest of %d blocks of %d steps\n", Blocks, StepsPerBlock);
    std::printf("%-34s %9.1f us\n", "bare query_pointer + get_image", floor);
    std::printf("%-34s %9.1f us  ratio %.2f\n", "screen read alone (TScreenReader)", read,
                read / floor);
    std::printf("%-34s %9.1f us  ratio %.2f\n", "pick step in Huelark", step, step / floor);
    std::printf("%-34s %9.1f us  ratio %.2f\n", "query_pointer + QScreen::grabWindow", grabWindow,
                grabWindow / floor);
    xcb_disconnect(bare);
    return 0;
}
