#pragma once

#include "model/color/Color.h"
#include "platform/session/SettingsLock.h"
#include "platform/session/WindowPresence.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TBusEndpoint;

// One Huelark writes the settings file: the window that holds its lock
// (TSettingsLock) and its presence (TWindowPresence) for its whole run. The
// session bus only carries a later start's hand-over to that window; the
// presence, not the bus name, proves that a Huelark runs, so a name held by
// another program, or a Huelark that does not answer, never silences a start
// or takes a palette.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    enum class TClaim { First, AlreadyRunning, Refused };

    // No settings file: nothing to keep to one writer; the bus alone brings a
    // running window forward.
    explicit TSingleInstance(const std::optional<QString>& settingsFile, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Takes the settings file for this window, or asks the window that has
    // it to come to the front. message() then says what the user should
    // hear: why the start was refused, or what is amiss on the bus. A start
    // that finds the lock taken by imports waits while they move on.
    TClaim claim();
    const QString& message() const { return fMessage; }

    static const QString ServiceName;

    // Imports a palette file a later `huelark --import` hands over and writes
    // it to the settings file; answers with the error, empty once it is there.
    // `deadline` (milliseconds since the epoch) is when the command stops
    // waiting: what is not done by then is taken out again, as the command
    // will have said it was not imported.
    using TImportHandler = std::function<QString(const QString& path, qint64 deadline)>;
    // Requests that came while the window was still starting are handled now.
    void setImportHandler(TImportHandler handler);

    // Takes a colour a later `huelark --pick` picked at `when`, for the recent
    // ones; colours that came while the window was still starting are
    // handed over now.
    using TRecentColorHandler = std::function<void(TColor color, qint64 when)>;
    void setRecentColorHandler(TRecentColorHandler handler);

    // For `huelark --import`: `writeHere` adds the palette to the settings
    // file while this holds its lock, when no window has the file; else the
    // window that has it imports the palette and writes it. Waits while other
    // imports hold the lock and the queue moves. Throws AppError saying why
    // the palette is not in the settings file.
    static void ImportThroughWriter(const QString& settingsFile, const QString& path,
                                    const std::function<void()>& writeHere);

    // For `huelark --pick`: `writeHere` puts the colour among the recent ones
    // in the settings file while this holds its lock, when no window has the
    // file; else the window that has it takes the colour into its list.
    // Throws AppError saying why the colour is not kept.
    static void RememberThroughWriter(const QString& settingsFile, TColor color, qint64 when,
                                      const std::function<void()>& writeHere);

Q_SIGNALS:
    // A later start asked for the window.
    void activationRequested();

private:
    friend class TBusEndpoint;

    // Registers the name and our endpoint on the bus; a note in message()
    // when another program has the name.
    void OfferOnBus();
    // An import request from the bus; none while the window is still starting.
    std::optional<QString> HandleImport(const QString& path, qint64 deadline);
    void HandleRecentColor(TColor color, qint64 when);

    std::optional<QString> fSettingsFile;
    std::unique_ptr<TSettingsLock> fLock;
    std::unique_ptr<TWindowPresence> fPresence;
    TBusEndpoint* fEndpoint = nullptr;
    TImportHandler fImportHandler;
    TRecentColorHandler fRecentColorHandler;
    std::vector<std::pair<TColor, qint64>> fWaitingColors;
    QString fMessage;
};
