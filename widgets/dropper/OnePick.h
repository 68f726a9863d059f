#pragma once

#include "model/color/ColorText.h"
#include "model/color/Reading.h"
#include "model/screen/Magnifier.h"
#include "platform/Still.h"

#include <QImage>
#include <QObject>
#include <QPointer>

class TDesktop;
class TDisplayProfiles;
class TPickOverlay;

// One pick where the screen cannot be read live (Wayland, or the command
// line): the picking overlay over a still of the whole screen, or, where the
// desktop gives no still, the desktop's own picker. Ends in exactly one of
// picked, cancelled or failed. Colours come read as the profiles say.
class TOnePick : public QObject {
    Q_OBJECT
public:
    // How the pick is made, told once the desktop has said.
    enum class TWay { Overlay, DesktopPicker };

    TOnePick(TDesktop& desktop, TDisplayProfiles& profiles, TLens lens, QObject* parent = nullptr);

    void start();

Q_SIGNALS:
    void wayChosen(TOnePick::TWay way);
    void hovered(const TReading& color); // the overlay's pick point moved
    void zoomChanged(int zoom);          // the overlay's lens zoomed in or out
    void picked(const TReading& color);
    void cancelled();
    void failed(const QString& message);

private:
    void showOverlay(const TStill& still);
    void pickWithDesktop(const QString& whyNoStill);

    TDesktop& fDesktop;
    TDisplayProfiles& fProfiles;
    TLens fLens;
    QPointer<TPickOverlay> fOverlay;
};
