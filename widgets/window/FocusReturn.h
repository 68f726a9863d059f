#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Gives the keyboard back to the window a dialog or box came from when it
// closes. On X11 that is the window manager's part, but when two of our
// windows close at once (a box and the file dialog it answered) it may lose
// the race: it focuses the dialog as that is being unmapped, and then no
// window has the focus at all. A screen reader then finds no active window
// and goes silent. Installed once on the application.
class TFocusReturn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReturnFocus();

    // The window that lost the focus by closing, until it has gone.
    QPointer<QWidget> fClosing;
    // The windows it came from, nearest first: the focus goes to the first
    // of them still shown once everything closing with it has closed.
    QList<QPointer<QWidget>> fOrigins;
};
