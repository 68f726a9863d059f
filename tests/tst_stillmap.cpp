/*
 * Checks the arithmetic between layout coordinates and the pixels of a still. InferredScale
 * recovers an output's scale from its physical and logical size, given how the logical size was
 * rounded. TStillMap takes parts, each a logical rectangle, a pixel rectangle and a scale, finds
 * the part for a point and scales within it. pixelAt and logicalAt are its two directions, and
 * moved steps from pixel to pixel by way of the layout.
 */
#include "model/screen/OutputScale.h"
#include "model/screen/StillMap.h"

#include <QTest>

// The mapping from the layout's logical points to the pixels of a still of
// the screen, and the scales the compositors work with.
class TestStillMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inferredScale_data();
    void inferredScale();
    void pixelAt_data();
    void pixelAt();
    void moved_data();
    void moved();
    void layoutPicture();
};

Q_DECLARE_METATYPE(std::vector<TStillPart>)
Q_DECLARE_METATYPE(TSizeRounding)

void TestStillMap::inferredScale_data()
{
    QTest::addColumn<int>("physical");
    QTest::addColumn<int>("logical");
    QTest::addColumn<TSizeRounding>("rounding");
    QTest::addColumn<double>("scale");
    // Truncated rows expect float values widened to double, Nearest rows plain decimals.
    // QCOMPARE's tolerance for doubles is finer than the gap between 1.2 and float(1.2), so the
    // two must not be mixed up.
    const double float12 = 1.2000000476837158; // float(1.2), as sway holds it
    // wlroots divides in floats and truncates: 1920 / 1.2f is 1599.99994.
    QTest::newRow("wlroots 1.2") << 1920 << 1599 << TSizeRounding::Truncated << float12;
    QTest::newRow("wlroots 2.4") << 1920 << 799 << TSizeRounding::Truncated << 2.4000000953674316;
    QTest::newRow("wlroots 1.75") << 1920 << 1097 << TSizeRounding::Truncated << 1.75;
    QTest::newRow("wlroots 1.05") << 1920 << 1828 << TSizeRounding::Truncated << 1.0499999523162842;
    QTest::newRow("wlroots 1.33 on 2560")
        << 2560 << 1924 << TSizeRounding::Truncated << 1.3300000429153442;
    QTest::newRow("KWin 1.1") << 1920 << 1745 << TSizeRounding::Nearest << 1.1;
    // 2560 / 1.33 is 1924.81, which rounds to 1925 but truncates to 1924 as in the wlroots row, so
    // two different sizes lead to the same scale.
    QTest::newRow("KWin 1.33 on 2560") << 2560 << 1925 << TSizeRounding::Nearest << 1.33;
    QTest::newRow("KWin 1.75") << 1920 << 1097 << TSizeRounding::Nearest << 1.75;
    // mutter's 175 %: 1920 / 1104, not the shortest decimal that fits (1.74).
    QTest::newRow("mutter 1.7391304") << 1920 << 1104 << TSizeRounding::Whole << 1920.0 / 1104;
    QTest::newRow("scale 1") << 1920 << 1920 << TSizeRounding::Truncated << 1.0;
    // A logical size of 0 gives infinity, which a caller can tell from a real scale.
    QTest::newRow("no size") << 1920 << 0 << TSizeRounding::Nearest << qInf();
}

void TestStillMap::inferredScale()
{
    QFETCH(int, physical);
    QFETCH(int, logical);
    QFETCH(TSizeRounding, rounding);
    QFETCH(double, scale);
    QCOMPARE(InferredScale(physical, logical, rounding), scale);
}

namespace {

// One output at the top left, held at its own resolution.
std::vector<TStillPart> Alone(QSize logical, QSize physical, double scale)
{
    // The scale is passed in and not taken from the sizes, because the logical size was rounded:
    // 1920 / 1599 is 1.2008, not 1.2.
    return {{QRect(QPoint(), logical), QRect(QPoint(), physical), scale}};
}

// An output at scale 1 and one at 1.75 to its right, each at its own
// resolution side by side in the still.
const std::vector<TStillPart> Mixed{{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1},
                                    {{1920, 0, 1097, 617}, {1920, 0, 1920, 1080}, 1.75}};
// An output at 2 above one at 1.25.
const std::vector<TStillPart> Stacked{{{0, 0, 960, 540}, {0, 0, 1920, 1080}, 2},
                                      {{0, 540, 1536, 864}, {1920, 0, 1920, 1080}, 1.25}};

} // namespace

