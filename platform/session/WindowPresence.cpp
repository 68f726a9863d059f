#include "platform/session/WindowPresence.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// "\0com.vantrell.Huelark/<uid>/<hash of the settings file's real path>": the
// folder is resolved once it exists, so links to it lead to one name.
QByteArray AbstractName(const QString& settingsFile)
{
    const QFileInfo file(settingsFile);
    QDir().mkpath(file.absolutePath());
    const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
    const QString real = (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
    return QByteArray(1, '\0') + "com.vantrell.Huelark/" + QByteArray::number(::getuid()) + '/' +
           QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex();
}

socklen_t Address(const QByteArray& name, sockaddr_un& address)
{
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return socklen_t(offsetof(sockaddr_un, sun_path) + std::size_t(name.size()));
}

} // namespace

TWindowPresence::TWindowPresence(const QString& settingsFile, QObject* parent)
    : QObject(parent)
    , fName(AbstractName(settingsFile))
{
}

TWindowPresence::~TWindowPresence()
{
    if (fFd >= 0)
        ::close(fFd);
}

bool TWindowPresence::claim()
{
    if (fFd >= 0)
        return true;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return true;
    sockaddr_un address;
    const socklen_t length = Address(fName, address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0) {
        const bool taken = errno == EADDRINUSE;
        ::close(fd);
        // Abstract names have no owner: anyone may have bound ours. Only a
        // window of this user's keeps this one out; any other binding leaves
        // the lock file alone on guard, as where there are no such sockets.
        const std::optional<qint64> window = taken ? holder() : std::nullopt;
        return !window || *window == 0;
    }
    if (::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return true;
    }
    fFd = fd;
    // A later start only connects to learn who holds the name: each call is
    // taken and closed at once, so the queue never fills.
    fNotifier = new QSocketNotifier(fFd, QSocketNotifier::Read, this);
    connect(fNotifier, &QSocketNotifier::activated, this, &TWindowPresence::acceptCalls);
    return true;
}

void TWindowPresence::acceptCalls()
{
    for (int call; (call = ::accept4(fFd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;)
        ::close(call);
}

std::optional<qint64> TWindowPresence::holder() const
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    sockaddr_un address;
    const socklen_t length = Address(fName, address);
    std::optional<qint64> holder;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        // The peer's credentials are those it had when it began to listen,
        // known before it takes the call. Another user's socket is no window
        // of ours, whatever its name.
        ucred credentials{};
        socklen_t size = sizeof credentials;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
            credentials.uid == ::getuid())
            holder = qint64(credentials.pid);
    } else if (errno == EAGAIN) {
        holder = 0; // there, but its queue is full: a stopped window, or not ours at all
    }
    ::close(fd);
    return holder;
}
