#pragma once

#include <functional>

class QObject;

// SIGTERM, SIGINT and SIGHUP (log-out, kill, Ctrl+C) and the session
// manager's end-of-session request call `close` from the event loop, so the
// window ends the normal way and everything it saves at the end is saved.
// `context` owns the connections.
void CloseOnTerminationSignals(QObject& context, std::function<void()> close);
