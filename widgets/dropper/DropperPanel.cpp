// The eyedropper: press on it, drag anywhere, and the pixel under the tip
// becomes the current colour while a magnified view follows the pointer.
#include "widgets/dropper/DropperPanel.h"

#include "model/base/untGlobal.h"
#include "model/color/ColorMath.h"
#include "model/screen/Magnifier.h"
#include "platform/Desktop.h"
#include "platform/DisplayProfiles.h"
#include "widgets/common/Accessibility.h"
#include "widgets/common/Controls.h"
#include "widgets/dialogs/ErrorBox.h"
#include "widgets/dropper/DropperImage.h"
#include "widgets/dropper/MagnifiedView.h"
#include "widgets/dropper/OnePick.h"

#include <QActionGroup>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

namespace {

constexpr TColor DropperFrameColor = 690687;

} // namespace

TDropperPanel::TDropperPanel(TDesktop& desktop, TDisplayProfiles& profiles, QWidget* parent)
    : QWidget(parent)
    , fDesktop(desktop)
    , fProfiles(profiles)
{
    InstallAccessibleControls(); // before any control exists
    setObjectName(QStringLiteral("framDropper"));

    const TDesignScale design;
    setFixedSize(design(46, 46));
    // Made before the picture, so it lies beneath it where the two overlap in the grid.
    shapDropper = new TShape(ColorToQColor(DropperFrameColor), 4, this);
    shapDropper->setObjectName(QStringLiteral("shapDropper"));

    imagDropper = new TDropperImage(this);
    imagDropper->setObjectName(QStringLiteral("imagDropper"));
    imagDropper->setFixedSize(design(40, 40));
    // The picture inside the frame, three pixels in.
    auto* frame = new QGridLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    // Rows and columns 0 and 2 are empty margins around the middle cell. At a scale factor of 1
    // they add up to the panel's side: 3 + 40 + 3 = 46.
    for (const int edge : {0, 2}) {
        frame->setRowMinimumHeight(edge, design(3));
        frame->setColumnMinimumWidth(edge, design(3));
    }
    frame->addWidget(shapDropper, 0, 0, 3, 3);
    frame->addWidget(imagDropper, 1, 1);
    imagDropper->setAccessibleName(tr("Eyedropper"));
    imagDropper->setAccessibleDescription(
        tr("Space or Enter picks where the pointer is: the arrow keys move it by one pixel "
           "(Shift: ten), plus and minus zoom, Enter takes the color, Escape cancels. With the "
           "mouse, drag from here to any pixel; the wheel zooms."));
    // A keyboard pick holds no button: Qt hands such moves only to a tracking widget.
    imagDropper->setMouseTracking(true);
    UpdateDropperHint();
    connect(imagDropper, &TPanel::mousePressed, this,
            Guarded(this, &TDropperPanel::imagDropperMouseDown));
    connect(imagDropper, &TPanel::mouseMoved, this,
            Guarded(this, &TDropperPanel::imagDropperMouseMove));
    connect(imagDropper, &TPanel::mouseReleased, this,
            Guarded(this, &TDropperPanel::imagDropperMouseUp));
    connect(imagDropper, &TDropperImage::keyPressed, this,
            Guarded(this, &TDropperPanel::imagDropperKeyDown));
    connect(imagDropper, &TDropperImage::wheelTurned, this,
            Guarded(this, &TDropperPanel::imagDropperWheel));

    pmnuDropper = new QMenu(this);
    pmnuDropper->setObjectName(QStringLiteral("pmnuDropper"));
    // An action group is exclusive by default, so checking one size unchecks the others.
    auto* sides = new QActionGroup(pmnuDropper);
    for (int side : SampleSides) {
        QAction* action =
            pmnuDropper->addAction(side == 1 ? tr("1 Pixel") : tr("%1 x %1 Average").arg(side));
        action->setCheckable(true);
        action->setData(side);
        sides->addAction(action);
        connect(action, &QAction::triggered, this,
                [this, side] { RunGuarded(this, [&] { SetSampleSide(side); }); });
    }

    // The hot spot is (0, 0), the top-left corner of the cursor's picture, so the tip has to be
    // drawn there.
    imagDropper->setCursor(
        QCursor(DevicePixmap(QStringLiteral(":/dropper-cursor"), devicePixelRatioF()), 0, 0));
    LoadRestingPicture();
}

