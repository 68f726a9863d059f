#include "model/screen/Magnifier.h"
#include "widgets/dropper/MagnifiedView.h"

#include <QTest>

class TestMagnifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void source_data();
    void source();
    void blocksAndCrossHair_data();
    void blocksAndCrossHair();
    void gridAndTipFromEightTimes_data();
    void gridAndTipFromEightTimes();
    void simulatedVision();
    void zoomSteps_data();
    void zoomSteps();
    void zoomZeroOrLessDrawsNothing();
    void emptyViewGetsItsSize();
};

namespace {

// Every pixel a different colour, so each block's source is known.
QImage Numbered(int side)
{
    QImage square(side, side, QImage::Format_RGB32);
    // The widest square used here is 18 (size 70 at zoom 4), so the channels reach 170 at most and
    // fit a byte.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            square.setPixel(x, y, qRgb(x * 10, y * 10, 77));
    return square;
}

} // namespace

void TestMagnifier::source_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("half");
    QTest::newRow("100 %") << 40 << 4 << 10 << 5;
    // From 8x, whole blocks: an odd side that covers the view.
    QTest::newRow("8x, the lens") << 120 << 8 << 15 << 7;
    QTest::newRow("16x, the lens") << 120 << 16 << 9 << 4;
    QTest::newRow("32x, the lens") << 120 << 32 << 5 << 2;
    QTest::newRow("32x, the window's view") << 40 << 32 << 3 << 1;
    QTest::newRow("125 %: 12.5 to even") << 50 << 4 << 12 << 6;
    QTest::newRow("150 %") << 60 << 4 << 15 << 7;
    QTest::newRow("175 %: 17.5 to even") << 70 << 4 << 18 << 9;
    QTest::newRow("200 %") << 80 << 4 << 20 << 10;
    QTest::newRow("half rounds up to even") << 14 << 4 << 4 << 2;
}

void TestMagnifier::source()
{
    QFETCH(int, size);
    QFETCH(int, zoom);
    QFETCH(int, side);
    QFETCH(int, half);
    const TMagnifierSource source = MagnifierSource(size, zoom);
    QCOMPARE(source.side, side);
    QCOMPARE(source.half, half);
}

void TestMagnifier::blocksAndCrossHair_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("40") << 40;
    QTest::newRow("50") << 50;
    QTest::newRow("60") << 60;
    QTest::newRow("70") << 70;
}

void TestMagnifier::blocksAndCrossHair()
{
    QFETCH(int, size);
    const TMagnifierSource source = MagnifierSource(size, 4);
    const QImage square = Numbered(source.side);
    QImage view;
    QVERIFY(MagnifyScreenAt(square, 4, size, view));
    QCOMPARE(view.size(), QSize(size, size));
    const int c = size / 2;
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool onCross = (x == c && qAbs(y - c) <= 5) || (y == c && qAbs(x - c) <= 5);
            // Integer division picks the block. At size 50 and side 12 the blocks are uneven: x =
            // 0 to 4 shows source column 0, x = 5 to 8 column 1.
            const QRgb expected =
                onCross ? red : square.pixel(x * source.side / size, y * source.side / size);
            QVERIFY2(view.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    if (size == 40) {
        // The centre is the top-left pixel of the sampled pixel's 4 x 4 block.
        QCOMPARE(view.pixel(21, 21), square.pixel(5, 5));
        // 23 * 10 / 40 is still 5, while 19 * 10 / 40 is 4, so block 5 covers 20 to 23.
        QCOMPARE(view.pixel(23, 23), square.pixel(5, 5));
        QCOMPARE(view.pixel(19, 19), square.pixel(4, 4));
    }
}

void TestMagnifier::gridAndTipFromEightTimes_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("size");
    QTest::newRow("8x, the window's view") << 8 << 40;
    QTest::newRow("8x, the lens") << 8 << 120;
    QTest::newRow("16x") << 16 << 120;
    QTest::newRow("32x") << 32 << 120;
    QTest::newRow("32x at scale 2") << 32 << 240;
}

