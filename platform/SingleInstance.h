#pragma once

#include <QObject>
#include <QString>
#include <memory>

// One Huelark per user session. The first start owns a unique name on the
// session bus (a lock file beside the settings file where there is no bus);
// a later start asks that one to come to the front and ends.
class TSingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.vantrell.Huelark")
public:
    enum class TClaim { First, AlreadyRunning };

    explicit TSingleInstance(QObject* parent = nullptr);
    ~TSingleInstance() override;

    // `lockFile` serves where there is no session bus; empty: none.
    TClaim claim(const QString& lockFile);

    static const QString ServiceName;

public Q_SLOTS:
    // Called on the bus by a later start.
    Q_SCRIPTABLE void Activate();

Q_SIGNALS:
    void activationRequested();

private:
    int fLockFd = -1;
};
