// The pick on Wayland as a user meets it, inside a compositor session with
// the real desktop portal (tests/wayland/*-session.sh): from the click to the
// picking overlay's first frame, whichever way the still comes, set against
// the bare portal screenshot round trip measured in the same run; how long
// the lens takes to follow a pointer move, set against one frame at 60 Hz; and
// the process's resident memory at rest, with the overlay up and after it has
// closed, in full-screen frames of the outputs and against rest.
#include "model/color/ColorText.h"
#include "platform/Desktop.h"
#include "platform/image/StillPng.h"
#include "platform/portal/Portal.h"
#include "platform/portal/PortalRequest.h"
#include "widgets/dropper/OnePick.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int Rounds = 9;
// Runs of the first frame's rounds, each with its own median: the goal holds
// in every run, not in the median of them alone.
constexpr int Runs = 5;

// The way the last still came, as the program logs it.
QString StillWay;

void KeepStillWay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (QLatin1String(context.category) == QLatin1String("huelark.still"))
        StillWay = message;
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

using TRound = std::function<void(std::function<void()> done)>;

// Runs the event loop until the round calls `done`; the time to that call in
// ms. What the round queued beside it runs before the next round, as it would
// before a person's next move.
double TimeRound(const TRound& round)
{
    QEventLoop loop;
    QElapsedTimer timer;
    double ms = 0;
    timer.start();
    round([&loop, &timer, &ms] {
        ms = double(timer.nsecsElapsed()) / 1e6;
        loop.quit();
    });
    loop.exec();
    QCoreApplication::processEvents();
    return ms;
}

// The process's resident memory, in bytes.
double ResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

// One full-screen frame of 32-bit pixels on every output.
double FrameBytes()
{
    double bytes = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSize size = screen->geometry().size() * screen->devicePixelRatio();
        bytes += 4.0 * size.width() * size.height();
    }
    return bytes;
}

