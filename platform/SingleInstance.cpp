#include "platform/SingleInstance.h"

#include "model/base/untGlobal.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDateTime>

using namespace std::chrono_literals;

namespace {

const QString ObjectPath = QStringLiteral("/com/vantrell/Huelark");

// How long a running window may take to come forward, and a command's
// import to be taken up: long enough for a busy window, short enough that
// a stopped one is reported while the user still waits.
constexpr auto AnswerTime = 3s;
constexpr auto ImportStartTime = 5s;
// How long a whole hand-over import may take once taken up.
constexpr auto ImportTime = 15s;
// How long a start waits for a lock that no window on the bus holds: a
// command's read-modify-write ends by then.
constexpr auto LockPatience = 5s;

qint64 ToMs(std::chrono::milliseconds duration)
{
    return duration.count();
}

QDBusMessage Call(const QString& method)
{
    return QDBusMessage::createMethodCall(TSingleInstance::ServiceName, ObjectPath,
                                          TSingleInstance::ServiceName, method);
}

// The process that owns our name on the session bus, if any.
std::optional<qint64> NameOwner(QDBusConnection& bus)
{
    if (!bus.isConnected())
        return std::nullopt;
    const QDBusReply<uint> pid = bus.interface()->servicePid(TSingleInstance::ServiceName);
    return pid.isValid() ? std::optional<qint64>(pid.value()) : std::nullopt;
}

// Asks the window that owns our name to come to the front; whether it did.
bool Activated(QDBusConnection& bus)
{
    return bus.call(Call(QStringLiteral("Activate")), QDBus::Block, int(ToMs(AnswerTime))).type() ==
           QDBusMessage::ReplyMessage;
}

// Whether the lock's holder is the window on the bus, which a request reaches.
bool HolderIsOnBus(const TSettingsLock& lock, QDBusConnection& bus)
{
    const std::optional<qint64> holder = lock.holder();
    return holder && NameOwner(bus) == holder;
}

QString HolderText(const TSettingsLock& lock)
{
    const std::optional<qint64> holder = lock.holder();
    return holder ? THuelark::tr("process %1").arg(*holder) : THuelark::tr("another process");
}

} // namespace

const QString TSingleInstance::ServiceName = QStringLiteral("com.vantrell.Huelark");

TSingleInstance::TSingleInstance(const std::optional<QString>& settingsFile, QObject* parent)
    : QObject(parent)
{
    if (settingsFile)
        fLock = std::make_unique<TSettingsLock>(TSettingsLock::LockFileOf(*settingsFile));
}

TSingleInstance::~TSingleInstance() = default;

void TSingleInstance::OfferOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots);
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(ServiceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return;
    bus.unregisterObject(ObjectPath);
    const std::optional<qint64> owner = NameOwner(bus);
    fMessage = tr("%1 on the session bus belongs to another program (process %2): a later start "
                  "will not find this window")
                   .arg(ServiceName, owner ? QString::number(*owner) : tr("unknown"));
}

TSingleInstance::TClaim TSingleInstance::claim()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!fLock) {
        // Without a settings file a second window loses nothing: the bus
        // only brings the first one forward when it answers.
        if (NameOwner(bus) && Activated(bus))
            return TClaim::AlreadyRunning;
        OfferOnBus();
        return TClaim::First;
    }
    if (!fLock->acquire(0ms) && fLock->why().isEmpty()) {
        if (HolderIsOnBus(*fLock, bus)) {
            if (Activated(bus))
                return TClaim::AlreadyRunning;
            fMessage = tr("Huelark (%1) keeps the settings file but did not answer within %2 "
                          "seconds: it may be stopped or busy. No second window opens, as two "
                          "would overwrite each other's collection.")
                           .arg(HolderText(*fLock))
                           .arg(ToMs(AnswerTime) / 1000);
            return TClaim::Refused;
        }
        if (!fLock->acquire(LockPatience)) {
            fMessage = tr("%1 keeps the settings file's lock %2 and cannot be reached on the "
                          "session bus. No second window opens, as two would overwrite each "
                          "other's collection.")
                           .arg(HolderText(*fLock), fLock->lockFile());
            return TClaim::Refused;
        }
    }
    if (!fLock->why().isEmpty())
        fMessage = fLock->why(); // no lock to be had: this window runs, and says why
    OfferOnBus();
    return TClaim::First;
}

void TSingleInstance::Activate()
{
    Q_EMIT activationRequested();
}

QString TSingleInstance::ImportPalette(const QString& path, qlonglong deadline)
{
    if (QDateTime::currentMSecsSinceEpoch() > deadline)
        return tr("the request came after the command had stopped waiting, so nothing was "
                  "imported");
    return fImportHandler ? fImportHandler(path) : tr("this Huelark does not import palettes");
}

void TSingleInstance::ImportThroughWriter(const QString& settingsFile, const QString& path,
                                          const std::function<void()>& writeHere)
{
    TSettingsLock lock(TSettingsLock::LockFileOf(settingsFile));
    if (lock.acquire(0ms)) {
        writeHere();
        return;
    }
    if (!lock.why().isEmpty())
        throw AppError(lock.why());
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (HolderIsOnBus(lock, bus)) {
        QDBusMessage call = Call(QStringLiteral("ImportPalette"));
        call << path << qlonglong(QDateTime::currentMSecsSinceEpoch() + ToMs(ImportStartTime));
        const QDBusReply<QString> reply = bus.call(call, QDBus::Block, int(ToMs(ImportTime)));
        if (!reply.isValid())
            throw AppError(tr("The running Huelark (%1) did not answer, so %2 was not imported: %3")
                               .arg(HolderText(lock), path, reply.error().message()));
        if (!reply.value().isEmpty())
            throw AppError(
                tr("The running Huelark did not import %1: %2").arg(path, reply.value()));
        return;
    }
    if (!lock.acquire(LockPatience))
        throw AppError(tr("%1 keeps the settings file's lock and cannot be reached on the session "
                          "bus, so %2 was not imported")
                           .arg(HolderText(lock), path));
    writeHere();
}
