#pragma once

#include "model/screen/HitTest.h"

#include <QPoint>
#include <QRect>

class QWidget;

// Moves or resizes a borderless top-level window: the window manager does it
// where it can; where it cannot (no window manager at all), the window
// follows the pointer by hand until the button is released.
class TWindowDrag {
public:
    void startMove(QWidget* window, QPoint globalPos);
    void startResize(QWidget* window, Qt::Edges edges, QPoint globalPos);
    // Called with every move of the held button; false when nothing is followed.
    bool follow(QPoint globalPos);
    void end();

private:
    QWidget* fWindow = nullptr;
    Qt::Edges fEdges;
    bool fMoving = false;
    QPoint fPressPos;
    QRect fStartGeometry;
};
