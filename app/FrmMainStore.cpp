// The window's settings: the store's copy of the settings file, the window
// state kept in [formMain], and the collection written at the end.
#include "app/FrmMain.h"

#include "app/Controls.h"
#include "collection/ColorCollection.h"
#include "collection/ColorStore.h"
#include "platform/Desktop.h"
#include "util/Placement.h"
#include "util/untGlobal.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
const QString WindowSection = QStringLiteral("formMain");
}

void TformMain::FormDestroy()
{
    StorMainSave(); // when the window was never closed the normal way
    FlushSettingsStore();
    fStorMainActive = false;
    // The store's copy still holds [Colors] as it was at start: nothing may
    // write that copy after this.
    TIniDocument file = TIniDocument::Load(fSettingsFile);
    SaveColorList(file, *fCollection, fKeptColorLines);
    file.Save(fSettingsFile);
    fCollection->ClearColorInfo();
}

void TformMain::FlushSettingsStore()
{
    // The store's own writes fail quietly; the collection's write reports.
    try {
        apstIniMain.Save(fSettingsFile);
    } catch (const AppError&) {
    }
}

void TformMain::StorMainRestore()
{
    if (!fStorMainActive)
        return;
    const std::optional<int> left = StoredNumber(QStringLiteral("Left"));
    const std::optional<int> top = StoredNumber(QStringLiteral("Top"));
    if (left && top) {
        const QRect window(QPoint(*left, *top), size());
        QList<QRect> screens;
        for (const QScreen* screen : QGuiApplication::screens())
            screens.append(screen->availableGeometry());
        const QRect titleStrip(window.left() + Padding, window.top() + Padding,
                               window.width() - 2 * Padding, TitleHeight);
        move(KeepOnScreens(window, titleStrip, screens));
    }
    if (const std::optional<int> tag = StoredNumber(QStringLiteral("spbnShrink.Tag")))
        spbnShrink->setTag(*tag);
    StorMainRestorePlacement();
}

std::optional<int> TformMain::StoredNumber(const QString& key) const
{
    // An entry that does not read as a number counts as absent.
    bool ok = false;
    const int value = apstIniMain.Value(WindowSection, key).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

void TformMain::StorMainRestorePlacement()
{
    if (const std::optional<int> stored = StoredNumber(QStringLiteral("Height")))
        resize(width(), std::max(*stored, minimumHeight()));
}

void TformMain::StorMainSave()
{
    if (!fStorMainActive || fStorMainSaved)
        return;
    fStorMainSaved = true;
    StorMainSavePlacement();
    apstIniMain.SetValue(WindowSection, QStringLiteral("Left"), QString::number(x()));
    apstIniMain.SetValue(WindowSection, QStringLiteral("Top"), QString::number(y()));
    apstIniMain.SetValue(WindowSection, QStringLiteral("spbnShrink.Tag"),
                         QString::number(spbnShrink->tag()));
    FlushSettingsStore();
}

void TformMain::StorMainSavePlacement()
{
    apstIniMain.SetValue(WindowSection, QStringLiteral("Height"), QString::number(height()));
}
