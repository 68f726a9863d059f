#pragma once

#include "model/color/ColorText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

// The designed font (Tahoma) at a pixel size; the desktop's sans-serif stands
// in where Tahoma is not installed.
QFont DesignFont(int pixelSize, bool bold = false);

// The window's designed lengths and fonts at the desktop's text size: as
// designed up to 11 pt (GNOME's default, the largest of the usual ones), and
// growing with a larger desktop font (GNOME's Large Text, KDE's 12 or 14 pt)
// up to one and a half times. Read from the application's font when made.
class TDesignScale {
public:
    TDesignScale();
    int operator()(int designed) const { return qRound(designed * fFactor); }
    QSize operator()(int width, int height) const { return {(*this)(width), (*this)(height)}; }
    QFont Font(int designedPixels, bool bold = false) const
    {
        return DesignFont((*this)(designedPixels), bold);
    }
    qreal factor() const { return fFactor; }

private:
    qreal fFactor = 1;
};

// A picture from the resources at the screen's scale: the 2x drawing where it
// is 1.5x or more. `name` is given without the ".png".
QPixmap DevicePixmap(const QString& name, qreal devicePixelRatio);
// A PNG picture from the resources, by its whole path.
QImage PngResource(const QString& path);

void SetPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// Small widgets that report their mouse events as signals, so the main window
// keeps one named handler per user event. Those that take the keyboard focus
// show it with a dotted frame; Space and Enter act on them as a click does.

// Whether a key asks for a context menu: the Menu key or Shift+F10.
bool IsMenuKey(const QKeyEvent& event);
// Whether a key activates the focused control: Space, Return or Enter.
bool IsActivationKey(const QKeyEvent& event);
// Draws the keyboard focus frame just inside a widget.
void PaintFocusFrame(QWidget& widget);

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    // The panel's colour number; system colours are resolved when it paints.
    void setColor(TColor color);
    TColor color() const { return fColor; }

Q_SIGNALS:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    void doubleClicked();
    void keyPressed(QKeyEvent* event);
    void wheelTurned(QWheelEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    TColor fColor = 0;
};

class TClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit TClickLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A line edit whose text a screen reader reads whole: its accessible side
// (Accessibility.cpp) gives the text's attributes as one run, where Qt's own
// gives an empty run at every offset, which Orca takes for the text's end and
// so reads the line, or a selection, one character short.
class TTextField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

// A read-only value field that copies its value when clicked or pressed.
class TClickEdit : public TTextField {
    Q_OBJECT
public:
    using TTextField::TTextField;

Q_SIGNALS:
    void clicked();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// What a screen reader should say of something a sighted user sees happen (a
// copy, a pick): a notification that shows for a moment, as screen readers
// speak notifications whenever they appear, wherever the focus is. Nothing of
// it is drawn.
class TAnnouncement : public QWidget {
    Q_OBJECT
public:
    // Made inside the window it speaks for, which it watches from then on.
    explicit TAnnouncement(QWidget* parent);
    // Said at once while the window is active and settled; otherwise (a
    // dialog has just closed) two seconds after the window is active again: a
    // screen reader passes over what an inactive window says, and Orca
    // drops notifications that come while it is still catching up with the
    // flood of events a dialog makes.
    void Announce(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();

    QString fPending;
    QTimer timrSettle;
};

// A flat speed button.
class TSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TSpeedButton(const QString& caption, QWidget* parent = nullptr);
};

// The colour to paint for a colour number, system colours resolved.
QColor ColorToQColor(TColor color);
// The colour number of a painted colour.
TColor QColorToColor(const QColor& color);
// The colour number of an image's pixel.
TColor PixelColor(const QImage& image, QPoint at);
