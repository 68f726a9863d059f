#include "platform/wayland/FrameInFlight.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace {

// A compositor that shows the window presents a frame within a few of its
// refreshes; one that hides it may never, and the hide then goes ahead.
constexpr int PresentationPatienceMs = 100;

// Qt hands a window the update it asked for only once its frame callback
// has run. The update is taken here: passed on, it would repaint the window.
class TUpdateWatch : public QObject {
public:
    explicit TUpdateWatch(QEventLoop& loop)
        : fLoop(loop)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return false;
        fLoop.quit();
        return true;
    }

private:
    QEventLoop& fLoop;
};

} // namespace

void AwaitFrameInFlight(QWindow& window)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !window.isVisible())
        return;
    QEventLoop loop;
    TUpdateWatch watch(loop);
    window.installEventFilter(&watch);
    QTimer::singleShot(PresentationPatienceMs, &loop, &QEventLoop::quit);
    window.requestUpdate();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    window.removeEventFilter(&watch);
}
