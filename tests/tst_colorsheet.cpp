/*
 * Checks the HTML color sheet from collection to bytes, along with the small text helpers around
 * it. Most tests fill a TColorCollection, turn it into a document string and compare single lines
 * by fixed index, so a line added to the sheet's head shifts the expected indexes in several
 * tests. One test compares the whole output with a stored fixture, and another writes to disk to
 * see what a failed write leaves behind. The remaining tests cover file names, text replacement,
 * the lookup address and version text, mostly from data tables.
 */
#include "LockedFolder.h"
#include "model/base/FileText.h"
#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/exchange/ColorSheet.h"
#include "model/exchange/WebLookup.h"
#include "model/settings/SafeFile.h"

#include <QTemporaryDir>
#include <QTest>

// Qt Test runs the private slots in the order declared here. A slot ending in _data is not a test
// itself: it fills the table from which the slot of the same name runs once per row.
class TestColorSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExampleByteForByte();
    void emptyCollectionHeaderOnly();
    void systemColorRow();
    void captionsAreEscaped();
    void colorVisionAndContrastFromTwoColors();
    void nameCellCut_data();
    void nameCellCut();
    void latin1Encoding();
    void fileNameWithoutExt_data();
    void fileNameWithoutExt();
    void replaceAllText_data();
    void replaceAllText();
    void targetRewritesOnlyTheFileName();
    void failedWriteKeepsTheEarlierFile();
    void lookupAddress();
    void versionText_data();
    void versionText();

private:
    // Encodes as the UTF-8 export does, then drops the first three bytes, the length of a byte
    // order mark, so index 0 is the first line of text. A document ending in CR LF gives one empty
    // string more than it has lines.
    static QStringList Lines(const QString& document)
    {
        return QString::fromUtf8(ColorSheetBytes(document, true).mid(3)).split("\r\n");
    }
};

