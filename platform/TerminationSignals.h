#pragma once

class QWidget;

// SIGTERM, SIGINT and SIGHUP (log-out, kill, Ctrl+C) and the session
// manager's end-of-session request close the window the normal way, so that
// everything it saves at the end is saved.
void CloseOnTerminationSignals(QWidget& window);
