#pragma once

class QWindow;

// Tells Qt, and with it everything that follows activations (the screen
// reader's bridge above all), that the window is the active one, as if the
// window system had just said so: for a window that the window system made
// active while Qt took no window as active, and about which it will say
// nothing more.
void RepeatActivation(QWindow& window);
