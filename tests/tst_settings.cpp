/*
 * Checks how a list of captioned colours is stored as INI text and read back, and how a window's
 * stored corner and width are fitted to the screens. The colour tests fill a collection, save it
 * into a TIniDocument, turn that into text, parse it again and compare entries or bytes. Lines
 * that hold no readable colour travel beside the collection as kept lines, and a test that loads
 * them hands them on to the save that follows. The geometry tests are plain calls on rectangles.
 */
#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/screen/Placement.h"
#include "model/settings/ColorStore.h"
#include "model/settings/IniDocument.h"

#include "LockedFolder.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <climits>

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and its
// namesake then runs once per row, so column names and types in the two must agree.
class TestSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parseColorValue_data();
    void parseColorValue();
    void foreignLinesSurviveByteForByte();
    void crlfAndLfRead();
    void collectionRoundTrip();
    void emptyCollectionRemovesColors();
    void unreadableLinesAreKeptAndWrittenBack();
    void largeCollectionsLinesInOrder_data();
    void largeCollectionsLinesInOrder();
    void captionKeys_data();
    void captionKeys();
    void randomCaptionsRoundTrip();
    void saveIsAtomicAndReportsFailure();
    void placement_data();
    void placement();
    void widthChange_data();
    void widthChange();
};

namespace {

// Red is the lowest byte, then green, then blue: Brick is 204 + 51 * 256 + 51 * 65536 = 3355596.
// Tests compare with this text byte for byte, so order and spelling matter.
const QString Example = QStringLiteral("[Colors]\nReds=-100\nBrick=3355596\nCoral=5275647\n");

// Fills a new collection and returns what could not be read through load, which must not be null.
// The parent owns the collection, so it lives as long as the test object unless a caller deletes
// it sooner.
TColorCollection* Loaded(const TIniDocument& file, TColorsLoad* load, QObject* parent)
{
    auto* collection = new TColorCollection(parent);
    *load = PopulateColorList(file, *collection);
    return collection;
}

} // namespace

void TestSettings::parseColorValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("$FF") << "$FF" << true << 255;
    QTest::newRow("blank before") << " 42" << true << 42;
    QTest::newRow("bookmark") << "-100" << true << -100;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("0x hex") << "0x1f" << true << 31;
    QTest::newRow("X hex") << "X1F" << true << 31;
    QTest::newRow("negative hex") << "-$10" << true << -16;
    // Hex stands for the 32 bits themselves, so a set top bit gives a negative number and
    // $FFFFFFFF is -1. A decimal has to fit the signed range, which is why 2147483648 is refused
    // further down.
    QTest::newRow("all bits") << "$FFFFFFFF" << true << -1;
    QTest::newRow("lowest") << "-2147483648" << true << int(0x80000000);
    QTest::newRow("highest") << "2147483647" << true << 2147483647;
    QTest::newRow("trailing letters") << "42abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("too large") << "2147483648" << false << 0;
    QTest::newRow("nine hex digits") << "$100000000" << false << 0;
    QTest::newRow("prefix only") << "0x" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("blank after") << "42 " << false << 0;
    // These are decimal digits to Unicode, and a conversion that goes by QChar::digitValue would
    // read 42. The format takes ASCII digits.
    QTest::newRow("other digits") << QString::fromUtf8("٤٢") << false << 0;
}

void TestSettings::parseColorValue()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const std::optional<TColor> parsed = ParseColorValue(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid)
        QCOMPARE(*parsed, value);
}