TDropperPanel::~TDropperPanel() = default;

void TDropperPanel::imagDropperContextPopup(QPoint globalPos)
{
    // The check marks are set afresh at each opening, since fSampleSide is what counts. The popup
    // returns at once; the choice arrives later through the action's triggered signal.
    for (QAction* action : pmnuDropper->actions())
        action->setChecked(action->data().toInt() == fSampleSide);
    pmnuDropper->popup(globalPos);
}

void TDropperPanel::SetSampleSide(int side)
{
    fSampleSide = side;
}

void TDropperPanel::SetZoom(int zoom)
{
    fZoom = OfferedZoom(zoom);
}

// Steps the zoom and redraws a running pick. When the step leaves the zoom as it was, nothing is
// sampled.
void TDropperPanel::ZoomBy(int steps)
{
    const int zoom = SteppedZoom(fZoom, steps);
    if (zoom == fZoom)
        return;
    fZoom = zoom;
    SampleAgain();
}

// Samples once more at the last position after the zoom or the vision has changed. The pointer has
// not moved, so an ordinary sample would be dropped as a repeat; TSampling::Again gets past that
// check.
void TDropperPanel::SampleAgain()
{
    if (fPickState == TPickState::Resting || !fDevice)
        return;
    SampleScreen(fCurPos, TSampling::Again);
}

void TDropperPanel::imagDropperWheel(QWheelEvent* event)
{
    // The wheel is read only during a pick, so turns made at rest do not reach fWheel.
    if (fPickState != TPickState::Resting)
        if (const int steps = fWheel.take(*event))
            ZoomBy(steps);
}

// Chooses the hint by what a press will do here. It is called again when a still pick reports its
// way, as that can change the answer.
void TDropperPanel::UpdateDropperHint()
{
    if (fDesktop.canReadScreen())
        imagDropper->setToolTip(tr("Color Dropper (Drag Me)"));
    else if (fStillPick == TOnePick::TWay::Overlay)
        imagDropper->setToolTip(tr("Color Dropper (Click to pick from a magnified still of the "
                                   "screen)"));
    else
        imagDropper->setToolTip(tr("Color Dropper (Click: the desktop picks one color, without "
                                   "the magnifier)"));
}

void TDropperPanel::LoadRestingPicture()
{
    imagDropper->setPicture(
        DevicePixmap(QStringLiteral(":/dragme"), imagDropper->devicePixelRatioF()).toImage(),
        TDropperImage::TBackground::LeftOut);
    imagDropper->update();
}

void TDropperPanel::imagDropperMouseDown(QMouseEvent* event)
{
    // With no reader to be had, the right button opens the menu and any other button starts a
    // still pick; the drag states below are not used.
    if (!fDevice && !fDesktop.canReadScreen()) {
        if (event->button() == Qt::RightButton)
            imagDropperContextPopup(event->globalPosition().toPoint());
        else
            PickFromStill();
        return;
    }
    // Cleared at each press, so that the release can tell a plain right click from a pick that has
    // read something.
    fSampledSincePress = false;
    // A press after a lost release keeps the reader and the colour to go back to.
    if (!fDevice)
        StartPick();
    // The left button captures the pointer and samples anywhere; another button samples only over
    // the eyedropper. The state is set after StartPick, which may throw, so a failed start leaves
    // the eyedropper at rest.
    fPickState = event->button() == Qt::LeftButton ? TPickState::Captured : TPickState::Following;
    if (fPickState == TPickState::Captured) {
        imagDropper->grabMouse();
        imagDropper->grabKeyboard(); // arrow keys nudge wherever the pointer is
    }
}

// Opens the screen reader and announces the pick. The reader is checked before pickStarted goes
// out, so a refusal raises its error without listeners having heard of a pick.
void TDropperPanel::StartPick()
{
    fDevice = fDesktop.createScreenReader();
    if (!fDevice)
        throw AppError(tr("This desktop does not let programs read the screen, so the "
                          "eyedropper cannot pick here"));
    fProfiles.refresh(); // a profile may have changed since the last pick
    Q_EMIT pickStarted();
    imagDropper->setPicture({});
    imagDropper->repaint();
}

