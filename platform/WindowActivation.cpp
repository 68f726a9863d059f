#include "platform/WindowActivation.h"

#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

void RepeatActivation(QWindow& window)
{
    // Through no window and back: an activation of the window that already
    // has it is dropped as no change.
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        nullptr, Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        &window, Qt::ActiveWindowFocusReason);
}
