/*
 * Sends a method call to the desktop portal and passes its later Response signal to callbacks.
 * start() subscribes to the signal and then makes the call; from there either onResponse() or the
 * call's error handler runs a callback and ends in finish(), which unsubscribes and schedules
 * deletion. The two free functions at the end each create such a request on the heap, turn the raw
 * results into a colour or an image, and leave the object to delete itself.
 */
#include "platform/portal/PortalRequest.h"

#include "model/color/ColorSpaces.h"
#include "platform/image/StillPng.h"
#include "platform/portal/Portal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <algorithm>
#include <cmath>

TPortalRequest::TPortalRequest(QString interface, QString method, QVariantMap options,
                               Answered answered, Failed failed, QObject* parent)
    : QObject(parent)
    , fInterface(std::move(interface))
    , fMethod(std::move(method))
    , fOptions(std::move(options))
    , fAnswered(std::move(answered))
    , fFailed(std::move(failed))
{
}

void TPortalRequest::start()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        fFailed(tr("no session bus"));
        finish();
        return;
    }
    static int requests = 0;
    // The counter is shared by all requests of the process, so two that run at once get different
    // tokens and thus different paths.
    const QString token = QStringLiteral("huelark%1").arg(++requests);
    // The portal builds the request path from the caller's unique bus name: ":1.42" loses its
    // colon and becomes "1_42", so the first request listens at
    // /org/freedesktop/portal/desktop/request/1_42/huelark1.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    fRequestPath = Portal::Path + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
    bus.connect(Portal::Service, fRequestPath, Portal::RequestInterface, QStringLiteral("Response"),
                this, SLOT(onResponse(uint, QVariantMap)));

    QDBusMessage call =
        QDBusMessage::createMethodCall(Portal::Service, Portal::Path, fInterface, fMethod);
    QVariantMap options = fOptions;
    options.insert(QStringLiteral("handle_token"), token);
    call << QString() << options;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // A reply without an error only means that the call was taken, so the object stays alive
        // and waits for onResponse().
        if (w->isError()) {
            fFailed(w->error().message());
            finish();
        }
    });
}

void TPortalRequest::onResponse(uint response, const QVariantMap& results)
{
    fAnswered(response, results);
    finish();
}

void TPortalRequest::finish()
{
    // The path is still empty when start() found no bus, and then there is no subscription to
    // undo.
    if (!fRequestPath.isEmpty())
        QDBusConnection::sessionBus().disconnect(
            Portal::Service, fRequestPath, Portal::RequestInterface, QStringLiteral("Response"),
            this, SLOT(onResponse(uint, QVariantMap)));
    fRequestPath.clear();
    // Deletion waits for the event loop because finish() runs inside this object's own slot or its
    // watcher's handler.
    deleteLater();
}

void PickColorThroughPortal(QObject* context, std::function<void(std::optional<TColor>)> picked,
                            std::function<void(const QString&)> failed)
{
    const auto answered = [picked](uint response, const QVariantMap& results) {
        if (response != 0 || !results.contains(QStringLiteral("color"))) {
            picked(std::nullopt);
            return;
        }
        double red = 0;
        double green = 0;
        double blue = 0;
        const QDBusArgument color = results.value(QStringLiteral("color")).value<QDBusArgument>();
        color.beginStructure();
        color >> red >> green >> blue;
        color.endStructure();
        picked(ClippedColor({red, green, blue}));
    };
    (new TPortalRequest(Portal::ScreenshotInterface, QStringLiteral("PickColor"), {}, answered,
                        std::move(failed), context))
        ->start();
}

void TakeStillThroughPortal(QObject* context, std::function<void(const QImage&)> taken,
                            std::function<void(const QString&)> refused,
                            std::function<void(const QString&)> failed)
{
    // The lambda copies the callbacks, so refused is still valid here after it is moved below to
    // serve as the request's failure callback.
    const auto answered = [taken, refused, failed](uint response, const QVariantMap& results) {
        const QUrl uri(results.value(QStringLiteral("uri")).toString());
        // A missing uri gives an empty QUrl, which is not a local file, so even response 0 without
        // a file counts as refused.
        if (response != 0 || !uri.isLocalFile()) {
            refused(TPortalRequest::tr("the desktop declined to take a screenshot"));
            return;
        }
        // The file was written for this request only: read once, then gone.
        const QString path = uri.toLocalFile();
        const QImage still = ReadStill(path);
        QFile::remove(path);
        if (still.isNull())
            failed(TPortalRequest::tr("the screenshot %1 could not be read").arg(path));
        else
            taken(still);
    };
    (new TPortalRequest(Portal::ScreenshotInterface, QStringLiteral("Screenshot"),
                        {{QStringLiteral("interactive"), false}}, answered, std::move(refused),
                        context))
        ->start();
}
