/*
 * Turns a small square of screen pixels into the magnified view, with a red cross at its middle
 * and, for averaged picks, a red outline round the averaged area; also maps arrow keys to pointer
 * steps.
 */
#include "widgets/dropper/MagnifiedView.h"

#include <QKeyEvent>

bool MagnifyScreenAt(const QImage& square, int zoom, int size, QImage& view, int sampleSide)
{
    if (zoom <= 0 || square.isNull())
        return false;
    // A view that already exists is drawn over at its own size; `size` counts only for a new one.
    // It is written as 32-bit pixels, so it must have such a format.
    if (view.isNull())
        view = QImage(size, size, QImage::Format_RGB32);
    const QImage source = square.convertToFormat(QImage::Format_RGB32);
    const int side = source.width();
    const int height = view.height();
    const int width = view.width();
    for (int y = 0; y < height; ++y) {
        // The source's width scales the rows too, so `square` must be as tall as it is wide.
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y * side / height));
        auto* to = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[x * side / width];
    }
    // Each stroke covers the 11 pixels from c - 5 to c + 5, crossing at (c, c).
    const int c = width / 2;
    const QRgb red = qRgb(255, 0, 0);
    for (int i = c - 5; i <= c + 5; ++i) {
        if (i >= 0 && i < height)
            view.setPixel(c, i, red);
        if (i >= 0 && i < width)
            view.setPixel(i, c, red);
    }
    if (sampleSide > 1) {
        // The view's first column of square pixel p, as the stretch above maps them.
        const auto start = [side, width](int p) { return (p * width + side - 1) / side; };
        const int centre = side / 2;
        // Lies just outside the averaged pixels: with side 5, width 40 and sampleSide 3 they fill
        // 8 to 31, and the lines run at 7 and 32.
        const QRect outline(
            QPoint(start(centre - sampleSide / 2) - 1, start(centre - sampleSide / 2) - 1),
            QPoint(start(centre + sampleSide / 2 + 1), start(centre + sampleSide / 2 + 1)));
        for (int i = outline.left(); i <= outline.right(); ++i) {
            // The outline is square, so swapping i and j draws the left and right edges in the
            // same pass.
            for (int j : {outline.top(), outline.bottom()}) {
                if (view.rect().contains(i, j))
                    view.setPixel(i, j, red);
                if (view.rect().contains(j, i))
                    view.setPixel(j, i, red);
            }
        }
    }
    return true;
}

// Any other key gives a null point, which the caller takes as no move.
QPoint ArrowNudge(const QKeyEvent& event)
{
    const int step = event.modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event.key()) {
    case Qt::Key_Left:
        return {-step, 0};
    case Qt::Key_Right:
        return {step, 0};
    case Qt::Key_Up:
        return {0, -step};
    case Qt::Key_Down:
        return {0, step};
    default:
        return {};
    }
}