// Space or Enter on the eyedropper: a pick that starts where the pointer is
// and goes on by the arrow keys; Enter takes the colour, Escape cancels.
void TDropperPanel::StartKeyboardPick()
{
    if (!fDesktop.canReadScreen()) {
        PickFromStill(); // the overlay takes the keys itself
        return;
    }
    StartPick();
    fPickState = TPickState::Captured;
    imagDropper->grabMouse();
    imagDropper->grabKeyboard();
    // QCursor gives logical pixels while the reader's hint is in device pixels: (100, 200) at a
    // ratio of 1.5 becomes (150, 300).
    SampleScreen((QPointF(QCursor::pos()) * imagDropper->devicePixelRatioF()).toPoint());
}

// Listeners hear pickCancelled before pickEnded. After a still pick there is no reader, so EndPick
// sends no pickEnded and the cancellation is all they hear.
void TDropperPanel::CancelPick()
{
    Q_EMIT pickCancelled();
    EndPick(); // nothing changed, so nothing is announced
}

// Runs a pick through TOnePick where the screen cannot be read live. A non-null fStillPickRun
// marks a running pick, and further presses are ignored until it is cleared. fPickState stays at
// Resting throughout.
void TDropperPanel::PickFromStill()
{
    if (fStillPickRun)
        return;
    Q_EMIT pickStarted();
    fStillPickRun = new TOnePick(fDesktop, fProfiles, {fZoom, fSampleSide}, this);
    // A zoom changed during the still pick is kept for the next pick.
    connect(fStillPickRun, &TOnePick::zoomChanged, this, [this](int zoom) { fZoom = zoom; });
    connect(fStillPickRun, &TOnePick::wayChosen, this,
            Guarded(this, &TDropperPanel::StillPickWayChosen));
    connect(fStillPickRun, &TOnePick::hovered, this, &TDropperPanel::sampled);
    connect(fStillPickRun, &TOnePick::picked, this, Guarded(this, &TDropperPanel::StillPickPicked));
    connect(fStillPickRun, &TOnePick::cancelled, this,
            Guarded(this, &TDropperPanel::StillPickCancelled));
    connect(fStillPickRun, &TOnePick::failed, this, Guarded(this, &TDropperPanel::StillPickFailed));
    // Started after all the connections, so a signal sent during the start is not lost.
    fStillPickRun->start();
}

void TDropperPanel::StillPickWayChosen(TOnePick::TWay way)
{
    fStillPick = way;
    UpdateDropperHint();
}

void TDropperPanel::StillPickPicked(const TReading& color)
{
    // Cleared before the colour goes out, so a listener may start another pick from its handler.
    EndStillPick();
    Q_EMIT picked(color);
}

void TDropperPanel::StillPickCancelled()
{
    EndStillPick();
    CancelPick();
}

void TDropperPanel::StillPickFailed(const QString& message)
{
    // Ended before the box opens: the box runs its own event loop, and a CancelStillPick arriving
    // meanwhile must find nothing to cancel.
    EndStillPick();
    ShowErrorBox(this, message);
}

std::vector<QWidget*> TDropperPanel::TabStops() const
{
    return {imagDropper};
}

void TDropperPanel::CancelStillPick()
{
    if (fStillPickRun)
        StillPickCancelled();
}

void TDropperPanel::EndStillPick()
{
    // Deleted later: its own event (the overlay's key or click) is still being handled.
    fStillPickRun->deleteLater();
    // Cleared at once, although the object lives until the event loop deletes it, so that a new
    // still pick can start.
    fStillPickRun = nullptr;
}

void TDropperPanel::imagDropperMouseMove(QMouseEvent* event)
{
    // Mouse tracking brings moves at rest as well; they are dropped here.
    if (fPickState == TPickState::Resting)
        return;
    // Without capture the eyedropper sees the pointer only while it is over it.
    if (fPickState == TPickState::Following &&
        !imagDropper->rect().contains(event->position().toPoint()))
        return;
    SampleScreen((event->globalPosition() * imagDropper->devicePixelRatioF()).toPoint());
}

