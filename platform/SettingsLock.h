#pragma once

#include <QString>
#include <chrono>
#include <optional>

// The settings file's one writer: a lock on a file beside it, held by a
// window for its whole run and by a command for its read-modify-write. It
// is a POSIX record lock, so another process can ask who holds it, and the
// system drops it with its holder, however that holder ends.
class TSettingsLock {
public:
    // The lock file of a settings file.
    static QString LockFileOf(const QString& settingsFile);

    explicit TSettingsLock(QString lockFile);
    ~TSettingsLock();
    TSettingsLock(const TSettingsLock&) = delete;
    TSettingsLock& operator=(const TSettingsLock&) = delete;

    // Takes the lock, waiting up to `patience` while another process holds
    // it; true once held. False also when the lock file cannot be made, with
    // why() saying so.
    bool acquire(std::chrono::milliseconds patience);
    bool held() const { return fHeld; }
    // The process that holds the lock now, when another one does.
    std::optional<qint64> holder() const;
    const QString& why() const { return fWhy; }
    const QString& lockFile() const { return fLockFile; }

private:
    QString fLockFile;
    int fFd = -1;
    bool fHeld = false;
    QString fWhy;
};
