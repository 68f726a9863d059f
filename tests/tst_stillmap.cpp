/*
 * Checks the conversion of layout points to picture pixels and back. Each row of pixelAt_data
 * gives the picture's size, the logical rectangles of the outputs, a point and its expected pixel;
 * pixelAt builds a TStillMap from the first two and tests both directions. The rows centre on
 * fractional scales, where dividing picture size by logical size gives a slightly wrong factor
 * because the logical size was rounded. outputParts checks the factor and the part of the picture
 * that belongs to each output.
 */
#include "model/screen/StillMap.h"

#include <QTest>

// The mapping from the layout's logical points to the pixels of the portal's
// still picture of the whole screen.
class TestStillMap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pixelAt_data();
    void pixelAt();
    void outputParts();
};

// Lets QTest store the list of outputs as a test column; it has to stand at global scope, ahead of
// its use there.
Q_DECLARE_METATYPE(std::vector<QRect>)

void TestStillMap::pixelAt_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<std::vector<QRect>>("outputs");
    QTest::addColumn<QPointF>("logical");
    QTest::addColumn<QPoint>("pixel");
    const std::vector<QRect> one{{0, 0, 1920, 1080}};
    QTest::newRow("scale 1") << QSize(1920, 1080) << one << QPointF(700, 300) << QPoint(700, 300);
    QTest::newRow("scale 1, last pixel")
        << QSize(1920, 1080) << one << QPointF(1919.99, 1079.5) << QPoint(1919, 1079);
    QTest::newRow("scale 2: half pixels are whole ones")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 960, 540}} << QPointF(100.5, 50.0)
        << QPoint(201, 100);
    // 2/3 * 1.5 is exactly 1 and has to give pixel 1, so a rounding error just below must not drop
    // it to 0. 1/3 * 1.5 = 0.5 stays in pixel 0.
    QTest::newRow("scale 1.5: a third of a pixel")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 1280, 720}}
        << QPointF(2.0 / 3.0, 1.0 / 3.0) << QPoint(1, 0);
    QTest::newRow("scale 1.5, the pixel's far edge belongs to the next")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 1280, 720}}
        << QPointF(1000.0 / 1.5, 10.0 / 1.5) << QPoint(1000, 10);
    // The compositor rounds the logical size; the pointer sits on
    // floor(logical x scale) at the scale the user set.
    QTest::newRow("scale 1.75: 1097 logical pixels are 1920 physical ones")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 1097, 617}} << QPointF(478.25, 270.25)
        << QPoint(836, 472);
    // The row above tells the true scale from the quotient: 478.25 * 1.75 = 836.94 gives 836, but
    // 1920 / 1097 = 1.75023 would give 837.
    QTest::newRow("scale 1.75, far right")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 1097, 617}} << QPointF(1096.75, 616.75)
        << QPoint(1919, 1079);
    // This row and the next catch errors on both sides. 1000.25 * 1.8 = 1800.45 gives 1800, while
    // 1920 / 1066 would lead to 1801 and 1920 / 1067 to 1799.
    QTest::newRow("scale 1.8, the logical size rounded down")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 1066, 600}} << QPointF(1000.25, 500.5)
        << QPoint(1800, 900);
    QTest::newRow("scale 1.8, the logical size rounded to the nearest")
        << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 1067, 600}} << QPointF(1000.25, 500.5)
        << QPoint(1800, 900);
    QTest::newRow("scale 2.25") << QSize(1920, 1080) << std::vector<QRect>{{0, 0, 853, 480}}
                                << QPointF(800.5, 400.25) << QPoint(1801, 900);
    // 1500 * 1.33 = 1995, whereas 2560 / 1925 = 1.32987 would end at 1994.
    QTest::newRow("scale 1.33 as a user writes it")
        << QSize(2560, 1440) << std::vector<QRect>{{0, 0, 1925, 1083}} << QPointF(1500, 1000)
        << QPoint(1995, 1330);
    QTest::newRow("two outputs at 1.75")
        << QSize(3840, 1080) << std::vector<QRect>{{0, 0, 1097, 617}, {1097, 0, 1097, 617}}
        << QPointF(2000.25, 300.5) << QPoint(3500, 525);
    QTest::newRow("second output to the right")
        << QSize(3840, 1080) << std::vector<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}
        << QPointF(1920 + 5, 7) << QPoint(1925, 7);
    QTest::newRow("output at a negative position")
        << QSize(3200, 1080) << std::vector<QRect>{{-1280, 0, 1280, 1024}, {0, 0, 1920, 1080}}
        << QPointF(-1280, 1023) << QPoint(0, 1023);
    // The picture starts at the smallest x and y of all outputs, here x = -1280, so x = -1 becomes
    // 1279.
    QTest::newRow("offset below and left")
        << QSize(3200, 2104) << std::vector<QRect>{{0, 0, 1920, 1080}, {-1280, 1080, 1280, 1024}}
        << QPointF(-1, 1080) << QPoint(1279, 1080);
    // 7680 pixels over 3840 logical ones is a factor of 2 for both outputs: 1920.25 * 2 = 3840.5,
    // pixel 3840.
    QTest::newRow("mixed scales: composed at the highest")
        << QSize(7680, 2160) << std::vector<QRect>{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}
        << QPointF(1920.25, 0.75) << QPoint(3840, 1);
    QTest::newRow("off the layout: kept inside the picture")
        << QSize(1920, 1080) << one << QPointF(-5, 5000) << QPoint(0, 1079);
}

void TestStillMap::pixelAt()
{
    QFETCH(QSize, picture);
    QFETCH(std::vector<QRect>, outputs);
    QFETCH(QPointF, logical);
    QFETCH(QPoint, pixel);
    const TStillMap map(picture, outputs);
    QCOMPARE(map.pixelAt(logical), pixel);
    // The centre of that pixel maps back to it.
    QCOMPARE(map.pixelAt(map.logicalAt(QPointF(pixel) + QPointF(0.5, 0.5))), pixel);
}

void TestStillMap::outputParts()
{
    // The outputs span 3200 x 1080 from x = -1280, so the factor is 4800 / 3200 = 1.5. The left
    // one takes 1280 * 1.5 = 1920 pixels, which is where the other begins.
    const TStillMap map(QSize(4800, 1620), {{-1280, 0, 1280, 720}, {0, 0, 1920, 1080}});
    QCOMPARE(map.factor(), 1.5);
    QCOMPARE(map.pictureRect({-1280, 0, 1280, 720}), QRectF(0, 0, 1920, 1080));
    QCOMPARE(map.pictureRect({0, 0, 1920, 1080}), QRectF(1920, 0, 2880, 1620));
}

QTEST_GUILESS_MAIN(TestStillMap)
#include "tst_stillmap.moc"
