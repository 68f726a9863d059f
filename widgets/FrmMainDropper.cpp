// The eyedropper: press on it, drag anywhere, and the pixel under the tip
// becomes the current colour while a magnified view follows the pointer.
#include "widgets/FrmMain.h"

#include "model/Magnifier.h"
#include "model/untGlobal.h"
#include "platform/Desktop.h"
#include "widgets/Controls.h"
#include "widgets/DropperImage.h"
#include "widgets/MagnifiedView.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr int Zoom = 4;
constexpr TColor DropperFrameColor = 690687;

QPoint Nudge(const QKeyEvent& event)
{
    const int step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event.key()) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}

} // namespace

void TformMain::CreateDropper()
{
    shapDropper = new TShape(ColorToQColor(DropperFrameColor), 4, panlLeft);
    shapDropper->setObjectName(QStringLiteral("shapDropper"));
    shapDropper->setGeometry(9, 9, 46, 46);

    ImagDropper = new TDropperImage(panlLeft);
    ImagDropper->setObjectName(QStringLiteral("ImagDropper"));
    ImagDropper->setGeometry(12, 12, 40, 40);
    ImagDropper->setToolTip(
        fDesktop.canReadScreen()
            ? tr("Color Dropper (Drag Me)")
            : tr("Color Dropper (Click to pick; the live magnifier needs X11)"));
    connect(ImagDropper, &TPanel::mousePressed, this, Guarded(&TformMain::ImagDropperMouseDown));
    connect(ImagDropper, &TPanel::mouseMoved, this, Guarded(&TformMain::ImagDropperMouseMove));
    connect(ImagDropper, &TPanel::mouseReleased, this, Guarded(&TformMain::ImagDropperMouseUp));
    connect(ImagDropper, &TDropperImage::keyPressed, this, Guarded(&TformMain::ImagDropperKeyDown));
}

void TformMain::LoadRestingPicture()
{
    ImagDropper->setPicture(
        DevicePixmap(QStringLiteral(":/dragme"), ImagDropper->devicePixelRatioF()).toImage());
    ImagDropper->update();
}

void TformMain::ImagDropperMouseDown(QMouseEvent* event)
{
    if (!fDevice && !fDesktop.canReadScreen()) {
        PickWithDesktop();
        return;
    }
    // A press after a lost release keeps the reader it already holds.
    if (!fDevice)
        fDevice = fDesktop.createScreenReader();
    if (!fDevice)
        throw AppError(tr("This desktop does not let programs read the screen, so the "
                          "eyedropper cannot pick here"));
    fPickState = event->button() == Qt::LeftButton ? TPickState::Captured : TPickState::Following;
    ImagDropper->setPicture({});
    ImagDropper->repaint();
    if (fPickState == TPickState::Captured) {
        ImagDropper->grabMouse();
        ImagDropper->grabKeyboard(); // arrow keys nudge wherever the pointer is
    }
}

void TformMain::PickWithDesktop()
{
    fDesktop.pickColor(
        this, [this](TColor color) { RunGuarded(this, [&] { DoSetColor(color); }); },
        [this](const QString& message) { ShowErrorBox(this, message); });
}

void TformMain::ImagDropperMouseMove(QMouseEvent* event)
{
    if (fPickState == TPickState::Resting)
        return;
    // Without capture the eyedropper sees the pointer only while it is over it.
    if (fPickState == TPickState::Following &&
        !ImagDropper->rect().contains(event->position().toPoint()))
        return;
    SampleScreen((event->globalPosition() * ImagDropper->devicePixelRatioF()).toPoint());
}

void TformMain::SampleScreen(QPoint hint)
{
    const qreal scale = ImagDropper->devicePixelRatioF();
    const int size = qRound(ImagDropper->width() * scale);
    const TMagnifierSource source = MagnifierSource(size, Zoom);
    const std::optional<TScreenSample> sample = fDevice->sample(source.side, hint);
    // A pixel that cannot be read leaves the current colour as it is.
    if (!sample || sample->pointer == fCurPos)
        return;
    fCurPos = sample->pointer;
    if (MagnifyScreenAt(sample->square, Zoom, size, ImagDropper->picture()))
        ImagDropper->picture().setDevicePixelRatio(scale);
    // Painted at once, with the swatch: DoSetColor's repaint flushes both together.
    ImagDropper->update();
    const QRgb pixel = sample->square.pixel(source.half, source.half);
    DoSetColor(ColorFromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
}

void TformMain::ImagDropperMouseUp(QMouseEvent* event)
{
    // Without capture a release elsewhere leaves the pick running.
    if (fPickState == TPickState::Following &&
        !ImagDropper->rect().contains(event->position().toPoint()))
        return;
    EndPick();
}

void TformMain::EndPick()
{
    if (fPickState == TPickState::Captured) {
        ImagDropper->releaseKeyboard();
        ImagDropper->releaseMouse();
    }
    fPickState = TPickState::Resting;
    fDevice.reset();
}

void TformMain::ImagDropperKeyDown(QKeyEvent* event)
{
    const QPoint delta = Nudge(*event);
    if (fPickState == TPickState::Resting || delta.isNull() || !fDevice)
        return;
    // The server reports the warp as a pointer move, which samples.
    fDevice->movePointer(delta);
}
