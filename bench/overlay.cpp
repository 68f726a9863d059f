// The pick on Wayland as a user meets it, inside a compositor session with
// the real desktop portal (tests/wayland/sway-session.sh): from the click to
// the picking overlay's first frame, set against the bare portal screenshot
// round trip measured in the same run; and how long the lens takes to follow
// a pointer move, set against one frame at 60 Hz.
#include "model/color/ColorText.h"
#include "platform/Desktop.h"
#include "platform/Portal.h"
#include "platform/PortalRequest.h"
#include "widgets/OnePick.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Rounds = 7;

struct TRoundsMs {
    double fastest = 1e300;
    double slowest = 0;
};

// Runs the event loop until `done` is called, round after round.
TRoundsMs TimeRounds(const std::function<void(std::function<void()> done)>& round)
{
    TRoundsMs times;
    for (int i = 0; i < Rounds; ++i) {
        QEventLoop loop;
        QElapsedTimer timer;
        timer.start();
        round([&loop] { loop.quit(); });
        loop.exec();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        times.fastest = std::min(times.fastest, ms);
        times.slowest = std::max(times.slowest, ms);
    }
    return times;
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

    // The last round's picture is kept, to time its decode apart.
    QString lastPicture;
    const TRoundsMs bare = TimeRounds([&lastPicture](std::function<void()> done) {
        (new TPortalRequest(
             Portal::ScreenshotInterface, QStringLiteral("Screenshot"),
             {{QStringLiteral("interactive"), false}},
             [done, &lastPicture](uint, const QVariantMap& results) {
                 // Some portals write every screenshot to one path.
                 const QString picture =
                     QUrl(results.value(QStringLiteral("uri")).toString()).toLocalFile();
                 if (picture != lastPicture)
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
    });

    double decode = 1e300;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const QImage still(lastPicture);
        decode = std::min(decode, double(timer.nsecsElapsed()) / 1e6);
    }
    QFile::remove(lastPicture);

    // The pick as the eyedropper starts it, up to the overlay's first paint.
    const std::unique_ptr<TDesktop> desktop = CreateSystemDesktop();
    TOnePick* pick = nullptr;
    const TRoundsMs firstFrame = TimeRounds([&pick, &desktop](std::function<void()> done) {
        delete pick;
        pick = new TOnePick(*desktop, 1);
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
    });

    // The lens: from a pointer move to the painted frame.
    QWidget* window = nullptr;
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (candidate->objectName() == QStringLiteral("formPickOverlay") && candidate->isVisible())
            window = candidate;
    TRoundsMs lens{-1, -1};
    if (window) {
        int step = 0;
        lens = TimeRounds([window, &step](std::function<void()> done) {
            auto* watch = new TPaintWatch(done);
            window->installEventFilter(watch);
            const QPointF at(400 + 7 * (++step % 50), 300);
            QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, {});
            QApplication::sendEvent(window, &move);
            QObject::connect(window, &QObject::destroyed, watch, &QObject::deleteLater);
        });
    }
    delete pick;

    std::printf("picking overlay on Wayland, fastest of %d rounds unless said\n", Rounds);
    std::printf("%-42s %8.1f ms\n", "bare portal screenshot round trip", bare.fastest);
    std::printf("%-42s %8.1f ms  ratio %.2f  (target <= 1.3)\n",
                "click to the overlay's first frame", firstFrame.fastest,
                firstFrame.fastest / bare.fastest);
    std::printf("%-42s %8.1f ms  (of the first frame's time)\n", "decode of the portal's picture",
                decode);
    std::printf("%-42s %8.1f ms  ratio %.2f  (one frame: 16.7 ms)\n",
                "pointer move to the lens painted", lens.fastest, lens.fastest / 16.7);
    // The first moves on a new overlay wait for Qt to make the window another buffer.
    std::printf("%-42s %8.1f ms  ratio %.2f\n", "slowest pointer move to the lens painted",
                lens.slowest, lens.slowest / 16.7);
    return 0;
}