// The save takes [Colors] out of its place and writes it anew at the end, so [formMain] comes to
// stand before it. The other lines, with their odd spacing, comments and blank line, keep their
// bytes, and SetValue changes its one value in place.
void TestSettings::foreignLinesSurviveByteForByte()
{
    const QString foreign = QStringLiteral("; my notes\n[Palette]\n  Odd key = spaced value \n"
                                           "#comment=like\nno equals here\n\n");
    TIniDocument file = TIniDocument::FromText(foreign + Example + "[formMain]\nHeight=300\n");
    TColorsLoad load;
    auto* collection = Loaded(file, &load, this);
    collection->AddObject({1, QStringLiteral("New")});
    SaveColorList(file, *collection, load.keptLines);
    file.SetValue(QStringLiteral("formMain"), QStringLiteral("Height"), QStringLiteral("320"));
    QCOMPARE(file.ToText(), foreign + "[formMain]\nHeight=320\n" + Example + "New=1\n");
}

// Both line endings are read, text is written with a plain newline, and a last line without one
// gets it. The last check finds 'colors' and 'b' where the text has 'Colors' and 'B', so names
// match regardless of case.
void TestSettings::crlfAndLfRead()
{
    const TIniDocument crlf = TIniDocument::FromText(QStringLiteral("[Colors]\r\nA=1\r\nB=2\r\n"));
    const TIniDocument lf = TIniDocument::FromText(QStringLiteral("[Colors]\nA=1\nB=2"));
    QCOMPARE(crlf.ToText(), QStringLiteral("[Colors]\nA=1\nB=2\n"));
    QCOMPARE(lf.ToText(), crlf.ToText());
    QCOMPARE(crlf.Value(QStringLiteral("colors"), QStringLiteral("b")), QStringLiteral("2"));
}

void TestSettings::collectionRoundTrip()
{
    TColorCollection collection;
    collection.AddObject({BookmarkColorValue, QStringLiteral("Reds")});
    collection.AddObject({204 | 51 << 8 | 51 << 16, QStringLiteral("Brick")});
    collection.AddObject({255 | 127 << 8 | 80 << 16, QStringLiteral("Coral")});
    TIniDocument file;
    SaveColorList(file, collection, {});
    QCOMPARE(file.ToText(), Example);
    TColorsLoad load;
    auto* restored = Loaded(TIniDocument::FromText(file.ToText()), &load, this);
    QCOMPARE(restored->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(restored->Objects(i).fCaption, collection.Objects(i).fCaption);
        QCOMPARE(restored->Objects(i).fColor, collection.Objects(i).fColor);
    }
    QVERIFY(load.keptLines.empty());
    QVERIFY(!load.firstBadValue);
}

void TestSettings::emptyCollectionRemovesColors()
{
    TIniDocument file = TIniDocument::FromText(Example + "[formMain]\nTop=1\n");
    TColorCollection empty;
    SaveColorList(file, empty, {});
    QCOMPARE(file.ToText(), QStringLiteral("[formMain]\nTop=1\n"));
    QVERIFY(file.SectionLines(QStringLiteral("Colors")).empty());
}

// A kept line is placed by the number of colours in front of it. A, B and C have indexes 0, 1 and
// 2, so Bad and the note belong at 1 and Empty at 2, and lines that share a position stay in their
// own order.
void TestSettings::unreadableLinesAreKeptAndWrittenBack()
{
    TIniDocument file = TIniDocument::FromText(
        QStringLiteral("[Colors]\nA=1\nBad=42abc\n; a note\nB=2\nEmpty=\nC=3\n"));
    TColorsLoad load;
    auto* collection = Loaded(file, &load, this);
    // Only the bad lines are skipped; the first of them is the one reported.
    QCOMPARE(collection->Count(), 3);
    QCOMPARE(collection->Objects(2).fCaption, QStringLiteral("C"));
    QCOMPARE(load.firstBadValue, QStringLiteral("42abc"));
    // They are written back where they stood among the colours.
    SaveColorList(file, *collection, load.keptLines);
    QCOMPARE(file.ToText(),
             QStringLiteral("[Colors]\nA=1\nBad=42abc\n; a note\nB=2\nEmpty=\nC=3\n"));
}

