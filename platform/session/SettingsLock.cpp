#include "platform/session/SettingsLock.h"

#include "model/base/untGlobal.h"
#include "model/settings/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray FirstLine(const QString& path)
{
    return ReadRegularFile(path, 4096).bytes.split('\n').value(0).trimmed();
}

// What tells one run of a process from another with the same number: the
// boot, and the process's start in clock ticks since it.
QByteArray ProcessIdentity(qint64 pid)
{
    static const QByteArray boot = FirstLine(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    const QByteArray stat = FirstLine(QStringLiteral("/proc/%1/stat").arg(pid));
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return boot + ' ' + fields.value(19);
}

QByteArray WhoText(qint64 pid, TSettingsLock::TRole role)
{
    return QByteArray::number(pid) +
           (role == TSettingsLock::TRole::Window ? " window\n" : " command\n");
}

TSettingsLock::THolder ParseWho(const QByteArray& text)
{
    const QList<QByteArray> words = text.trimmed().split('\n').value(0).split(' ');
    TSettingsLock::THolder holder;
    holder.pid = words.value(0).toLongLong();
    holder.role =
        words.value(1) == "window" ? TSettingsLock::TRole::Window : TSettingsLock::TRole::Command;
    return holder;
}

// A marker whose process has ended, or is another run of its number.
bool MarkerIsStale(const QByteArray& text)
{
    const qint64 pid = ParseWho(text).pid;
    if (pid <= 0)
        return true;
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return true;
    return text.trimmed().split('\n').value(1) != ProcessIdentity(pid);
}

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
    release();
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
        if (!LocksExclude()) {
            const TAttempt marked = TakeMarker();
            if (marked != TAttempt::Held)
                return marked;
        }
        fHeld = true;
        const QByteArray who = WhoText(::getpid(), fRole);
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

bool TSettingsLock::LocksExclude() const
{
    const int probe = ::open(QFile::encodeName(fLockFile).constData(),
                             O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (probe < 0)
        return true;
    struct flock lock = WholeFile(F_WRLCK);
    const bool granted = ::fcntl(probe, F_OFD_SETLK, &lock) == 0;
    ::close(probe);
    return !granted;
}

QString TSettingsLock::MarkerFile() const
{
    return fLockFile + QStringLiteral(".held");
}

TSettingsLock::TAttempt TSettingsLock::TakeMarker()
{
    const QString marker = MarkerFile();
    const QByteArray name = QFile::encodeName(marker);
    // The marker is written whole under a name of its own, then linked to
    // its name, which fails while another has it: nobody reads one half made.
    QByteArray made = name + ".new.XXXXXX";
    const int fd = ::mkostemp(made.data(), O_CLOEXEC);
    if (fd < 0) {
        fWhy = THuelark::tr("Unable to open %1: %2").arg(marker, SystemReason(errno));
        return TAttempt::Failed;
    }
    const QByteArray text = WhoText(::getpid(), fRole) + ProcessIdentity(::getpid()) + '\n';
    struct stat status {};
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size() &&
                         ::fsync(fd) == 0 && ::fstat(fd, &status) == 0;
    const int writeError = errno;
    ::close(fd);
    const auto done = [&](TAttempt attempt) {
        ::unlink(made.constData());
        return attempt;
    };
    if (!written) {
        fWhy = THuelark::tr("Unable to write %1: %2").arg(marker, SystemReason(writeError));
        return done(TAttempt::Failed);
    }
    for (int turn = 0; turn < 4; ++turn) {
        if (::link(made.constData(), name.constData()) == 0) {
            fMarker = TFileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
            return done(TAttempt::Held);
        }
        if (errno != EEXIST) {
            fWhy = THuelark::tr("Unable to open %1: %2").arg(marker, SystemReason(errno));
            return done(TAttempt::Failed);
        }
        const TFileRead held = ReadRegularFile(marker, 4096);
        if (held.status == TFileRead::TStatus::Missing)
            continue; // its holder let go a moment ago
        if (held.status == TFileRead::TStatus::Read && !MarkerIsStale(held.bytes))
            return done(TAttempt::Busy);
        // A holder that ended without letting go (killed, or a crash): its
        // marker is moved aside under a name of this process's and removed
        // only if it is the one read; a fresh one that another start made in
        // between is put back.
        const QByteArray aside = name + ".stale." + QByteArray::number(qint64(::getpid()));
        if (::rename(name.constData(), aside.constData()) != 0)
            continue;
        struct stat moved {};
        if (::lstat(aside.constData(), &moved) == 0 &&
            (quint64(moved.st_dev) != held.device || quint64(moved.st_ino) != held.inode)) {
            // Put back where it was. Should yet another be there by now
            // (three starts within moments of a killed holder), that one
            // holds and this one's holder has lost its claim; its write
            // still checks that the file is the one it read.
            [[maybe_unused]] const int restored = ::link(aside.constData(), name.constData());
        }
        ::unlink(aside.constData());
    }
    return done(TAttempt::Busy);
}

void TSettingsLock::release()
{
    if (fMarker) {
        // Only the marker this holder made: nobody replaces a live one.
        const QByteArray name = QFile::encodeName(MarkerFile());
        struct stat now {};
        if (::lstat(name.constData(), &now) == 0 && quint64(now.st_dev) == fMarker->device &&
            quint64(now.st_ino) == fMarker->inode)
            ::unlink(name.constData());
        fMarker.reset();
    }
    if (fFd >= 0)
        ::close(fFd);
    fFd = -1;
    fHeld = false;
}

std::optional<TSettingsLock::THolder> TSettingsLock::holder() const
{
    if (fFd < 0 || fHeld)
        return std::nullopt;
    const TFileRead marker = ReadRegularFile(MarkerFile(), 4096);
    if (marker.status == TFileRead::TStatus::Read && !MarkerIsStale(marker.bytes))
        return ParseWho(marker.bytes);
    struct flock lock = WholeFile(F_WRLCK);
    if (::fcntl(fFd, F_OFD_GETLK, &lock) != 0 || lock.l_type == F_UNLCK)
        return std::nullopt;
    char buffer[64] = {};
    const ssize_t got = ::pread(fFd, buffer, sizeof buffer - 1, 0);
    return ParseWho(QByteArray(buffer, got > 0 ? got : 0));
}
