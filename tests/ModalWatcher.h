#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

// Acts on the next modal window once it is up, from inside its event loop,
// the way a user would: the test says what to do with it. The watch ends
// with the scope that holds what this returns, so it can never act on a later
// test's window, and gives up after the deadline.
[[nodiscard]] inline std::unique_ptr<QTimer>
WhenModalShows(std::function<void(QWidget*)> action,
               std::chrono::milliseconds deadline = std::chrono::seconds(10))
{
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QElapsedTimer clock;
    clock.start();
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, watch,
                     [watch, clock, deadline, action = std::move(action)] {
                         if (QWidget* modal = QApplication::activeModalWidget()) {
                             watch->stop();
                             action(modal);
                         } else if (clock.elapsed() > deadline.count()) {
                             watch->stop();
                             qWarning("no modal window showed before the deadline");
                         }
                     });
    timer->start();
    return timer;
}

// Closes the next message box and hands back its text.
[[nodiscard]] inline std::unique_ptr<QTimer> CloseNextMessageBox(QString* text)
{
    return WhenModalShows([text](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            *text = box->text();
        modal->close();
    });
}