void TestSettings::largeCollectionsLinesInOrder_data()
{
    // A collection this large is written in two halves side by side.
    constexpr int Count = 200'001;
    // Count is odd, so the halves cannot be equal; Half is 100000. Positions 99999, 100000 twice
    // and 100001 would show a line at the seam being lost, written twice or swapped.
    constexpr int Half = Count / 2;
    QTest::addColumn<std::vector<int>>("keptAt");
    QTest::newRow("kept lines around the middle")
        << std::vector<int>{Half - 1, Half, Half, Half + 1};
    // The last index is 200000, so Count - 1 still goes before the last colour, while Count and
    // Count + 5 go after it. Positions have to rise, as the merge in the test walks them once.
    QTest::newRow("at both ends and past the end")
        << std::vector<int>{0, 0, Count - 1, Count, Count + 5};
    QTest::newRow("none") << std::vector<int>{};
}

void TestSettings::largeCollectionsLinesInOrder()
{
    QFETCH(std::vector<int>, keptAt);
    constexpr int Count = 200'001;
    std::vector<TColorInfo> items;
    for (int i = 0; i < Count; ++i)
        items.push_back({i, QStringLiteral("C%1").arg(i)});
    items[7] = {7, QStringLiteral("=seven")};             // quoted
    items[Count / 2 + 3] = {3, QStringLiteral("\u00e9")}; // not ASCII
    TColorCollection collection;
    collection.InsertObjects(0, std::move(items));
    std::vector<TKeptLine> kept;
    for (std::size_t k = 0; k < keptAt.size(); ++k)
        kept.push_back({QStringLiteral("bad%1=x").arg(k), keptAt[k]});

    QByteArray expected;
    std::size_t next = 0;
    for (int i = 0; i < Count; ++i) {
        // Kept lines whose position is at most i go before colour i: two lines at 0 both come out
        // ahead of C0. next does not go back, so each line is written once.
        for (; next < kept.size() && kept[next].position <= i; ++next)
            expected += kept[next].line.toUtf8() + '\n';
        const TColorInfo& item = collection.Objects(i);
        expected +=
            EncodeCaptionKey(item.fCaption).toUtf8() + '=' + QByteArray::number(item.fColor) + '\n';
    }
    for (; next < kept.size(); ++next)
        expected += kept[next].line.toUtf8() + '\n';

    const TColorListText text = ColorListText(collection, kept);
    QCOMPARE(text.utf8.size(), expected.size());
    QVERIFY(text.utf8 == expected);
    // The final newline is cut first, as split would otherwise return an empty last entry and the
    // count would be one too high. A digest covers its line without the newline.
    const QList<QByteArray> lines = expected.chopped(1).split('\n');
    QCOMPARE(text.lineDigests.size(), std::size_t(lines.size()));
    for (const qsizetype at : {qsizetype(0), qsizetype(Count / 2), lines.size() - 1})
        QCOMPARE(text.lineDigests[std::size_t(at)], LineDigest(QByteArrayView(lines[at])));
}

// A caption is quoted when its bare form would be misread: when it is empty, has a blank at either
// end, starts like a section, comment or quoted key, or holds a control character, an equals sign
// or half a surrogate pair. Quotes and brackets further in stay as they are.
void TestSettings::captionKeys_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::newRow("plain") << "Sky blue"
                           << "Sky blue";
    QTest::newRow("inner quote and bracket stay plain") << "a\"b[c"
                                                        << "a\"b[c";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("leading blank") << " Sky"
                                   << "\" Sky\"";
    QTest::newRow("trailing blank") << "Blue "
                                    << "\"Blue \"";
    QTest::newRow("section-like") << "[Colors]"
                                  << "\"[Colors]\"";
    QTest::newRow("comment-like ;") << ";x"
                                    << "\";x\"";
    QTest::newRow("comment-like #") << "#x"
                                    << "\"#x\"";
    QTest::newRow("leading quote") << "\"q\""
                                   << "\"\\\"q\\\"\"";
    QTest::newRow("control inside") << "a\tb\x01"
                                    << "\"a\\tb\\u0001\"";
    QTest::newRow("equals from a hand-made file") << "a=b"
                                                  << "\"a\\u003db\"";
    // Half a pair has no UTF-8 form and would become a replacement character on the way to bytes;
    // the escape keeps its number.
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x"
                                    << "\"\\ud800x\"";
    QTest::newRow("emoji stays plain") << QString::fromUtf8("🎨 art") << QString::fromUtf8("🎨 art");
}

