/*
 * A signal handler writes one byte into a socket pair; a notifier on the other end reads it in the
 * event loop and runs `close` there, where ordinary Qt code may run.
 */
#include "platform/session/TerminationSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalSocket[2] = {-1, -1};

// Only async-signal-safe work here: one byte to the event loop's side.
void OnSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(gSignalSocket[0], &byte, 1);
}

} // namespace

void CloseOnTerminationSignals(QObject& context, std::function<void()> close)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalSocket) != 0)
        return;
    auto* notifier = new QSocketNotifier(gSignalSocket[1], QSocketNotifier::Read, &context);
    QObject::connect(notifier, &QSocketNotifier::activated, &context, [close] {
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(gSignalSocket[1], &byte, 1);
        close();
    });
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, &context,
                     [close](QSessionManager&) { close(); });

    // The handler goes in last, so no signal can reach it before the pair and its reader exist.
    // When the pair can't be made, the signals keep the action they had.
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}
