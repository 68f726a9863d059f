#pragma once

#include <QString>
#include <optional>

// The settings file's writer's turn: a lock on a file beside it, held by a
// window for its whole run and by a command for its read-modify-write. It is
// an open file description lock, so closing another descriptor of the same
// file (a palette that is a link to it) does not drop it, and the system
// drops it with its holder, however that holder ends. The holder writes who it
// is into the file, for those waiting to tell a moving queue from a stuck one.
class TSettingsLock {
public:
    enum class TRole { Window, Command };
    struct THolder {
        qint64 pid = 0;
        TRole role = TRole::Command;
        bool operator==(const THolder&) const = default;
    };
    enum class TAttempt { Held, Busy, Failed };

    // The lock file of a settings file.
    static QString LockFileOf(const QString& settingsFile);

    TSettingsLock(QString lockFile, TRole role);
    ~TSettingsLock();
    TSettingsLock(const TSettingsLock&) = delete;
    TSettingsLock& operator=(const TSettingsLock&) = delete;

    // Takes the lock if no other process holds it; never waits. Failed when
    // the lock file cannot be made, opened or locked (a folder, a symbolic
    // link, a read-only file or folder), with why() saying so. A lock file
    // that is one of several names of a file is given a file of its own, so
    // that nothing the lock writes reaches another file.
    TAttempt tryAcquire();
    void release();
    bool held() const { return fHeld; }
    // Who holds the lock now, as the holder wrote it, when another one does.
    std::optional<THolder> holder() const;
    const QString& why() const { return fWhy; }
    const QString& lockFile() const { return fLockFile; }

private:
    // Whether another open of the lock file is refused the lock this holds:
    // some file systems grant every lock (FUSE forwarding locks from several
    // threads), and there the lock is a marker file made exclusively.
    bool LocksExclude() const;
    QString MarkerFile() const;
    // The marker beside the lock file, written whole and linked into place,
    // which fails while another holds it; one whose holder has ended (by
    // pid, boot and start time) is taken over.
    TAttempt TakeMarker();
    // Gives the lock file's name a new file, locked, in place of the one
    // this holds locked; false, with why(), when that cannot be done.
    bool TakeFreshFile();

    struct TFileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
    };

    QString fLockFile;
    TRole fRole;
    int fFd = -1;
    bool fHeld = false;
    std::optional<TFileIdentity> fMarker; // the marker this holder made
    QString fWhy;
};
