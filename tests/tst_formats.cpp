/*
 * Checks the colour conversions, the template formatting and lookup, the contrast ratios and the
 * area mean against fixed expected values. Nearly every check is a pair: a _data function fills a
 * table of named rows, and the test function of the same name runs once for each row and fetches
 * its columns by name. Only the reading of user formats from an INI text has no table. Nothing is
 * shared between tests except two sample colours, and neither a real screen nor a settings file is
 * touched, since the INI text and the pixels are supplied here.
 */
#include "model/color/ColorFormats.h"
#include "model/color/ColorMath.h"
#include "model/settings/FormatsStore.h"
#include "model/settings/IniDocument.h"

#include <QTest>

// The reference values below were computed independently of this code: OKLab
// and OKLCH with the sample code of CSS Color Module Level 4 ("Sample code for
// color conversions": lin_sRGB_to_XYZ, then XYZ_to_OKLab, then OKLab_to_OKLCH),
// HSL and HSV with Python's colorsys, luminance and contrast by the formulas
// of WCAG 2.2 ("relative luminance", "contrast ratio"), all in double precision.
class TestFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs private slots as tests in the order declared, but a slot ending in _data only
    // supplies rows to its namesake. Renaming one of a pair therefore breaks the link, and QFETCH
    // then finds no data.
    void colorSpaces_data();
    void colorSpaces();
    void builtinTexts_data();
    void builtinTexts();
    void templates_data();
    void templates();
    void findFormat_data();
    void findFormat();
    void userFormatsInFileOrder();
    void contrast_data();
    void contrast();
    void contrastLevels_data();
    void contrastLevels();
    void meanColor_data();
    void meanColor();
};

// Red is in the low byte and blue in the high one, the reverse of the HTML order ff890a. The three
// channels all differ, so a swapped pair shows up in every expected text. As a plain integer it is
// 10 * 65536 + 137 * 256 + 255 = 690687.
constexpr int Orange = 0x0A89FF;      // 255, 137, 10
// The bits are 0xFF00000F, a reference to a system colour and not a colour itself. Taking its low
// bytes as channels would give 15, 0, 0, so rows using it fail unless the colour is resolved
// first.
constexpr int ButtonFace = -16777201; // the classic 240, 240, 240 without a desktop

void TestFormats::colorSpaces_data()
{
    // Values streamed into a row must follow the order of these columns and match their types. The
    // test indexes the lists without checking their length, so oklab, hsl and hsv need three
    // numbers and oklch two.
    QTest::addColumn<int>("color");
    QTest::addColumn<QList<double>>("oklab");
    QTest::addColumn<QList<double>>("oklch"); // C and h
    QTest::addColumn<QList<double>>("hsl");
    QTest::addColumn<QList<double>>("hsv");

    using L = QList<double>;
    QTest::newRow("black") << 0 << L{0, 0, 0} << L{0, 0} << L{0, 0, 0} << L{0, 0, 0};
    QTest::newRow("white") << 0xFFFFFF << L{1, 0, 0} << L{0, 0} << L{0, 0, 1} << L{0, 0, 1};
    QTest::newRow("red") << 0x0000FF << L{0.627955, 0.224863, 0.125846} << L{0.257683, 29.2339}
                         << L{0, 1, 0.5} << L{0, 1, 1};
    QTest::newRow("green") << 0x00FF00 << L{0.866440, -0.233888, 0.179498} << L{0.294827, 142.4953}
                           << L{120, 1, 0.5} << L{120, 1, 1};
    QTest::newRow("blue") << 0xFF0000 << L{0.452014, -0.032457, -0.311528} << L{0.313214, 264.0520}
                          << L{240, 1, 0.5} << L{240, 1, 1};
    // A grey's hue is noise in the reference; here it is 0.
    QTest::newRow("grey") << 0x808080 << L{0.599871, 0, 0} << L{0, 0} << L{0, 0, 0.50196}
                          << L{0, 0, 0.50196};
    // Worked for HSL and HSV: the hue is 60 * (137 - 10) / (255 - 10) = 31.102, the HSL lightness
    // (255 + 10) / 2 / 255 = 0.51961 and the HSV saturation 245 / 255 = 0.96078. The chroma is the
    // length of (a, b), 0.179658.
    QTest::newRow("orange") << Orange << L{0.745948, 0.099252, 0.149754} << L{0.179658, 56.4649}
                            << L{31.102, 1, 0.51961} << L{31.102, 0.96078, 1};
    QTest::newRow("system colour resolved first")
        << ButtonFace << L{0.955140, 0, 0} << L{0, 0} << L{0, 0, 0.94118} << L{0, 0, 0.94118};
}

