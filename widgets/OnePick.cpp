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
    fOverlay = new TPickOverlay(still, fSampleSide, this);
    connect(fOverlay, &TPickOverlay::picked, this, &TOnePick::picked);
    connect(fOverlay, &TPickOverlay::cancelled, this, &TOnePick::cancelled);
    fOverlay->show();
}

void TOnePick::pickWithDesktop(const QString& whyNoStill)
{
    fDesktop.pickColor(
        this,
        [this](std::optional<TColor> color) {
            if (color)
                Q_EMIT picked(*color);
            else
                Q_EMIT cancelled();
        },
        [this, whyNoStill](const QString& message) {
            Q_EMIT failed(NeitherWayToPick(message, whyNoStill));
        });
}
