/*
 * Builds the magnified picture around a pick point and translates the keys and wheel turns that
 * steer a pick. The square is recoloured for a vision deficiency first, then stretched, then
 * marked, so the simulation never tints the red marks. Stretching maps view pixels to square
 * pixels and marking maps them back; the two must stay exact inverses, or lines would miss the
 * blocks they frame. The input helpers keep no state except the wheel's unspent turn.
 */
#include "widgets/dropper/MagnifiedView.h"

#include "model/screen/Magnifier.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <vector>

bool MagnifyScreenAt(const QImage& square, int zoom, int size, QImage& view, int sampleSide,
                     std::optional<TDeficiency> vision)
{
    if (zoom <= 0 || square.isNull())
        return false;
    // A view passed in keeps its own dimensions, and `size` is then ignored. Its pixels must be
    // 32-bit, since rows are written as QRgb.
    if (view.isNull())
        view = QImage(size, size, QImage::Format_RGB32);
    QImage source = square.convertToFormat(QImage::Format_RGB32);
    if (vision)
        for (int y = 0; y < source.height(); ++y) {
            // scanLine detaches shared pixels, so the caller's square keeps its true colours.
            auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
            for (int x = 0; x < source.width(); ++x) {
                const TColor seen = SimulatedColor(
                    ColorFromRgb(qRed(row[x]), qGreen(row[x]), qBlue(row[x])), *vision);
                // TColor carries red in its lowest byte, unlike QRgb, so the channels are
                // repacked.
                row[x] = qRgb(seen & 0xff, seen >> 8 & 0xff, seen >> 16 & 0xff);
            }
        }
    // Rows and columns share one mapping built on the widths, so square and view are both expected
    // to be as high as wide.
    const int side = source.width();
    const int height = view.height();
    const int width = view.width();
    const bool blocks = zoom >= GridZoom;
    const int origin = blocks ? MagnifierOrigin(width, zoom, side) : 0;
    // The square pixel a view pixel shows, and a square pixel's first view pixel.
    const auto pixelOf = [&](int v) {
        // The origin is at most 0: the blocks cover the view.
        return blocks ? std::min((v - origin) / zoom, side - 1) : v * side / width;
    };
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(pixelOf(y)));
        auto* to = reinterpret_cast<QRgb*>(view.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = from[pixelOf(x)];
    }
    const QRgb red = qRgb(255, 0, 0);
    // The view's first column of square pixel p, as the drawing above maps them.
    const auto start = [&](int p) {
        // Rounding up finds the first view pixel: with side 32 and width 100, p = 16 gives 1631 /
        // 32 = 50, while view pixel 49 still shows 15.
        return blocks ? origin + p * zoom : (p * width + side - 1) / side;
    };
    const int centre = side / 2;
    if (zoom < GridZoom) {
        // Each stroke covers the 11 pixels from c - 5 to c + 5, crossing at (c, c).
        const int c = width / 2;
        for (int i = c - 5; i <= c + 5; ++i) {
            if (i >= 0 && i < height)
                view.setPixel(c, i, red);
            if (i >= 0 && i < width)
                view.setPixel(i, c, red);
        }
    } else {
        // A grid between the screen's pixels, halfway to grey so that it shows
        // on black and on white, and the tip's pixel outlined in red.
        const auto toGrey = [](QRgb pixel) {
            // Black becomes 64 and white 191.
            return qRgb((qRed(pixel) + 128) / 2, (qGreen(pixel) + 128) / 2,
                        (qBlue(pixel) + 128) / 2);
        };
        // Marking lines first greys each crossing once; drawing columns and rows separately would
        // blend it twice.
        std::vector<bool> onLine(size_t(width), false);
        for (int p = 1; p < side; ++p)
            if (start(p) > 0 && start(p) < width)
                onLine[size_t(start(p))] = true;
        for (int y = 0; y < height && y < width; ++y)
            for (int x = 0; x < width; ++x)
                if (onLine[size_t(x)] || onLine[size_t(y)])
                    view.setPixel(x, y, toGrey(view.pixel(x, y)));
        // The outline lies just outside the block, leaving its colour visible: a block on 47 to 56
        // is framed at 46 and 57.
        const QRect tip(QPoint(start(centre) - 1, start(centre) - 1),
                        QPoint(start(centre + 1), start(centre + 1)));
        for (int i = tip.left(); i <= tip.right(); ++i) {
            for (int j : {tip.top(), tip.bottom()}) {
                if (view.rect().contains(i, j))
                    view.setPixel(i, j, red);
                if (view.rect().contains(j, i))
                    view.setPixel(j, i, red);
            }
        }
    }
    if (sampleSide > 1) {
        // A side of 5 frames the pixels from centre - 2 to centre + 2.
        const QRect outline(
            QPoint(start(centre - sampleSide / 2) - 1, start(centre - sampleSide / 2) - 1),
            QPoint(start(centre + sampleSide / 2 + 1), start(centre + sampleSide / 2 + 1)));
        for (int i = outline.left(); i <= outline.right(); ++i) {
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
        // The null point tells the overlay's key handler to try the zoom and vision keys next.
        return {};
    }
}

std::optional<TDeficiency> NextVision(std::optional<TDeficiency> vision)
{
    if (!vision)
        return TDeficiency::Protanopia;
    switch (*vision) {
    case TDeficiency::Protanopia:
        return TDeficiency::Deuteranopia;
    case TDeficiency::Deuteranopia:
        return TDeficiency::Tritanopia;
    case TDeficiency::Tritanopia:
        break;
    }
    return std::nullopt;
}

bool IsVisionKey(const QKeyEvent& event)
{
    // Ctrl+V and Shift+V do not count.
    return event.key() == Qt::Key_V && !(event.modifiers() & ~Qt::KeypadModifier);
}

int ZoomKeySteps(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 1;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return -1;
    default:
        return 0;
    }
}

int TWheelSteps::take(const QWheelEvent& event)
{
    constexpr int Notch = 120; // a wheel's click, in eighths of a degree
    fRest += event.angleDelta().y();
    const int steps = fRest / Notch;
    // Division truncates towards zero, so the rest keeps its sign: three turns of 50 give 0, 0 and
    // 1 steps, leaving 30.
    fRest -= steps * Notch;
    return steps;
}
