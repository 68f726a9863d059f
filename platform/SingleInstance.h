#pragma once

#include "platform/SettingsLock.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// One Huelark writes the settings file: the window that holds its lock
// (TSettingsLock) for its whole run. The session bus only carries a later
// start's hand-over to that window; the lock, not the bus name, proves that
// a Huelark runs, so a name held by another program, or a Huelark that does
// not answer, never silences a start or takes a palette.
class TSingleInstance : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.vantrell.Huelark")
public:
    enum class TClaim { First, AlreadyRunning, Refused };

    // No settings file: nothing to keep to one writer; the bus alone brings a
    // running window forward.
    explicit TSingleInstance(const std::optional<QString>& settingsFile, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the settings file for this window, or asks the window that has
    // it to come to the front. message() then says what the user should
    // hear: why the start was refused, or what is amiss on the bus.
    TClaim claim();
    const QString& message() const { return fMessage; }

    static const QString ServiceName;

    // Imports a palette file a later `huelark --import` hands over and writes
    // it to the settings file; answers with the error, empty once it is there.
    using TImportHandler = std::function<QString(const QString& path)>;
    void setImportHandler(TImportHandler handler) { fImportHandler = std::move(handler); }

    // For `huelark --import`: `writeHere` adds the palette to the settings
    // file while this holds its lock, when no window has the file; else the
    // window that has it imports the palette and writes it. Throws AppError
    // saying why the palette is not in the settings file.
    static void ImportThroughWriter(const QString& settingsFile, const QString& path,
                                    const std::function<void()>& writeHere);

public Q_SLOTS:
    // Called on the bus by a later start.
    Q_SCRIPTABLE void Activate();
    // `deadline`: milliseconds since the epoch after which the caller no
    // longer waits; a request handled later is refused, never done late.
    Q_SCRIPTABLE QString ImportPalette(const QString& path, qlonglong deadline);

Q_SIGNALS:
    void activationRequested();

private:
    // Registers the name and this object on the bus; a note in message()
    // when another program has the name.
    void OfferOnBus();

    std::unique_ptr<TSettingsLock> fLock;
    TImportHandler fImportHandler;
    QString fMessage;
};