void TestColorSheet::workedExampleByteForByte()
{
    TColorCollection collection;
    collection.AddObject({BookmarkColorValue, QStringLiteral("Warm tones")});
    // 4678655 is 0x4763FF with red in the lowest byte, so the sheet's color is #ff6347.
    collection.AddObject({4678655, QStringLiteral("Tomato red shade")});
    const QString chosen = QStringLiteral("/tmp/warm set.html");
    // Only the target path gets the underscore; the document below is still named from the chosen
    // path, "warm set" with its blank.
    QCOMPARE(ColorSheetTarget(chosen), QStringLiteral("/tmp/warm_set.html"));
    const QByteArray bytes =
        ColorSheetBytes(ColorSheetDocument(FileNameWithoutExt(chosen), collection), true);
    // The comparison is byte for byte, so the fixture must keep its leading bytes and its CR LF
    // line ends; an editor or checkout that converts them breaks this test.
    QFile fixture(QFINDTESTDATA("fixtures/warm_set.html"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QCOMPARE(bytes, fixture.readAll());
}

void TestColorSheet::emptyCollectionHeaderOnly()
{
    const QStringList lines = Lines(ColorSheetDocument(QStringLiteral("t"), TColorCollection()));
    QCOMPARE(lines.size(), 38 + 1); // 38 lines, each ending in CR LF
    // Index 32 is where the rows begin; with none, its indentation is all that remains.
    QCOMPARE(lines.at(32), QStringLiteral("  "));
    QCOMPARE(lines.at(33), QStringLiteral("</table>"));
    QCOMPARE(lines.at(37), QStringLiteral("</html>"));
    QCOMPARE(lines.at(38), QString());
}

void TestColorSheet::systemColorRow()
{
    TColorCollection collection;
    // -16777201 is 0xFF00000F. The RGB, hex and CMYK cells use the resolved 240, 240, 240, where
    // black is 1 - 240/255, about 6 %, while the $, 0x and decimal cells keep the stored number.
    collection.AddObject({-16777201, QStringLiteral("Face")}); // resolves to 240, 240, 240
    const QStringList lines = Lines(ColorSheetDocument(QStringLiteral("t"), collection));
    QCOMPARE(lines.at(33),
             QStringLiteral("    <td class=\"csample\" style=\"background-color:#f0f0f0\"></td>"));
    QCOMPARE(lines.at(36), QStringLiteral("    <td class=\"cvalue\">(240, 240, 240)</td>"));
    QCOMPARE(lines.at(37), QStringLiteral("    <td class=\"cvalue\">#f0f0f0</td>"));
    QCOMPARE(lines.at(38), QStringLiteral("    <td class=\"cvalue\">$FF00000F</td>"));
    QCOMPARE(lines.at(39), QStringLiteral("    <td class=\"cvalue\">0xff00000f</td>"));
    QCOMPARE(lines.at(40), QStringLiteral("    <td class=\"cvalue\">(0, 0, 0, 6)</td>"));
    QCOMPARE(lines.at(41), QStringLiteral("    <td class=\"cvalue\">-16777201</td>"));
}

void TestColorSheet::captionsAreEscaped()
{
    TColorCollection collection;
    // The %1 and %s must come out untouched: a caption put into a template that is then filled
    // again would lose them.
    collection.AddObject({BookmarkColorValue, QStringLiteral("<b>&\"' %1 %s")});
    collection.AddObject({255, QStringLiteral("<i>&x")});
    const QString document = ColorSheetDocument(QStringLiteral("a<b>&'\""), collection);
    const QStringList lines = Lines(document);
    QCOMPARE(lines.at(3),
             QStringLiteral("  <title>a&lt;b&gt;&amp;&#39;&quot; Color Sheet'</title>"));
    QCOMPARE(lines.at(32), QStringLiteral("    <tr>"));
    QCOMPARE(lines.at(33), QStringLiteral("    <th class=\"cbookmark\" colspan=\"7\">"
                                          "&lt;b&gt;&amp;&quot;&#39; %1 %s</th>"));
    // A heading row takes three lines, so this name cell is at 38 instead of the 35 it has when
    // the color comes first.
    QCOMPARE(lines.at(38), QStringLiteral("    <td class=\"cvalue\">&lt;i&gt;&amp;x</td>"));
}

// From two colours on, the sheet goes on after its table: each colour as seen
// with each deficiency (culori's values for these), then each as text on each
// other with WCAG's ratio and APCA's Lc (APCA-W3's), a tick where they pass.
void TestColorSheet::colorVisionAndContrastFromTwoColors()
{
    TColorCollection collection;
    collection.AddObject({ColorFromRgb(255, 0, 0), QStringLiteral("Red & co")});
    collection.AddObject({BookmarkColorValue, QStringLiteral("Neutrals")});
    collection.AddObject({0, QStringLiteral("Black")});
    collection.AddObject({ColorFromRgb(255, 255, 255), QStringLiteral("White")});
    const QString document = ColorSheetDocument(QStringLiteral("t"), collection);
    const QStringList lines = Lines(document);
    const qsizetype end = lines.indexOf(QStringLiteral("</table>"));
    QCOMPARE(lines.at(end + 1), QStringLiteral("<h2>Color Vision</h2>"));
    // One arg() call fills both places, since it replaces every occurrence of the lowest-numbered
    // marker.
    const auto cell = [](const char* hex) {
        return QStringLiteral("    <td class=\"cvalue\"><span style=\"display:inline-block;"
                              "width:24px;height:18px;border-radius:5px;vertical-align:middle;"
                              "background-color:%1\"></span> %1</td>")
            .arg(QString::fromLatin1(hex));
    };
    // The search starts at the first table's end because that table holds the same name cell,
    // which would otherwise be found first.
    const qsizetype red =
        lines.indexOf(QStringLiteral("    <td class=\"cvalue\">Red &amp; co</td>"), end);
    QVERIFY(red > end);
    QCOMPARE(lines.mid(red + 1, 4),
             QStringList({cell("#ff0000"), cell("#6d5f00"), cell("#a39000"), cell("#ff000f")}));
    QCOMPARE(document.count(QStringLiteral("Neutrals")), 1); // headings have no colour to read

    // Black on white is the largest WCAG ratio, (1 + 0.05) / (0 + 0.05) = 21, and both measures
    // get their tick.
    QVERIFY(document.contains(QStringLiteral(
        "<td class=\"cvalue\" style=\"background-color:#ffffff;color:#000000;padding:6px "
        "10px;white-space:nowrap;font-size:80%\">"
        "&#10003; 21.00:1 AAA<br>&#10003; Lc 106 (body text)</td>")));
    // Red has luminance 0.2126, so on black the ratio is 0.2626 / 0.05 = 5.25. Lc is negative for
    // light text on a darker ground. The replace() puts the tick before the ratio only; Lc -38 has
    // none.
    QVERIFY(document.contains(
        QStringLiteral(
            "<td class=\"cvalue\" style=\"background-color:#000000;color:#ff0000;padding:6px "
            "10px;white-space:nowrap;font-size:80%\">"
            "5.25:1 AA<br>Lc -38 (non-text)</td>")
            .replace(QStringLiteral("5.25"), QStringLiteral("&#10003; 5.25"))));
    // The same red on white gives 1.05 / 0.2626 = 4.00, below the 4.5 of AA for normal text, so
    // neither measure is ticked.
    QVERIFY(document.contains(QStringLiteral(
        "<td class=\"cvalue\" style=\"background-color:#ffffff;color:#ff0000;padding:6px "
        "10px;white-space:nowrap;font-size:80%\">"
        "4.00:1 AA large<br>Lc 64 (large text)</td>")));
    // The closing lines are the same as in a sheet without these sections, counted from the end
    // because the length varies.
    QCOMPARE(lines.at(lines.size() - 6), QStringLiteral("</table>"));
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("</html>"));

    // A large collection: the first twenty each way, and the sheet says so.
    for (int i = 0; i < 30; ++i)
        collection.AddObject({ColorFromRgb(i * 8, 0, 0), QStringLiteral("c%1").arg(i)});
    const QString large = ColorSheetDocument(QStringLiteral("t"), collection);
    // 33 is the three colors above plus the thirty added; the heading is not counted.
    QVERIFY(large.contains(QStringLiteral("The table holds the first 20 of the 33 colors.")));
    // Twenty text colors on twenty grounds, less the pairs of a color with itself, make 380 cells.
    // The vision cells carry no style on their td, so this count misses them.
    QCOMPARE(large.count(QStringLiteral("<td class=\"cvalue\" style=\"background-color:")),
             20 * 19);
}

void TestColorSheet::nameCellCut_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("cell");
    QTest::newRow("ten kept") << "0123456789"
                              << "0123456789";
    // Eleven ampersands become ten entities: cutting after escaping would leave two, the second
    // broken off.
    QTest::newRow("cut to ten, then escaped") << "&&&&&&&&&&&" << QString("&amp;").repeated(10);
    // The emoji takes two UTF-16 units, here the tenth and eleventh. A cut at ten would leave half
    // a surrogate pair, so the whole character goes.
    QTest::newRow("emoji across the cut keeps nine")
        << QString::fromUtf8("012345678🎨") << "012345678";
    QTest::newRow("emoji before the cut kept")
        << QString::fromUtf8("01234567🎨9") << QString::fromUtf8("01234567🎨");
}

