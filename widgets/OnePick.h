#pragma once

#include "model/ColorText.h"

#include <QImage>
#include <QObject>

class TDesktop;
class TPickOverlay;

// One pick for a caller without a window of its own (the command line): the
// picking overlay over a still of the whole screen, or, where the desktop
// gives no still, the desktop's own picker. Ends in exactly one signal.
class TOnePick : public QObject {
    Q_OBJECT
public:
    TOnePick(TDesktop& desktop, int sampleSide, QObject* parent = nullptr);

    void start();

Q_SIGNALS:
    void picked(TColor color);
    void cancelled();
    void failed(const QString& message);

private:
    void showOverlay(const QImage& still);
    void pickWithDesktop(const QString& whyNoStill);

    TDesktop& fDesktop;
    int fSampleSide;
    TPickOverlay* fOverlay = nullptr;
};
