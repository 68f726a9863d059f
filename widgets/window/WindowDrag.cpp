/*
 * A drag is offered to the platform first; only if that is refused, or there is no native window,
 * are the press point and starting geometry kept for follow().
 */
#include "widgets/window/WindowDrag.h"

#include <QWidget>
#include <QWindow>

void TWindowDrag::startMove(QWidget* window, QPoint globalPos)
{
    end();
    if (window->windowHandle() && window->windowHandle()->startSystemMove())
        return;
    fWindow = window;
    fMoving = true;
    fPressPos = globalPos;
    fStartGeometry = window->geometry();
}

void TWindowDrag::startResize(QWidget* window, Qt::Edges edges, QPoint globalPos)
{
    end();
    if (window->windowHandle() && window->windowHandle()->startSystemResize(edges))
        return;
    fWindow = window;
    fEdges = edges;
    fPressPos = globalPos;
    fStartGeometry = window->geometry();
}

bool TWindowDrag::follow(QPoint globalPos)
{
    if (!fWindow)
        return false;
    // Measured from the press, not the last move, so errors cannot add up: pressed at (100, 50)
    // and now at (110, 45) gives (10, -5) from the start.
    const QPoint delta = globalPos - fPressPos;
    if (fMoving)
        fWindow->move(fStartGeometry.topLeft() + delta);
    else
        fWindow->setGeometry(ResizedGeometry(fStartGeometry, fEdges, delta,
                                             {fWindow->minimumSize(), fWindow->maximumSize()}));
    return true;
}

void TWindowDrag::end()
{
    fWindow = nullptr;
    fEdges = {};
    fMoving = false;
}
