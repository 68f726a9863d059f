// The portal screenshot's own PNG reader: the same picture as Qt's reader for
// every PNG it takes on, and nothing (so that Qt's reader judges) for any
// other or any damaged one.
#include "platform/image/StillPng.h"

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>

namespace {

// The values are the filter bytes PNG puts before each row, 0 to 4, so the order must stay.
enum Filter : char { None, Sub, Up, Average, Paeth };

// Describes a PNG to build. The defaults give a valid RGB picture, and a test changes single
// fields to get another kind of file or a damaged one. depth, colorType and interlace alter the
// header alone; the pixel data stay 8-bit RGB or RGBA.
struct TPngShape {
    int width = 7; // odd, and narrower than high: the rows' moves in place overlap
    int height = 9;
    bool alpha = false;
    QList<Filter> filters{None}; // one per row, repeated
    int depth = 8;
    char colorType = 2;
    char interlace = 0;
    QByteArray extraChunk;   // type and data, before the pixels
    qsizetype rowsShort = 0; // rows left out of the pixel data
    bool damageCrc = false;
    bool ended = true;
};

// A picture whose neighbouring pixels differ in every channel, so that each
// filter has work to do.
QImage Picture(int width, int height, bool alpha)
{
    // Neither format multiplies colour by alpha, so a transparent pixel keeps its colour: at (0,
    // 0) alpha is 0 in the ARGB picture and blue is still 7.
    QImage picture(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y,
                             qRgba((x * 37 + y * 11) & 0xff, (x * 5 + y * 83) & 0xff,
                                   (x * y * 29 + 7) & 0xff,
                                   alpha ? (x * 61 + y * 17) & 0xff : 255));
    return picture;
}

QByteArray BigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// Lays out length, type, data and CRC. The length leaves out the four type bytes, so typeAndData
// needs at least four bytes; the CRC covers type and data but not the length. damaged flips the
// CRC's lowest bit.
QByteArray Chunk(const QByteArray& typeAndData, bool damaged = false)
{
    const quint32 crc = libdeflate_crc32(0, typeAndData.constData(), size_t(typeAndData.size()));
    return BigEndian(quint32(typeAndData.size() - 4)) + typeAndData +
           BigEndian(damaged ? crc ^ 1 : crc);
}

// Takes the neighbour nearest to left + up - upLeft, with ties going to left, then up. For 0, 3
// and 2 the estimate is 1 and the distances are 1, 2 and 1, so left wins over upLeft. With another
// tie order a reader would restore wrong bytes.
unsigned char PaethPredictor(int left, int up, int upLeft)
{
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up),
              toUpLeft = std::abs(estimate - upLeft);
    return static_cast<unsigned char>(toLeft <= toUp && toLeft <= toUpLeft ? left
                                      : toUp <= toUpLeft                   ? up
                                                                           : upLeft);
}

