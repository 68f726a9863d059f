#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <memory>
#include <optional>

// The pointer and the screen pixels around it, in physical pixels of the root.
struct TScreenSample {
    QPoint pointer;
    QImage square;  // side x side, the pointer's pixel at (side / 2, side / 2)
    QRect onScreen; // the part of the square that lies on the screen; the rest is black
};

// Reads the screen during a pick. Held from the press to the release.
class TScreenReader {
public:
    virtual ~TScreenReader() = default;

    // The pointer and the square of `side` pixels around it; `hint` is where the
    // pointer most likely is, which saves a trip to the display server when
    // right. Nothing when the screen cannot be read.
    virtual std::optional<TScreenSample> sample(int side, QPoint hint) = 0;
    // The whole screen at once; nothing when it cannot be read.
    virtual std::optional<QImage> wholeScreen() = 0;
    // Moves the pointer by whole physical pixels.
    virtual void movePointer(QPoint delta) = 0;
};

// The X11 reader, on an X connection of its own that it holds for the pick;
// null outside an X11 session.
std::unique_ptr<TScreenReader> CreateX11ScreenReader();