// Each screen pixel is a block of exactly `zoom` view pixels, the tip's in
// the middle of the view, the outer ones cut by its edges; a line halfway to
// grey runs along every block's first row and column but the view's first,
// and the tip's block has a red frame just outside it, in place of the cross.
void TestMagnifier::gridAndTipFromEightTimes()
{
    QFETCH(int, zoom);
    QFETCH(int, size);
    const TMagnifierSource source = MagnifierSource(size, zoom);
    const QImage square = Numbered(source.side);
    QImage view;
    QVERIFY(MagnifyScreenAt(square, zoom, size, view));
    // The first block starts this far left of the view's edge (none at 8x).
    const int origin = size / 2 - source.half * zoom - zoom / 2;
    QVERIFY(origin <= 0 && origin > -zoom);
    const auto pixelOf = [&](int v) { return (v - origin) / zoom; };
    const auto first = [&](int p) { return origin + p * zoom; };
    const int tipStart = first(source.half);
    const int tipEnd = first(source.half + 1); // the first column past the tip
    const QRgb red = qRgb(255, 0, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QRgb block = square.pixel(pixelOf(x), pixelOf(y));
            const bool onGrid =
                (x > 0 && x == first(pixelOf(x))) || (y > 0 && y == first(pixelOf(y)));
            const bool onFrame =
                ((x == tipStart - 1 || x == tipEnd) && y >= tipStart - 1 && y <= tipEnd) ||
                ((y == tipStart - 1 || y == tipEnd) && x >= tipStart - 1 && x <= tipEnd);
            const QRgb grey =
                qRgb((qRed(block) + 128) / 2, (qGreen(block) + 128) / 2, (qBlue(block) + 128) / 2);
            const QRgb expected = onFrame ? red : onGrid ? grey : block;
            QVERIFY2(view.pixel(x, y) == expected,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    // The tip's block is the zoom's size, in the middle, and holds the sampled pixel.
    QCOMPARE(tipEnd - tipStart, zoom);
    QCOMPARE(tipStart + zoom / 2, size / 2);
    QCOMPARE(view.pixel(tipStart + 1, tipStart + 1), square.pixel(source.half, source.half));
}

// The lens may show the square as seen with a deficiency: every block the
// simulation of its pixel, the cross-hair as it is.
void TestMagnifier::simulatedVision()
{
    const TMagnifierSource source = MagnifierSource(40, 4);
    const QImage square = Numbered(source.side);
    QImage view;
    QVERIFY(MagnifyScreenAt(square, 4, 40, view, 1, TDeficiency::Deuteranopia));
    for (const QPoint at : {QPoint(0, 0), QPoint(13, 27), QPoint(39, 39)}) {
        const QRgb pixel = square.pixel(at.x() * source.side / 40, at.y() * source.side / 40);
        const TColor seen = SimulatedColor(ColorFromRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)),
                                           TDeficiency::Deuteranopia);
        QCOMPARE(view.pixel(at), qRgb(seen & 0xff, seen >> 8 & 0xff, seen >> 16 & 0xff));
        QVERIFY(view.pixel(at) != pixel);
    }
    QCOMPARE(view.pixel(20, 20), qRgb(255, 0, 0));
    // The keys' order: normal, then each deficiency, then normal again.
    std::optional<TDeficiency> vision;
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        vision = NextVision(vision);
        order << (vision ? QString::number(int(*vision)) : QStringLiteral("normal"));
    }
    QCOMPARE(order, QStringList({"0", "1", "2", "normal"}));
}

void TestMagnifier::zoomSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("stepped");
    QTest::newRow("in") << 4 << 1 << 8;
    QTest::newRow("out") << 4 << -1 << 2;
    QTest::newRow("two in") << 8 << 2 << 32;
    QTest::newRow("past the closest: kept") << 32 << 1 << 32;
    QTest::newRow("past the farthest: kept") << 2 << -3 << 2;
    QTest::newRow("not offered: from the default") << 5 << 1 << 8;
}

void TestMagnifier::zoomSteps()
{
    QFETCH(int, zoom);
    QFETCH(int, steps);
    QFETCH(int, stepped);
    QCOMPARE(SteppedZoom(zoom, steps), stepped);
}

void TestMagnifier::zoomZeroOrLessDrawsNothing()
{
    QImage view(40, 40, QImage::Format_RGB32);
    view.fill(Qt::green);
    // The copy shares its pixels only until one image is written to, so it keeps the green.
    const QImage before = view;
    QVERIFY(!MagnifyScreenAt(Numbered(10), 0, 40, view));
    QVERIFY(!MagnifyScreenAt(Numbered(10), -4, 40, view));
    QCOMPARE(view, before);
}

void TestMagnifier::emptyViewGetsItsSize()
{
    QImage view;
    QVERIFY(MagnifyScreenAt(Numbered(12), 4, 50, view));
    QCOMPARE(view.size(), QSize(50, 50));
}

QTEST_GUILESS_MAIN(TestMagnifier)
#include "tst_magnifier.moc"