void TestColorSheet::nameCellCut()
{
    QFETCH(QString, caption);
    QFETCH(QString, cell);
    TColorCollection collection;
    collection.AddObject({0, caption});
    QCOMPARE(Lines(ColorSheetDocument(QStringLiteral("t"), collection)).at(35),
             "    <td class=\"cvalue\">" + cell + "</td>");
}

void TestColorSheet::latin1Encoding()
{
    // Without UTF-8, é becomes the single byte E9 and the emoji one question mark for each of its
    // two UTF-16 units. A lone CR or LF becomes CR LF, while an existing pair is not doubled.
    const QByteArray bytes = ColorSheetBytes(QString::fromUtf8("é🎨\r\nx\ry\n"), false);
    QCOMPARE(bytes, QByteArray("\xE9??\r\nx\r\ny\r\n"));
}

void TestColorSheet::fileNameWithoutExt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "/home/me/warm set.html"
                           << "warm set";
    QTest::newRow("several dots") << "/a/b.c/sheet.v2.html"
                                  << "sheet.v2";
    QTest::newRow("leading dot only") << "/a/.html"
                                      << "";
    // Only a dot in the last path part counts, not the one in the folder's name.
    QTest::newRow("no dot") << "/a.b/sheet"
                            << "sheet";
    QTest::newRow("no folder") << "x.htm"
                               << "x";
}