void TestFormats::colorSpaces()
{
    QFETCH(int, color);
    QFETCH(QList<double>, oklab);
    QFETCH(QList<double>, oklch);
    QFETCH(QList<double>, hsl);
    QFETCH(QList<double>, hsv);

    // Returns a bool because QVERIFY leaves the function it stands in, so it has to be used in the
    // test itself. The difference is absolute and knows nothing of angles: a hue of 359.9999 would
    // not count as near 0.
    const auto near = [](double actual, double expected, double tolerance) {
        if (std::abs(actual - expected) > tolerance)
            qWarning() << "got" << actual << "expected" << expected;
        return std::abs(actual - expected) <= tolerance;
    };
    const TOkLab lab = ColorToOkLab(color);
    // The && stops at the first component that is off, so the warning printed belongs to that one
    // and later components are not compared.
    QVERIFY(near(lab.l, oklab[0], 1e-5) && near(lab.a, oklab[1], 1e-5) &&
            near(lab.b, oklab[2], 1e-5));
    // OKLCH has the same lightness as OKLab, so l is checked against oklab[0] and the oklch column
    // leaves it out. Hues get the wider 1e-3 because they are in degrees and some references carry
    // only three decimals.
    const TOkLch lch = ColorToOkLch(color);
    QVERIFY(near(lch.l, oklab[0], 1e-5) && near(lch.c, oklch[0], 1e-5) &&
            near(lch.h, oklch[1], 1e-3));
    const THsl h = ColorToHsl(color);
    QVERIFY(near(h.h, hsl[0], 1e-3) && near(h.s, hsl[1], 1e-5) && near(h.l, hsl[2], 1e-5));
    const THsv v = ColorToHsv(color);
    QVERIFY(near(v.h, hsv[0], 1e-3) && near(v.s, hsv[1], 1e-5) && near(v.v, hsv[2], 1e-5));
}

void TestFormats::builtinTexts_data()
{
    QTest::addColumn<int>("color");
    QTest::addColumn<QStringList>("texts"); // in the menu's order

    // Percentages are the fractions above times 100 and then rounded: 0.745948 becomes 74.59%, and
    // the HSL lightness 0.51961 becomes 52%.
    QTest::newRow("orange") << Orange
                            << QStringList{"hsl(31 100% 52%)",
                                           "hsv(31 96% 100%)",
                                           "oklch(74.59% 0.1797 56.46)",
                                           "oklab(74.59% 0.0993 0.1498)",
                                           "color(display-p3 0.9390 0.5611 0.2150)",
                                           "rgb(255 137 10)",
                                           "QColor(255, 137, 10)",
                                           "Color(0xFFFF890A)",
                                           "vec3(1.000, 0.537, 0.039)"};
    // A tiny negative or a minus zero would print as -0.0000, so black pins the sign as well as
    // the digits.
    QTest::newRow("black: no minus zero") << 0
                                          << QStringList{"hsl(0 0% 0%)",
                                                         "hsv(0 0% 0%)",
                                                         "oklch(0.00% 0.0000 0.00)",
                                                         "oklab(0.00% 0.0000 0.0000)",
                                                         "color(display-p3 0.0000 0.0000 0.0000)",
                                                         "rgb(0 0 0)",
                                                         "QColor(0, 0, 0)",
                                                         "Color(0xFF000000)",
                                                         "vec3(0.000, 0.000, 0.000)"};
    QTest::newRow("white") << 0xFFFFFF
                           << QStringList{"hsl(0 0% 100%)",
                                          "hsv(0 0% 100%)",
                                          "oklch(100.00% 0.0000 0.00)",
                                          "oklab(100.00% 0.0000 0.0000)",
                                          "color(display-p3 1.0000 1.0000 1.0000)",
                                          "rgb(255 255 255)",
                                          "QColor(255, 255, 255)",
                                          "Color(0xFFFFFFFF)",
                                          "vec3(1.000, 1.000, 1.000)"};
    // The counterpart to black: a genuine minus sign must survive whatever removes it from zero,
    // so -0.032457 has to print as -0.0325.
    QTest::newRow("blue: a negative a and b")
        << 0xFF0000
        << QStringList{"hsl(240 100% 50%)",
                       "hsv(240 100% 100%)",
                       "oklch(45.20% 0.3132 264.05)",
                       "oklab(45.20% -0.0325 -0.3115)",
                       "color(display-p3 0.0000 0.0000 0.9596)",
                       "rgb(0 0 255)",
                       "QColor(0, 0, 255)",
                       "Color(0xFF0000FF)",
                       "vec3(0.000, 0.000, 1.000)"};
    QTest::newRow("grey") << 0x808080
                          << QStringList{"hsl(0 0% 50%)",
                                         "hsv(0 0% 50%)",
                                         "oklch(59.99% 0.0000 0.00)",
                                         "oklab(59.99% 0.0000 0.0000)",
                                         "color(display-p3 0.5020 0.5020 0.5020)",
                                         "rgb(128 128 128)",
                                         "QColor(128, 128, 128)",
                                         "Color(0xFF808080)",
                                         "vec3(0.502, 0.502, 0.502)"};
    QTest::newRow("system colour") << ButtonFace
                                   << QStringList{"hsl(0 0% 94%)",
                                                  "hsv(0 0% 94%)",
                                                  "oklch(95.51% 0.0000 0.00)",
                                                  "oklab(95.51% 0.0000 0.0000)",
                                                  "color(display-p3 0.9412 0.9412 0.9412)",
                                                  "rgb(240 240 240)",
                                                  "QColor(240, 240, 240)",
                                                  "Color(0xFFF0F0F0)",
                                                  "vec3(0.941, 0.941, 0.941)"};
}

