#include "platform/session/SingleInstance.h"

#include "model/base/untGlobal.h"
#include "model/settings/SafeFile.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusReply>
#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

const QString ObjectPath = QStringLiteral("/com/vantrell/Huelark");

// How long a running window may take to come forward: long enough for a
// busy window, short enough that a stopped one is reported while the user
// still waits.
constexpr auto AnswerTime = 3s;
// How long a handed-over import may take in the window, and how much longer
// the command waits for the window's answer.
constexpr auto ImportTime = 15s;
constexpr auto AnswerMargin = 5s;
// How long one holder may keep the lock before those queued behind it give
// up: an import into a collection of 100 000 colours ends long before.
constexpr auto HolderPatience = 30s;
constexpr auto QueueStep = 20ms;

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

// Whether the window that has the settings file is the one on the bus, which
// a request reaches.
bool OnBus(qint64 window, QDBusConnection& bus)
{
    return window != 0 && NameOwner(bus) == window;
}

// The window that holds the lock, once it is on the bus.
std::optional<qint64> WindowByLock(const TSettingsLock& lock, QDBusConnection& bus)
{
    const std::optional<TSettingsLock::THolder> holder = lock.holder();
    if (holder && holder->role == TSettingsLock::TRole::Window && OnBus(holder->pid, bus))
        return holder->pid;
    return std::nullopt;
}

// The window of ours that has the settings file. A presence that does not
// say who it is (none of ours answers, or its queue is full) is asked no
// further than the lock: one that is free proves no window there, one that a
// window holds and that is on the bus names it (a window whose presence
// another program's socket keeps from it).
std::optional<qint64> RunningWindow(const TWindowPresence& presence, TSettingsLock& lock,
                                    QDBusConnection& bus)
{
    const std::optional<qint64> window = presence.holder();
    if (window && *window != 0)
        return window;
    switch (lock.tryAcquire()) {
    case TSettingsLock::TAttempt::Held:
        return std::nullopt;
    case TSettingsLock::TAttempt::Busy:
        if (const std::optional<qint64> holder = WindowByLock(lock, bus))
            return holder;
        break;
    case TSettingsLock::TAttempt::Failed:
        break;
    }
    return window;
}

QString ProcessText(qint64 pid)
{
    return pid != 0 ? THuelark::tr("process %1").arg(pid) : THuelark::tr("another process");
}

QString HolderText(const std::optional<TSettingsLock::THolder>& holder)
{
    if (!holder || holder->pid == 0)
        return THuelark::tr("another process");
    return holder->role == TSettingsLock::TRole::Window
               ? THuelark::tr("a Huelark window (process %1)").arg(holder->pid)
               : THuelark::tr("another import (process %1)").arg(holder->pid);
}

// Follows the lock's queue: waiting is worth it while the lock passes from
// one holder to the next, and not once one holder keeps it.
class TQueueWatch {
public:
    bool stillMoving(const std::optional<TSettingsLock::THolder>& holder)
    {
        if (!fSince.isValid() || holder != fHolder) {
            fHolder = holder;
            fSince.start();
        }
        return !fSince.hasExpired(ToMs(HolderPatience));
    }
    // Why the wait ended, naming the holder that kept the lock.
    QString stuck(const QString& lockFile) const
    {
        return THuelark::tr("%1 has kept the settings file's lock %2 for %3 seconds")
            .arg(HolderText(fHolder), lockFile)
            .arg(ToMs(HolderPatience) / 1000);
    }

private:
    std::optional<TSettingsLock::THolder> fHolder;
    QElapsedTimer fSince;
};

QString NoSecondWindow(const QString& why)
{
    return THuelark::tr("%1. No second window opens, as two would overwrite each other's "
                        "collection.")
        .arg(why);
}

// Hands the palette to the window that has the settings file; throws
// AppError unless the window says it is in the file.
void HandOver(QDBusConnection& bus, qint64 window, const QString& path)
{
    if (!OnBus(window, bus))
        throw AppError(THuelark::tr("Huelark (%1) keeps the settings file and cannot be reached "
                                    "on the session bus, so %2 was not imported")
                           .arg(ProcessText(window), path));
    QDBusMessage call = Call(QStringLiteral("ImportPalette"));
    call << path << qlonglong(QDateTime::currentMSecsSinceEpoch() + ToMs(ImportTime));
    const QDBusMessage reply = bus.call(call, QDBus::Block, int(ToMs(ImportTime + AnswerMargin)));
    if (reply.type() != QDBusMessage::ReplyMessage) {
        const QDBusError::ErrorType error = QDBusError(reply).type();
        if (error == QDBusError::NoReply || error == QDBusError::Timeout)
            throw AppError(
                THuelark::tr("The running Huelark (%1) did not answer within %2 seconds, so %3 "
                             "was not imported: it may be stopped or busy")
                    .arg(ProcessText(window))
                    .arg(ToMs(ImportTime + AnswerMargin) / 1000)
                    .arg(path));
        throw AppError(THuelark::tr("The running Huelark (%1) ended before it answered, so %2 "
                                    "was not imported")
                           .arg(ProcessText(window), path));
    }
    const QString refusal = reply.arguments().value(0).toString();
    if (!refusal.isEmpty())
        throw AppError(
            THuelark::tr("The running Huelark did not import %1: %2").arg(path, refusal));
}

} // namespace

