#include "widgets/window/FocusReturn.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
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
    if (QApplication::activeWindow())
        return;
    for (QWidget* origin : origins)
        if (origin && origin->isVisible()) {
            origin->activateWindow();
            return;
        }
}
