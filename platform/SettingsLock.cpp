#include "platform/SettingsLock.h"

#include "model/base/untGlobal.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock; // start 0, length 0: the whole file
}

} // namespace

QString TSettingsLock::LockFileOf(const QString& settingsFile)
{
    return settingsFile + QStringLiteral(".lock");
}

TSettingsLock::TSettingsLock(QString lockFile)
    : fLockFile(std::move(lockFile))
{
}

TSettingsLock::~TSettingsLock()
{
    if (fFd >= 0)
        ::close(fFd); // drops the lock
}

bool TSettingsLock::acquire(std::chrono::milliseconds patience)
{
    if (fHeld)
        return true;
    if (fFd < 0) {
        QDir().mkpath(QFileInfo(fLockFile).absolutePath());
        fFd = ::open(QFile::encodeName(fLockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fFd < 0) {
            fWhy = THuelark::tr("Unable to open %1: %2")
                       .arg(fLockFile, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    // A short holder (a command's write) is waited for in small steps: a
    // blocking wait could not be given up at the deadline.
    const QDeadlineTimer deadline(patience);
    for (;;) {
        struct flock lock = WholeFile(F_WRLCK);
        if (::fcntl(fFd, F_SETLK, &lock) == 0)
            return fHeld = true;
        if (errno != EACCES && errno != EAGAIN) {
            fWhy = THuelark::tr("Unable to lock %1: %2")
                       .arg(fLockFile, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

std::optional<qint64> TSettingsLock::holder() const
{
    if (fFd < 0 || fHeld)
        return std::nullopt;
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fFd, F_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return std::nullopt;
    return qint64(lock.l_pid);
}
