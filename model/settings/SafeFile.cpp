#include "model/settings/SafeFile.h"

#include "model/base/untGlobal.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

namespace {

// Where a write really goes: the final target of a chain of links.
QString WriteTarget(const QString& path)
{
    // A rename onto a link would replace the link itself, so the links are followed first. The
    // limit of 40 hops ends a ring of links. A link to a missing file gives the path where that
    // file would be.
    QFileInfo info(path);
    for (int hops = 0; info.isSymLink() && hops < 40; ++hops)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

// A write may take only part of the data: if 4 of 10 bytes go out, the next round offers the other
// 6. On an error errno is left for the caller to report. Empty data succeed without a write.
bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, std::size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}

// A temporary file is named after its target, "Huelark.INI.tmp.Ab12Cd":
// mkostemp fills in the six characters, and no name a person gives a backup
// looks like it.
constexpr char TemporaryMark[] = ".tmp.";
// Must begin with TemporaryMark and end in six X's, as the clean-up searches for the mark and six
// characters.
constexpr char TemporarySuffix[] = ".tmp.XXXXXX";

// The inode tells a file that was replaced, even by one with equal bytes; the bytes tell a file
// that was edited in place. A file that can no longer be read counts as changed.
bool StillAsRead(const QString& path, const TFileRead& basis)
{
    const TFileRead now = ReadRegularFile(path);
    if (basis.status == TFileRead::TStatus::Missing)
        return now.status == TFileRead::TStatus::Missing;
    return now.status == TFileRead::TStatus::Read && now.device == basis.device &&
           now.inode == basis.inode && now.bytes == basis.bytes;
}

} // namespace

TFileRead ReadRegularFile(const QString& path, qint64 maxSize)
{
    TFileRead read;
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO in the file's place cannot hold the open.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        read.status =
            errno == ENOENT ? TFileRead::TStatus::Missing : TFileRead::TStatus::Unreadable;
        return read;
    }
    struct stat status {};
    const bool known = ::fstat(fd, &status) == 0;
    read.device = status.st_dev;
    read.inode = status.st_ino;
    if (!known) {
        read.status = TFileRead::TStatus::Unreadable;
    } else if (!S_ISREG(status.st_mode)) {
        read.status = TFileRead::TStatus::NotRegular;
    } else if (status.st_size > maxSize) {
        read.status = TFileRead::TStatus::TooLarge;
    } else {
        read.status = TFileRead::TStatus::Read;
        read.bytes.reserve(status.st_size);
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                read.status = TFileRead::TStatus::Unreadable;
                break;
            }
            if (got == 0)
                break;
            // A file that grows while it is read is still held to the limit.
            if (read.bytes.size() + got > maxSize) {
                read.status = TFileRead::TStatus::TooLarge;
                break;
            }
            read.bytes.append(buffer, got);
        }
    }
    ::close(fd);
    if (read.status != TFileRead::TStatus::Read)
        read.bytes.clear();
    return read;
}

// Follows links, so a link to a missing file is replaceable. Errors other than ENOENT mean no.
bool IsReplaceable(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

std::optional<TWriteFailure> ReplaceFile(const QString& path, const QByteArray& bytes,
                                         const TFileRead* basis, std::optional<TWriteStep> failAt)
{
    const auto failed = [&](TWriteStep step, int error) {
        return TWriteFailure{step, SystemReason(error)};
    };
    // An empty failAt equals no step, so nothing is injected in normal use.
    const auto injected = [&](TWriteStep step) { return failAt == step; };

    const QString target = WriteTarget(path);
    if (!IsReplaceable(target))
        return failed(TWriteStep::Open, EINVAL);
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return failed(TWriteStep::Open, errno ? errno : EACCES);

    // mkostemp writes the final name into this buffer, which the rename and the unlink use later.
    // The file lies beside the target because a rename cannot cross file systems.
    QByteArray temporary = QFile::encodeName(target) + TemporarySuffix;
    const int fd =
        injected(TWriteStep::Open) ? (errno = EACCES, -1) : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return failed(TWriteStep::Open, errno);

    // The new file keeps the old one's permissions; a first one gets the usual ones.
    struct stat old {};
    // mkostemp creates the file for its owner only, so the permissions must be set either way.
    if (::stat(QFile::encodeName(target).constData(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
    } else {
        // The mask can be read only by setting it, so it is put back at once. With a mask of 022 a
        // new file gets 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    // Holds the first step that failed; the later steps are skipped once it is set, except the
    // close.
    std::optional<TWriteFailure> failure;
    if (injected(TWriteStep::Write) || !WriteAll(fd, bytes))
        failure = failed(TWriteStep::Write, injected(TWriteStep::Write) ? ENOSPC : errno);
    // The data are written straight to the descriptor; close reports what the
    // file system could not keep of them (some report ENOSPC only there).
    else if (injected(TWriteStep::Sync) || ::fsync(fd) != 0)
        failure = failed(TWriteStep::Sync, injected(TWriteStep::Sync) ? EIO : errno);
    // The real close stands first in the condition, so the descriptor is closed even when a
    // failure is injected.
    const bool closeFailed = ::close(fd) != 0 || injected(TWriteStep::Close);
    if (!failure && closeFailed)
        failure = failed(TWriteStep::Close, injected(TWriteStep::Close) ? ENOSPC : errno);
    // Comes right before the rename, so that a change made during the slow write and sync is still
    // noticed.
    if (!failure && (injected(TWriteStep::Check) || (basis && !StillAsRead(target, *basis))))
        failure = TWriteFailure{TWriteStep::Check,
                                THuelark::tr("another program changed it while it was written")};
    if (!failure && (injected(TWriteStep::Rename) ||
                     ::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0))
        failure = failed(TWriteStep::Rename, injected(TWriteStep::Rename) ? EXDEV : errno);
    if (failure) {
        ::unlink(temporary.constData());
        return failure;
    }
    // Makes the rename itself durable; a folder that cannot be synced is no error.
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return std::nullopt;
}

// Passes no basis, so an earlier regular file is replaced whatever it holds. Open covers
// everything before the first byte: an unsuitable target, its folder and the temporary file.
void WriteExportFile(const QString& path, const QByteArray& bytes)
{
    const std::optional<TWriteFailure> failure = ReplaceFile(path, bytes);
    if (!failure)
        return;
    if (failure->step == TWriteStep::Open)
        throw AppError(THuelark::tr("Cannot create file \"%1\". %2").arg(path, failure->reason));
    throw AppError(THuelark::tr("Stream write error: %1: %2").arg(path, failure->reason));
}

void RemoveLeftoverTemporaries(const QString& path)
{
    const QFileInfo target(WriteTarget(path));
    const QString prefix = target.fileName() + QLatin1String(TemporaryMark);
    // Matched by hand: a name filter would be a regular expression, whose
    // compiler the window would otherwise never load.
    QDirIterator entries(target.absolutePath(), QDir::Files | QDir::Hidden);
    while (entries.hasNext()) {
        const QFileInfo file = entries.nextFileInfo();
        const QString name = file.fileName();
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        // mkostemp's letters and digits, in a regular file of our own.
        const QStringView tail = QStringView(name).mid(prefix.size());
        const bool ours = std::all_of(tail.begin(), tail.end(), [](QChar ch) {
            return ch.isLetterOrNumber() && ch.unicode() < 0x80;
        });
        if (ours && !file.isSymLink() && file.ownerId() == ::getuid())
            QFile::remove(file.absoluteFilePath());
    }
}
