#include "widgets/dropper/PickOverlay.h"

#include "model/color/ColorMath.h"
#include "model/color/ColorWords.h"
#include "model/screen/Magnifier.h"
#include "widgets/common/Controls.h"
#include "widgets/dropper/MagnifiedView.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcPick, "huelark.pick", QtInfoMsg)

constexpr int TextHeight = 20;

// The still as opaque 32-bit pixels. A screenshot is opaque, and opaque
// pixels with alpha, premultiplied or not, are RGB32's bytes: such a still is
// read as RGB32 where it lies, never copied (the caller still holds it, so
// changing its format in place would copy it whole).
QImage Opaque(const QImage& still)
{
    if (still.format() != QImage::Format_ARGB32 &&
        still.format() != QImage::Format_ARGB32_Premultiplied)
        return still.convertToFormat(QImage::Format_RGB32);
    auto* kept = new QImage(still);
    return QImage(
        kept->constBits(), kept->width(), kept->height(), kept->bytesPerLine(),
        QImage::Format_RGB32, [](void* image) { delete static_cast<QImage*>(image); }, kept);
}

} // namespace

TPickOverlay::TPickOverlay(TLens lens, QObject* parent)
    : QObject(parent)
    , fLens(lens)
{
    fInputWait.setSingleShot(true);
    connect(&fInputWait, &QTimer::timeout, this, [this] {
        // With the keyboard the user can still end the pick; without it, not.
        if (std::any_of(fWindows.begin(), fWindows.end(),
                        [](const auto& window) { return window->isActiveWindow(); }))
            return;
        fail(tr("The desktop gave the picking overlay neither the pointer nor the "
                "keyboard, so the pick has ended. Close what the desktop shows above "
                "it (such as the Activities overview) and pick again"));
    });
}

void TPickOverlay::inputArrived()
{
    fInputWait.stop();
}

void TPickOverlay::framePresented()
{
    if (std::exchange(fPresented, true) || !fInputWait.isActive())
        return;
    // A desktop slow to present the overlay (a loaded machine) is slow to
    // hand it the pointer too: it gets three times as long again.
    fInputWait.start(std::max<qint64>(InputWaitMs, 3 * fShownFor.elapsed()));
}

TPickOverlay::~TPickOverlay() = default;

void TPickOverlay::createWindows()
{
    for (QScreen* screen : QGuiApplication::screens())
        fWindows.push_back(std::make_unique<TPickOverlayWindow>(*this, screen));
}

void TPickOverlay::showBeforeStill()
{
    if (!fWindows.empty())
        return; // the still came first
    createWindows();
    for (const auto& window : fWindows) {
        // No frame, so nothing shows until the still does.
        window->setUpdatesEnabled(false);
        window->showFullScreen();
        window->createLensSurface();
        // The window's buffer is made now: touching a new full-screen
        // buffer's memory takes longer than painting the frame into it.
        QBackingStore* store = window->backingStore();
        store->resize(window->size());
        store->beginPaint(window->rect());
        store->endPaint();
    }
}

void TPickOverlay::show(const TStill& still)
{
    fStill = Opaque(still.picture);
    fMap = still.map;
    for (const TStillPart& part : fMap.parts())
        qCDebug(lcPick) << "still" << fStill.size() << "holds" << part.logical << "in"
                        << part.pixels << "at" << part.scale;
    if (fWindows.empty())
        createWindows();
    // The pick starts where the pointer is, as far as this window system tells.
    pointerAt(QCursor::pos());
    for (const auto& window : fWindows) {
        window->setUpdatesEnabled(true);
        window->showFullScreen();
        window->createLensSurface();
    }
    const QPointF start = pickPosition();
    for (const auto& window : fWindows) {
        if (window->covers(start))
            window->activateWhenShown();
    }
    fShownFor.start();
    fInputWait.start(PresentWaitMs);
}

TColor TPickOverlay::colorAt(QPoint pixel) const
{
    // Only the output's own pixels: the still may hold another one beside it.
    return MeanColor(pixel, fLens.sampleSide, fMap.partAt(pixel) & fStill.rect(),
                     [this](QPoint at) { return PixelColor(fStill, at); });
}

QPointF TPickOverlay::pickPosition() const
{
    return fMap.logicalAt(QPointF(fPixel));
}

QString TPickOverlay::outputAt(QPoint pixel) const
{
    const QScreen* screen = QGuiApplication::screenAt(fMap.logicalAt(QPointF(pixel)).toPoint());
    return screen ? screen->name() : QString();
}

void TPickOverlay::moveTo(QPoint pixel)
{
    // Pointer moves within one pixel of the still change nothing.
    if (pixel == fPixel)
        return;
    const QPointF before = pickPosition();
    fPixel = pixel;
    const QPointF after = pickPosition();
    for (const auto& window : fWindows)
        window->movePick(before, after);
    const TColor color = colorAt(fPixel);
    qCDebug(lcPick, "at pixel %d,%d: %06x", fPixel.x(), fPixel.y(), unsigned(color));
    Q_EMIT hovered(color, outputAt(fPixel));
}