void TestFormats::builtinTexts()
{
    QFETCH(int, color);
    QFETCH(QStringList, texts);
    QStringList actual;
    // All formats are expanded into one list and compared at once, so the number and order of the
    // built-in formats are tested too. Adding, removing or moving one means changing the texts in
    // every row above.
    for (const TColorFormat& format : BuiltinFormats())
        actual << ExpandTemplate(format.pattern, color);
    QCOMPARE(actual, texts);
}

void TestFormats::templates_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");

    // The case of {hex} and {HEX} selects the case of the digits, so placeholder names cannot be
    // matched without regard to case.
    QTest::newRow("every placeholder")
        << "{r} {g} {b}|{rf} {gf} {bf}|{hex} {HEX}|{h} {s} {l}|{number}"
        << "255 137 10|1.000 0.537 0.039|ff890a FF890A|31 100 52|690687";
    // Read from left to right: in {{{r}}} the first two braces give {, then {r} gives 255, and the
    // last two give }.
    QTest::newRow("doubled braces are braces") << "{{r}}={r} {{{r}}}"
                                               << "{r}=255 {255}";
    // Unknown, empty and unclosed placeholders are copied as they stand, with no error and nothing
    // dropped. {R} is unknown because only the small letter is a name.
    QTest::newRow("unknown placeholders stay") << "{red} {R} {} {r"
                                               << "{red} {R} {} {r";
    // After {g} has taken its own closing brace a single one is left, and it is copied like the
    // one at the start.
    QTest::newRow("a lone closing brace stays") << "} {g}}"
                                                << "} 137}";
    // The first brace opens no known placeholder, so it is copied alone and reading goes on right
    // after it. Skipping ahead to the next closing brace would swallow {b} and lose the 10.
    QTest::newRow("nested braces") << "{x{b}}"
                                   << "{x10}";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("Flutter with a constant alpha") << "Color(0x80{HEX})"
                                                   << "Color(0x80FF890A)";
    // The pattern is 2500 times the four characters {r}, and the result is just as long, so a
    // length limit or a dropped tail would show.
    QTest::newRow("10 000 characters")
        << QString("{r},").repeated(2500) << QString("255,").repeated(2500);
}

void TestFormats::templates()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QCOMPARE(ExpandTemplate(pattern, Orange), text);
}

