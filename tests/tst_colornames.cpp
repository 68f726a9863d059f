// The colour's names: the nearest CSS and xkcd colour by CIEDE2000, measured
// against culori's CIEDE2000 (tests/css-reference/names.js) on every named
// colour, its neighbours and thousands of random colours.
#include "model/color/ColorFormats.h"
#include "model/color/ColorNames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// A colour passes two steps here: NearestColorName picks an entry from one list, and ColorNameText
// turns it into the text to show, with "≈" in front unless the match is exact.
class TestColorNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
    void asCulorisCiede2000Names();
    void formatsAndPlaceholders();
};

namespace {

// Takes red in the highest byte, as CSS writes it, so 0xd2691e becomes 0xd2, 0x69, 0x1e. Red is
// not masked, so the number must fit in 24 bits.
TColor FromHex(int rgb)
{
    return ColorFromRgb(rgb >> 16, rgb >> 8 & 0xff, rgb & 0xff);
}

} // namespace

void TestColorNames::names_data()
{
    QTest::addColumn<int>("rgb");
    QTest::addColumn<QString>("css");  // as the window shows it
    QTest::addColumn<QString>("xkcd"); // likewise

    QTest::newRow("an exact CSS name") << 0xd2691e << "chocolate"
                                       << "≈ browny orange";
    QTest::newRow("gray, not grey") << 0x808080 << "gray"
                                    << "≈ medium grey";
    QTest::newRow("dark slate gray, not grey") << 0x2f4f4f << "darkslategray"
                                               << "≈ dark teal";
    QTest::newRow("aqua, not cyan") << 0x00ffff << "aqua"
                                    << "cyan";
    QTest::newRow("fuchsia, not magenta") << 0xff00ff << "fuchsia"
                                          << "≈ bright magenta";
    // One step above chocolate in each channel: the name stays the same but is no longer exact, so
    // it gains the "≈".
    QTest::newRow("near chocolate") << 0xd36a1f << "≈ chocolate"
                                    << "≈ browny orange";
    QTest::newRow("an exact xkcd name") << 0xacc2d9 << "≈ lightsteelblue"
                                        << "cloudy blue";
    QTest::newRow("black") << 0x000000 << "black"
                           << "black";
    QTest::newRow("white") << 0xffffff << "white"
                           << "white";
}

void TestColorNames::names()
{
    QFETCH(int, rgb);
    QFETCH(QString, css);
    QFETCH(QString, xkcd);
    QCOMPARE(ColorNameText(NearestColorName(FromHex(rgb), TNameList::Css)), css);
    QCOMPARE(ColorNameText(NearestColorName(FromHex(rgb), TNameList::Xkcd)), xkcd);
}

void TestColorNames::asCulorisCiede2000Names()
{
    // With the variable unset the path is empty and the open fails, so a missing reference fails
    // the test instead of passing it unrun.
    QFile file(QString::fromLocal8Bit(qgetenv("HUELARK_NAMES_REFERENCE")));
    QVERIFY2(file.open(QIODevice::ReadOnly),
             qPrintable("no reference names in " + file.fileName()));
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    // Unreadable JSON gives an empty array, and the loop below would then find no differences and
    // pass.
    QVERIFY(entries.size() > 5000);
    QStringList differences;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const int rgb = entry["rgb"].toString().mid(1).toInt(nullptr, 16);
        for (const auto& [list, key] :
             {std::pair{TNameList::Css, "css"}, {TNameList::Xkcd, "xkcd"}}) {
            const QString ours = NearestColorName(FromHex(rgb), list).name;
            const QJsonArray nearest = entry[QLatin1String(key)].toArray();
            // The reference lists several names where they are equally near, as aqua and cyan are,
            // so any of them is accepted.
            if (!nearest.contains(ours))
                differences << QStringLiteral("%1 %2: %3, culori %4")
                                   .arg(entry["rgb"].toString(), QLatin1String(key), ours,
                                        nearest.first().toString());
        }
    }
    // Differences are gathered over the whole reference first, and the message is kept to twenty
    // of them.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 20).join(u'\n')));
}

void TestColorNames::formatsAndPlaceholders()
{
    const TColor chocolate = FromHex(0xd2691e);
    const auto named = [&](const QString& format) {
        return FormatColor(*FindFormat(format, {}), chocolate);
    };
    // what a script reads: the bare name, near or exact
    QCOMPARE(named("name"), "chocolate");
    // Format names match in any letter case, and the result lacks the "≈" that ColorNameText gives
    // this same colour.
    QCOMPARE(named("XKCD-NAME"), "browny orange");
    QCOMPARE(named("{hex} is {name}, {xkcd-name} to xkcd"),
             "d2691e is chocolate, browny orange to xkcd");
    // A brace that is never closed is no placeholder and comes out as it was typed.
    QCOMPARE(named("{name"), "{name");
}

QTEST_GUILESS_MAIN(TestColorNames)
#include "tst_colornames.moc"
