#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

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

    // Imports a palette file a later `huelark --import` hands over; answers
    // with the error, empty when the import succeeded.
    using TImportHandler = std::function<QString(const QString& path)>;
    void setImportHandler(TImportHandler handler) { fImportHandler = std::move(handler); }
    // For a later start: the running Huelark's answer to an import, or
    // nothing when no Huelark runs on the session bus.
    static std::optional<QString> ImportInRunning(const QString& path);

public Q_SLOTS:
    // Called on the bus by a later start.
    Q_SCRIPTABLE void Activate();
    Q_SCRIPTABLE QString ImportPalette(const QString& path);

Q_SIGNALS:
    void activationRequested();

private:
    int fLockFd = -1;
    TImportHandler fImportHandler;
};