void TestFormats::findFormat_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("text"); // for orange; empty when no format is found

    // The commas tell the two apart: the built-in list writes rgb(255 137 10) with spaces, so this
    // name must lead to the panel's notation.
    QTest::newRow("panel notation: tagged") << "rgb"
                                            << "rgb(255, 137, 10)";
    QTest::newRow("html") << "html"
                          << "#ff890a";
    QTest::newRow("number") << "NUMBER"
                            << "690687";
    QTest::newRow("built-in, any case") << "oklch"
                                        << "oklch(74.59% 0.1797 56.46)";
    QTest::newRow("the user's") << "tuple"
                                << "(255, 137, 10)";
    // The test's user list has a qcolor whose pattern is the plain word mine. Getting QColor(255,
    // 137, 10) shows that the built-in is found first and that case does not matter.
    QTest::newRow("a user's name cannot hide a built-in") << "QColor"
                                                          << "QColor(255, 137, 10)";
    // Text that is no known name but holds placeholders is used as a pattern itself. The next row
    // has neither, so it finds nothing, although lab is part of oklab.
    QTest::newRow("template") << "{r}-{g}-{b}"
                              << "255-137-10";
    QTest::newRow("unknown name") << "lab"
                                  << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFormats::findFormat()
{
    QFETCH(QString, asked);
    QFETCH(QString, text);
    const std::vector<TColorFormat> user{{"Tuple", "({r}, {g}, {b})"}, {"qcolor", "mine"}};
    const std::optional<TFormatChoice> format = FindFormat(asked, user);
    // An empty expected text stands for no format found, so a row cannot ask for a format that
    // expands to nothing. On a mismatch QCOMPARE returns here, before the optional is read.
    QCOMPARE(format.has_value(), !text.isEmpty());
    if (format)
        QCOMPARE(FormatColor(*format, Orange), text);
    // The built-in count is taken live, while the other numbers are fixed and must be kept in step
    // by hand. With the nine built-ins listed in builtinTexts the sum is 19.
    QVERIFY(FormatNames(user).size() == 6 + 2 + BuiltinFormats().size() + 2);
}

void TestFormats::userFormatsInFileOrder()
{
    // Of the entries under [Formats], the one without a template and the one without a name are
    // dropped, which leaves three. Their order, Z last, swift, same, is not alphabetical, so
    // sorting them would fail. Keys of the neighbouring sections must not leak in.
    const TIniDocument file = TIniDocument::FromText(
        "[formMain]\nLeft=1\n[Formats]\nZ last=z{r}\n; a comment\nswift=UIColor({rf})\n"
        "no template=\n=no name\nsame=a=b\n[Colors]\nx=1\n");
    const std::vector<TColorFormat> formats = UserFormats(file);
    QCOMPARE(formats.size(), 3u);
    QCOMPARE(formats[0].name, "Z last");
    // The size check above returns on failure, so these indexes exist. The last entry is split at
    // its first equals sign only, which keeps a=b whole as the pattern.
    QCOMPARE(formats[1].pattern, "UIColor({rf})");
    QCOMPARE(formats[2].pattern, "a=b");
}

void TestFormats::contrast_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<double>("ratio");

    // The largest ratio there is: (1 + 0.05) / (0 + 0.05) = 21. The next row swaps the colours, so
    // the lighter one must be put on top whatever the order of the arguments.
    QTest::newRow("black on white") << 0 << 0xFFFFFF << 21.0;
    QTest::newRow("either way round") << 0xFFFFFF << 0 << 21.0;
    QTest::newRow("#777777 on white") << 0x777777 << 0xFFFFFF << 4.478089;
    QTest::newRow("a colour on itself") << Orange << Orange << 1.0;
    QTest::newRow("system colour resolved first") << ButtonFace << 0xFFFFFF << 1.139611;
}

void TestFormats::contrast()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(double, ratio);
    QVERIFY2(std::abs(ContrastRatio(first, second) - ratio) < 1e-3,
             qPrintable(QString::number(ContrastRatio(first, second), 'f', 6)));
}