// What the window offers on the bus: a later start's calls, answered for the
// TSingleInstance it belongs to.
class TBusEndpoint : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.vantrell.Huelark")
public:
    explicit TBusEndpoint(TSingleInstance& instance)
        : QObject(&instance)
        , fInstance(instance)
    {
    }

    // Answers the requests that waited for the window to be ready.
    void answerWaiting()
    {
        for (const TWaitingImport& waiting : std::exchange(fWaiting, {})) {
            const std::optional<QString> answer =
                fInstance.HandleImport(waiting.path, waiting.deadline);
            QDBusConnection::sessionBus().send(waiting.call.createReply(
                answer.value_or(TSingleInstance::tr("the window ended before it was ready"))));
        }
    }

public Q_SLOTS:
    // Called on the bus by a later start.
    Q_SCRIPTABLE void Activate() { Q_EMIT fInstance.activationRequested(); }
    // A `huelark --pick` beside the window: its colour joins the recent ones.
    Q_SCRIPTABLE void RememberColor(qint32 color, qlonglong when)
    {
        fInstance.HandleRecentColor(TColor(color), when);
    }
    // `deadline`: milliseconds since the epoch after which the caller no
    // longer waits; a request taken up later is refused, never done late.
    Q_SCRIPTABLE QString ImportPalette(const QString& path, qlonglong deadline)
    {
        if (std::optional<QString> answer = fInstance.HandleImport(path, deadline))
            return *answer;
        // The window is still starting (a box about the file may be up):
        // the request waits for it, within its deadline, and is told why it
        // was not taken up once that has passed.
        setDelayedReply(true);
        fWaiting.push_back({message(), path, qint64(deadline)});
        // Precise: a coarse timer may fire before the deadline has passed.
        QTimer::singleShot(std::max<qint64>(0, deadline - QDateTime::currentMSecsSinceEpoch() + 1),
                           Qt::PreciseTimer, this, &TBusEndpoint::answerOverdue);
        return {};
    }

private:
    void answerOverdue()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        std::erase_if(fWaiting, [now](const TWaitingImport& waiting) {
            if (waiting.deadline > now)
                return false;
            QDBusConnection::sessionBus().send(waiting.call.createReply(TSingleInstance::tr(
                "the window is still starting: it is waiting for you to answer its message")));
            return true;
        });
    }

    struct TWaitingImport {
        QDBusMessage call;
        QString path;
        qint64 deadline;
    };

    TSingleInstance& fInstance;
    std::vector<TWaitingImport> fWaiting;
};

const QString TSingleInstance::ServiceName = QStringLiteral("com.vantrell.Huelark");

TSingleInstance::TSingleInstance(const std::optional<QString>& settingsFile, QObject* parent)
    : QObject(parent)
    , fSettingsFile(settingsFile)
{
    if (settingsFile) {
        fLock = std::make_unique<TSettingsLock>(TSettingsLock::LockFileOf(*settingsFile),
                                                TSettingsLock::TRole::Window);
        fPresence = std::make_unique<TWindowPresence>(*settingsFile);
    }
}

TSingleInstance::~TSingleInstance() = default;

void TSingleInstance::OfferOnBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    fEndpoint = new TBusEndpoint(*this);
    bus.registerObject(ObjectPath, fEndpoint, QDBusConnection::ExportScriptableSlots);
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
    const auto activated = [&bus] {
        return bus.call(Call(QStringLiteral("Activate")), QDBus::Block, int(ToMs(AnswerTime)))
                   .type() == QDBusMessage::ReplyMessage;
    };
    if (!fLock) {
        // Without a settings file a second window loses nothing: the bus
        // only brings the first one forward when it answers.
        if (NameOwner(bus) && activated())
            return TClaim::AlreadyRunning;
        OfferOnBus();
        return TClaim::First;
    }
    TQueueWatch queue;
    for (;;) {
        if (const std::optional<qint64> window = RunningWindow(*fPresence, *fLock, bus)) {
            if (!OnBus(*window, bus)) {
                fMessage = NoSecondWindow(
                    tr("Huelark (%1) keeps the settings file and cannot be reached on the "
                       "session bus")
                        .arg(ProcessText(*window)));
                return TClaim::Refused;
            }
            if (activated())
                return TClaim::AlreadyRunning;
            fMessage = NoSecondWindow(tr("Huelark (%1) keeps the settings file but did not "
                                         "answer within %2 seconds: it may be stopped or busy")
                                          .arg(ProcessText(*window))
                                          .arg(ToMs(AnswerTime) / 1000));
            return TClaim::Refused;
        }
        switch (fLock->tryAcquire()) {
        case TSettingsLock::TAttempt::Held:
            if (!fPresence->claim()) {
                fLock->release(); // a window took the file a moment ago: ask it forward
                continue;
            }
            RemoveLeftoverTemporaries(*fSettingsFile);
            OfferOnBus();
            return TClaim::First;
        case TSettingsLock::TAttempt::Failed:
            // No lock file to be had (a folder in its place, a read-only
            // folder): the presence alone keeps a second window away, and
            // this one says why it runs without the lock.
            if (!fPresence->claim())
                continue;
            if (!fPresence->claimed()) {
                fMessage = NoSecondWindow(fLock->why());
                return TClaim::Refused;
            }
            fMessage = fLock->why();
            OfferOnBus();
            return TClaim::First;
        case TSettingsLock::TAttempt::Busy:
            if (!queue.stillMoving(fLock->holder())) {
                fMessage = NoSecondWindow(queue.stuck(fLock->lockFile()));
                return TClaim::Refused;
            }
            QThread::msleep(ulong(ToMs(QueueStep)));
            break;
        }
    }
}

