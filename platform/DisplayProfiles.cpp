/*
 * Finds the ICC profile for an output and converts picked screen colours to sRGB with it. A
 * profile chosen by hand comes before the one the desktop publishes, which is sought in X server
 * properties or through colord. The outcome for each output, failure included, is cached until the
 * choice changes or a refresh is asked for. Reading a colour goes through that cache; when a
 * profile cannot be used, the screen values are returned and the reason is noted once.
 */
#include "platform/DisplayProfiles.h"

#include "platform/Desktop.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {

// xcb hands out replies allocated with malloc; this frees them on every return path.
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// A property's bytes when it is 8-bit data no larger than a display profile
// may be; a larger one is returned cut, and the profile's check refuses it.
QByteArray PropertyBytes(const void* data, int length, uint8_t format)
{
    // Data of another width gives empty bytes, yet the callers still return it as a published
    // profile, so the loader gets to judge it.
    if (format != 8)
        return {};
    return QByteArray(static_cast<const char*>(data), length);
}

// Property lengths are requested in 4-byte words. The extra word makes the request exceed the
// limit whatever the remainder: 1003 bytes would give 250 + 1 words, or 1004 bytes.
constexpr uint32_t LongestProfileWords = MaxIccProfileBytes / 4 + 1;

} // namespace

std::optional<TPublishedProfile> X11DisplayProfile(const QString& output)
{
    int screenNumber = 0;
    // xcb_connect returns an object even when it fails, so the error is tested separately and the
    // object is released either way.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, &screenNumber), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return std::nullopt;
    xcb_connection_t* c = connection.get();
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Moves on to the screen that the display name selected, since each X screen has its own root
    // window.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const QByteArray atomName = "_ICC_PROFILE";
    const TReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, atomName.size(), atomName.constData()),
                              nullptr),
        std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt; // no client ever named it: no profile anywhere

    // Asks for the configuration the server already holds, which avoids the slow probing of the
    // hardware that the plain request can cause.
    const TReply<xcb_randr_get_screen_resources_current_reply_t> resources(
        xcb_randr_get_screen_resources_current_reply(
            c, xcb_randr_get_screen_resources_current(c, root), nullptr),
        std::free);
    if (resources) {
        const xcb_randr_output_t* outputs =
            xcb_randr_get_screen_resources_current_outputs(resources.get());
        const int count = xcb_randr_get_screen_resources_current_outputs_length(resources.get());
        for (int i = 0; i < count; ++i) {
            const TReply<xcb_randr_get_output_info_reply_t> info(
                xcb_randr_get_output_info_reply(
                    c, xcb_randr_get_output_info(c, outputs[i], resources->config_timestamp),
                    nullptr),
                std::free);
            // An output whose details cannot be had is skipped, and the search goes on.
            if (!info)
                continue;
            const QString name = QString::fromUtf8(
                reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                xcb_randr_get_output_info_name_length(info.get()));
            if (name != output)
                continue;
            const TReply<xcb_randr_get_output_property_reply_t> property(
                xcb_randr_get_output_property_reply(
                    c,
                    xcb_randr_get_output_property(c, outputs[i], atom->atom, XCB_ATOM_ANY, 0,
                                                  LongestProfileWords, 0, 0),
                    nullptr),
                std::free);
            // An absent property has no items. The search then ends without a result and the root
            // window is tried below.
            if (property && property->num_items > 0)
                return TPublishedProfile{
                    PropertyBytes(xcb_randr_get_output_property_data(property.get()),
                                  xcb_randr_get_output_property_data_length(property.get()),
                                  property->format),
                    QCoreApplication::translate("TDisplayProfiles", "the X server's %1")
                        .arg(output)};
        }
    }
    // The root window's property stands for the whole screen. It is the fallback when the server
    // has no RandR, no output has that name, or the output carries no profile.
    const TReply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_ANY, 0, LongestProfileWords),
            nullptr),
        std::free);
    if (property && property->value_len > 0)
        return TPublishedProfile{
            PropertyBytes(xcb_get_property_value(property.get()),
                          xcb_get_property_value_length(property.get()), property->format),
            QCoreApplication::translate("TDisplayProfiles", "the X server's screen")};
    return std::nullopt;
}

std::optional<TPublishedProfile> ColordDisplayProfile(const QString& output, int timeoutMs)
{
    // A connection of our own rather than Qt's default system bus: that one,
    // first made while the event loop runs, holds itself until the loop has
    // turned once more, and a pick that prints and ends at once leaves it
    // behind undeleted.
    QDBusConnection bus =
        QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("huelark_colord"));
    if (!bus.isConnected() || output.isEmpty())
        return std::nullopt;
    // One budget for the three calls: a slow daemon delays a pick's start by
    // at most that much.
    const QDeadlineTimer deadline(timeoutMs);
    // Each call gets what the earlier ones left: of 1000 ms, a first call of 700 leaves 300 for
    // the next. The floor of 1 keeps a spent budget from being passed on as zero.
    const auto left = [&deadline] { return int(std::max<qint64>(1, deadline.remainingTime())); };
    const QString service = QStringLiteral("org.freedesktop.ColorManager");
    QDBusMessage find =
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/ColorManager"),
                                       service, QStringLiteral("FindDeviceByProperty"));
    find << QStringLiteral("XRANDR_name") << output;
    const QDBusReply<QDBusObjectPath> device = bus.call(find, QDBus::Block, left());
    if (!device.isValid())
        return std::nullopt;
    // A failed call gives an invalid variant, which below turns into an empty list or an empty
    // file name, so each failure ends as no profile.
    const auto property = [&](const QString& path, const QString& interface,
                              const QString& name) -> QVariant {
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
            QStringLiteral("Get"));
        get << interface << name;
        const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, left());
        return reply.isValid() ? reply.value().variant() : QVariant();
    };
    const QVariant profiles = property(device.value().path(), service + QStringLiteral(".Device"),
                                       QStringLiteral("Profiles"));
    const QList<QDBusObjectPath> paths = qdbus_cast<QList<QDBusObjectPath>>(profiles);
    if (paths.isEmpty())
        return std::nullopt;
    // Only the first profile in the device's list is used; the others are not tried if its file
    // cannot be read.
    const QString file = property(paths.first().path(), service + QStringLiteral(".Profile"),
                                  QStringLiteral("Filename"))
                             .toString();
    QString problem;
    // The problem text is dropped here: a colord profile that cannot be opened counts as none
    // published.
    std::optional<TPublishedProfile> profile = ProfileFile(file, &problem);
    if (profile)
        profile->origin = QCoreApplication::translate("TDisplayProfiles", "colord (%1)")
                              .arg(QFileInfo(file).fileName());
    return profile;
}

