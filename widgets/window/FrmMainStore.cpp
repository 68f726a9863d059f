// The window's settings: what the store read at start, the window state
// restored from it, and the one write at the end.
#include "widgets/window/FrmMain.h"

#include "model/base/untGlobal.h"
#include "model/screen/Placement.h"
#include "platform/Desktop.h"
#include "widgets/collection/CollectionPanel.h"
#include "widgets/color/ColorPanel.h"
#include "widgets/dropper/DropperPanel.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QUndoStack>

namespace {
constexpr int WideTag = 200; // spbnShrink.Tag of the wide window
}

void TformMain::LoadSettings()
{
    fStore = TSettingsStore(SettingsFileName());
    const TSettingsLoad load = fStore.load(framCollection->Collection());
    framCollection->CollectionLoaded();
    fStoredWindow = load.window;
    framDropper->SetSampleSide(load.window.sampleSide.value_or(1));
    framDropper->SetZoom(load.window.zoom.value_or(MagnifierZoom));
    fProfiles.setValues(load.window.values.value_or(TValues::Screen));
    fStoredProfiles = load.profiles;
    fProfiles.setChosen(load.profiles);
    framColor->SetFormats(load.formats);
    framColor->SetRecentColors(load.recent);
    // After the formats: the one each pick is copied in is one of them. An
    // empty value is none.
    if (load.window.copyOnPick && !load.window.copyOnPick->isEmpty())
        framColor->SetCopyOnPick(load.window.copyOnPick);
    if (load.refusal)
        throw AppError(*load.refusal);
    if (load.firstBadValue)
        throw AppError(tr("'%1' is not a valid integer value").arg(*load.firstBadValue));
}

void TformMain::FormDestroy()
{
    StorMainSave(); // when the window was never closed the normal way
    std::optional<QString> error;
    if (fClosingWindow)
        error = fStore.save(*fClosingWindow, framCollection->Collection(),
                            framColor->RecentColors(), ChangedProfiles());
    framCollection->Collection().ClearColorInfo();
    if (error)
        throw AppError(*error);
}

void TformMain::StorMainRestore()
{
    const TWindowState& stored = fStoredWindow;
    fWidth = stored.shrinkTag == WideTag ? TWidth::Wide : TWidth::Narrow;
    // On Wayland the compositor places the window.
    const bool placed = stored.left && stored.top && !fDesktop.isWaylandClient();
    const QPoint corner = placed ? QPoint(*stored.left, *stored.top) : pos();
    if (stored.height) {
        // Never taller than the screen it is on, however tall the stored height.
        const QScreen* screen = QGuiApplication::screenAt(corner);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        const int tallest = screen ? screen->availableGeometry().height() : *stored.height;
        resize(width(), std::max(std::min(*stored.height, tallest), minimumHeight()));
    }
    if (placed) {
        // Then wholly on a screen, at its final size.
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.append(screen->availableGeometry());
        const QRect titleStrip(Padding, Padding, width() - 2 * Padding, TitleHeight());
        move(KeepOnScreens(corner, size(), titleStrip, screens));
    }
}

void TformMain::StorMainSave()
{
    if (fClosingWindow || !fStore.writable())
        return;
    fClosingWindow = CurrentWindowState();
}

TWindowState TformMain::CurrentWindowState() const
{
    // Wayland tells no window where it is: the stored place is left as it was.
    const bool placed = !fDesktop.isWaylandClient();
    // The sample's side is written once it differs from one pixel or was stored.
    const int sampleSide = framDropper->SampleSide();
    const bool sampleKept = sampleSide != 1 || fStoredWindow.sampleSide;
    const QPoint place = WindowPlace();
    return TWindowState{placed ? std::optional<int>(place.x()) : std::nullopt,
                        placed ? std::optional<int>(place.y()) : std::nullopt, height(),
                        fWidth == TWidth::Wide ? WideTag : 0,
                        sampleKept ? std::optional<int>(sampleSide) : std::nullopt,
                        // written once it differs from the default or was stored
                        fProfiles.values() != TValues::Screen || fStoredWindow.values
                            ? std::optional(fProfiles.values())
                            : std::nullopt,
                        // likewise
                        framDropper->Zoom() != MagnifierZoom || fStoredWindow.zoom
                            ? std::optional(framDropper->Zoom())
                            : std::nullopt,
                        // likewise; empty for none once it was stored
                        framColor->CopyOnPick() || fStoredWindow.copyOnPick
                            ? std::optional(framColor->CopyOnPick().value_or(QString()))
                            : std::nullopt};
}

std::optional<TChosenProfiles> TformMain::ChangedProfiles() const
{
    return fProfiles.chosen() != fStoredProfiles ? std::optional(fProfiles.chosen()) : std::nullopt;
}

void TformMain::RememberHandedOver(TColor color, qint64 when)
{
    framColor->RememberColor(color, when);
}

void TformMain::ImportHandedOver(const QString& path, qint64 deadline)
{
    if (!fStore.writable())
        throw AppError(tr("this Huelark keeps no settings file, so the palette would be lost "
                          "when it ends"));
    const TCollectionPanel::TImported imported = framCollection->ImportPalette(path);
    if (const std::optional<QString> error =
            fStore.save(CurrentWindowState(), framCollection->Collection(),
                        framColor->RecentColors(), ChangedProfiles())) {
        framCollection->TakeBackLastEdit();
        throw AppError(*error);
    }
    // Stopped or swapped out while it ran: the command has told the user
    // nothing came in, so nothing stays.
    if (QDateTime::currentMSecsSinceEpoch() > deadline) {
        framCollection->TakeBackLastEdit();
        if (const std::optional<QString> error =
                fStore.save(CurrentWindowState(), framCollection->Collection(),
                            framColor->RecentColors(), ChangedProfiles()))
            throw AppError(tr("the import took longer than the command waited, and taking it "
                              "out again failed: %1")
                               .arg(*error));
        throw AppError(tr("the import took longer than the command waited, so it was taken out "
                          "again"));
    }
    framCollection->TellImported(imported);
}
