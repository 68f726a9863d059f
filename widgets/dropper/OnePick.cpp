#include "widgets/dropper/OnePick.h"

#include "platform/Desktop.h"
#include "widgets/dropper/PickOverlay.h"

TOnePick::TOnePick(TDesktop& desktop, TDisplayProfiles& profiles, TLens lens, QObject* parent)
    : QObject(parent)
    , fDesktop(desktop)
    , fProfiles(profiles)
    , fLens(lens)
{
}

void TOnePick::start()
{
    fProfiles.refresh(); // a profile may have changed since the last pick
    // The overlay's windows go with the pick.
    fOverlay = new TPickOverlay(fLens, this);
    connect(fOverlay, &TPickOverlay::zoomChanged, this, &TOnePick::zoomChanged);
    // The screenshot takes several frames' time: the overlay gets ready
    // meanwhile, once the request is out.
    if (fDesktop.isWaylandClient())
        QMetaObject::invokeMethod(fOverlay, &TPickOverlay::showBeforeStill, Qt::QueuedConnection);
    fDesktop.takeStill(
        this, [this](const TStill& still) { showOverlay(still); },
        [this](const QString& why) {
            delete fOverlay;
            pickWithDesktop(why);
        },
        [this](const QString& message) {
            delete fOverlay;
            Q_EMIT failed(message);
        });
}

void TOnePick::showOverlay(const TStill& still)
{
    Q_EMIT wayChosen(TWay::Overlay);
    connect(fOverlay, &TPickOverlay::hovered, this, [this](TColor color, const QString& output) {
        Q_EMIT hovered(fProfiles.read(color, output));
    });
    connect(fOverlay, &TPickOverlay::picked, this, [this](TColor color, const QString& output) {
        Q_EMIT picked(fProfiles.read(color, output));
    });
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
            if (color) // the desktop's picker does not say where: the primary output
                Q_EMIT picked(fProfiles.read(*color, QString()));
            else
                Q_EMIT cancelled();
        },
        [this, whyNoStill](const QString& message) {
            // One message for what the desktop lacks: both ways of picking.
            Q_EMIT failed(NeitherWayToPick(message, whyNoStill));
        });
}
