/*
 * Checks how a colour number is turned into its text notations, how system colour numbers resolve
 * to plain RGB, and how text is trimmed. The number holds red in the lowest byte, then green, then
 * blue. The RGB, HTML and CMYK texts go through the resolved colour, while the Pascal, C and
 * decimal texts show the number as stored, so the two groups part ways as soon as the top byte is
 * set. The CMYK rows pin exact roundings that a change in the arithmetic would easily shift.
 */
#include "model/base/untGlobal.h"
#include "model/color/ColorText.h"

#include <QTest>

class TestColorText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data();
    void texts();
    void cmykRounding_data();
    void cmykRounding();
    void systemColorResolves();
    void trim_data();
    void trim();
};

void TestColorText::texts_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("html");
    // The same digits as html in upper case, red first.
    QTest::addColumn<QString>("htmlHex");
    // Always eight digits, so the top byte shows even when it is 0.
    QTest::addColumn<QString>("pascal");
    // Padded to six digits, not eight: a top byte of 2 gives the seven digits "20a89ff".
    QTest::addColumn<QString>("chex");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("cmyk");

    // With every channel at 0 the largest is 0 too, and the CMYK shares would be divided by it;
    // black therefore has a fixed result of 0, 0, 0, 100.
    QTest::newRow("black takes the no-divide branch") << 0 << "0, 0, 0"
                                                      << "000000"
                                                      << "000000"
                                                      << "00000000"
                                                      << "000000"
                                                      << "0"
                                                      << "0, 0, 0, 100";
    QTest::newRow("white") << 16777215 << "255, 255, 255"
                           << "ffffff"
                           << "FFFFFF"
                           << "00FFFFFF"
                           << "ffffff"
                           << "16777215"
                           << "0, 0, 0, 0";
    QTest::newRow("pure red") << 255 << "255, 0, 0"
                              << "ff0000"
                              << "FF0000"
                              << "000000FF"
                              << "0000ff"
                              << "255"
                              << "0, 100, 100, 0";
    QTest::newRow("orange: hex texts are blue first, html red first") << 690687 << "255, 137, 10"
                                                                      << "ff890a"
                                                                      << "FF890A"
                                                                      << "000A89FF"
                                                                      << "0a89ff"
                                                                      << "690687"
                                                                      << "0, 46, 96, 0";
    // Black is (255 - 240) / 255, about 6 percent. The other shares are measured against the
    // largest channel, 240: cyan is (240 - 166) / 240 = 30.8, so 31, and magenta is (240 - 202) /
    // 240 = 15.8, so 16.
    QTest::newRow("sky blue") << 15780518 << "166, 202, 240"
                              << "a6caf0"
                              << "A6CAF0"
                              << "00F0CAA6"
                              << "f0caa6"
                              << "15780518"
                              << "31, 16, 0, 6";
    QTest::newRow("grey") << 7960953 << "121, 121, 121"
                          << "797979"
                          << "797979"
                          << "00797979"
                          << "797979"
                          << "7960953"
                          << "0, 0, 0, 53";
    // 2053 is red 5, green 8, so cyan is 3 / 8, exactly 37.5, and comes out as 37. Rounding halves
    // up or to even would both give 38.
    QTest::newRow("cyan half rounds down through the float steps") << 2053 << "5, 8, 0"
                                                                   << "050800"
                                                                   << "050800"
                                                                   << "00000805"
                                                                   << "000805"
                                                                   << "2053"
                                                                   << "37, 0, 100, 97";
    // 10243 is red 3, green 40, so cyan is 37 / 40 = 92.5 and comes out as 93. Together with the
    // row before, this shows that no plain rule for halves can replace the float steps.
    QTest::newRow("cyan half rounds up through the float steps") << 10243 << "3, 40, 0"
                                                                 << "032800"
                                                                 << "032800"
                                                                 << "00002803"
                                                                 << "002803"
                                                                 << "10243"
                                                                 << "93, 0, 100, 84";
    // -16777201 is 0xFF00000F: the top byte marks a system colour and the low byte, 15, names the
    // element.
    QTest::newRow("system colour: resolved RGB family, raw hex family")
        << -16777201 << "240, 240, 240"
        << "f0f0f0"
        << "F0F0F0"
        << "FF00000F"
        << "ff00000f"
        << "-16777201"
        << "0, 0, 0, 6";
    // A top byte of 2 does not mark a system colour, so the lower three bytes are read as an
    // ordinary orange.
    QTest::newRow("top byte set: ignored by RGB family, shown by hex")
        << (0x02000000 | 690687) << "255, 137, 10"
        << "ff890a"
        << "FF890A"
        << "020A89FF"
        << "20a89ff"
        << "34245119"
        << "0, 46, 96, 0";
    // -1 is 0xFFFFFFFF, which asks for element 255. There is none, so the resolved colour is black
    // while the raw texts keep the full number.
    QTest::newRow("minus one reads as an unknown system element") << -1 << "0, 0, 0"
                                                                  << "000000"
                                                                  << "000000"
                                                                  << "FFFFFFFF"
                                                                  << "ffffffff"
                                                                  << "-1"
                                                                  << "0, 0, 0, 100";
}