std::optional<QString> TSingleInstance::HandleImport(const QString& path, qint64 deadline)
{
    if (QDateTime::currentMSecsSinceEpoch() > deadline)
        return tr("the request came after the command had stopped waiting, so nothing was "
                  "imported");
    if (!fImportHandler)
        return std::nullopt;
    return fImportHandler(path, deadline);
}

void TSingleInstance::HandleRecentColor(TColor color, qint64 when)
{
    if (fRecentColorHandler)
        fRecentColorHandler(color, when);
    else
        fWaitingColors.emplace_back(color, when);
}

void TSingleInstance::setRecentColorHandler(TRecentColorHandler handler)
{
    fRecentColorHandler = std::move(handler);
    if (fRecentColorHandler)
        for (const auto& [color, when] : std::exchange(fWaitingColors, {}))
            fRecentColorHandler(color, when);
}

void TSingleInstance::setImportHandler(TImportHandler handler)
{
    fImportHandler = std::move(handler);
    if (fImportHandler && fEndpoint)
        QMetaObject::invokeMethod(fEndpoint, &TBusEndpoint::answerWaiting, Qt::QueuedConnection);
}

namespace {

// Runs `writeHere` while this holds the settings file's lock, when no window
// has the file; else `handOver` gives the work to the window that has it.
// Waits while others hold the lock and the queue moves. Throws AppError with
// the reason in `undone`'s words.
void ThroughWriter(const QString& settingsFile,
                   const std::function<void(QDBusConnection&, qint64)>& handOver,
                   const std::function<void()>& writeHere,
                   const std::function<QString(const QString&)>& undone)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    TSettingsLock lock(TSettingsLock::LockFileOf(settingsFile), TSettingsLock::TRole::Command);
    const TWindowPresence window(settingsFile);
    TQueueWatch queue;
    for (;;) {
        if (const std::optional<qint64> holder = RunningWindow(window, lock, bus)) {
            lock.release();
            handOver(bus, *holder);
            return;
        }
        switch (lock.tryAcquire()) {
        case TSettingsLock::TAttempt::Held:
            RemoveLeftoverTemporaries(settingsFile);
            writeHere();
            return;
        case TSettingsLock::TAttempt::Failed:
            throw AppError(undone(lock.why()));
        case TSettingsLock::TAttempt::Busy:
            if (!queue.stillMoving(lock.holder()))
                throw AppError(undone(queue.stuck(lock.lockFile())));
            QThread::msleep(ulong(ToMs(QueueStep)));
            break;
        }
    }
}

} // namespace

void TSingleInstance::ImportThroughWriter(const QString& settingsFile, const QString& path,
                                          const std::function<void()>& writeHere)
{
    ThroughWriter(
        settingsFile, [&](QDBusConnection& bus, qint64 window) { HandOver(bus, window, path); },
        writeHere,
        [&](const QString& why) { return tr("%1, so %2 was not imported").arg(why, path); });
}

void TSingleInstance::RememberThroughWriter(const QString& settingsFile, TColor color, qint64 when,
                                            const std::function<void()>& writeHere)
{
    const auto undone = [](const QString& why) {
        return tr("%1, so the color is not among the recent ones").arg(why);
    };
    ThroughWriter(
        settingsFile,
        [&](QDBusConnection& bus, qint64 window) {
            if (!OnBus(window, bus))
                throw AppError(undone(tr("Huelark (%1) keeps the settings file and cannot be "
                                         "reached on the session bus")
                                          .arg(ProcessText(window))));
            QDBusMessage call = Call(QStringLiteral("RememberColor"));
            call << qint32(color) << qlonglong(when);
            if (bus.call(call, QDBus::Block, int(ToMs(AnswerTime))).type() !=
                QDBusMessage::ReplyMessage)
                throw AppError(undone(tr("The running Huelark (%1) did not answer within %2 "
                                         "seconds")
                                          .arg(ProcessText(window))
                                          .arg(ToMs(AnswerTime) / 1000)));
        },
        writeHere, undone);
}

#include "SingleInstance.moc"
