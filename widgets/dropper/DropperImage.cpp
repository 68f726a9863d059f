/*
 * Paints the eyedropper's picture centred in its widget, and the framed white rectangle that lies
 * behind it. The picture is replaced through setPicture or drawn into through the non-const
 * picture(); neither schedules a repaint, so the caller has to ask for one.
 */
#include "widgets/dropper/DropperImage.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QPainter>

TDropperImage::TDropperImage(QWidget* parent)
    : TPanel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false); // the frame shows through
    setFocusPolicy(Qt::StrongFocus);              // Space starts a pick; arrows nudge it
}

void TDropperImage::setPicture(const QImage& picture, TBackground background)
{
    fPicture = picture;
    fBackground = background;
}

void TDropperImage::paintEvent(QPaintEvent*)
{
    if (!fPicture.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(fPicture);
        if (fBackground == TBackground::LeftOut) {
            const QRgb background = fPicture.pixel(0, fPicture.height() - 1);
            pixmap.setMask(
                QBitmap::fromImage(fPicture.createMaskFromColor(background, Qt::MaskInColor)));
        }
        // Centring works in logical units: an 80-pixel picture at ratio 2 measures 40, and so
        // fills a widget 40 wide with no offset.
        const QSizeF logical = QSizeF(fPicture.size()) / fPicture.devicePixelRatio();
        QPainter painter(this);
        painter.drawPixmap(
            QPointF((width() - logical.width()) / 2, (height() - logical.height()) / 2), pixmap);
    }
    // A pick that holds the pointer shows the magnified view, every pixel of it.
    if (QWidget::mouseGrabber() != this)
        PaintFocusFrame(*this);
}

TShape::TShape(const QColor& pen, int penWidth, QWidget* parent)
    : QWidget(parent)
    , fPen(pen)
    , fPenWidth(penWidth)
{
    // Presses on the rectangle go to what lies beneath it instead.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), fPen);
    // Covers all but the frame: with a pen of 4, a 46 by 46 shape keeps a 38 by 38 white middle.
    painter.fillRect(rect().adjusted(fPenWidth, fPenWidth, -fPenWidth, -fPenWidth), Qt::white);
}
