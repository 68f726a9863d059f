/*
 * Checks how a magnifier picks and enlarges pixels. MagnifierSource turns a view size and a zoom
 * into the side of the square to sample and its half; MagnifyScreenAt enlarges such a square into
 * a view with a red cross in the middle. The pixel test takes the side from the first, builds a
 * square that wide with Numbered and hands it to the second.
 */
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
    // The side is size / zoom, with halves going to the even number: 50 / 4 = 12.5 gives 12, 70 /
    // 4 = 17.5 gives 18. The half drops its remainder, so 15 gives 7.
    QTest::newRow("100 %") << 40 << 4 << 10 << 5;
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