void TestSettings::captionKeys()
{
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QCOMPARE(EncodeCaptionKey(caption), key);
    QCOMPARE(DecodeCaptionKey(key), caption);
    // And through a whole file.
    TColorCollection collection;
    collection.AddObject({5, caption});
    TIniDocument file;
    SaveColorList(file, collection, {});
    TColorsLoad load;
    auto* restored = Loaded(TIniDocument::FromText(file.ToText()), &load, this);
    QCOMPARE(restored->Count(), 1);
    QCOMPARE(restored->Objects(0).fCaption, caption);
}

// The seed is fixed, so a failing round fails again in the next run. Captions may be empty or
// equal to one another, and comparing by index demands that such entries come back separately and
// in order.
void TestSettings::randomCaptionsRoundTrip()
{
    QRandomGenerator random(20261215);
    for (int round = 0; round < 200; ++round) {
        TColorCollection collection;
        const int count = int(random.bounded(1, 30));
        for (int i = 0; i < count; ++i) {
            QString caption;
            const int length = int(random.bounded(0, 12));
            for (int j = 0; j < length; ++j) {
                // Mostly a few interesting ranges, sometimes any code unit at all.
                static const char16_t interesting[] = {0x00, 0x09,   0x0A,   0x0D,   0x20,  0x22,
                                                       0x23, 0x3B,   0x5B,   0x5C,   0x5D,  0x7F,
                                                       0xA0, 0xFEFF, 0xD83C, 0xDFA8, 0xFFFF};
                // One draw in three takes any 16-bit unit, the others one from the table. Its
                // 0xD83C and 0xDFA8 are the halves of one emoji: side by side in that order they
                // form a valid pair, otherwise each is a lone surrogate.
                const char16_t unit =
                    random.bounded(3) == 0
                        ? char16_t(random.bounded(0x10000))
                        : interesting[random.bounded(int(std::size(interesting)))];
                if (unit != u'=')
                    caption += QChar(unit);
            }
            collection.AddObject({TColor(random.generate()), caption});
        }
        TIniDocument file;
        SaveColorList(file, collection, {});
        const QByteArray bytes = file.ToText().toUtf8();
        TColorsLoad load;
        auto* restored = Loaded(TIniDocument::FromText(QString::fromUtf8(bytes)), &load, this);
        QCOMPARE(restored->Count(), collection.Count());
        for (int i = 0; i < count; ++i) {
            QCOMPARE(restored->Objects(i).fCaption, collection.Objects(i).fCaption);
            QCOMPARE(restored->Objects(i).fColor, collection.Objects(i).fColor);
        }
        // Owned by the test object, the collections would otherwise pile up over the 200 rounds.
        delete restored;
    }
}

// Save returns the failure, so an empty optional means success, and the negation in the first
// check asks for that.
void TestSettings::saveIsAtomicAndReportsFailure()
{
    QTemporaryDir dir;
    const QString name = dir.path() + "/Vantrell/Huelark/Huelark.INI";
    QVERIFY(!TIniDocument::FromText(Example).Save(name)); // creates the folders
    QCOMPARE(TIniDocument::Load(name).ToText(), Example);
    const TLockedFolder locked(QFileInfo(name).absolutePath(), name);
    if (!locked.locked())
        QSKIP("cannot take the right to write here away");
    const std::optional<TWriteFailure> failure =
        TIniDocument::FromText(QStringLiteral("[Colors]\nX=1\n")).Save(name);
    QVERIFY2(failure, "a read-only file was replaced");
    QVERIFY(!failure->reason.isEmpty()); // the system's words, EACCES or EPERM
    QCOMPARE(TIniDocument::Load(name).ToText(), Example);
    QVERIFY(TIniDocument::Load(dir.path() + "/missing.ini").ToText().isEmpty());
}