void TestStillMap::pixelAt_data()
{
    QTest::addColumn<std::vector<TStillPart>>("parts");
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPoint>("pixel");
    const auto one = Alone({1920, 1080}, {1920, 1080}, 1);
    QTest::newRow("scale 1") << one << QPointF(700, 300) << QPoint(700, 300);
    QTest::newRow("scale 1, last pixel") << one << QPointF(1919.99, 1079.5) << QPoint(1919, 1079);
    QTest::newRow("scale 2: half pixels are whole ones")
        << Alone({960, 540}, {1920, 1080}, 2) << QPointF(100.5, 50.0) << QPoint(201, 100);
    QTest::newRow("scale 1.5, the pixel's far edge belongs to the next")
        << Alone({1280, 720}, {1920, 1080}, 1.5) << QPointF(1000.0 / 1.5, 10.0 / 1.5)
        << QPoint(1000, 10);
    const auto sway12 = Alone({1599, 900}, {1920, 1080}, 1.2000000476837158);
    QTest::newRow("sway 1.2") << sway12 << QPointF(591.25, 548.25) << QPoint(709, 657);
    // 1598.75 * 1.2 = 1918.5 gives column 1918. Scaling by 1920 / 1599 would give 1919, a column
    // too far to the right.
    QTest::newRow("sway 1.2, far corner")
        << sway12 << QPointF(1598.75, 899.75) << QPoint(1918, 1079);
    QTest::newRow("sway 1.2, on a pixel's edge") << sway12 << QPointF(5, 5) << QPoint(6, 6);
    const auto mutter = Alone({1104, 621}, {1920, 1080}, 1920.0 / 1104);
    QTest::newRow("mutter 1.7391304") << mutter << QPointF(1000.25, 600.25) << QPoint(1739, 1043);
    QTest::newRow("mutter 1.7391304, far corner")
        << mutter << QPointF(1103.75, 620.75) << QPoint(1919, 1079);
    QTest::newRow("mixed, the scale-1 output's last column")
        << Mixed << QPointF(1919.75, 5.25) << QPoint(1919, 5);
    QTest::newRow("mixed, the 1.75 output's first pixel")
        << Mixed << QPointF(1920.25, 0.25) << QPoint(1920, 0);
    // Relative to the output, 478.25 * 1.75 = 836.9 and 270.25 * 1.75 = 472.9 are cut down to 836
    // and 472; the part's own pixel offset of 1920 comes on top.
    QTest::newRow("mixed, inside the 1.75 output")
        << Mixed << QPointF(1920 + 478.25, 270.25) << QPoint(1920 + 836, 472);
    QTest::newRow("mixed, the 1.75 output's far corner")
        << Mixed << QPointF(1920 + 1096.75, 616.75) << QPoint(3839, 1079);
    QTest::newRow("stacked, the 2 output's last row")
        << Stacked << QPointF(959.75, 539.75) << QPoint(1919, 1079);
    QTest::newRow("stacked, the 1.25 output")
        << Stacked << QPointF(100.25, 540.25) << QPoint(1920 + 125, 0);
    // The 1.25 output begins 240 below the point and the 2 output ends 540 to its left, so the
    // former is taken. y is held to its first row, and x is 1500 * 1.25 = 1875.
    QTest::newRow("stacked, right of the 2 output: the nearest output, the 1.25 one")
        << Stacked << QPointF(1500, 300) << QPoint(1920 + 1875, 0);
    QTest::newRow("off the layout: kept inside") << one << QPointF(-5, 5000) << QPoint(0, 1079);
}

// The way back starts half a pixel in, since a pixel's corner lies on the border with its
// neighbours, where rounding could tip the result into the wrong one.
void TestStillMap::pixelAt()
{
    QFETCH(std::vector<TStillPart>, parts);
    QFETCH(QPointF, logical);
    QFETCH(QPoint, pixel);
    const TStillMap map(parts);
    QCOMPARE(map.pixelAt(logical), pixel);
    // The centre of that pixel maps back to it.
    QCOMPARE(map.pixelAt(map.logicalAt(QPointF(pixel) + QPointF(0.5, 0.5))), pixel);
}

// Steps are pixels of the still, taken from a pixel's centre. Row 5 at scale 1 has its centre at
// 5.5, and on the 1.75 output that is 5.5 * 1.75 = 9.6, so row 9.
void TestStillMap::moved_data()
{
    QTest::addColumn<std::vector<TStillPart>>("parts");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("within an output")
        << Mixed << QPoint(100, 100) << QPoint(1, -10) << QPoint(101, 90);
    // The still holds the outputs side by side: the next pixel on the layout
    // is found on the layout, not in the still.
    QTest::newRow("onto the output to the right")
        << Mixed << QPoint(1919, 5) << QPoint(1, 0) << QPoint(1920, 9);
    QTest::newRow("back onto the output to the left")
        << Mixed << QPoint(1920, 9) << QPoint(-1, 0) << QPoint(1919, 5);
    // Column 100 at scale 2 has its centre at 50.25, and 50.25 * 1.25 = 62.8 gives column 62.
    QTest::newRow("onto the output below")
        << Stacked << QPoint(100, 1079) << QPoint(0, 1) << QPoint(1920 + 62, 0);
    QTest::newRow("past the layout's edge: stays")
        << Mixed << QPoint(0, 0) << QPoint(-1, -1) << QPoint(0, 0);
    QTest::newRow("below the 1.75 output, which is shorter: its last row")
        << Mixed << QPoint(3000, 1079) << QPoint(0, 10) << QPoint(3000, 1079);
}

void TestStillMap::moved()
{
    QFETCH(std::vector<TStillPart>, parts);
    QFETCH(QPoint, from);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, to);
    QCOMPARE(TStillMap(parts).moved(from, delta), to);
}

// A picture of the layout's bounding box at one factor, as the portal gives it.
void TestStillMap::layoutPicture()
{
    // The box runs from x -1280 to 1920, so its left edge is pixel 0 and the second output starts
    // at 1280 * 1.5 = 1920.
    const TStillMap map = TStillMap::OfLayout({{-1280, 0, 1280, 720}, {0, 0, 1920, 1080}}, 1.5);
    QCOMPARE(map.pictureRect({-1280, 0, 1280, 720}), QRectF(0, 0, 1920, 1080));
    QCOMPARE(map.pictureRect({0, 0, 1920, 1080}), QRectF(1920, 0, 2880, 1620));
    QCOMPARE(map.pixelAt({-1280, 719.5}), QPoint(0, 1079));
    // (1280 + 0.75) * 1.5 = 1921.1, cut down to 1921.
    QCOMPARE(map.pixelAt({0.75, 0}), QPoint(1921, 0));
    QCOMPARE(map.logicalAt(QPointF(1920, 0)), QPointF(0, 0));
}

QTEST_GUILESS_MAIN(TestStillMap)
#include "tst_stillmap.moc"
