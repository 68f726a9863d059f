#pragma once

#include <QAction>
#include <QMessageBox>
#include <QString>
#include <exception>

class QWidget;

// Every box the program shows: the text's first line as the box's text, the
// rest as its informative text, which a screen reader reads as well (it
// reads only the first line of a text of several).
QMessageBox::StandardButton
ShowMessageBox(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// The one error box: the application's title, the error icon, the message
// with a full stop added when it does not end in one.
void ShowErrorBox(QWidget* parent, const QString& message);

// Every handler's body runs inside this, so no exception crosses the event loop.
template <typename Body> void RunGuarded(QWidget* parent, Body&& body)
{
    try {
        body();
    } catch (const std::exception& error) {
        ShowErrorBox(parent, QString::fromUtf8(error.what()));
    }
}

// Wraps a member handler so that an error it raises ends in the error box.
template <typename Owner, typename... Args>
auto Guarded(Owner* owner, void (Owner::*handler)(Args...))
{
    return
        [owner, handler](Args... args) { RunGuarded(owner, [&] { (owner->*handler)(args...); }); };
}

// A command of a menu: its text, hint and object name, and the member
// handler its triggering runs, guarded.
template <typename Owner>
QAction* MenuAction(Owner* owner, const QString& text, const QString& hint, const char* name,
                    void (Owner::*handler)())
{
    auto* action = new QAction(text, owner);
    action->setToolTip(hint);
    action->setObjectName(QString::fromLatin1(name));
    QObject::connect(action, &QAction::triggered, owner, Guarded(owner, handler));
    return action;
}