void TPickOverlay::pointerAt(QPointF layoutPosition)
{
    const QPoint pixel = fMap.pixelAt(layoutPosition);
    qCDebug(lcPick) << "pointer at" << layoutPosition;
    if (pixel == fPointerPixel)
        return; // the pointer has not moved: a nudge since stays
    fPointerPixel = pixel;
    moveTo(pixel);
}

bool TPickOverlay::answer()
{
    fInputWait.stop();
    return !std::exchange(fAnswered, true);
}

void TPickOverlay::pick()
{
    if (answer())
        Q_EMIT picked(colorAt(fPixel), outputAt(fPixel));
}

void TPickOverlay::cancel()
{
    if (answer())
        Q_EMIT cancelled();
}

void TPickOverlay::fail(const QString& message)
{
    if (answer())
        Q_EMIT failed(message);
}

void TPickOverlay::nudge(QPoint delta)
{
    moveTo(fMap.moved(fPixel, delta));
}

void TPickOverlay::nextVision()
{
    fVision = NextVision(fVision);
    const QPointF at = pickPosition();
    for (const auto& window : fWindows)
        window->movePick(at, at); // the lens again, seen the new way
}

void TPickOverlay::zoomBy(int steps)
{
    const int zoom = SteppedZoom(fLens.zoom, steps);
    if (zoom == fLens.zoom)
        return;
    fLens.zoom = zoom;
    qCDebug(lcPick) << "zoom" << zoom;
    const QPointF at = pickPosition();
    for (const auto& window : fWindows)
        window->movePick(at, at); // the lens again, at the new zoom
    Q_EMIT zoomChanged(zoom);
}

TPickOverlayWindow::TPickOverlayWindow(TPickOverlay& overlay, QScreen* screen)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , fOverlay(overlay)
    , fOutput(screen->geometry())
{
    setObjectName(QStringLiteral("formPickOverlay"));
    setWindowTitle(tr("Pick a color"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_QuitOnClose, false); // the main window's end is the program's
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    setScreen(screen);
    setGeometry(fOutput);
}

void TPickOverlayWindow::activateWhenShown()
{
    activateWindow();
    setFocus();
    fActivateAfterFrame = true;
}

QRect TPickOverlayWindow::lensRect(QPointF pickPosition) const
{
    const QPointF local = ToLocal(pickPosition);
    const QPoint pick(int(std::floor(local.x())), int(std::floor(local.y())));
    const int side = LensSize + 2;
    QRect lens(pick + QPoint(LensGap, LensGap), QSize(side, side + TextHeight));
    // Turned to the other side of the pick point near the right and bottom edges.
    if (lens.right() >= width())
        lens.moveRight(pick.x() - LensGap);
    if (lens.bottom() >= height())
        lens.moveBottom(pick.y() - LensGap);
    return lens;
}

void TPickOverlayWindow::createLensSurface()
{
    if (!fLensSurface)
        fLensSurface = TSubsurface::create(*windowHandle());
}

void TPickOverlayWindow::movePick(QPointF from, QPointF to)
{
    if (fLensSurface) {
        if (fPaintedStill)
            showLensSurface();
        return;
    }
    // Only the lens's old and new places are painted again.
    update(lensRect(from));
    update(lensRect(to));
}

QImage TPickOverlayWindow::lensPicture(QRect lens) const
{
    const qreal scale = devicePixelRatioF();
    QImage picture(lens.size() * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::black);
    const int size = qRound(LensSize * scale);
    const TMagnifierSource source = MagnifierSource(size, fOverlay.fLens.zoom);
    const QPoint pixel = fOverlay.pickPoint();
    // Beyond the output the square is black, as the screen's edge is on X11.
    const QRect around(pixel.x() - source.half, pixel.y() - source.half, source.side, source.side);
    QImage square(around.size(), QImage::Format_RGB32);
    square.fill(Qt::black);
    const QRect shown = around & fOverlay.fMap.partAt(pixel);
    QPainter(&square).drawImage(shown.topLeft() - around.topLeft(), fOverlay.fStill, shown);
    QImage view;
    MagnifyScreenAt(square, fOverlay.fLens.zoom, size, view, fOverlay.fLens.sampleSide,
                    fOverlay.fVision);
    view.setDevicePixelRatio(scale);
    QPainter painter(&picture);
    painter.drawImage(QPoint(1, 1), view);
    const QRect label(0, LensSize + 2, lens.width(), TextHeight - 2);
    painter.fillRect(label, Qt::white);
    painter.setPen(Qt::black);
    // While it simulates, the lens says how it sees; the pick stays the true colour.
    painter.drawText(label, Qt::AlignCenter,
                     fOverlay.fVision
                         ? TColorWords::Deficiency(*fOverlay.fVision)
                         : TaggedNotationText(TNotation::Html, fOverlay.colorAt(pixel)));
    return picture;
}

void TPickOverlayWindow::showLensSurface()
{
    const QPointF pick = fOverlay.pickPosition();
    if (!covers(pick)) {
        fLensSurface->hide();
        return;
    }
    const QRect lens = lensRect(pick);
    fLensSurface->show(lensPicture(lens), lens.topLeft());
}

void TPickOverlayWindow::paintEvent(QPaintEvent* event)
{
    if (fActivateAfterFrame) {
        // The frame is handed to the compositor once this paint returns.
        fActivateAfterFrame = false;
        QMetaObject::invokeMethod(this, &QWidget::activateWindow, Qt::QueuedConnection);
    }
    if (!std::exchange(fPaintedStill, true)) {
        // The next update request comes once the compositor has presented
        // this frame (on Wayland, its frame callback).
        fAwaitingPresentation = true;
        windowHandle()->requestUpdate();
        // The lens's surface goes over the frame once the frame is out.
        if (fLensSurface)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (fLensSurface)
                        showLensSurface();
                },
                Qt::QueuedConnection);
    }
    QPainter painter(this);
    painter.drawImage(QRectF(rect()), fOverlay.fStill, fOverlay.fMap.pictureRect(fOutput));

    const QPointF pick = fOverlay.pickPosition();
    if (fLensSurface || !covers(pick))
        return;
    const QRect lens = lensRect(pick);
    if (event->rect().intersects(lens))
        painter.drawImage(lens.topLeft(), lensPicture(lens));
}

