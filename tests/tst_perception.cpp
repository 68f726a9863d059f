// How a colour reads: APCA's contrast against APCA-W3 0.1.9 itself, the
// colour-vision simulations, tints, shades and harmonies against culori
// (tests/css-reference/perception.mjs), on every named CSS colour and
// thousands of random ones; the hue family's words on colours whose names
// say it.
#include "model/color/Perception.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Qt Test runs the private slots as tests in the order declared. A slot ending in _data is no test
// itself: it fills the table for the slot it is named after, which then runs once for each row.
class TestPerception : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void asTheReferences();
    void apcaUse_data();
    void apcaUse();
    void hueWords_data();
    void hueWords();
};

// The tables keep their cells by meta-type, so the enumerations used as columns are declared to it
// before the first addColumn names them.
Q_DECLARE_METATYPE(TApcaUse)
Q_DECLARE_METATYPE(THueFamily)
Q_DECLARE_METATYPE(TShade)

namespace {

// Reads "#rrggbb" as one number, red highest: "#ffa500" becomes 0xffa500, split into 255, 165 and
// 0. Text that is no hex number gives 0, which is black, without a warning.
TColor FromHex(const QString& hex)
{
    const int rgb = hex.mid(1).toInt(nullptr, 16);
    return ColorFromRgb(rgb >> 16, rgb >> 8 & 0xff, rgb & 0xff);
}

// Within one step of 8 bits in every channel.
bool Near(TColor ours, const QJsonValue& reference)
{
    // Compared byte by byte, so a difference in one channel can't borrow from the next. 0x7f
    // against 0x80 passes, 0x7e against 0x80 doesn't.
    const TColor theirs = FromHex(reference.toString());
    for (int shift : {0, 8, 16})
        if (std::abs((ours >> shift & 0xff) - (theirs >> shift & 0xff)) > 1)
            return false;
    return true;
}

// TColor has red in its lowest byte, so red and blue change places to print as the references do:
// 0x00a5ff comes out as #ffa500. Padding to six digits keeps the leading zeros of a colour such as
// #0000ff.
QString Hex(TColor color)
{
    return QStringLiteral("#%1").arg((color & 0xff) << 16 | (color & 0xff00) | (color >> 16 & 0xff),
                                     6, 16, QLatin1Char('0'));
}

} // namespace

void TestPerception::asTheReferences()
{
    QFile file(qEnvironmentVariable("HUELARK_PERCEPTION_REFERENCE"));
    QVERIFY2(file.open(QIODevice::ReadOnly), "run perception.mjs first (the CTest fixture)");
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).array();
    // Bytes that aren't valid JSON give an empty array, and the loop below would then pass without
    // comparing a thing.
    QVERIFY(entries.size() > 3000);
    QStringList misses;
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        const QString hex = entry[QLatin1String("color")].toString();
        const TColor color = FromHex(hex);
        const TColor partner = FromHex(entry[QLatin1String("partner")].toString());
        const QJsonArray apca = entry[QLatin1String("apca")].toArray();
        // In the order of the reference's array: the colour with its partner, the pair the other
        // way round, then the colour with white and with black. Both directions are checked
        // because APCA depends on which colour comes first.
        const double ours[] = {ApcaContrast(color, partner), ApcaContrast(partner, color),
                               ApcaContrast(color, ColorFromRgb(255, 255, 255)),
                               ApcaContrast(color, 0)};
        for (int i = 0; i < 4; ++i)
            if (std::abs(ours[i] - apca[i].toDouble()) > 1e-6)
                misses << QStringLiteral("%1 APCA %2: %3, not %4")
                              .arg(hex)
                              .arg(i)
                              .arg(ours[i])
                              .arg(apca[i].toDouble());
        const QJsonArray simulated = entry[QLatin1String("simulated")].toArray();
        // Same order as the "simulated" array; the number in a miss is the place in this list.
        const TDeficiency deficiencies[] = {TDeficiency::Protanopia, TDeficiency::Deuteranopia,
                                            TDeficiency::Tritanopia};
        for (int i = 0; i < 3; ++i)
            if (!Near(SimulatedColor(color, deficiencies[i]), simulated[i]))
                misses << QStringLiteral("%1 seen with deficiency %2: %3, not %4")
                              .arg(hex)
                              .arg(i)
                              .arg(Hex(SimulatedColor(color, deficiencies[i])),
                                   simulated[i].toString());
        const TColorFamily family = ColorFamily(color);
        // The reference array sets how many colours are compared, so ours must be at least as
        // long.
        const auto compare = [&](const char* what, const auto& ourColors) {
            const QJsonArray theirs = entry[QLatin1String(what)].toArray();
            for (qsizetype i = 0; i < theirs.size(); ++i)
                if (!Near(ourColors[size_t(i)], theirs[i]))
                    misses << QStringLiteral("%1 %2 %3: %4, not %5")
                                  .arg(hex, QLatin1String(what))
                                  .arg(i)
                                  .arg(Hex(ourColors[size_t(i)]), theirs[i].toString());
        };
        compare("tints", family.tints);
        compare("shades", family.shades);
        // The harmonies are separate fields in the family but one array in the reference, so they
        // are lined up in its order first.
        compare("harmonies",
                std::array<TColor, 5>{family.complementary, family.analogous[0],
                                      family.analogous[1], family.triadic[0], family.triadic[1]});
    }
    QVERIFY2(misses.isEmpty(),
             qPrintable(QStringLiteral("%1 misses, the first: ").arg(misses.size()) +
                        misses.mid(0, 8).join(u'\n')));
}