void TestColorText::texts()
{
    QFETCH(int, color);
    QFETCH(QString, rgb);
    QFETCH(QString, html);
    QFETCH(QString, htmlHex);
    QFETCH(QString, pascal);
    QFETCH(QString, chex);
    QFETCH(QString, number);
    QFETCH(QString, cmyk);
    QCOMPARE(ColorToRGBText(color), rgb);
    QCOMPARE(ColorToHtmlText(color), html);
    QCOMPARE(ColorToHtmlHex(color), htmlHex);
    QCOMPARE(ColorToPascalText(color), pascal);
    QCOMPARE(ColorToCHexText(color), chex);
    QCOMPARE(ColorToNumberText(color), number);
    QCOMPARE(ColorToCMYKText(color), cmyk);
}

void TestColorText::cmykRounding_data()
{
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("cmyk");

    // Exact halves in C, M or Y: the 32-bit stores decide the direction.
    QTest::newRow("3/8 of the way") << 5 << 8 << 0 << "37, 0, 100, 97";
    QTest::newRow("37/40 of the way") << 3 << 40 << 0 << "93, 0, 100, 84";
    // Cyan is 254 / 255, or 99.6, and magenta 252 / 255, or 98.8, giving 100 and 99. Blue, the
    // largest channel, always has a share of 0.
    QTest::newRow("largest channel rounds to zero") << 1 << 3 << 255 << "100, 99, 0, 0";
    // Black is 254 / 255 and rounds to 100, yet the colour is not black, so the other shares are
    // still worked out.
    QTest::newRow("darkest non-black") << 0 << 0 << 1 << "100, 100, 0, 100";
    QTest::newRow("longest text") << 0 << 0 << 2 << "100, 100, 0, 99";
}

void TestColorText::cmykRounding()
{
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QFETCH(QString, cmyk);
    // Shifts bind tighter than the ors, so red stays in the low byte: 5, 8, 0 gives 2053, the
    // number used in the table above.
    QCOMPARE(ColorToCMYKText(r | g << 8 | b << 16), cmyk);
}

void TestColorText::systemColorResolves()
{
    // Without a GUI application the classic defaults stand in for the palette.
    QCOMPARE(ColorToRGB(-16777201), 0xF0F0F0);
    QCOMPARE(ColorToRGB(690687), 690687);
    // Plain numbers come back untouched, including a top byte that does not mark a system colour;
    // removing it is left to the text functions.
    QCOMPARE(ColorToRGB(0x02000000), 0x02000000);
    QCOMPARE(ColorToRGB(int(0xFF0000FF)), 0); // no element 255
}

// Everything up to and including the blank, U+0020, is cut from both ends, control characters too,
// and blanks inside stay. QString::trimmed() is no substitute: it would take the no-break space
// and leave \x01.
void TestColorText::trim_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks and controls at both ends") << " \t\r\n a b \x01\x1f"
                                                      << "a b";
    QTest::newRow("only controls") << "\t \n"
                                   << "";
    QTest::newRow("no-break space stays")
        << QString(QChar(0xA0)) + "x" << QString(QChar(0xA0)) + "x";
}

void TestColorText::trim()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(TrimText(text), trimmed);
}

// Has to stay without a GUI: with one, the palette would decide the system colours and the fixed
// 240s expected here might not match.
QTEST_GUILESS_MAIN(TestColorText)
#include "tst_colortext.moc"
