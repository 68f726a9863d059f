#pragma once

#include "model/color/ColorText.h"
#include "model/screen/Magnifier.h"
#include "model/screen/StillMap.h"
#include "platform/Still.h"
#include "platform/wayland/Subsurface.h"
#include "widgets/dropper/MagnifiedView.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QScreen;
class TPickOverlayWindow;

// The picking overlay where the screen cannot be read live (Wayland): one
// still of the whole screen, shown frozen in a full-screen window on every
// output, with a lens beside the pointer that magnifies the still and names
// the colour under the pick point. The arrow keys move the pick point by one
// physical pixel (Shift: ten); a left click or Enter picks; Escape or the
// right button cancels. An overlay that gets neither the pointer nor the
// keyboard (a desktop that keeps its own view above it, as GNOME's
// Activities overview) ends as failed rather than waiting for ever. It
// answers once: a second click, a double click or a repeated key after the
// first answer is ignored.
class TPickOverlay : public QObject {
    Q_OBJECT
public:
    // How long an overlay the desktop has presented waits for the pointer or
    // the keyboard: then, without the pointer ever and without the keyboard,
    // the pick fails. The time counts from the desktop's presentation of its
    // first frame, not from the request to show it, and grows with the time
    // the desktop took to present it: a desktop that is merely slow (a loaded
    // machine) is waited for. One that never presents it in PresentWaitMs is
    // taken as keeping its own view above it too.
    static constexpr int InputWaitMs = 4000;
    static constexpr int PresentWaitMs = 20000;

    // The lens at `lens.zoom`; the colour is the mean of the square of
    // `lens.sampleSide` around the pick point.
    explicit TPickOverlay(TLens lens, QObject* parent = nullptr);
    ~TPickOverlay() override;

    // Shows the windows before there is a still, without a frame. Only for a
    // Wayland client, whose window appears with its first frame: the window's
    // handshake with the compositor is then done while the desktop takes the
    // screenshot. Elsewhere a window appears when shown, and would be in it.
    // Too late once the still is shown.
    void showBeforeStill();
    // Shows the still, in the windows shown before it or in new ones.
    void show(const TStill& still);
    // The pick point, in the still's pixels.
    QPoint pickPoint() const { return fPixel; }
    TColor colorAt(QPoint pixel) const;
    QString outputAt(QPoint pixel) const;
    int sampleSide() const { return fLens.sampleSide; }
    int zoom() const { return fLens.zoom; }
    const std::optional<TDeficiency>& vision() const { return fVision; }
    // Whether it still waits for the desktop to give it the pointer or the
    // keyboard before it gives up.
    bool waitingForInput() const { return fInputWait.isActive(); }

Q_SIGNALS:
    // The colour at the pick point, and the output (QScreen's name) it is on.
    void hovered(TColor color, const QString& output);
    void zoomChanged(int zoom);
    void picked(TColor color, const QString& output);
    void cancelled();
    void failed(const QString& message);

private:
    friend class TPickOverlayWindow;
    void inputArrived();
    // A window's first frame of the still is on the screen.
    void framePresented();
    void pointerAt(QPointF layoutPosition);
    void createWindows();
    void nudge(QPoint delta);
    // The lens `steps` zooms further in (out, negative).
    void zoomBy(int steps);
    // The lens's next way of seeing: normal, then each deficiency.
    void nextVision();
    void moveTo(QPoint pixel);
    // The overlay's one answer; whatever comes after it is ignored.
    void pick();
    void cancel();
    void fail(const QString& message);
    bool answer();
    // The pick point's pixel on the layout (its top-left corner), in logical pixels.
    QPointF pickPosition() const;

    QImage fStill;
    TLens fLens;
    std::optional<TDeficiency> fVision; // the lens simulates it; the pick stays true
    TStillMap fMap;
    QPoint fPixel;
    // The pixel the pointer was last seen over: a click there after an arrow
    // key picks the nudged pixel, as Enter does.
    std::optional<QPoint> fPointerPixel;
    std::vector<std::unique_ptr<TPickOverlayWindow>> fWindows;
    QTimer fInputWait;
    QElapsedTimer fShownFor; // since the still was shown
    bool fPresented = false;
    bool fAnswered = false;
};

// One output's part of the overlay.
class TPickOverlayWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int LensSize = 120; // logical pixels
    static constexpr int LensGap = 24;   // from the pick point to the lens

    TPickOverlayWindow(TPickOverlay& overlay, QScreen* screen);

    // Whether a point of the layout is on the output it covers.
    bool covers(QPointF layout) const { return QRectF(fOutput).contains(layout); }
    // Asks for the keyboard now, and again once its first frame is out: a
    // Wayland compositor activates only a surface it has shown.
    void activateWhenShown();
    // Gives the lens a surface of its own where the window system allows it
    // (Wayland), so that its moves leave the window's full-screen frame
    // alone; elsewhere the window paints it. Once the window is shown.
    void createLensSurface();
    // The lens's place in this window for a pick point of the layout.
    QRect lensRect(QPointF pickPosition) const;
    void movePick(QPointF from, QPointF to);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Moves the pick point to a pointer event's place, exact where the widget
    // has rounded it.
    void FollowPointer(QPointF widgetPosition);
    // A point of this window on the layout, and back.
    QPointF ToLayout(QPointF local) const;
    QPointF ToLocal(QPointF layout) const;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    // The overlay looks the same with and without the keyboard: the
    // keyboard's coming and going paints nothing (a widget's default paints
    // it whole, a full-screen frame).
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The lens for a pick point of the layout: its place in this window, and
    // its picture, the size of that place at the window's pixel ratio.
    QImage lensPicture(QRect lens) const;
    // Shows the lens in its own surface where the pick point is, or hides it
    // when the pick point is on another output.
    void showLensSurface();

    TPickOverlay& fOverlay;
    std::unique_ptr<TSubsurface> fLensSurface;
    QRect fOutput;                         // logical geometry of the output it covers
    std::optional<QPointF> fWindowPointer; // the last pointer position its window had
    bool fActivateAfterFrame = false;
    // Its first frame of the still is painted and not yet known presented.
    bool fAwaitingPresentation = false;
    bool fPaintedStill = false;
    TWheelSteps fWheel;
};