// Qt's widgets hand on the pointer rounded to whole logical pixels; the
// window below has it as the compositor sent it (500.5 is in pixel 500).
void TPickOverlayWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    windowHandle()->installEventFilter(this);
}

// A hidden window's surface is gone, and the lens's with it.
void TPickOverlayWindow::hideEvent(QHideEvent* event)
{
    fLensSurface.reset();
    QWidget::hideEvent(event);
}

bool TPickOverlayWindow::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
        fWindowPointer = static_cast<QSinglePointEvent*>(event)->position();
        fOverlay.inputArrived();
        break;
    case QEvent::Expose:
        // The desktop's later configures of the window (full screen, active)
        // take effect with its next commit, and Qt, with nothing new to
        // paint, makes none.
        if (fLensSurface && fPaintedStill)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (fLensSurface)
                        fLensSurface->commitWindow();
                },
                Qt::QueuedConnection);
        break;
    case QEvent::UpdateRequest:
        if (std::exchange(fAwaitingPresentation, false)) {
            fOverlay.framePresented();
            // Asked for only to learn of the presentation: passed on, it
            // would have the widget paint itself whole again, into a new
            // full-screen buffer while the compositor holds the first.
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The window covers its output, but not always at the output's size: GNOME
// at scale 2 in its default layout mode configures a 960 x 540 window on a
// 1920 x 1080 output of its layout. Window points are scaled to the layout.
QPointF TPickOverlayWindow::ToLayout(QPointF local) const
{
    return fOutput.topLeft() + QPointF(local.x() * fOutput.width() / std::max(1, width()),
                                       local.y() * fOutput.height() / std::max(1, height()));
}

QPointF TPickOverlayWindow::ToLocal(QPointF layout) const
{
    const QPointF offset = layout - fOutput.topLeft();
    return {offset.x() * width() / std::max(1, fOutput.width()),
            offset.y() * height() / std::max(1, fOutput.height())};
}

void TPickOverlayWindow::FollowPointer(QPointF widgetPosition)
{
    // The window's own position where the widget's is that one rounded.
    const bool rounded = fWindowPointer && fWindowPointer->toPoint() == widgetPosition.toPoint();
    fOverlay.pointerAt(ToLayout(rounded ? *fWindowPointer : widgetPosition));
}

// A window that appears under the pointer learns where it is on entering,
// before any move.
void TPickOverlayWindow::enterEvent(QEnterEvent* event)
{
    FollowPointer(event->position());
}

void TPickOverlayWindow::mouseMoveEvent(QMouseEvent* event)
{
    FollowPointer(event->position());
}

void TPickOverlayWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        fOverlay.cancel();
    } else if (event->button() == Qt::LeftButton) {
        FollowPointer(event->position());
        fOverlay.pick();
    }
}

void TPickOverlayWindow::focusInEvent(QFocusEvent*) {}

void TPickOverlayWindow::focusOutEvent(QFocusEvent*) {}

void TPickOverlayWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        fOverlay.cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        fOverlay.pick();
        return;
    default:
        break;
    }
    const QPoint delta = ArrowNudge(*event);
    if (!delta.isNull())
        fOverlay.nudge(delta);
    else if (const int steps = ZoomKeySteps(*event))
        fOverlay.zoomBy(steps);
    else if (IsVisionKey(*event))
        fOverlay.nextVision();
}

void TPickOverlayWindow::wheelEvent(QWheelEvent* event)
{
    if (const int steps = fWheel.take(*event))
        fOverlay.zoomBy(steps);
}
