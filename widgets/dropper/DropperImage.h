#pragma once

#include "widgets/common/Controls.h"

#include <QImage>
#include <QWidget>

// The eyedropper's picture, drawn centred: the resting picture transparently,
// every pixel of the colour of its bottom-left pixel left out so the frame
// shows through; the magnified view of the screen as it is, every block of it.
// Reports its mouse events as a panel does, and its keys for the arrow nudges.
class TDropperImage : public TPanel {
    Q_OBJECT
public:
    explicit TDropperImage(QWidget* parent = nullptr);

    enum class TBackground { Shown, LeftOut };

    const QImage& picture() const { return fPicture; }
    QImage& picture() { return fPicture; }
    void setPicture(const QImage& picture, TBackground background = TBackground::Shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage fPicture;
    TBackground fBackground = TBackground::Shown;
};

// A rectangle with a coloured frame and a white fill, drawn behind the eyedropper.
class TShape : public QWidget {
    Q_OBJECT
public:
    TShape(const QColor& pen, int penWidth, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fPen;
    int fPenWidth;
};