std::optional<TPublishedProfile> ProfileFile(const QString& path, QString* problem)
{
    QFile file(path);
    // An empty path fails without an attempt to open it. The problem is written only on failure
    // and without a null check, so callers must pass a valid pointer.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        *problem = file.errorString();
        return std::nullopt;
    }
    // One byte past the limit tells a larger file without reading all of it.
    return TPublishedProfile{file.read(MaxIccProfileBytes + 1), QFileInfo(path).fileName()};
}

// The desktop is held by reference and asked later, so it must outlive this object.
TDisplayProfiles::TDisplayProfiles(TDesktop& desktop)
    : fDesktop(desktop)
{
}

// The reference points into the cache and is valid only until refresh, setChosen or choose removes
// the entry.
const TDisplayProfiles::TInUse& TDisplayProfiles::forOutput(const QString& output)
{
    if (const auto known = fInUse.find(output); known != fInUse.end())
        return known->second;
    // With nothing chosen and nothing published this stays empty. No profile and no problem
    // together are what read takes as an ordinary screen without a profile.
    TInUse inUse;
    std::optional<TPublishedProfile> found;
    // A chosen file that cannot be opened does not fall back to the published profile. Its path
    // becomes the origin, so the message can name the file.
    if (const auto chosen = fChosen.find(output); chosen != fChosen.end()) {
        found = ProfileFile(chosen->second, &inUse.problem);
        if (!found)
            inUse.origin = chosen->second;
    } else {
        found = fDesktop.publishedProfile(output);
    }
    if (found) {
        // The bytes may still be refused at this point; the entry then has a problem and an origin
        // but no profile.
        TIccLoad load = LoadIccProfile(found->bytes);
        inUse.profile = std::move(load.profile);
        inUse.problem = std::move(load.problem);
        inUse.origin = found->origin;
    }
    // Failures are stored too, so a bad file is not opened again for each colour read.
    return fInUse.emplace(output, std::move(inUse)).first->second;
}

void TDisplayProfiles::refresh()
{
    fInUse.clear();
}

void TDisplayProfiles::setChosen(TChosenProfiles chosen)
{
    fChosen = std::move(chosen);
    // Cached entries may rest on the old choices, so all are dropped and looked up again on
    // demand.
    refresh();
}

// Tries the new choice by loading it and undoes it on failure, returning the reason. An empty path
// removes the choice and succeeds without loading anything.
std::optional<QString> TDisplayProfiles::choose(const QString& output, const QString& path)
{
    const TChosenProfiles before = fChosen;
    if (path.isEmpty())
        fChosen.erase(output);
    else
        fChosen[output] = path;
    // The old entry must go first, or forOutput would answer from the cache and the new file would
    // not be tried.
    fInUse.erase(output);
    if (path.isEmpty() || forOutput(output).profile)
        return std::nullopt;
    // This second lookup comes from the cache. The text is copied because its entry is erased
    // before the return.
    const QString problem = forOutput(output).problem;
    fChosen = before;
    // Drops the failed attempt, so the next lookup loads what the restored choices say.
    fInUse.erase(output);
    return problem;
}

TReading TDisplayProfiles::read(TColor screen, const QString& output)
{
    // Screen values need no conversion, so no profile is looked up or loaded in this mode.
    if (fValues == TValues::Screen)
        return {screen, std::nullopt};
    const QScreen* primary = QGuiApplication::primaryScreen();
    // An empty name means the primary screen. If there is none, the empty name itself is looked
    // up.
    const TInUse& inUse = forOutput(output.isEmpty() && primary ? primary->name() : output);
    if (!inUse.profile) {
        const QString note =
            QCoreApplication::translate(
                "TDisplayProfiles",
                "the display profile from %1 was left out (%2), so the values are as on screen")
                .arg(inUse.origin, inUse.problem);
        // A problem is noted only once per text, so many colours read from one screen give a
        // single message. Without a problem there was no profile to leave out, and nothing is
        // noted.
        if (!inUse.problem.isEmpty() &&
            std::find(fLeftOut.begin(), fLeftOut.end(), note) == fLeftOut.end())
            fLeftOut.push_back(note);
        return {screen, std::nullopt};
    }
    return ReadingOf(inUse.profile->toSrgb(screen));
}
