// The cost of one eyedropper pick step in the real window (pointer read, grab,
// magnified view, six texts, swatch and view repainted) against the floor of a
// bare X round trip for the same data: xcb_query_pointer and a 10 x 10
// xcb_get_image sent together. Also QScreen::grabWindow as the other way to
// read the square. Needs DISPLAY (an X server such as Xvfb).
//
// With the program's path as its argument it also measures the pick path as
// a user drives it: the real program's own CPU time per pointer event during
// a drag of 2 000 moves that xdotool sends as fast as an X client can, and
// per painted move of a drag of one move a 60 Hz frame; with the lens
// window's path (bench_minimal_lens: the view, the swatch and the six values
// in one plain paint) after it, that drag's floor too.
#include "model/color/ColorFormats.h"
#include "model/color/ColorNames.h"
#include "model/screen/Magnifier.h"
#include "platform/Desktop.h"
#include "platform/image/IccProfile.h"
#include "widgets/dropper/DropperImage.h"
#include "widgets/dropper/DropperPanel.h"
#include "widgets/window/FrmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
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

// The median time of one call over many colours spread across the cube, in
// microseconds: a lookup's cost depends on the colour.
double MedianMicros(const std::function<void(TColor)>& call)
{
    constexpr int Calls = 4000;
    std::vector<double> times;
    times.reserve(Calls);
    for (int i = 0; i < Calls; ++i) {
        const TColor color = TColor(i * 2654435761u & 0xFFFFFF);
        QElapsedTimer timer;
        timer.start();
        call(color);
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::nth_element(times.begin(), times.begin() + Calls / 2, times.end());
    return times[Calls / 2];
}

constexpr int DragMoves = 2000;

// The CPU time a process has used, all its threads, in microseconds.
double CpuMicros(qint64 pid)
{
    double total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task) + QStringLiteral("/schedstat"));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toDouble() / 1e3;
    }
    return total;
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// How a drag's moves come: as fast as an X client can send them (the X
// server and Qt merge many of them), or one a 60 Hz frame, each painted.
enum class TPace { Fast, OneAFrame };
constexpr int PacedMoves = 240;

