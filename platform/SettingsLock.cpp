#include "platform/SettingsLock.h"

#include "model/base/untGlobal.h"
#include "model/settings/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct flock WholeFile(short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    return lock; // start 0, length 0: the whole file; pid 0, as open file description locks need
}

} // namespace

QString TSettingsLock::LockFileOf(const QString& settingsFile)
{
    return settingsFile + QStringLiteral(".lock");
}

TSettingsLock::TSettingsLock(QString lockFile, TRole role)
    : fLockFile(std::move(lockFile))
    , fRole(role)
{
}

TSettingsLock::~TSettingsLock()
{
    if (fFd >= 0)
        ::close(fFd); // drops the lock
}

TSettingsLock::TAttempt TSettingsLock::tryAcquire()
{
    if (fHeld)
        return TAttempt::Held;
    const QByteArray name = QFile::encodeName(fLockFile);
    // A lock is ours only while its name still leads to the file we locked:
    // one replaced under us (by a start that found a linked name, or by the
    // user) is let go and the name's new file tried. Bounded, as each turn
    // follows a replacement that another process has finished.
    for (int turn = 0; turn < 8; ++turn) {
        if (fFd < 0) {
            QDir().mkpath(QFileInfo(fLockFile).absolutePath());
            // Not through a symbolic link: the holder writes into the file it locks.
            fFd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                         0600);
            if (fFd < 0) {
                fWhy = THuelark::tr("Unable to open %1: %2").arg(fLockFile, SystemReason(errno));
                return TAttempt::Failed;
            }
        }
        struct stat locked {};
        if (::fstat(fFd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            release();
            fWhy = THuelark::tr("%1 is not a regular file").arg(fLockFile);
            return TAttempt::Failed;
        }
        struct flock lock = WholeFile(F_WRLCK);
        if (::fcntl(fFd, F_OFD_SETLK, &lock) != 0) {
            if (errno == EACCES || errno == EAGAIN)
                return TAttempt::Busy;
            fWhy = THuelark::tr("Unable to lock %1: %2").arg(fLockFile, SystemReason(errno));
            return TAttempt::Failed;
        }
        struct stat named {};
        if (::lstat(name.constData(), &named) != 0 || named.st_dev != locked.st_dev ||
            named.st_ino != locked.st_ino) {
            release();
            continue;
        }
        if (locked.st_nlink != 1) {
            // The name is one of several of a file (a hard link that a backup
            // or sync tool made, to the settings file itself, say): what the
            // holder writes would change that file. The name gets a file of
            // its own, locked before it takes the name, while this lock keeps
            // everyone else off the old one.
            if (!TakeFreshFile())
                return TAttempt::Failed;
            continue;
        }
        fHeld = true;
        const QByteArray who = QByteArray::number(qint64(::getpid())) +
                               (fRole == TRole::Window ? " window\n" : " command\n");
        // Who holds it is a courtesy to those waiting: a file that takes no
        // bytes (a full disk) still locks.
        [[maybe_unused]] const bool told =
            ::ftruncate(fFd, 0) == 0 &&
            ::pwrite(fFd, who.constData(), std::size_t(who.size()), 0) == who.size();
        return TAttempt::Held;
    }
    fWhy = THuelark::tr("%1 keeps being replaced").arg(fLockFile);
    return TAttempt::Failed;
}

bool TSettingsLock::TakeFreshFile()
{
    QByteArray fresh = QFile::encodeName(fLockFile) + ".new.XXXXXX";
    const int fd = ::mkostemp(fresh.data(), O_CLOEXEC);
    if (fd < 0) {
        fWhy = THuelark::tr("Unable to open %1: %2").arg(fLockFile, SystemReason(errno));
        return false;
    }
    struct flock lock = WholeFile(F_WRLCK);
    if (::fchmod(fd, 0600) != 0 || ::fcntl(fd, F_OFD_SETLK, &lock) != 0 ||
        ::rename(fresh.constData(), QFile::encodeName(fLockFile).constData()) != 0) {
        fWhy = THuelark::tr("Unable to replace %1, which is linked to another file: %2")
                   .arg(fLockFile, SystemReason(errno));
        ::unlink(fresh.constData());
        ::close(fd);
        return false;
    }
    ::close(fFd); // the old file's lock goes with it; the name is no longer its
    fFd = fd;
    return true;
}

void TSettingsLock::release()
{
    if (fFd >= 0)
        ::close(fFd);
    fFd = -1;
    fHeld = false;
}

std::optional<TSettingsLock::THolder> TSettingsLock::holder() const
{
    if (fFd < 0 || fHeld)
        return std::nullopt;
    // F_OFD_GETLK only tests this lock: l_type comes back as F_UNLCK when nothing stands in its
    // way.
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fFd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return std::nullopt;
    char buffer[64] = {};
    const ssize_t got = ::pread(fFd, buffer, sizeof buffer - 1, 0);
    // An empty file, as between the holder's lock and its write, gives pid 0 and Command.
    const QList<QByteArray> words = QByteArray(buffer, got > 0 ? got : 0).trimmed().split(' ');
    THolder holder;
    holder.pid = words.value(0).toLongLong();
    holder.role = words.value(1) == "window" ? TRole::Window : TRole::Command;
    return holder;
}
