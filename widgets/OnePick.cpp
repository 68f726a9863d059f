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
    // The overlay's windows go with the pick.
    fOverlay = new TPickOverlay(fSampleSide, this);
    // The screenshot takes several frames' time: the overlay gets ready
    // meanwhile, once the request is out.
    if (fDesktop.isWaylandClient())
        QMetaObject::invokeMethod(fOverlay, &TPickOverlay::showBeforeStill, Qt::QueuedConnection);
    fDesktop.takeStill(
        this, [this](const QImage& still) { showOverlay(still); },
        [this](const QString& why) {
            delete fOverlay;
            pickWithDesktop(why);
        },
        [this](const QString& message) {
            delete fOverlay;
            Q_EMIT failed(message);
        });
}

void TOnePick::showOverlay(const QImage& still)
{
    Q_EMIT wayChosen(TWay::Overlay);
    connect(fOverlay, &TPickOverlay::hovered, this, &TOnePick::hovered);
    connect(fOverlay, &TPickOverlay::picked, this, &TOnePick::picked);
    connect(fOverlay, &TPickOverlay::cancelled, this, &TOnePick::cancelled);
    connect(fOverlay, &TPickOverlay::failed, this, &TOnePick::failed);
    fOverlay->show(still);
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
