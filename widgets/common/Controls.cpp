#include "widgets/common/Controls.h"

#include "model/color/SystemColors.h"
#include "platform/image/StillPng.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

QFont DesignFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

TDesignScale::TDesignScale()
{
    constexpr qreal DesignedPoints = 11;
    constexpr qreal Largest = 1.5;
    const QFont desktop = QGuiApplication::font();
    // A font given in pixels is read at the screen's logical dots per inch.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal points =
        desktop.pointSizeF() > 0
            ? desktop.pointSizeF()
            : desktop.pixelSize() * 72.0 / (screen ? screen->logicalDotsPerInch() : 96);
    fFactor = std::clamp(points / DesignedPoints, qreal(1), Largest);
}

QImage PngResource(const QString& path)
{
    // Our pictures are plain ones that our own reader takes, so the window
    // starts without loading libpng at all.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        if (QImage image = DecodeStillPng(file.readAll()); !image.isNull())
            return image;
    // Read as PNG alone: guessing the format would load every image plugin
    // Qt has (and their libraries) on the way to the window's first map.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap DevicePixmap(const QString& name, qreal devicePixelRatio)
{
    if (devicePixelRatio < 1.5)
        return QPixmap::fromImage(PngResource(name + QStringLiteral(".png")));
    QPixmap pixmap = QPixmap::fromImage(PngResource(name + QStringLiteral("@2x.png")));
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

bool IsMenuKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 && event.modifiers() == Qt::ShiftModifier);
}

bool IsActivationKey(const QKeyEvent& event)
{
    return event.key() == Qt::Key_Space || event.key() == Qt::Key_Return ||
           event.key() == Qt::Key_Enter;
}

void PaintFocusFrame(QWidget& widget)
{
    if (!widget.hasFocus())
        return;
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(widget.rect().adjusted(1, 1, -2, -2));
}

TPanel::TPanel(QWidget* parent)
    : QFrame(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::wheelEvent(QWheelEvent* event)
{
    Q_EMIT wheelTurned(event);
}

void TPanel::keyPressEvent(QKeyEvent* event)
{
    if (IsMenuKey(*event) && contextMenuPolicy() == Qt::CustomContextMenu) {
        Q_EMIT customContextMenuRequested(rect().center());
        return;
    }
    Q_EMIT keyPressed(event);
}

void TPanel::setColor(TColor color)
{
    fColor = color;
    update();
}

// Painted from the colour number directly: the swatch changes on every pick
// step, and a palette change would go through the style each time.
void TPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(rect(), ColorToQColor(fColor));
    painter.end();
    QFrame::paintEvent(event);
    PaintFocusFrame(*this);
}

void TPanel::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT mousePressed(event);
}

void TPanel::mouseMoveEvent(QMouseEvent* event)
{
    Q_EMIT mouseMoved(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent* event)
{
    Q_EMIT mouseReleased(event);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

TClickLabel::TClickLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TClickLabel::keyPressEvent(QKeyEvent* event)
{
    if (IsActivationKey(*event))
        Q_EMIT clicked();
    else
        QLabel::keyPressEvent(event);
}

void TClickLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    PaintFocusFrame(*this);
}

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TClickEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsActivationKey(*event))
        Q_EMIT clicked();
    else
        TTextField::keyPressEvent(event);
}

void TClickEdit::focusInEvent(QFocusEvent* event)
{
    // Taken without selecting the value, as a line edit does when tabbed
    // into, and so without moving the caret: a screen reader then reads the
    // field from its focus, by name and value, even an empty one. On a caret
    // move that comes first it says nothing of an empty field.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
        event->reason() == Qt::ShortcutFocusReason) {
        QFocusEvent untabbed(QEvent::FocusIn, Qt::OtherFocusReason);
        TTextField::focusInEvent(&untabbed);
        return;
    }
    TTextField::focusInEvent(event);
}

void TClickEdit::mouseReleaseEvent(QMouseEvent* event)
{
    TTextField::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus); // reached by Tab, not taken by a click
}

QColor ColorToQColor(TColor color)
{
    const TRgb c = ColorChannels(color);
    return QColor(c.r, c.g, c.b);
}

TColor QColorToColor(const QColor& color)
{
    return ColorFromRgb(color.red(), color.green(), color.blue());
}

TColor PixelColor(const QImage& image, QPoint at)
{
    const QRgb rgb = image.pixel(at);
    return ColorFromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

TAnnouncement::TAnnouncement(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(0, 0);
    hide();
    timrSettle.setSingleShot(true);
    timrSettle.setInterval(2000);
    connect(&timrSettle, &QTimer::timeout, this, &TAnnouncement::Show);
    if (parent)
        window()->installEventFilter(this);
}

void TAnnouncement::Announce(const QString& text)
{
    fPending = text;
    if (window()->isActiveWindow() && !timrSettle.isActive())
        Show();
}

bool TAnnouncement::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        timrSettle.start();
    return QWidget::eventFilter(watched, event);
}

void TAnnouncement::Show()
{
    if (fPending.isEmpty() || !window()->isActiveWindow())
        return;
    // A screen reader speaks a notification as it comes to show: shown anew
    // for every text.
    hide();
    setAccessibleName(std::exchange(fPending, {}));
    show();
}
