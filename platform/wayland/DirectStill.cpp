/*
 * Takes a still of the screen without the portal: wlroots screencopy is tried first, and KWin's
 * screenshot call over D-Bus only when that gives nothing. KWin's answer and its pixels arrive
 * separately and in either order, so both callbacks fill one shared shot and the later of them
 * builds the image. The caller hears of failure only after both ways have failed, with both
 * reasons in one text.
 */
#include "platform/wayland/DirectStill.h"

#include "platform/RunAside.h"
#include "platform/image/MappedMemory.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QGuiApplication>
#include <QScreen>
#include <QVariantMap>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <utility>

Q_LOGGING_CATEGORY(lcStill, "huelark.still", QtInfoMsg)

namespace {

// The size of a still of the whole layout at its highest scale, as KWin
// captures it.
size_t LayoutBytes()
{
    QRect layout;
    qreal scale = 1;
    for (const QScreen* screen : QGuiApplication::screens()) {
        layout |= screen->geometry();
        scale = std::max(scale, screen->devicePixelRatio());
    }
    // Four bytes a pixel, with fractional sizes rounded up. Two 1920x1080 screens side by side,
    // one at scale 2, give 7680 * 2160 * 4 = 66355200 bytes; with no screens the result is 0.
    return size_t(std::ceil(layout.width() * scale)) * size_t(std::ceil(layout.height() * scale)) *
           4;
}

// KWin answers the call and writes the pixels into our pipe; the still is
// whole when both have come.
struct TKWinShot {
    // Set on a refusal too, to an empty map, because having a value is what marks the answer as
    // come.
    std::optional<QVariantMap> results;
    QString refusal;
    std::optional<TMappedBytes> pixels;
};

// The still in the pixels' own memory, which it takes from the shot.
QImage ImageFrom(const QVariantMap& results, TMappedBytes& pixels)
{
    const int width = results.value(QStringLiteral("width")).toInt();
    const int height = results.value(QStringLiteral("height")).toInt();
    const int stride = results.value(QStringLiteral("stride")).toInt();
    const auto format = QImage::Format(results.value(QStringLiteral("format")).toUInt());
    // The numbers come from another process, so they are checked before an image is laid over the
    // memory. A missing key reads as 0 or empty and fails here. A width of 1920 needs a stride of
    // at least 7680, and 1080 such rows need 8294400 bytes; the product is taken in 64 bits so it
    // can't overflow an int.
    if (results.value(QStringLiteral("type")).toString() != QStringLiteral("raw") ||
        pixels.memory == MAP_FAILED || width <= 0 || height <= 0 || stride < qint64(width) * 4 ||
        qint64(stride) * height > qint64(pixels.size) || format <= QImage::Format_Invalid ||
        format >= QImage::NImageFormats)
        return {};
    // The exchange leaves MAP_FAILED behind, so the shot no longer refers to memory the image now
    // uses.
    return MappedImage(std::exchange(pixels.memory, MAP_FAILED), pixels.mapped, {width, height},
                       stride, format);
}

} // namespace

bool StillOnlyThroughPortal()
{
    return qEnvironmentVariable("HUELARK_STILL") == QStringLiteral("portal");
}

void TakeStillThroughKWin(QObject* context, std::function<void(const QImage&)> taken,
                          std::function<void(const QString& why)> unavailable)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        unavailable(QStringLiteral("no pipe for KWin's still"));
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.KWin"), QStringLiteral("/org/kde/KWin/ScreenShot2"),
        QStringLiteral("org.kde.KWin.ScreenShot2"), QStringLiteral("CaptureWorkspace"));
    call.setAutoStartService(false); // elsewhere there is no KWin to start
    call << QVariantMap{{QStringLiteral("include-cursor"), false},
                        {QStringLiteral("native-resolution"), true}}
         << QVariant::fromValue(QDBusUnixFileDescriptor(ends[1]));
    const QDBusPendingCall pending = QDBusConnection::sessionBus().asyncCall(call);
    // The message keeps a copy of the writing end until answered; then only KWin's is left.
    call = {};
    // The reader below stops at end of file, which a pipe reports only once no writing end is
    // open. Ours left open would keep it waiting for ever.
    close(ends[1]);

    auto shot = std::make_shared<TKWinShot>();
    // Both callbacks call this; the first finds the other half missing and returns. A refusal also
    // waits for the pipe to end.
    const auto finishWhenWhole = [shot, taken, unavailable] {
        if (!shot->results || !shot->pixels)
            return;
        if (!shot->refusal.isEmpty()) {
            unavailable(shot->refusal);
            return;
        }
        const QImage still = ImageFrom(*shot->results, *shot->pixels);
        if (still.isNull())
            unavailable(QStringLiteral("KWin's still could not be read"));
        else
            taken(still);
    };
    auto* watcher = new QDBusPendingCallWatcher(pending, context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [shot, finishWhenWhole](QDBusPendingCallWatcher* answer) {
                         answer->deleteLater();
                         const QDBusPendingReply<QVariantMap> reply = *answer;
                         if (reply.isError())
                             shot->refusal = reply.error().message();
                         // An error with an empty message is still reported: the empty map fails
                         // the checks in ImageFrom.
                         shot->results = reply.isError() ? QVariantMap() : reply.value();
                         finishWhenWhole();
                     });
    auto pixels = std::make_shared<TMappedBytes>();
    // LayoutBytes() runs in the capture list, so the screens are read here by the caller, before
    // the reading is handed over. The reading step owns the pipe's end and closes it; it fills its
    // own holder, and the shot is touched only by the callbacks.
    RunAside(
        context,
        [pixels, fd = ends[0], expected = LayoutBytes()] {
            *pixels = ReadToEndMapped(fd, expected);
            close(fd);
        },
        [shot, pixels, finishWhenWhole] {
            shot->pixels = std::move(*pixels);
            finishWhenWhole();
        });
}

void TakeStillDirectly(QObject* context, std::function<void(const TStill&)> taken,
                       std::function<void(const QString& why)> unavailable)
{
    // Shared by the copying step and the callback after it; `why` lives on in the KWin failure
    // callback, which puts it before KWin's own reason.
    auto copied = std::make_shared<std::optional<TStill>>();
    auto why = std::make_shared<QString>();
    RunAside(
        context, [copied, why] { *copied = CopyScreenThroughScreencopy(*why); },
        [context, copied, why, taken, unavailable] {
            if (*copied) {
                qCDebug(lcStill) << "through wlroots screencopy";
                taken(**copied);
                return;
            }
            TakeStillThroughKWin(
                context,
                [taken](const QImage& still) {
                    qCDebug(lcStill) << "through KWin's screenshot interface";
                    taken(LayoutStill(still, {})); // KWin tells no scale
                },
                [why, unavailable](const QString& kwin) {
                    unavailable(*why + QStringLiteral("; ") + kwin);
                });
        });
}