void TestPerception::apcaUse_data()
{
    // The rows stand on the edges: 75 is body text and 74.9 only large text, -30 is non-text and
    // 29.9 nothing. The sign only tells light on dark from dark on light, so -90 counts as 90.
    QTest::addColumn<double>("lc");
    QTest::addColumn<TApcaUse>("use");
    QTest::newRow("body text") << 75.0 << TApcaUse::BodyText;
    QTest::newRow("body text, light on dark") << -90.0 << TApcaUse::BodyText;
    QTest::newRow("large text") << 60.0 << TApcaUse::LargeText;
    QTest::newRow("just short of body text") << 74.9 << TApcaUse::LargeText;
    QTest::newRow("non-text") << -30.0 << TApcaUse::NonText;
    QTest::newRow("none") << 29.9 << TApcaUse::None;
}

void TestPerception::apcaUse()
{
    QFETCH(double, lc);
    QFETCH(TApcaUse, use);
    QCOMPARE(ApcaUse(lc), use);
}

void TestPerception::hueWords_data()
{
    // Lime, yellow and red share an HSL lightness of 50%, yet the first two are light and red is
    // plain, so the shade can't be taken from that number.
    QTest::addColumn<QString>("color");
    QTest::addColumn<THueFamily>("family");
    QTest::addColumn<TShade>("shade");
    QTest::addColumn<bool>("greyish");
    QTest::newRow("orange") << "#ffa500" << THueFamily::Orange << TShade::Plain << false;
    QTest::newRow("navy") << "#000080" << THueFamily::Blue << TShade::Dark << false;
    QTest::newRow("dodger blue") << "#1e90ff" << THueFamily::Blue << TShade::Plain << false;
    QTest::newRow("red") << "#ff0000" << THueFamily::Red << TShade::Plain << false;
    QTest::newRow("hot pink") << "#ff69b4" << THueFamily::Pink << TShade::Plain << false;
    QTest::newRow("lime") << "#00ff00" << THueFamily::Green << TShade::Light << false;
    QTest::newRow("dark green") << "#006400" << THueFamily::Green << TShade::Dark << false;
    QTest::newRow("yellow") << "#ffff00" << THueFamily::Yellow << TShade::Light << false;
    QTest::newRow("teal") << "#008080" << THueFamily::Cyan << TShade::Plain << false;
    QTest::newRow("purple") << "#800080" << THueFamily::Purple << TShade::Dark << false;
    QTest::newRow("saddle brown") << "#8b4513" << THueFamily::Brown << TShade::Plain << false;
    QTest::newRow("olive, a dark yellow")
        << "#808000" << THueFamily::Yellow << TShade::Plain << false;
    // Greyish belongs to dull colours that are still named by a hue; the grey rows further down
    // have it false, as their family says it already.
    QTest::newRow("rosy brown, greyish pink")
        << "#bc8f8f" << THueFamily::Pink << TShade::Plain << true;
    QTest::newRow("slate gray, greyish blue")
        << "#708090" << THueFamily::Blue << TShade::Plain << true;
    QTest::newRow("black") << "#000000" << THueFamily::Black << TShade::Plain << false;
    QTest::newRow("white") << "#ffffff" << THueFamily::White << TShade::Plain << false;
    QTest::newRow("gray") << "#808080" << THueFamily::Grey << TShade::Plain << false;
    QTest::newRow("dim gray") << "#696969" << THueFamily::Grey << TShade::Dark << false;
    QTest::newRow("gainsboro") << "#dcdcdc" << THueFamily::Grey << TShade::Light << false;
}

void TestPerception::hueWords()
{
    QFETCH(QString, color);
    QFETCH(THueFamily, family);
    QFETCH(TShade, shade);
    QFETCH(bool, greyish);
    const THueWords words = HueWords(FromHex(color));
    QCOMPARE(words.family, family);
    QCOMPARE(words.shade, shade);
    QCOMPARE(words.greyish, greyish);
}

// Makes a main function with a QCoreApplication, so no display is needed. The .moc include has to
// follow because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPerception)
#include "tst_perception.moc"
