#pragma once

#include "model/color/ColorText.h"
#include "widgets/dropper/MagnifiedView.h"
#include "widgets/dropper/OnePick.h"

#include <QPoint>
#include <QWidget>
#include <memory>
#include <vector>

class QMenu;
class TDesktop;
class TDisplayProfiles;
class TDropperImage;
class TScreenReader;
class TShape;

// The eyedropper: its resting picture, the live pick that reads the screen
// where it can (X11), the pick from a still through the overlay where it
// cannot (Wayland), and the area a pick averages.
class TDropperPanel : public QWidget {
    Q_OBJECT
public:
    // A pick from the press on the eyedropper to the release that ends it. A
    // left-button pick captures the pointer and follows it everywhere; any
    // other follows it only over the eyedropper.
    enum class TPickState { Resting, Following, Captured };

    TDropperPanel(TDesktop& desktop, TDisplayProfiles& profiles, QWidget* parent = nullptr);
    ~TDropperPanel() override;

    void LoadRestingPicture();
    int SampleSide() const { return fSampleSide; }
    void SetSampleSide(int side);
    // The magnifier's zoom, for the window's view and every pick.
    int Zoom() const { return fZoom; }
    void SetZoom(int zoom);
    // Ends a pick from a still that is still open, as if it were cancelled.
    void CancelStillPick();
    // The controls that take the focus, in Tab order; the first is where the
    // window opens, ready to pick.
    std::vector<QWidget*> TabStops() const;

Q_SIGNALS:
    // A pick began; the colour as it is now is the one a cancel goes back to.
    void pickStarted();
    // The colour under the pick point, at every step of a pick.
    void sampled(const TReading& color);
    // A pick from a still took its colour.
    void picked(const TReading& color);
    void pickCancelled();
    // A live pick ended; the colour last sampled is the one taken.
    void pickEnded();

private:
    // The controls, found by the tests by their object names.
    TShape* shapDropper = nullptr;
    TDropperImage* imagDropper = nullptr;
    QMenu* pmnuDropper = nullptr;

    void imagDropperMouseDown(QMouseEvent* event);
    void imagDropperMouseMove(QMouseEvent* event);
    void imagDropperMouseUp(QMouseEvent* event);
    void imagDropperKeyDown(QKeyEvent* event);
    void imagDropperWheel(QWheelEvent* event);
    // Zooms the view `steps` further in (out, negative), showing it again
    // during a live pick.
    void ZoomBy(int steps);
    // Shows the same place again, after the view's zoom or vision changed.
    void SampleAgain();
    void imagDropperContextPopup(QPoint globalPos);
    void StartPick();
    void StartKeyboardPick();
    void CancelPick();
    // Samples the screen under the pointer, near the hint: on a move only
    // where the pointer has moved, or again where it is.
    enum class TSampling { OnMove, Again };
    void SampleScreen(QPoint hint, TSampling sampling = TSampling::OnMove);
    void PickFromStill();
    void StillPickWayChosen(TOnePick::TWay way);
    void StillPickPicked(const TReading& color);
    void StillPickCancelled();
    void StillPickFailed(const QString& message);
    void EndStillPick();
    void EndPick();
    void UpdateDropperHint();

    TDesktop& fDesktop;
    TDisplayProfiles& fProfiles;
    TPickState fPickState = TPickState::Resting;
    int fSampleSide = 1; // a pick averages a square of this side
    int fZoom = MagnifierZoom;
    std::optional<TDeficiency> fVision; // the view simulates it during a live pick
    TWheelSteps fWheel;
    QPoint fCurPos; // last sampled point, physical pixels of the screen
    // Where the screen cannot be read live: how a pick is made, which the
    // eyedropper's tooltip names.
    TOnePick::TWay fStillPick = TOnePick::TWay::Overlay;
    TOnePick* fStillPickRun = nullptr;      // from the click to the pick's end
    std::unique_ptr<TScreenReader> fDevice; // held from the press to the release
    bool fSampledSincePress = false;        // a right click that samples nothing opens the menu
};
