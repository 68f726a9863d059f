#pragma once

#include <QPoint>
#include <QWindow>
#include <optional>

// Where the X server has a top-level window, in Qt's logical pixels. Qt learns
// a window's place from the configure events it gets; a window manager that
// maps a window where it was asked to (openbox, with a stored place) may send
// none after moving its frame, and Qt keeps the frame's own corner, (0, 0).
// None off X11.
std::optional<QPoint> X11WindowPosition(const QWindow& window);

// Whether the X server gives the keyboard to the window now. When it moved
// the keyboard to a window before Qt had taken it from a closing one, Qt may
// keep no active window at all, and asking for the keyboard again changes
// nothing: the server sends no event for a focus it already gave. None off X11.
std::optional<bool> X11HasInputFocus(const QWindow& window);
