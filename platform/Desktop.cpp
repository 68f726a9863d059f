/*
 * Answers TDesktop's questions for the running system, choosing a way by Qt's platform name and
 * the environment. On X11 the screen is read directly and a still is handed over before takeStill
 * returns. Elsewhere a still is first tried directly, then through the portal, and its result
 * comes later through callbacks. The theme is one D-Bus call, sent early or on first use, whose
 * pending answer is kept in the object.
 */
#include "platform/Desktop.h"

#include "platform/RunAside.h"

#include "model/base/untGlobal.h"
#include "platform/portal/Portal.h"
#include "platform/portal/PortalRequest.h"
#include "platform/wayland/DirectStill.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QDesktopServices>
#include <QGuiApplication>

namespace {

QVariant Unwrapped(QVariant value)
{
    // Settings.Read wraps the value in a second variant; ReadOne does not.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

// The portal's colour-scheme setting, asked for without waiting: the answer
// comes while the window is built. None without a session bus.
std::optional<QDBusPendingCall> AskColorScheme()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        Portal::Service, Portal::Path, Portal::SettingsInterface, QStringLiteral("Read"));
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    // Bounds the wait in IsDarkScheme: after a second without an answer the call ends in an error,
    // which reads as light.
    constexpr int AnswerTimeMs = 1000;
    return bus.asyncCall(call, AnswerTimeMs);
}

// 1 is dark; no answer, or another, is light.
bool IsDarkScheme(QDBusPendingCall& asked)
{
    // Blocks only while the answer is still on its way; on a call that has already finished it
    // returns at once.
    asked.waitForFinished();
    const QDBusPendingReply<QVariant> reply = asked;
    if (!reply.isValid())
        return false;
    bool ok = false;
    // A value that does not convert to a number leaves ok false and so counts as light, as does a
    // scheme of 2.
    const uint scheme = Unwrapped(reply.value()).toUInt(&ok);
    return ok && scheme == 1;
}

class TSystemDesktop final : public TDesktop {
public:
    explicit TSystemDesktop(TThemeQuestion question)
    {
        if (question == TThemeQuestion::Now)
            fColorScheme = AskColorScheme();
    }

    void setClipboardText(const QString& text) override
    {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText(text);
        // Qt reports no failure of its own; reading back our own data is local and cheap.
        if (clipboard->text() != text)
            throw AppError(THuelark::tr("Cannot open clipboard"));
    }

    void openUrl(const QUrl& url) override { QDesktopServices::openUrl(url); }

    bool isDarkTheme() override
    {
        // One answer serves every later read, so a scheme changed meanwhile goes unnoticed.
        // Without a session bus nothing is kept, and the next read asks again.
        if (!fColorScheme)
            fColorScheme = AskColorScheme();
        return fColorScheme && IsDarkScheme(*fColorScheme);
    }

    bool canReadScreen() override
    {
        // Under Wayland even an X11 client sees only XWayland's own windows.
        return !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
               QGuiApplication::platformName() == QStringLiteral("xcb");
    }

    bool isWaylandClient() override
    {
        return QGuiApplication::platformName() == QStringLiteral("wayland");
    }

    std::unique_ptr<TScreenReader> createScreenReader() override
    {
        return canReadScreen() ? CreateX11ScreenReader() : nullptr;
    }

    std::optional<TPublishedProfile> publishedProfile(const QString& output) override
    {
        // Goes by the platform alone, unlike canReadScreen(): an xcb client with WAYLAND_DISPLAY
        // set still tries the X server first, then colord.
        if (QGuiApplication::platformName() == QStringLiteral("xcb"))
            if (std::optional<TPublishedProfile> profile = X11DisplayProfile(output))
                return profile;
        return ColordDisplayProfile(output);
    }

    void pickColor(QObject* context, std::function<void(std::optional<TColor>)> picked,
                   std::function<void(const QString&)> failed) override
    {
        PickColorThroughPortal(context, std::move(picked), [failed](const QString& detail) {
            failed(THuelark::tr("The desktop portal cannot pick a color "
                                "here, so the eyedropper cannot work (%1)")
                       .arg(detail));
        });
    }

    void takeStill(QObject* context, std::function<void(const TStill&)> taken,
                   std::function<void(const QString&)> refused,
                   std::function<void(const QString&)> failed) override
    {
        // Having a reader settles the way: an unreadable screen ends in `failed`, without a try at
        // the portal.
        if (const std::unique_ptr<TScreenReader> reader = createScreenReader()) {
            if (std::optional<QImage> still = reader->wholeScreen())
                taken(LayoutStill(std::move(*still), {})); // an X server has one scale
            else
                failed(THuelark::tr("The screen could not be read"));
            return;
        }
        // Holds copies of the callbacks, since it may run after takeStill has returned, when the
        // direct way gives up.
        const auto throughPortal = [context, taken, refused, failed] {
            // The compositor's word on its scales is asked while the portal
            // takes the screenshot, off the way to the first frame.
            auto asked = std::make_shared<TCompositorOutputs>();
            // The outer optional tells "not answered yet" from an answer that names no outputs.
            // The worker writes only `asked`; it is moved here on the context's thread once the
            // worker has finished, so no lock is needed.
            auto told = std::make_shared<std::optional<TCompositorOutputs>>();
            auto picture = std::make_shared<std::optional<QImage>>();
            // Called after each half arrives, in either order. If the picture comes first, `told`
            // is still empty and nothing happens; the scales then complete the pair and `taken`
            // runs. If the portal refuses, the picture stays empty and `taken` is not called.
            const auto whenBoth = [told, picture, taken] {
                if (*told && *picture)
                    taken(LayoutStill(std::move(**picture), **told));
            };
            RunAside(
                context, [asked] { *asked = CompositorOutputs(); },
                [asked, told, whenBoth] {
                    *told = std::move(*asked);
                    whenBoth();
                });
            TakeStillThroughPortal(
                context,
                [picture, whenBoth](const QImage& still) {
                    qCDebug(lcStill) << "through the desktop portal";
                    *picture = still;
                    whenBoth();
                },
                refused, failed);
        };
        if (fNoDirectWay || StillOnlyThroughPortal()) {
            throughPortal();
            return;
        }
        // Captures `this` to remember the failure, so this object must outlive the attempt. The
        // reason is only logged; the caller hears from the portal's attempt instead.
        TakeStillDirectly(context, taken, [this, throughPortal](const QString& why) {
            qCDebug(lcStill) << "no direct way:" << why;
            // Asked once: the next picks go to the portal at once.
            fNoDirectWay = true;
            throughPortal();
        });
    }

private:
    std::optional<QDBusPendingCall> fColorScheme;
    bool fNoDirectWay = false;
};

} // namespace

QString NeitherWayToPick(const QString& pickerFailure, const QString& whyNoStill)
{
    // Both texts go in with one arg() call, so a "%2" inside the picker's failure is not mistaken
    // for the second place.
    return THuelark::tr("%1. Nor does the desktop take a screenshot for Huelark (%2)")
        .arg(pickerFailure, whyNoStill);
}

std::unique_ptr<TDesktop> CreateSystemDesktop(TThemeQuestion question)
{
    return std::make_unique<TSystemDesktop>(question);
}
