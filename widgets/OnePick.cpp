#include "widgets/OnePick.h"

#include "platform/Desktop.h"
#include "widgets/PickOverlay.h"

TOnePick::TOnePick(TDesktop& desktop, int sampleSide, QObject* parent)
    : QObject(parent)
    , fDesktop(desktop)
    , fSampleSide(sampleSide)
{
}

void TOnePick::start()
{
    fDesktop.takeStill(
        this, [this](const QImage& still) { showOverlay(still); },
        [this](const QString& why) { pickWithDesktop(why); },
        [this](const QString& message) { Q_EMIT failed(message); });
}

void TOnePick::showOverlay(const QImage& still)
{
    Q_EMIT wayChosen(TWay::Overlay);
    // The overlay's windows go with the pick.
    auto* overlay = new TPickOverlay(still, fSampleSide, this);
    connect(overlay, &TPickOverlay::hovered, this, &TOnePick::hovered);
    connect(overlay, &TPickOverlay::picked, this, &TOnePick::picked);
    connect(overlay, &TPickOverlay::cancelled, this, &TOnePick::cancelled);
    overlay->show();
}

void TOnePick::pickWithDesktop(const QString& whyNoStill)
{
    Q_EMIT wayChosen(TWay::DesktopPicker);
    fDesktop.pickColor(
        this,
        [this](std::optional<TColor> color) {
            if (color)
                Q_EMIT picked(*color);
            else
                Q_EMIT cancelled();
        },
        [this, whyNoStill](const QString& message) {
            // One message for what the desktop lacks: both ways of picking.
            Q_EMIT failed(NeitherWayToPick(message, whyNoStill));
        });
}