// Reads the square of screen around the pointer once, and takes both the magnified picture and the
// reported colour from it, so the two agree. The position that counts is the one the reader
// returns; the hint is only passed to it.
void TDropperPanel::SampleScreen(QPoint hint, TSampling sampling)
{
    const qreal scale = imagDropper->devicePixelRatioF();
    // The picture is made in device pixels: a width of 40 at a ratio of 1.5 gives 60.
    const int size = qRound(imagDropper->width() * scale);
    const TMagnifierSource source = MagnifierSource(size, fZoom);
    const std::optional<TScreenSample> sample = fDevice->sample(source.side, hint);
    // A pixel that cannot be read leaves the current colour as it is.
    if (!sample || (sampling == TSampling::OnMove && sample->pointer == fCurPos))
        return;
    fCurPos = sample->pointer;
    fSampledSincePress = true;
    if (MagnifyScreenAt(sample->square, fZoom, size, imagDropper->picture(), fSampleSide, fVision))
        imagDropper->picture().setDevicePixelRatio(scale);
    // Painted at once, with the swatch: its repaint flushes both together.
    imagDropper->update();
    // The mean is centred on (half, half) of the square as it was read, not on the magnified
    // picture, so a simulated vision leaves the picked colour unaltered.
    const TColor color =
        MeanColor(QPoint(source.half, source.half), fSampleSide, sample->onScreen,
                  [&square = sample->square](QPoint at) { return PixelColor(square, at); });
    // Back to logical pixels, as screenAt expects: (150, 300) at 1.5 is (100, 200). When no screen
    // holds that point, the colour is read with an empty screen name.
    const QScreen* screen = QGuiApplication::screenAt((QPointF(fCurPos) / scale).toPoint());
    Q_EMIT sampled(fProfiles.read(color, screen ? screen->name() : QString()));
}

void TDropperPanel::imagDropperMouseUp(QMouseEvent* event)
{
    // Without capture a release elsewhere leaves the pick running.
    if (fPickState == TPickState::Following &&
        !imagDropper->rect().contains(event->position().toPoint()))
        return;
    // A right click that sampled nothing was meant for the menu, which opens once the pick has
    // ended. A right drag that did sample just ends.
    const bool menuClick = event->button() == Qt::RightButton && !fSampledSincePress;
    EndPick();
    if (menuClick)
        imagDropperContextPopup(event->globalPosition().toPoint());
}

// Returns to rest from any state. Whether a reader was open is noted before it is dropped, so
// pickEnded goes out once for each live pick, and a call at rest, such as the button's release
// after Escape, sends nothing. The signal comes last, when a listener already finds the eyedropper
// at rest.
void TDropperPanel::EndPick()
{
    if (fPickState == TPickState::Captured) {
        imagDropper->releaseKeyboard();
        imagDropper->releaseMouse();
    }
    const bool live = fDevice != nullptr;
    fPickState = TPickState::Resting;
    fDevice.reset();
    fVision.reset(); // a simulation is for one pick
    if (live)
        Q_EMIT pickEnded();
}

// At rest a key can start a pick or open the menu; during one the keys steer it.
void TDropperPanel::imagDropperKeyDown(QKeyEvent* event)
{
    if (fPickState == TPickState::Resting) {
        if (IsActivationKey(*event))
            StartKeyboardPick();
        else if (IsMenuKey(*event))
            imagDropperContextPopup(imagDropper->mapToGlobal(imagDropper->rect().center()));
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        CancelPick();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter has no colour to send: each sample has already reported its own, and the last one
        // stands.
        EndPick();
        return;
    default:
        break;
    }
    // The server reports the warp as a pointer move, which samples.
    if (const QPoint delta = ArrowNudge(*event); !delta.isNull() && fDevice)
        fDevice->movePointer(delta);
    else if (const int steps = ZoomKeySteps(*event))
        ZoomBy(steps);
    else if (IsVisionKey(*event)) {
        // The pointer stays where it is, so the view is redrawn through a repeated sample.
        fVision = NextVision(fVision);
        SampleAgain();
    }
}
