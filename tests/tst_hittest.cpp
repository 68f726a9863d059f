/*
 * Checks which window edges a point takes hold of and which rectangle comes out when those edges
 * are dragged. The first test sends points through HitTestZone, the second moves one fixed
 * starting rectangle through ResizedGeometry. Both work on plain geometry and share no state, so
 * no window is created.
 */
#include "model/screen/HitTest.h"

#include <QTest>

// Lets Qt::Edges be stored in a table column and fetched again by the tests.
Q_DECLARE_METATYPE(Qt::Edges)

class TestHitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zones_data();
    void zones();
    void resize_data();
    void resize();
};

namespace {
constexpr int B = SizingBorder;
constexpr QSize Client{155, 245};
// W and H repeat the size in Client and have to change with it.
constexpr int W = 155;
constexpr int H = 245;
} // namespace

void TestHitTest::zones_data()
{
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<Qt::Edges>("zone");

    const Qt::Edges top = Qt::TopEdge;
    const Qt::Edges bottom = Qt::BottomEdge;
    QTest::newRow("top row, x = B-1: top-left") << QPoint(B - 1, 0) << (top | Qt::LeftEdge);
    QTest::newRow("top row, x = B: top edge") << QPoint(B, 0) << top;
    // The far side is one pixel narrower: the left corner spans x = 0 to B-1, the right one W-B+1
    // to W-1. The rows for y = H-B and H-B+1 fix the same for the bottom.
    QTest::newRow("top row, x = W-B: top edge") << QPoint(W - B, B - 1) << top;
    QTest::newRow("top row, x = W-B+1: top-right") << QPoint(W - B + 1, 0) << (top | Qt::RightEdge);
    QTest::newRow("y = B: nowhere") << QPoint(W / 2, B) << Qt::Edges();
    QTest::newRow("y = H-B: nowhere") << QPoint(0, H - B) << Qt::Edges();
    QTest::newRow("y = H-B+1: bottom-left") << QPoint(0, H - B + 1) << (bottom | Qt::LeftEdge);
    QTest::newRow("bottom middle") << QPoint(W / 2, H - 1) << bottom;
    QTest::newRow("bottom-right") << QPoint(W - 1, H - 1) << (bottom | Qt::RightEdge);
    // The sides resize nothing by themselves; left and right count solely within the top and
    // bottom strips.
    QTest::newRow("left padding, mid-height: nowhere") << QPoint(1, H / 2) << Qt::Edges();
    QTest::newRow("right padding, mid-height: nowhere") << QPoint(W - 1, H / 2) << Qt::Edges();
}

void TestHitTest::zones()
{
    QFETCH(QPoint, pos);
    QFETCH(Qt::Edges, zone);
    QCOMPARE(HitTestZone(pos, Client), zone);
}

void TestHitTest::resize_data()
{
    QTest::addColumn<Qt::Edges>("edges");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    // Start: 155 x 245 at (560, 201); limits 155-375 wide, at least 245 high.
    QTest::newRow("bottom-right grows both") << Qt::Edges(Qt::BottomEdge | Qt::RightEdge)
                                             << QPoint(100, 50) << QRect(560, 201, 255, 295);
    QTest::newRow("bottom-right stops at the width limit")
        << Qt::Edges(Qt::BottomEdge | Qt::RightEdge) << QPoint(400, 0) << QRect(560, 201, 375, 245);
    // The horizontal 50 is ignored without a side edge, and 245 - 100 = 145 is raised to 245.
    QTest::newRow("bottom edge cannot go below the minimum height")
        << Qt::Edges(Qt::BottomEdge) << QPoint(50, -100) << QRect(560, 201, 155, 245);
    // The bottom is 201 + 245 = 446 before and 171 + 275 = 446 after.
    QTest::newRow("top edge keeps the bottom in place")
        << Qt::Edges(Qt::TopEdge) << QPoint(0, -30) << QRect(560, 171, 155, 275);
    // The position must be worked out from the limited height; adding the 40 to y would push the
    // whole window down.
    QTest::newRow("top edge pushed down stops at the minimum")
        << Qt::Edges(Qt::TopEdge) << QPoint(0, 40) << QRect(560, 201, 155, 245);
    QTest::newRow("top-left keeps the bottom-right corner")
        << Qt::Edges(Qt::TopEdge | Qt::LeftEdge) << QPoint(-60, -10) << QRect(500, 191, 215, 255);
    QTest::newRow("top-left cannot narrow below the minimum")
        << Qt::Edges(Qt::TopEdge | Qt::LeftEdge) << QPoint(30, 0) << QRect(560, 201, 155, 245);
}

void TestHitTest::resize()
{
    QFETCH(Qt::Edges, edges);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    constexpr int NoLimit = (1 << 24) - 1; // QWidget's QWIDGETSIZE_MAX
    const TSizeLimits limits{{155, 245}, {375, NoLimit}};
    QCOMPARE(ResizedGeometry(QRect(560, 201, 155, 245), edges, delta, limits), expected);
}

QTEST_GUILESS_MAIN(TestHitTest)
#include "tst_hittest.moc"
