/*
 * Supplies the basic controls the window is built from, with helpers for fonts, pictures and
 * colours. TPanel paints its own colour and passes mouse events on as signals for its owner to
 * handle. TClickLabel and TClickEdit report a click when the left button is released inside them.
 */
#include "widgets/Controls.h"

#include "model/SystemColors.h"

#include <QMouseEvent>
#include <QPainter>

QFont DesignFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QPixmap DevicePixmap(const QString& name, qreal devicePixelRatio)
{
    // From a ratio of 1.5 up the double-size picture is loaded and marked as such, so 64 pixels
    // still take up 32 logical ones.
    if (devicePixelRatio < 1.5)
        return QPixmap(name + QStringLiteral(".png"));
    QPixmap pixmap(name + QStringLiteral("@2x.png"));
    pixmap.setDevicePixelRatio(2);
    return pixmap;
}

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

TPanel::TPanel(QWidget* parent)
    : QFrame(parent)
{
    // Qt no longer clears the background, so paintEvent has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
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
    // The base class paints on the same widget, so this painter must finish first.
    painter.end();
    QFrame::paintEvent(event);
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

void TClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void TClickEdit::mouseReleaseEvent(QMouseEvent* event)
{
    // The line edit completes its own mouse handling before clicked is emitted, so a slot may then
    // change the selection.
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

TSpeedButton::TSpeedButton(const QString& caption, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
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
    // The point must lie inside the image; alpha is dropped.
    const QRgb rgb = image.pixel(at);
    return ColorFromRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}