// The PNG of Picture() in the given shape, filtered row by row as it says.
QByteArray Png(const TPngShape& shape)
{
    const QImage picture = Picture(shape.width, shape.height, shape.alpha);
    const int pixelBytes = shape.alpha ? 4 : 3;
    QByteArray raw;
    // The first row has no row above it, and PNG counts that as zeros.
    QByteArray above(shape.width * pixelBytes, '\0');
    for (int y = 0; y < shape.height - shape.rowsShort; ++y) {
        QByteArray row;
        for (int x = 0; x < shape.width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            row += char(qRed(pixel));
            row += char(qGreen(pixel));
            row += char(qBlue(pixel));
            if (shape.alpha)
                row += char(qAlpha(pixel));
        }
        const Filter filter = shape.filters[y % shape.filters.size()];
        QByteArray filtered(row.size(), '\0');
        // Predictions come from the unfiltered bytes, one whole pixel back for left, with 0 before
        // the row's start. Average adds in int, so 200 and 100 give 150 with no wrap at 256.
        for (qsizetype i = 0; i < row.size(); ++i) {
            const int left = i >= pixelBytes ? uchar(row[i - pixelBytes]) : 0;
            const int up = uchar(above[i]);
            const int upLeft = i >= pixelBytes ? uchar(above[i - pixelBytes]) : 0;
            const int predicted = filter == Sub       ? left
                                  : filter == Up      ? up
                                  : filter == Average ? (left + up) / 2
                                  : filter == Paeth   ? PaethPredictor(left, up, upLeft)
                                                      : 0;
            // The difference wraps at 256: 5 with a prediction of 10 is stored as 251, and the
            // reader's addition wraps back to 5. A filter number past Paeth predicts 0.
            filtered[i] = char(uchar(row[i]) - predicted);
        }
        raw += char(filter) + filtered;
        above = row;
    }
    const QByteArray zlib = qCompress(raw).mid(4); // Qt puts the length before the stream
    QByteArray header = "IHDR" + BigEndian(quint32(shape.width)) + BigEndian(quint32(shape.height));
    header += char(shape.depth);
    // Type 6 is RGBA. With alpha set, shape.colorType is ignored.
    header += shape.alpha ? char(6) : shape.colorType;
    header += QByteArray(2, '\0') + shape.interlace;
    QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk(header);
    if (!shape.extraChunk.isEmpty())
        png += Chunk(shape.extraChunk);
    // The pixels in two chunks, as writers that stream them give them.
    png += Chunk("IDAT" + zlib.left(zlib.size() / 2), shape.damageCrc) +
           Chunk("IDAT" + zlib.mid(zlib.size() / 2));
    if (shape.ended)
        png += Chunk("IEND");
    return png;
}

// A failing check leaves just this helper; the calling test goes on, though the failure is
// recorded. The null checks come before any pixel is read.
void CompareWithQt(const QByteArray& png)
{
    const QImage ours = DecodeStillPng(png);
    const QImage qts = QImage::fromData(png, "png");
    QVERIFY(!qts.isNull());
    QVERIFY(!ours.isNull());
    QCOMPARE(ours.format(), qts.format());
    QCOMPARE(ours.size(), qts.size());
    for (int y = 0; y < qts.height(); ++y)
        for (int x = 0; x < qts.width(); ++x)
            QCOMPARE(ours.pixel(x, y), qts.pixel(x, y));
}

} // namespace