// The program's CPU time per pointer event of a drag with the eyedropper, or
// a negative number when it could not be measured.
double DragMicrosPerEvent(const QString& huelark, TPace pace)
{
    QTemporaryDir config;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    program.setProcessEnvironment(environment);
    program.start(huelark, {});
    QString window;
    for (int tries = 0; tries < 200 && window.isEmpty(); ++tries) {
        window = Run(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("^Huelark$")});
        if (window.isEmpty())
            QThread::msleep(50);
    }
    if (window.isEmpty())
        return -1;
    const QStringList origin =
        Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window})
            .section(QStringLiteral("Position: "), 1)
            .section(QLatin1Char(' '), 0, 0)
            .split(QLatin1Char(','));
    const int left = origin.value(0).toInt();
    const int top = origin.value(1).toInt();
    QStringList drag{QStringLiteral("mousemove"), QString::number(left + 36),
                     QString::number(top + 61), QStringLiteral("mousedown"), QStringLiteral("1")};
    Run(QStringLiteral("xdotool"), drag);
    // Waits until the program is idle again: its CPU time stops growing.
    const auto settled = [&program] {
        double before = CpuMicros(program.processId());
        for (;;) {
            QThread::msleep(100);
            const double now = CpuMicros(program.processId());
            if (now - before < 200)
                return now;
            before = now;
        }
    };
    const double start = settled();
    const int count = pace == TPace::Fast ? DragMoves : PacedMoves;
    QStringList moves;
    for (int i = 0; i < count; ++i) {
        const QPoint p = PointerAt(i) + QPoint(400, 0);
        moves << QStringLiteral("mousemove") << QString::number(p.x()) << QString::number(p.y());
        if (pace == TPace::OneAFrame)
            moves << QStringLiteral("sleep") << QStringLiteral("0.0167");
    }
    Run(QStringLiteral("xdotool"), moves);
    const double used = settled() - start;
    Run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    program.terminate();
    program.waitForFinished(10000);
    return used / count;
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

    // The real program first, before this one shows a window of its own.
    std::optional<double> drag;
    std::optional<double> paced;
    // Its floor: the lens window, the same drag one move a frame.
    std::optional<double> pacedFloor;
    if (argc > 1) {
        drag = DragMicrosPerEvent(QString::fromLocal8Bit(argv[1]), TPace::Fast);
        paced = DragMicrosPerEvent(QString::fromLocal8Bit(argv[1]), TPace::OneAFrame);
    }
    if (argc > 2)
        pacedFloor = DragMicrosPerEvent(QString::fromLocal8Bit(argv[2]), TPace::OneAFrame);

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
    auto* dropper = form.findChild<TDropperImage*>(QStringLiteral("imagDropper"));
    // One live pick's steps with the lens at a zoom: pointer read, grab, the
    // magnified view, the texts and the swatch painted.
    const auto stepAt = [&](int zoom) {
        form.findChild<TDropperPanel*>()->SetZoom(zoom);
        const QPointF inside(20, 20);
        QMouseEvent press(QEvent::MouseButtonPress, inside, dropper->mapToGlobal(inside),
                          Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(dropper, &press);
        const double micros = MicrosPerStep([&](int i) {
            warp(i);
            const QPointF global = PointerAt(i);
            QMouseEvent move(QEvent::MouseMove, dropper->mapFromGlobal(global), global,
                             Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(dropper, &move);
        });
        QMouseEvent release(QEvent::MouseButtonRelease, inside, dropper->mapToGlobal(inside),
                            Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(dropper, &release);
        return micros;
    };
    const double step = stepAt(MagnifierZoom);
    const double step32 = stepAt(MagnifierZooms.back());

    // Every format of the "Copy as" menu for one colour, as the menu fills in.
    const std::vector<TColorFormat> formats =
        MenuFormats({{QStringLiteral("mine"), QStringLiteral("{r},{g},{b} {hex}")}});
    qsizetype length = 0;
    const double allFormats = MicrosPerStep([&](int i) {
        for (const TColorFormat& format : formats)
            length += ExpandTemplate(format.pattern, TColor(i * 2654435761u & 0xFFFFFF)).size();
    });

    // A pick read "In sRGB" on an Adobe RGB display: the profile is loaded once,
    // each pick converts its colour.
    QFile adobe(QStringLiteral("/usr/share/color/icc/colord/AdobeRGB1998.icc"));
    const TIccLoad profile =
        LoadIccProfile(adobe.open(QIODevice::ReadOnly) ? adobe.readAll() : QByteArray());
    double converted = 0;
    const double conversion = profile.profile ? MicrosPerStep([&](int i) {
        converted += profile.profile->toSrgb(TColor(i * 2654435761u & 0xFFFFFF)).g;
    })
                                              : -1;

    // The names' candidates are prepared at the first lookup, outside the count.
    qsizetype names = NearestColorName(0, TNameList::Css).name.size() +
                      NearestColorName(0, TNameList::Xkcd).name.size();
    const double cssName =
        MedianMicros([&](TColor c) { names += NearestColorName(c, TNameList::Css).name.size(); });
    const double xkcdName =
        MedianMicros([&](TColor c) { names += NearestColorName(c, TNameList::Xkcd).name.size(); });

    std::printf("pick step, fastest of %d blocks of %d steps\n", Blocks, StepsPerBlock);
    std::printf("%-34s %9.1f us\n", "bare query_pointer + get_image", floor);
    std::printf("%-34s %9.1f us  ratio %.2f\n", "screen read alone (TScreenReader)", read,
                read / floor);
    std::printf("%-34s %9.1f us  ratio %.2f\n", "pick step in Huelark", step, step / floor);
    std::printf("%-34s %9.1f us  ratio %.2f  (of one 60 Hz frame: %.3f)\n",
                "pick step at 32x in Huelark", step32, step32 / floor, step32 / 16667);
    std::printf("%-34s %9.1f us  ratio %.2f\n", "query_pointer + QScreen::grabWindow", grabWindow,
                grabWindow / floor);
    std::printf("%-34s %9.1f us  ratio %.2f to the pick step  (target < 1; %lld chars)\n",
                "all copy formats of one colour", allFormats, allFormats / step,
                static_cast<long long>(length));
    if (profile.profile)
        std::printf("%-34s %9.2f us  ratio %.3f to the pick step  (target <= 0.10)\n",
                    "sRGB conversion of a pick", conversion, conversion / step);
    else
        std::printf("sRGB conversion: no Adobe RGB profile (%s)\n", qPrintable(profile.problem));
    std::printf("%-34s %9.1f us  ratio %.2f to the pick step  (median; target <= 20 us)\n",
                "CSS name of a colour", cssName, cssName / step);
    std::printf("%-34s %9.1f us  ratio %.2f to the pick step  (median; target <= 20 us; %lld)\n",
                "xkcd name of a colour", xkcdName, xkcdName / step, static_cast<long long>(names));
    if (drag) {
        std::printf("%-34s %9.1f us  ratio %.2f  (target <= 1)\n", "CPU per event of a fast drag",
                    *drag, *drag / floor);
    }
    if (paced && pacedFloor)
        std::printf("%-34s %9.1f us  ratio %.2f to the lens window (%.1f us; target <= 1)\n",
                    "CPU per painted move, one a frame", *paced, *paced / *pacedFloor, *pacedFloor);
    xcb_disconnect(bare);
    return 0;
}