// Lets the event loop run half a second: the windows' queued ends and the
// compositor's release of their buffers.
void Settle()
{
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Ends a round once a window has painted.
class TPaintWatch : public QObject {
public:
    TPaintWatch(std::function<void()> painted)
        : fPainted(std::move(painted))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && fPainted) {
            // After the paint the frame is flushed to the compositor.
            QMetaObject::invokeMethod(
                this, [painted = fPainted] { painted(); }, Qt::QueuedConnection);
            fPainted = nullptr;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fPainted;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("huelark.still.debug=true"));
    qInstallMessageHandler(KeepStillWay);

    // The last round's picture is kept, to time its decode apart.
    QString lastPicture;
    const TRound bareRound = [&lastPicture](std::function<void()> done) {
        (new TPortalRequest(
             Portal::ScreenshotInterface, QStringLiteral("Screenshot"),
             {{QStringLiteral("interactive"), false}},
             [done, &lastPicture](uint, const QVariantMap& results) {
                 // Some portals write every screenshot to one path.
                 const QString picture =
                     QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile();
                 if (!lastPicture.isEmpty() && picture != lastPicture)
                     QFile::remove(lastPicture);
                 lastPicture = picture;
                 done();
             },
             [done](const QString& message) {
                 std::fprintf(stderr, "no screenshot: %s\n", qPrintable(message));
                 done();
             },
             nullptr))
            ->start();
    };

    // The pick as the eyedropper starts it, up to the overlay's first paint.
    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TOnePick* pick = nullptr;
    TDisplayProfiles profiles(*desktop);
    const TRound pickRound = [&pick, &desktop, &profiles](std::function<void()> done) {
        pick = new TOnePick(*desktop, profiles, TLens{});
        QObject::connect(pick, &TOnePick::wayChosen, [done] {
            auto* watch = new TPaintWatch(done);
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == QStringLiteral("formPickOverlay")) {
                    window->installEventFilter(watch);
                    QObject::connect(window, &QObject::destroyed, watch, &QObject::deleteLater);
                }
        });
        QObject::connect(pick, &TOnePick::failed, [done](const QString& message) {
            std::fprintf(stderr, "no overlay: %s\n", qPrintable(message));
            done();
        });
        pick->start();
    };

    // The program at rest has its window up, with text in it: the fonts and
    // their shaping are loaded before any pick.
    QLabel restingWindow(QStringLiteral("#3a7bd5  rgb(58, 123, 213)"));
    restingWindow.setFixedSize(333, 245); // a fixed size floats, as the program's window does
    restingWindow.show();
    Settle();
    const double restBytes = ResidentBytes();
    // Taken in turns, so that the machine's drift touches both alike.
    std::vector<double> bareRuns;
    std::vector<double> firstFrameRuns;
    for (int run = 0; run < Runs; ++run) {
        std::vector<double> bare;
        std::vector<double> firstFrame;
        for (int i = 0; i < Rounds; ++i) {
            bare.push_back(TimeRound(bareRound));
            firstFrame.push_back(TimeRound(pickRound));
            if (run + 1 < Runs || i + 1 < Rounds)
                delete pick; // the last one stays up for the lens
        }
        bareRuns.push_back(Median(bare));
        firstFrameRuns.push_back(Median(firstFrame));
    }

    // The lens: from a pointer move to its picture handed to the compositor.
    // It has a surface of its own, drawn and committed while the move is
    // handled; the round also runs what the move queued.
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName() == QStringLiteral("formPickOverlay") && candidate->isVisible())
            window = candidate;
    const auto lensMoves = [window] {
        std::vector<double> times;
        for (int step = 0; step < Rounds; ++step)
            times.push_back(TimeRound([window, step](std::function<void()> done) {
                const QPointF at(400 + 7 * step, 300);
                QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton,
                                 Qt::NoButton, {});
                QApplication::sendEvent(window, &move);
                QMetaObject::invokeMethod(window, done, Qt::QueuedConnection);
            }));
        return times;
    };
    std::vector<double> lens{-1};
    std::vector<double> lens32{-1};
    if (window) {
        lens = lensMoves();
        // "+" from 4x to 8x, 16x and 32x, as the user zooms in.
        for (int press = 0; press < 3; ++press) {
            QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
            QApplication::sendEvent(window, &plus);
        }
        lens32 = lensMoves();
    }
    const double upBytes = ResidentBytes();
    delete pick;
    Settle();
    const double afterBytes = ResidentBytes();

    // Timed after the readings of memory: its images are the benchmark's, not the program's.
    double decode = 1e300;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage still = ReadStill(lastPicture);
        decode = std::min(decode, double(timer.nsecsElapsed()) / 1e6);
    }
    QFile::remove(lastPicture);

    std::vector<double> ratios;
    for (int run = 0; run < Runs; ++run)
        ratios.push_back(firstFrameRuns[size_t(run)] / bareRuns[size_t(run)]);
    const auto worst = size_t(std::max_element(ratios.begin(), ratios.end()) - ratios.begin());
    const double bareMs = Median(bareRuns);
    const double firstMs = Median(firstFrameRuns);
    const double lensMs = *std::min_element(lens.begin(), lens.end());
    const double slowestLensMs = *std::max_element(lens.begin(), lens.end());
    const double lens32Ms = *std::min_element(lens32.begin(), lens32.end());
    const double slowestLens32Ms = *std::max_element(lens32.begin(), lens32.end());
    std::printf("picking overlay on Wayland (%s), medians of %d rounds (the first frame: of %d "
                "runs of them) unless said\n",
                qPrintable(qEnvironmentVariable("XDG_CURRENT_DESKTOP")), Rounds, Runs);
    std::printf("%-42s %s\n", "the still came", qPrintable(StillWay));
    std::printf("%-42s %8.1f ms\n", "bare portal screenshot round trip", bareMs);
    std::printf("%-42s %8.1f ms  ratio %.2f  (goal: <= 0.5 straight from the compositor, <= "
                "1.1 through the portal)\n",
                "click to the overlay's first frame", firstMs, firstMs / bareMs);
    std::printf("%-42s %8.1f ms  ratio %.2f  (the run's bare screenshot: %.1f ms; ratios of the "
                "%d runs: %.2f",
                "the worst run's first frame", firstFrameRuns[worst], ratios[worst],
                bareRuns[worst], Runs, ratios[0]);
    for (int run = 1; run < Runs; ++run)
        std::printf(" %.2f", ratios[size_t(run)]);
    std::printf(")\n");
    std::printf("%-42s %8.1f ms  (fastest; of the first frame's time)\n",
                "decode of the portal's picture", decode);
    std::printf("%-42s %8.1f ms  ratio %.2f  (fastest; one frame: 16.7 ms)\n",
                "pointer move to the lens handed over", lensMs, lensMs / 16.7);
    // The first moves on a new overlay wait for the compositor to present its first
    // full-screen frames.
    std::printf("%-42s %8.1f ms  ratio %.2f\n", "slowest pointer move to the lens handed over",
                slowestLensMs, slowestLensMs / 16.7);
    std::printf("%-42s %8.1f ms  ratio %.2f  (fastest; slowest %.1f ms, ratio %.2f)\n",
                "pointer move to the lens at 32x", lens32Ms, lens32Ms / 16.7, slowestLens32Ms,
                slowestLens32Ms / 16.7);
    const double frame = FrameBytes();
    std::printf("%-42s %8.1f MiB  (one frame of the outputs: %.1f MiB)\n", "memory at rest",
                restBytes / 1048576, frame / 1048576);
    std::printf("%-42s %8.1f MiB  frames above rest %.2f  (goal: <= 4)\n",
                "memory with the overlay up", upBytes / 1048576, (upBytes - restBytes) / frame);
    std::printf("%-42s %8.1f MiB  ratio to rest %.2f  (goal: <= 1.10)\n",
                "memory after the overlay closed", afterBytes / 1048576, afterBytes / restBytes);
    return 0;
}
