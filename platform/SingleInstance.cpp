#include "platform/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
const QString ObjectPath = QStringLiteral("/com/vantrell/Huelark");
}

const QString TSingleInstance::ServiceName = QStringLiteral("com.vantrell.Huelark");

TSingleInstance::TSingleInstance(QObject* parent)
    : QObject(parent)
{
}

TSingleInstance::~TSingleInstance()
{
    if (fLockFd >= 0)
        ::close(fLockFd);
}

TSingleInstance::TClaim TSingleInstance::claim(const QString& lockFile)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        bus.registerObject(ObjectPath, this, QDBusConnection::ExportScriptableSlots);
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
            bus.interface()->registerService(ServiceName,
                                             QDBusConnectionInterface::DontQueueService,
                                             QDBusConnectionInterface::DontAllowReplacement);
        if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
            return TClaim::First;
        bus.unregisterObject(ObjectPath);
        if (reply.isValid()) {
            bus.call(QDBusMessage::createMethodCall(ServiceName, ObjectPath, ServiceName,
                                                    QStringLiteral("Activate")),
                     QDBus::Block, 1000);
            return TClaim::AlreadyRunning;
        }
    }
    if (lockFile.isEmpty())
        return TClaim::First;
    // Without a bus the running one cannot be brought forward; it holds the lock.
    QDir().mkpath(QFileInfo(lockFile).absolutePath());
    fLockFd = ::open(QFile::encodeName(lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fLockFd >= 0 && ::flock(fLockFd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return TClaim::AlreadyRunning;
    return TClaim::First;
}

void TSingleInstance::Activate()
{
    Q_EMIT activationRequested();
}

QString TSingleInstance::ImportPalette(const QString& path)
{
    return fImportHandler ? fImportHandler(path) : tr("This Huelark does not import palettes");
}

std::optional<QString> TSingleInstance::ImportInRunning(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()->isServiceRegistered(ServiceName).value())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceName, ObjectPath, ServiceName,
                                                       QStringLiteral("ImportPalette"));
    call << path;
    const QDBusReply<QString> reply = bus.call(call, QDBus::Block, 30000);
    if (!reply.isValid())
        return tr("The running Huelark did not answer: %1").arg(reply.error().message());
    return reply.value();
}