class TestStillPng : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAsQtDoes_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<QList<Filter>>("filters");
        for (const bool alpha : {false, true}) {
            const char* kind = alpha ? "RGBA" : "RGB";
            QTest::addRow("%s, no filter", kind) << alpha << QList<Filter>{None};
            QTest::addRow("%s, sub", kind) << alpha << QList<Filter>{Sub};
            QTest::addRow("%s, up", kind) << alpha << QList<Filter>{Up};
            QTest::addRow("%s, average", kind) << alpha << QList<Filter>{Average};
            QTest::addRow("%s, paeth", kind) << alpha << QList<Filter>{Paeth};
            // Over nine rows the five filters repeat, so Paeth meets the first row, which has
            // nothing above it, and again the sixth, which does.
            QTest::addRow("%s, each row its own", kind)
                << alpha << QList<Filter>{Paeth, None, Average, Up, Sub};
        }
    }

    void readsAsQtDoes()
    {
        QFETCH(bool, alpha);
        QFETCH(QList<Filter>, filters);
        TPngShape shape;
        shape.alpha = alpha;
        shape.filters = filters;
        CompareWithQt(Png(shape));
        // Wider than high, as screens are.
        shape.width = 61;
        shape.height = 5;
        CompareWithQt(Png(shape));
    }

    // libpng's own choice of filters, and the chunks it writes beside the pixels.
    void readsWhatQtWrites_data()
    {
        QTest::addColumn<bool>("alpha");
        QTest::newRow("RGB") << false;
        QTest::newRow("RGBA") << true;
    }

    void readsWhatQtWrites()
    {
        QFETCH(bool, alpha);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        // Adds a text chunk. CompareWithQt insists on a picture, so the reader has to pass over
        // this chunk, while the colour chunks in the next test make it give up.
        writer.setText(QStringLiteral("Software"), QStringLiteral("a screenshot tool"));
        QVERIFY(writer.write(Picture(640, 360, alpha)));
        CompareWithQt(png);
    }

    void leavesOtherFilesToQt_data()
    {
        QTest::addColumn<QByteArray>("file");
        const auto with = [](auto change) {
            TPngShape shape;
            change(shape);
            return Png(shape);
        };
        QTest::newRow("not a PNG") << QByteArray("GIF89a, not a PNG at all");
        QTest::newRow("only the signature") << QByteArray("\x89PNG\r\n\x1a\n", 8);
        QTest::newRow("16 bits a channel") << with([](TPngShape& s) { s.depth = 16; });
        QTest::newRow("a palette") << with([](TPngShape& s) { s.colorType = 3; });
        QTest::newRow("grey") << with([](TPngShape& s) { s.colorType = 0; });
        QTest::newRow("interlaced") << with([](TPngShape& s) { s.interlace = 1; });
        QTest::newRow("a colour key")
            << with([](TPngShape& s) { s.extraChunk = "tRNS" + QByteArray(6, '\0'); });
        QTest::newRow("a colour space") << with([](TPngShape& s) { s.extraChunk = "sRGB\0"; });
        QTest::newRow("a gamma") << with(
            [](TPngShape& s) { s.extraChunk = "gAMA" + BigEndian(45455); });
        // The capital first letter marks a chunk as critical, which a reader that does not know it
        // may not skip.
        QTest::newRow("an unknown critical chunk")
            << with([](TPngShape& s) { s.extraChunk = "ZZZZdata"; });
        QTest::newRow("a damaged chunk") << with([](TPngShape& s) { s.damageCrc = true; });
        QTest::newRow("rows missing") << with([](TPngShape& s) { s.rowsShort = 1; });
        QTest::newRow("no end") << with([](TPngShape& s) { s.ended = false; });
        QTest::newRow("a filter PNG does not have") << with([](TPngShape& s) {
            s.filters = {None, Filter(5)};
        });
        const QByteArray whole = Png({});
        // IEND takes the last 12 bytes, so 8 more are cut from the second IDAT: its CRC and 4
        // bytes of data.
        QTest::newRow("cut in the pixels") << whole.left(whole.size() - 20);
        // The first 33 bytes are the signature, 8, and the header chunk, 4 + 4 + 13 + 4 = 25. The
        // length put after them reaches far beyond the four bytes that follow.
        QTest::newRow("a chunk longer than the file")
            << whole.left(33) + BigEndian(0x7fffffff) + QByteArray("IDAT");
        QByteArray empty = whole;
        // Offset 16 skips the signature, the length and the type, 8 + 4 + 4. data() detaches the
        // copy, so whole stays as it was.
        qToBigEndian(quint32(0), empty.data() + 16); // the width
        QTest::newRow("no width") << empty;
    }

    void leavesOtherFilesToQt()
    {
        QFETCH(QByteArray, file);
        QVERIFY(DecodeStillPng(file).isNull());
    }

    // What the fast reader leaves, Qt's reader still reads.
    void readStillFallsBackOnQt()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("still.png"));
        // An indexed image is saved as a palette PNG, a kind DecodeStillPng declines. pixel()
        // looks the colour up in the table, which makes the two images comparable.
        QImage palette = Picture(16, 8, false).convertToFormat(QImage::Format_Indexed8);
        QVERIFY(palette.save(path, "PNG"));
        const QImage read = ReadStill(path);
        QCOMPARE(read.size(), QSize(16, 8));
        QCOMPARE(read.pixel(3, 2), palette.pixel(3, 2));
        QVERIFY(ReadStill(folder.filePath(QStringLiteral("none.png"))).isNull());
    }
};

QTEST_GUILESS_MAIN(TestStillPng)
#include "tst_stillpng.moc"