void TestFormats::contrastLevels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("aaLarge");
    QTest::addColumn<bool>("aa");
    QTest::addColumn<bool>("aaa");
    QTest::addColumn<QString>("shown");

    // The text rounds to two decimals unless that would reach a level the ratio misses. 2.999
    // would round to 3.00 and is shown as 2.99.
    QTest::newRow("below 3: never shown as 3.00") << 2.999 << false << false << false << "2.99";
    QTest::newRow("3.0") << 3.0 << true << false << false << "3.00";
    // Shows that the text is not simply cut off: 4.478 rounds up to 4.48, which is still below
    // 4.5. In the next row 4.4951 would round to 4.50, so it stays at 4.49.
    QTest::newRow("#777777 on white: 4.48, AA not met")
        << 4.478 << true << false << false << "4.48";
    QTest::newRow("just below 4.5") << 4.4951 << true << false << false << "4.49";
    // The limits 3, 4.5 and 7 are inclusive: a ratio exactly on one meets that level.
    QTest::newRow("4.5") << 4.5 << true << true << false << "4.50";
    QTest::newRow("just below 7") << 6.9999 << true << true << false << "6.99";
    QTest::newRow("7.0") << 7.0 << true << true << true << "7.00";
    QTest::newRow("black on white") << 21.0 << true << true << true << "21.00";
}

void TestFormats::contrastLevels()
{
    QFETCH(double, ratio);
    QFETCH(bool, aaLarge);
    QFETCH(bool, aa);
    QFETCH(bool, aaa);
    QFETCH(QString, shown);
    QCOMPARE(ContrastRatioText(ratio), shown);
    // The levels come from the ratio itself and not from its text, so 6.9999 must miss AAA by its
    // value alone.
    const TContrastLevels levels = ContrastLevels(ratio);
    QCOMPARE(levels.aaLarge, aaLarge);
    QCOMPARE(levels.aa, aa);
    QCOMPARE(levels.aaa, aaa);
}

void TestFormats::meanColor_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("mean");

    // The fake screen is 10 x 8; its pixel (x, y) has red 10x, green 20y and
    // blue 255 on a checkerboard, 0 elsewhere.
    QTest::newRow("1 pixel") << QPoint(4, 3) << 1 << ColorFromRgb(40, 60, 0);
    // Red and green rise evenly, so their means equal the centre's own 40 and 60. Blue is 4 * 255
    // / 9 = 113.3, which gives 113.
    QTest::newRow("3 x 3: 4 of 9 blue") << QPoint(4, 3) << 3 << ColorFromRgb(40, 60, 113);
    QTest::newRow("5 x 5: 12 of 25 blue") << QPoint(4, 3) << 5 << ColorFromRgb(40, 60, 122);
    // The square is clipped to the screen and divided by the pixels left, here x 0 to 1 and y 0 to
    // 1. Red is (0 + 10) / 2 = 5, and blue 2 * 255 / 4 = 127.5 goes up to 128; dividing by 9 would
    // darken every edge.
    QTest::newRow("3 x 3 in the corner: 2 of 4") << QPoint(0, 0) << 3 << ColorFromRgb(5, 10, 128);
    QTest::newRow("5 x 5 at the bottom right: 5 of 9")
        << QPoint(9, 7) << 5 << ColorFromRgb(80, 120, 142);
    // Only the columns are clipped: x 7 to 9 and y 1 to 5 make 15 pixels, and blue is 8 * 255 / 15
    // = 136.
    QTest::newRow("5 x 5 on the right edge: 8 of 15")
        << QPoint(9, 3) << 5 << ColorFromRgb(80, 60, 136);
}

void TestFormats::meanColor()
{
    QFETCH(QPoint, centre);
    QFETCH(int, side);
    QFETCH(int, mean);
    const QRect screen(0, 0, 10, 8);
    // Stands in for reading the screen. QVERIFY cannot be used in a lambda that returns a colour,
    // so a read outside x 0 to 9 and y 0 to 7 ends the whole run through qFatal.
    const auto pixel = [&screen](QPoint at) {
        if (!screen.contains(at))
            qFatal("read outside the screen");
        return ColorFromRgb(10 * at.x(), 20 * at.y(), (at.x() + at.y()) % 2 ? 0 : 255);
    };
    const TColor actual = MeanColor(centre, side, screen, pixel);
    QCOMPARE(ColorToRGBText(actual), ColorToRGBText(mean));
}

// Starts the tests with a QCoreApplication and no GUI application, so they run without a display;
// code that needs a QGuiApplication cannot be tested here. The moc output is included after it
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
