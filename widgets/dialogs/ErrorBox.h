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

// One row of a panel's table of menu commands: the member it fills, its text
// and hint (marked with QT_TR_NOOP, empty for one named as its menu opens),
// object name and handler.
template <typename Owner> struct TMenuRow {
    QAction* Owner::*action;
    const char* text;
    const char* hint;
    const char* name;
    void (Owner::*handler)();
};

// Makes each row's command, its texts translated in the owner's context.
template <typename Owner, size_t Count>
void MakeMenuActions(Owner* owner, const TMenuRow<Owner> (&rows)[Count])
{
    const auto translated = [](const char* text) { return *text ? Owner::tr(text) : QString(); };
    for (const TMenuRow<Owner>& row : rows)
        owner->*row.action =
            MenuAction(owner, translated(row.text), translated(row.hint), row.name, row.handler);
}
