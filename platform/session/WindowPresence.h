#pragma once

#include <QObject>
#include <QString>
#include <optional>

class QSocketNotifier;

// A window's claim on its settings file that nothing on disk can take away:
// an abstract Unix socket named after the file, which the window listens on
// for its whole run and the system drops with the process. A lock file can
// be removed or replaced under a running window (a user cleaning what looks
// stale, a backup restoring ~/.config); this name cannot.
class TWindowPresence : public QObject {
    Q_OBJECT
public:
    explicit TWindowPresence(const QString& settingsFile, QObject* parent = nullptr);
    ~TWindowPresence() override;

    // Takes the name for this window; false when another window of this
    // user's has it. A system that offers no such socket, or a name bound by
    // something that is not a window of ours, leaves the lock file alone on
    // guard: claim() is true then, claimed() false.
    bool claim();
    bool claimed() const { return fFd >= 0; }

    // The process of the window that has the name (this one's, or
    // another's), 0 when it is there but does not say who it is (its queue
    // is full); none when no window of this user's has it: nobody, another
    // user's socket, or one that does not listen. Never blocks.
    std::optional<qint64> holder() const;

private:
    void acceptCalls();

    QByteArray fName;
    int fFd = -1;
    QSocketNotifier* fNotifier = nullptr;
};