void TestColorSheet::fileNameWithoutExt()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(FileNameWithoutExt(path), name);
}

void TestColorSheet::replaceAllText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("result");
    QTest::newRow("blanks") << "a b  c"
                            << " "
                            << "_"
                            << "a_b__c";
    QTest::newRow("empty old text") << "abc"
                                    << ""
                                    << "x"
                                    << "abc";
    // Replaced text is not searched again; with a new text that contains the old one, that would
    // never end.
    QTest::newRow("never rescanned") << "aaa"
                                     << "a"
                                     << "aa"
                                     << "aaaaaa";
    QTest::newRow("case sensitive") << "Aa"
                                    << "a"
                                    << "b"
                                    << "Ab";
}

void TestColorSheet::replaceAllText()
{
    QFETCH(QString, text);
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QString, result);
    QCOMPARE(ReplaceAllText(text, oldText, newText), result);
}

void TestColorSheet::targetRewritesOnlyTheFileName()
{
    QCOMPARE(ColorSheetTarget(QStringLiteral("/home/me/My Colours/warm set.html")),
             QStringLiteral("/home/me/My Colours/warm_set.html"));
    QCOMPARE(ColorSheetTarget(QStringLiteral("plain.html")), QStringLiteral("plain.html"));
}

void TestColorSheet::failedWriteKeepsTheEarlierFile()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/sheet.html";
    WriteExportFile(path, "first");
    // Declared after dir, so it is destroyed first, while the folder still exists. It also stays
    // in force until the file is read back below.
    const TLockedFolder locked(dir.path(), path);
    if (!locked.locked())
        QSKIP("cannot take the right to write here away");
    try {
        WriteExportFile(path, "second");
        // Reached only if the write did not throw; QFAIL records the failure and returns.
        QFAIL("the sheet was written into a locked folder");
    } catch (const AppError& error) {
        QVERIFY(
            QString::fromUtf8(error.what()).startsWith("Cannot create file \"" + path + "\". "));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The old content survives only if a write does not empty the target before it is sure to
    // succeed.
    QCOMPARE(file.readAll(), QByteArray("first"));
}

void TestColorSheet::lookupAddress()
{
    QCOMPARE(
        ColorLookupUrl(QStringLiteral("https://www.thecolorapi.com"), QStringLiteral("ff890a")),
        QUrl(QStringLiteral("https://www.thecolorapi.com/scheme?hex=ff890a&format=html")));
}

void TestColorSheet::versionText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("text");
    QTest::newRow("largest numbers") << "65535.0.12.3"
                                     << "65535.0.12.3";
    QTest::newRow("leading zeros dropped") << "01.002.0.7"
                                           << "1.2.0.7";
    QTest::newRow("missing parts are 0") << "1.2"
                                         << "1.2.0.0";
    QTest::newRow("no version") << ""
                                << "";
    // A part above 65535 voids the whole version instead of being clipped or wrapped.
    QTest::newRow("beyond 16 bits") << "65536.0.0.0"
                                    << "";
    QTest::newRow("five parts") << "1.2.3.4.5"
                                << "";
}

void TestColorSheet::versionText()
{
    QFETCH(QString, version);
    QFETCH(QString, text);
    QCOMPARE(FileVersionText(version), text);
    // For an unusable version the text is empty, and the line still ends in the dash and its
    // blank.
    QCOMPARE(AppInfoText(version), "Huelark - " + text);
}

// Runs with a QCoreApplication only, so tests added here cannot use widgets. The class is defined
// in a source file, which is why its moc output is included after it.
QTEST_GUILESS_MAIN(TestColorSheet)
#include "tst_colorsheet.moc"
