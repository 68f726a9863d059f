#pragma once

class QWindow;

// Qt 6.4 on Wayland destroys a window's pending frame callback when the
// window hides, while its frame thread may be running that callback's own
// handler, which destroys it too: libwayland then aborts the program. Before
// a window that has just painted hides, this waits (a fraction of a second
// at most) for the frame in flight to be presented. Elsewhere it returns at
// once.
void AwaitFrameInFlight(QWindow& window);
