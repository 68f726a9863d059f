#include "widgets/window/FocusReturn.h"

#include "platform/WindowActivation.h"
#include "platform/x11/X11WindowPlace.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace {

// A window that takes the focus: not a menu, a tooltip or the like.
QWidget* FocusTakingWindow(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow())
        return nullptr;
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet ? widget : nullptr;
}

QList<QPointer<QWidget>> Origins(QWidget* window)
{
    QList<QPointer<QWidget>> origins;
    for (QWidget* parent = window->parentWidget(); parent; parent = parent->parentWidget())
        if (parent->isWindow())
            origins << parent;
    return origins;
}

} // namespace

bool TFocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        // Qt takes the focus from a window as it hides it; a window that is
        // still meant to show lost it to another program, and stays so.
        if (QWidget* window = FocusTakingWindow(watched); window && window->isHidden())
            fClosing = window;
        break;
    case QEvent::Hide:
        if (watched == fClosing) {
            // Dialogs live on the stack of the handler that ran them: gone
            // by the time the focus is given back.
            fOrigins = Origins(fClosing);
            fClosing = nullptr;
            // After whatever else closes in the same turn (the box's dialog).
            QTimer::singleShot(0, this, &TFocusReturn::ReturnFocus);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void TFocusReturn::ReturnFocus()
{
    const QList<QPointer<QWidget>> origins = std::exchange(fOrigins, {});
    QWidget* target = QApplication::activeWindow();
    for (auto origin = origins.begin(); !target && origin != origins.end(); ++origin)
        if (*origin && (*origin)->isVisible())
            target = *origin;
    QWindow* handle = target ? target->windowHandle() : nullptr;
    if (!handle)
        return;
    // On X11 Qt and the server can disagree once two windows have changed
    // hands: Qt may take a window as active that the server gives no keys
    // (then the server is asked), or the server may give the keys to a
    // window that Qt takes as inactive, and then tells Qt nothing more (then
    // Qt, and with it the screen reader, hears it now).
    const std::optional<bool> keyboard = X11HasInputFocus(*handle);
    if (QApplication::activeWindow()) {
        if (keyboard == false)
            target->activateWindow();
    } else if (keyboard == true) {
        RepeatActivation(*handle);
    } else {
        target->activateWindow();
    }
}
