/*
 * Asks the desktop portal for one colour over D-Bus without blocking. start() subscribes to the
 * answer and then sends the call; from there either the call's error or the Response signal leads
 * to finish(), which unsubscribes and schedules the object's deletion. The object must therefore
 * live on the heap, with an event loop running.
 */
#include "platform/PortalColorPicker.h"

#include "platform/Portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <algorithm>
#include <cmath>

namespace {

QString NoPortal(const QString& detail)
{
    return TPortalColorPicker::tr("The desktop portal cannot pick a colour here, so the "
                                  "eyedropper cannot work (%1)")
        .arg(detail);
}

int Channel(double fraction)
{
    // Clamped before scaling, so 1.2 gives 255 and not 306; 0.5 gives 127.5, rounded to 128.
    return int(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0));
}

} // namespace

TPortalColorPicker::TPortalColorPicker(Picked picked, Failed failed, QObject* parent)
    : QObject(parent)
    , fPicked(std::move(picked))
    , fFailed(std::move(failed))
{
}

void TPortalColorPicker::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fFailed(NoPortal(tr("no session bus")));
        finish();
        return;
    }
    // The request's path is known before the call, so its answer cannot be missed.
    static int requests = 0;
    const QString token = QStringLiteral("huelark%1").arg(++requests);
    // The portal builds the path from the caller's bus name without its colon and with dots as
    // underscores: ":1.42" becomes "1_42", and the path ends in "/request/1_42/huelark1".
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    fRequestPath = Portal::Path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(Portal::Service, fRequestPath, Portal::RequestInterface, QStringLiteral("Response"),
                this, SLOT(onResponse(uint, QVariantMap)));

    QDBusMessage call = QDBusMessage::createMethodCall(
        Portal::Service, Portal::Path, Portal::ScreenshotInterface, QStringLiteral("PickColor"));
    call << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // A successful reply only means that the request was accepted. The colour comes later by
        // signal, so the object stays alive.
        if (w->isError()) {
            fFailed(NoPortal(w->error().message()));
            finish();
        }
    });
}

void TPortalColorPicker::onResponse(uint response, const QVariantMap& results)
{
    if (response == 0 && results.contains(QStringLiteral("color"))) {
        double red = 0;
        double green = 0;
        double blue = 0;
        // Constness matters: on a const argument beginStructure opens the structure for reading,
        // on a non-const one it would begin writing.
        const QDBusArgument color = results.value(QStringLiteral("color")).value<QDBusArgument>();
        color.beginStructure();
        color >> red >> green >> blue;
        color.endStructure();
        fPicked(ColorFromRgb(Channel(red), Channel(green), Channel(blue)));
    }
    finish();
}

void TPortalColorPicker::finish()
{
    // Empty when start() found no bus, as nothing was subscribed then.
    if (!fRequestPath.isEmpty())
        QDBusConnection::sessionBus().disconnect(
            Portal::Service, fRequestPath, Portal::RequestInterface, QStringLiteral("Response"),
            this, SLOT(onResponse(uint, QVariantMap)));
    deleteLater();
}