void TestSettings::placement_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QPoint>("expected");
    // A 155 x 245 window; two screens side by side: 0..1919 and 1920..3199 (1280 x 1024).
    QTest::newRow("on the first screen") << QPoint(560, 201) << QPoint(560, 201);
    QTest::newRow("partly off the left of a screen") << QPoint(-100, 10) << QPoint(0, 10);
    QTest::newRow("running off the bottom of its screen")
        << QPoint(300, 1000) << QPoint(300, 1080 - 245);
    // The window covers x 1900 to 2054, 20 columns on the first screen and 135 on the second. The
    // second decides, and its lower height puts y at 1024 - 245 = 779.
    QTest::newRow("mostly on the second screen") << QPoint(1900, 900) << QPoint(1920, 1024 - 245);
    QTest::newRow("right of everything") << QPoint(4000, 300) << QPoint(3200 - 155, 300);
    QTest::newRow("below the second screen") << QPoint(2500, 1500) << QPoint(2500, 1024 - 245);
    QTest::newRow("above the first screen") << QPoint(100, -500) << QPoint(100, 0);
    // Stored corners at the ends of the integers: no sum may overflow.
    QTest::newRow("the largest corner")
        << QPoint(INT_MAX, INT_MAX) << QPoint(3200 - 155, 1024 - 245);
    QTest::newRow("the smallest corner") << QPoint(INT_MIN, INT_MIN) << QPoint(0, 0);
}

void TestSettings::placement()
{
    QFETCH(QPoint, stored);
    QFETCH(QPoint, expected);
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QSize size(155, 245);
    const QRect strip(4, 4, size.width() - 8, 25);
    QCOMPARE(KeepOnScreens(stored, size, strip, screens), expected);
}

// Growing keeps the left edge while the new width fits. Where it would cross the screen's right
// edge, the window's own right edge is kept and the left one moves, but not beyond the screen's
// left edge.
void TestSettings::widthChange_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRect>("expected");
    // A screen 0..1919 wide.
    QTest::newRow("widened in the middle")
        << QRect(300, 200, 155, 245) << 375 << QRect(300, 200, 375, 245);
    QTest::newRow("widened at the right edge")
        << QRect(1920 - 155, 200, 155, 245) << 375 << QRect(1920 - 375, 200, 375, 245);
    // 1700 + 375 = 2075 passes 1920. The right edge was at 1855 and stays there, so the left
    // becomes 1855 - 375 = 1480; the window is not pushed against the screen's edge.
    QTest::newRow("widened near the right edge")
        << QRect(1700, 200, 155, 245) << 375 << QRect(1480, 200, 375, 245);
    QTest::newRow("narrowed") << QRect(1920 - 375, 200, 375, 245) << 155
                              << QRect(1920 - 375, 200, 155, 245);
    QTest::newRow("already past the right edge: left edge kept")
        << QRect(1850, 200, 155, 245) << 375 << QRect(1850, 200, 375, 245);
    // 1910 - 3000 would be negative, so the left edge stops at 0 and the excess runs off to the
    // right.
    QTest::newRow("wider than the screen")
        << QRect(1900, 0, 10, 245) << 3000 << QRect(0, 0, 3000, 245);
}

void TestSettings::widthChange()
{
    QFETCH(QRect, window);
    QFETCH(int, width);
    QFETCH(QRect, expected);
    QCOMPARE(WidthChanged(window, width, QRect(0, 0, 1920, 1080)), expected);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
