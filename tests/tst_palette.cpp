/*
 * Runs palettes through ReadPalette and WritePalette in four formats, GPL, ASE, CSS and JSON, and
 * through InsertPalette into a colour collection. The byte builders at the top put ASE files
 * together field by field, so that a row can also declare a wrong count or length. A file that
 * cannot be read has to throw AppError, while a colour that is left out or loses its transparency
 * is reported in the palette's notes. Colours are written as 0xBBGGRR, so 0x0A89FF is 255, 137,
 * 10.
 */
#include "model/base/untGlobal.h"
#include "model/collection/ColorCollection.h"
#include "model/exchange/CssPalette.h"
#include "model/exchange/Palette.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <bit>

// Lets the format be a column of the test tables, where addColumn and QFETCH need a type known to
// the meta-object system.
Q_DECLARE_METATYPE(TPaletteFormat)

namespace {

QByteArray Fixture(const char* name)
{
    // HUELARK_FIXTURES has to be a string literal, as it is joined to the next one at compile
    // time. A file that cannot be opened ends the whole run, since empty bytes would only show up
    // later as a puzzling difference.
    QFile file(QStringLiteral(HUELARK_FIXTURES "/palettes/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", name);
    return file.readAll();
}

// One line per item, "# heading" or "caption=r,g,b", for readable comparisons.
QStringList Lines(const TPalette& palette)
{
    // An item without a colour is a heading. An unnamed colour starts with the equals sign, as in
    // "=255, 255, 255", and a heading with an empty caption is "# " with its blank, which the
    // expected lists below rely on.
    QStringList lines;
    for (const TPaletteItem& item : palette.items)
        lines << (item.color ? item.caption + "=" + ColorToRGBText(*item.color)
                             : "# " + item.caption);
    return lines;
}

// Adobe Swatch Exchange fields, big-endian, as the format's description lays them out.
QByteArray U16(quint16 v)
{
    // The high byte goes first whatever the machine's own order is: 0xC001 becomes the bytes C0
    // 01.
    QByteArray bytes;
    return bytes.append(char(v >> 8)).append(char(v & 0xFF));
}
QByteArray U32(quint32 v)
{
    // The high half goes first, and the cast of the whole value keeps just its low 16 bits.
    return U16(quint16(v >> 16)) + U16(quint16(v));
}
QByteArray Floats(std::initializer_list<float> values)
{
    // Each float is written as its 32 bits, not converted to a whole number: 1.0 becomes 3F 80 00
    // 00.
    QByteArray bytes;
    for (float v : values)
        bytes += U32(std::bit_cast<quint32>(v));
    return bytes;
}
QByteArray AseString(const QString& text)
{
    // The length counts UTF-16 units and includes the closing zero, and is not a count of bytes.
    // "Red" is written as 4, three units and a zero, 10 bytes in all; a character beyond the Basic
    // Multilingual Plane counts as two units.
    QByteArray bytes = U16(quint16(text.size() + 1));
    for (QChar c : text)
        bytes += U16(c.unicode());
    return bytes + U16(0);
}
QByteArray Block(quint16 type, const QByteArray& payload)
{
    // The length covers the payload alone, without the 6 bytes of type and length before it. A
    // caller who wants a length that does not fit has to write the fields by hand or patch them
    // afterwards.
    return U16(type) + U32(quint32(payload.size())) + payload;
}
QByteArray Swatch(const QString& name, const char* model, std::initializer_list<float> values)
{
    // Exactly four bytes of the model are taken, so shorter names must be padded by the caller, as
    // in "RGB ". The number of values has to suit the model: three for RGB and LAB, four for CMYK,
    // one for Gray.
    return Block(0x0001, AseString(name) + QByteArray(model, 4) + Floats(values) + U16(2));
}
QByteArray Ase(int blocks, const QByteArray& body)
{
    // The header is 12 bytes long, so the first block's type is at byte 12, its length at 14 and
    // its payload at 18; rows below patch bytes by these offsets. The count is passed in and not
    // worked out from the body, so that a row can declare more blocks than there are.
    return "ASEF" + U16(1) + U16(0) + U32(quint32(blocks)) + body;
}

// Nested groups, a CMYK, a grey and a Lab swatch, and one outside any group.
QByteArray NestedAse()
{
    // Nine blocks: two group starts, five swatches and two group ends. Both groups are closed
    // before "Loose", which therefore belongs to neither. Ink's red is 255 * (1 - 0) * (1 - 0.5) =
    // 127.5, read as 128.
    return Ase(9, Block(0xC001, AseString("Outer")) + Swatch("Red", "RGB ", {1, 0, 0}) +
                      Block(0xC001, AseString("Inner")) + Swatch("Ink", "CMYK", {0, 1, 1, 0.5f}) +
                      Swatch("Mid", "Gray", {0.5f}) + Block(0xC002, {}) + Block(0xC002, {}) +
                      Swatch("Loose", "RGB ", {0, 0, 1}) + Swatch("Labby", "LAB ", {0.5f, 0, 0}));
}

} // namespace

// Qt Test calls a slot whose name ends in _data first, to fill the table, and then runs the slot
// of the same name once for each row. The two have to agree on the names and types of the columns,
// as QFETCH looks them up by name.
class TestPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void everyHeadingComesBack_data();
    void everyHeadingComesBack();
    void otherToolsFiles_data();
    void otherToolsFiles();
    void malformed_data();
    void malformed();
    void cssColorForms_data();
    void cssColorForms();
    void cssHalvesRoundUp_data();
    void cssHalvesRoundUp();
    void cssNames_data();
    void cssNames();
    void writtenForms_data();
    void writtenForms();
    void insertAfterTheSelectedRow();
    void importedCaptions_data();
    void importedCaptions();
    void shippedPalettes_data();
    void shippedPalettes();
    void formatFromExtension();
};

void TestPalette::roundTrip_data()
{
    QTest::addColumn<TPaletteFormat>("format");
    QTest::newRow("gpl") << TPaletteFormat::Gpl;
    QTest::newRow("ase") << TPaletteFormat::Ase;
    QTest::newRow("css") << TPaletteFormat::Css;
    QTest::newRow("json") << TPaletteFormat::Json;
}

void TestPalette::roundTrip()
{
    QFETCH(TPaletteFormat, format);
    TColorCollection collection;
    collection.AddObject({BookmarkColorValue, "Brand ✨"});
    // The captions hold characters that the formats use themselves: the quotes of a JSON string,
    // the tab before a GPL name, and the leading stars and exclamation marks that the CSS reader
    // strips from doc and licence comments. An empty caption has to come back empty. The negative
    // colour is not an RGB value; PaletteOf has to turn it into one.
    for (const auto& [color, caption] :
         std::initializer_list<std::pair<TColor, QString>>{{0x0A89FF, ""},
                                                           {0x000001, "a=b"},
                                                           {0x020000, "say \"hi\""},
                                                           {0x7F7F7F, "tab\there"},
                                                           {0xFFFFFF, "Größe"},
                                                           {0x123456, "🎨 emoji"},
                                                           {-16777201, "Button face"},
                                                           {0x010101, "*new"},
                                                           {0x010102, "!important one"},
                                                           {0x010103, "/ slash"},
                                                           {0x010104, "**"}})
        collection.AddObject({color, caption});
    collection.AddObject({BookmarkColorValue, "Greys"});
    // CssNames tells such a pair apart as grey and grey-2, so the property names alone could not
    // bring back both captions.
    collection.AddObject({0x808080, "grey"});
    collection.AddObject({0x808080, "Grey"}); // same slug in CSS

    const TPalette palette = PaletteOf(collection, "My colours");
    const TPalette back = ReadPalette(format, WritePalette(format, palette));
    // The comparison goes through Lines, so it covers the order, the captions and the RGB values,
    // and also which items are headings.
    QCOMPARE(Lines(back), Lines(palette));
    if (format != TPaletteFormat::Ase) // an ASE file has no name of its own
        QCOMPARE(back.name, "My colours");
    QCOMPARE(Lines(palette).at(7), "Button face=240, 240, 240"); // resolved when exported
}

void TestPalette::everyHeadingComesBack_data()
{
    roundTrip_data();
}

void TestPalette::everyHeadingComesBack()
{
    QFETCH(TPaletteFormat, format);
    // Two headings in a row and one with nothing below it: a reader or writer that kept a heading
    // only together with the colour after it would lose the first and the last.
    const TPalette palette{"p",
                           {{"First", std::nullopt},
                            {"Second, right after", std::nullopt},
                            {"c", 1},
                            {"At the end", std::nullopt}},
                           {}};
    QCOMPARE(Lines(ReadPalette(format, WritePalette(format, palette))), Lines(palette));
}

void TestPalette::otherToolsFiles_data()
{
    QTest::addColumn<TPaletteFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("GIMP palette with Columns and comments")
        << TPaletteFormat::Gpl << Fixture("harbour.gpl") << "Harbour"
        << QStringList{"Deep=0, 51, 102", "Shallow water=51, 102, 153", "Dune=230, 214, 170",
                       "=255, 255, 255"}
        << QStringList{};
    // The blank after the colon is optional, as "Blues" shows, and an ordinary comment such as the
    // one about the distribution is dropped. "Empty" stands as a heading of the unnamed colour
    // below it.
    QTest::newRow("GIMP palette: only our own marked comments are headings")
        << TPaletteFormat::Gpl
        << QByteArray("GIMP Palette\nName: Marked\n#\n# From the GIMP distribution\n"
                      "# Huelark heading: Reds\n1 0 0 red\n# Huelark heading:Blues\n"
                      "# Huelark heading: Empty\n0 0 1\n")
        << "Marked" << QStringList{"# Reds", "red=1, 0, 0", "# Blues", "# Empty", "=0, 0, 1"}
        << QStringList{};
    QTest::newRow("GIMP palette with tabs, extra spaces and CR LF")
        << TPaletteFormat::Gpl << Fixture("spaced.gpl") << "Spaced out"
        << QStringList{"Loose   name=12, 34, 56", "Tabbed=200, 100, 50", "=0, 0, 0"}
        << QStringList{};
    // The reader flattens the groups: "Inner" becomes a heading of its own below "Outer". Once
    // both are closed, "Loose" needs the added heading "Ungrouped", or it would seem to belong to
    // "Inner". The converted CMYK swatch says so in its caption, and the LAB swatch is left out
    // with a note.
    QTest::newRow("ASE with nested groups, CMYK, grey and Lab")
        << TPaletteFormat::Ase << NestedAse() << ""
        << QStringList{"# Outer",           "Red=255, 0, 0",
                       "# Inner",           "Ink (from CMYK)=128, 0, 0",
                       "Mid=128, 128, 128", "# Ungrouped",
                       "Loose=0, 0, 255"}
        << QStringList{"\"Labby\": a LAB swatch"};
    // No "Ungrouped" heading is added here, because nothing stands above the first colour that it
    // could be mistaken to belong to.
    QTest::newRow("ASE colours before the first group stay ungrouped")
        << TPaletteFormat::Ase
        << Ase(4, Swatch("Before", "RGB ", {1, 1, 1}) + Block(0xC001, AseString("G")) +
                      Swatch("In", "RGB ", {0, 0, 0}) + Block(0xC002, {}))
        << "" << QStringList{"Before=255, 255, 255", "# G", "In=0, 0, 0"} << QStringList{};
    QTest::newRow("CSS headings in a row and at the end")
        << TPaletteFormat::Css
        << QByteArray(":root {\n  /* A */\n  /* B */\n  --c: #010203;\n  /* End */\n}\n") << ""
        << QStringList{"# A", "# B", "c=1, 2, 3", "# End"} << QStringList{};
    // A comment is a caption only when it directly follows the colour's own declaration within the
    // rule. The first one here comes after the closing brace and the second after margin, so a and
    // b keep their property names, while C and D are taken from their comments.
    QTest::newRow("CSS: a comment after the rule's end or another declaration is no caption")
        << TPaletteFormat::Css
        << QByteArray(":root{--a:#010203}/*# sourceMappingURL=x.css.map */\n"
                      ":root { --b: #040506; margin: 0; /* build 42 */ }\n"
                      ":root { --c: #070809; /* C */ --d: #0a0b0c; /* D */ }\n")
        << "" << QStringList{"a=1, 2, 3", "b=4, 5, 6", "C=7, 8, 9", "D=10, 11, 12"}
        << QStringList{};
    // Where the comment stands decides what it becomes: before a declaration it is a heading,
    // right behind one it is the caption. The extra star or exclamation mark that opens it and the
    // stars that begin its lines are dropped in both cases.
    QTest::newRow("CSS doc and licence comments lose their marks")
        << TPaletteFormat::Css
        << QByteArray(":root {\n  /**\n   * Brand\n   */\n  --a: #010203; /** Primary */\n"
                      "  --b: #040506; /*! Kept */\n}\n")
        << "" << QStringList{"# Brand", "Primary=1, 2, 3", "Kept=4, 5, 6"} << QStringList{};
    QTest::newRow("CSS comments of a rule without colours are no headings")
        << TPaletteFormat::Css
        << QByteArray(":root { --c: #fff; }\n.x {\n  /* note */\n  margin: 0;\n}\n") << ""
        << QStringList{"c=255, 255, 255"} << QStringList{};
    // The three translucent colours share one note that counts them, instead of one note each.
    QTest::newRow("CSS custom properties among other rules")
        << TPaletteFormat::Css << Fixture("tokens.css") << "Design tokens"
        << QStringList{"# Brand",
                       "Primary orange=255, 137, 10",
                       "brand-accent=51, 170, 102",
                       "# Greys",
                       "grey-50=250, 250, 250",
                       "grey-900=26, 51, 77",
                       "overlay=0, 0, 0",
                       "alpha-hex=17, 34, 51"}
        << QStringList{"the transparency of 3 colors, which came in opaque"};
    // Read without regard to braces, "--primary:hover" looks just like a property and its value.
    // The two dashes therefore count only where a declaration can stand, not in a selector, even
    // when the brace follows without a blank as in the last rule.
    QTest::newRow("CSS: BEM class names are selectors, not custom properties")
        << TPaletteFormat::Css
        << QByteArray(".card--dark {\n  /* Dark card */\n  --card-bg: #102030;\n}\n"
                      ".btn--primary:hover { color: red; --btn-hover: #00ff00; }\n"
                      ".a--b{--c:#010101}\n")
        << ""
        << QStringList{"# Dark card", "card-bg=16, 32, 48", "btn-hover=0, 255, 0", "c=1, 1, 1"}
        << QStringList{};
    // The comment that opens the file gives the palette its name, with its two lines joined by a
    // blank. A comment inside a value is a caption too, !important is ignored, and --grid is
    // skipped without a note because its value is no colour. Rules nested in a rule or in @media
    // are read as well.
    QTest::newRow("CSS: !important, a comment in the value, a doc comment, nesting")
        << TPaletteFormat::Css
        << QByteArray("/** Brand\n * colours */\n@media screen {\n  :root {\n"
                      "    /**\n     * Reds\n     */\n"
                      "    --red: #ff0000 !important;\n"
                      "    --blue: /* Sky */ rgb(0 0 255);\n"
                      "    margin: 0; /* not a heading */\n"
                      "    --grid: repeat(2, 1fr);\n"
                      "    .inner { --nested: hsl(120 100% 25%); }\n  }\n}\n")
        << "Brand colours"
        << QStringList{"# Reds", "red=255, 0, 0", "Sky=0, 0, 255", "nested=0, 128, 0"}
        << QStringList{};
    // With this Channels line the fourth number is the alpha and not part of the name. Ink has 255
    // and is opaque; the other two have 128 and 0, which makes the 2 in the note. Even the colour
    // with alpha 0 keeps its RGB value.
    QTest::newRow("GIMP palette with RGBA channels")
        << TPaletteFormat::Gpl
        << QByteArray("GIMP Palette\nChannels: RGBA\n#\n  0   0   0 255\tInk\n"
                      "255 128  0 128 Half orange\n 10  20  30   0\n")
        << "" << QStringList{"Ink=0, 0, 0", "Half orange=255, 128, 0", "=10, 20, 30"}
        << QStringList{"the transparency of 2 colors, which came in opaque"};
    // Only the return right before the line feed belongs to the line's end. Those inside a heading
    // or a name must not split the line, or "B" and "y" would be lost or read as lines of their
    // own.
    QTest::newRow("GIMP palette: a carriage return inside a line reads as the blank written")
        << TPaletteFormat::Gpl
        << QByteArray("GIMP Palette\n# Huelark heading: A\rB\n1 2 3 x\ry\r\n") << ""
        << QStringList{"# A B", "x y=1, 2, 3"} << QStringList{};
    QTest::newRow("ASE group whose empty name has no field")
        << TPaletteFormat::Ase
        << Ase(3, Block(0xC001, {}) + Swatch("In", "RGB ", {0, 1, 0}) + Block(0xC002, {})) << ""
        << QStringList{"# ", "In=0, 255, 0"} << QStringList{};
    // Every block declares the longest block's length, as some writers do.
    const QByteArray longName =
        AseString("A long swatch name") + "RGB " + Floats({1, 0, 0}) + U16(2);
    // This comes to 58 bytes: 40 for the name, 4 for the model, 12 for the floats and 2 at the
    // end.
    const quint32 uniform = quint32(longName.size());
    // The group "G" declares 58 bytes but has a payload of 6, so a reader that jumped by the
    // declared length would land in the middle of the next swatch. The fields themselves have to
    // tell where a block ends. The last block declares 58 bytes too, with nothing behind it.
    QTest::newRow("ASE whose blocks all declare one length")
        << TPaletteFormat::Ase
        << Ase(4, U16(0xC001) + U32(uniform) + AseString("G") + U16(0x0001) + U32(uniform) +
                      longName + U16(0x0001) + U32(uniform) + AseString("B") + "RGB " +
                      Floats({0, 0, 1}) + U16(2) + U16(0xC002) + U32(uniform))
        << "" << QStringList{"# G", "A long swatch name=255, 0, 0", "B=0, 0, 255"} << QStringList{};
    QByteArray pastTheEnd = Ase(1, Swatch("Red", "RGB ", {1, 0, 0}));
    // Byte 14 is the length of the first block, after the 12 bytes of header and the 2 of its
    // type. The swatch's fields are complete and end exactly where the file does, which is why
    // this one is still read; malformed_data has the same length with bytes left over.
    pastTheEnd.replace(14, 4, U32(0x7FFFFFF0));
    QTest::newRow("ASE whose last block's length points past the end")
        << TPaletteFormat::Ase << pastTheEnd << "" << QStringList{"Red=255, 0, 0"} << QStringList{};
}

void TestPalette::otherToolsFiles()
{
    QFETCH(TPaletteFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, notes);
    const TPalette palette = ReadPalette(format, bytes);
    // The lines are compared before the name and the notes, as a failed QCOMPARE leaves the test
    // and the lines tell most about what went wrong.
    QCOMPARE(Lines(palette), lines);
    QCOMPARE(palette.name, name);
    QCOMPARE(palette.notes, notes); // each said once: the importer lists what was left out
}

void TestPalette::malformed_data()
{
    // The error column holds just a part of the message, usually the place and the gist. Places
    // are part of what is tested: bytes are counted from 0, lines and JSON items from 1.
    QTest::addColumn<TPaletteFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");

    const QByteArray good = Ase(1, Swatch("Red", "RGB ", {1, 0, 0}));
    // The file is 46 bytes long, and without the last 5 it ends inside the swatch's third float.
    QTest::newRow("ASE truncated")
        << TPaletteFormat::Ase << good.left(good.size() - 5) << "runs past the end";
    // Nine bytes leave one of the four that hold the block count, and the message names byte 8,
    // where that field starts.
    QTest::newRow("ASE header cut") << TPaletteFormat::Ase << good.left(9) << "byte 8:";
    QTest::newRow("ASE wrong magic") << TPaletteFormat::Ase << QByteArray("ASEX") + good.mid(4)
                                     << "byte 0: not an Adobe Swatch Exchange file";
    QTest::newRow("ASE version 2")
        << TPaletteFormat::Ase << "ASEF" + U16(2) + good.mid(6) << "version 2";
    // Read by its own fields, the block is followed by what is no block.
    QByteArray longLength = good + "JUNK";
    longLength.replace(14, 4, U32(0x7FFFFFF0));
    // The message points to byte 12, where the block starts, and not to the length field at 14
    // that was patched.
    QTest::newRow("ASE block length past the end")
        << TPaletteFormat::Ase << longLength << "byte 12: the block's length points past the end";
    // The name claims 500 units in a block whose payload is 4 bytes. The name's length has to be
    // checked against the block before the units are read.
    QTest::newRow("ASE name longer than its block")
        << TPaletteFormat::Ase << Ase(1, Block(0x0001, U16(500) + U16('a')))
        << "runs past the end of its block";
    QTest::newRow("ASE more blocks than the file holds")
        << TPaletteFormat::Ase << Ase(3, Swatch("Red", "RGB ", {1, 0, 0})) << "runs past the end";
    QTest::newRow("JSON not JSON")
        << TPaletteFormat::Json << QByteArray("{\"items\": [") << "byte ";
    QTest::newRow("JSON of the wrong shape")
        << TPaletteFormat::Json << QByteArray("[1, 2]") << "needs an object with an \"items\" list";
    QTest::newRow("JSON unknown item type")
        << TPaletteFormat::Json << QByteArray(R"({"items": [{"type": "swatch"}]})")
        << "item 1: the type is";
    // The heading before it is fine and counts as item 1, so the message must name item 2.
    QTest::newRow("JSON colour out of range")
        << TPaletteFormat::Json << QByteArray(R"({"items": [{"type": "heading", "caption": "h"},
                                    {"type": "color", "caption": "x", "rgb": [1, 2, 300]}]})")
        << "item 2: rgb holds whole numbers";
    QTest::newRow("JSON caption not text")
        << TPaletteFormat::Json << QByteArray(R"({"items": [{"type": "color", "caption": 5}]})")
        << "item 1:";
    QTest::newRow("GPL component 256")
        << TPaletteFormat::Gpl << QByteArray("GIMP Palette\n0 0 0 ok\n1 256 3 bad\n")
        << "line 3: the color component 256";
    QTest::newRow("GPL without its header")
        << TPaletteFormat::Gpl << QByteArray("0 0 0 x\n") << "line 1:";
    QTest::newRow("GPL two numbers")
        << TPaletteFormat::Gpl << QByteArray("GIMP Palette\n\n10 20\n") << "line 3: expected";
    // The line named is the one where the comment opens, not the end of the file where its absence
    // is noticed.
    QTest::newRow("CSS unclosed comment")
        << TPaletteFormat::Css << QByteArray(":root {\n --a: #fff;\n/* open\n")
        << "line 3: a comment is not closed";
    // A style sheet without a single colour is an error and not an empty palette. cssColorForms
    // has to work around this with a colour of its own.
    QTest::newRow("CSS without colours")
        << TPaletteFormat::Css << QByteArray(":root { --gap: 4px; }") << "no custom property";
}

void TestPalette::malformed()
{
    QFETCH(TPaletteFormat, format);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    try {
        ReadPalette(format, bytes);
        // QFAIL returns from the test, so reading without an error cannot pass unnoticed. Only
        // AppError is caught here; an exception of another type does not count as the expected
        // refusal.
        QFAIL("read without an error");
    } catch (const AppError& e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains(error), e.what());
    }
}

// Each form CSS Color 4 writes a colour in, as one custom property; the
// values are those a browser draws, each channel clipped to sRGB on its own.
void TestPalette::cssColorForms_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rgb"); // empty: no colour
    QTest::addColumn<bool>("translucent");
    // Most rows are opaque, so translucent is named only where a note about lost transparency is
    // expected.
    const auto row = [](const char* name, const char* value, const char* rgb,
                        bool translucent = false) {
        QTest::newRow(name) << QString::fromUtf8(value) << QString::fromUtf8(rgb) << translucent;
    };
    row("hex of three", "#f80", "255, 136, 0");
    row("hex of four, translucent", "#f808", "255, 136, 0", true);
    row("hex of eight, opaque", "#102030ff", "16, 32, 48");
    row("named colour, any case", "RebeccaPurple", "102, 51, 153");
    row("transparent", "transparent", "0, 0, 0", true);
    row("rgb, commas", "rgb(255, 137, 10)", "255, 137, 10");
    row("rgba, commas, alpha 1", "rgba(1, 2, 3, 1)", "1, 2, 3");
    row("rgb, spaces and alpha", "rgb(255 0 0 / 50%)", "255, 0, 0", true);
    // 50% of 255 is 127.5, which rounds up to 128.
    row("rgb, percentages", "rgb(100% 50% 0%)", "255, 128, 0");
    row("rgb above 255 is clipped", "rgb(300 -20 128)", "255, 0, 128");
    // A channel given as none counts as 0.
    row("rgb with none", "rgb(none 255 none)", "0, 255, 0");
    row("hsl, legacy", "hsla(120, 100%, 25%, 0.3)", "0, 128, 0", true);
    row("hsl, angle in turns", "hsl(0.5turn 100% 50%)", "0, 255, 255");
    row("hsl, numbers as percent", "hsl(240 100 50)", "0, 0, 255");
    row("hwb", "hwb(0 0% 0%)", "255, 0, 0");
    // Together they make 120%, so both are scaled down to a sum of 100%: the grey is 60 / 120 =
    // 0.5, or 128.
    row("hwb, whiteness and blackness over 100%", "hwb(90 60% 60%)", "128, 128, 128");
    row("lab: sRGB red", "lab(54.29 80.82 69.89)", "255, 0, 0");
    row("lch: sRGB blue", "lch(29.57 131.2 301.37)", "0, 0, 255");
    row("oklab: white", "oklab(1 0 0)", "255, 255, 255");
    row("oklch: sRGB red", "oklch(62.796% 0.25768 29.234)", "255, 0, 0");
    row("oklch outside sRGB is clipped per channel", "oklch(70% 0.4 145)", "0, 210, 0");
    row("oklch, chroma in percent", "oklch(0.5 0% 0deg)", "99, 99, 99");
    row("color(srgb)", "color(srgb 1 0.5 0 / 0.25)", "255, 128, 0", true);
    // The values are linear light and have to pass through the sRGB curve: 0.2159 becomes about
    // 0.502, which is 128. Taken as they stand they would give 55.
    row("color(srgb-linear)", "color(srgb-linear 0.2159 0.2159 0.2159)", "128, 128, 128");
    row("color(display-p3) outside sRGB", "color(display-p3 0 1 0)", "0, 255, 0");
    row("color(display-p3) inside sRGB", "color(display-p3 0.9175 0.2003 0.1386)", "255, 0, 0");
    row("color(xyz-d65) white", "color(xyz-d65 0.9505 1 1.089)", "255, 255, 255");
    row("color(rec2020) black", "color(rec2020 0 0 0)", "0, 0, 0");
    // From here on the values are no colours that can be read by themselves, and the property has
    // to be left out without an error or a note.
    row("a length", "4px", "");
    row("var()", "var(--other)", "");
    row("calc() inside", "rgb(calc(255) 0 0)", "");
    row("currentcolor", "currentcolor", "");
    row("unknown colour space", "color(cmyk 0 0 0)", "");
    row("rgb with two channels", "rgb(1, 2)", "");
    row("commas and slash mixed", "rgb(1, 2, 3 / 0.5)", "");
    row("two colours", "#fff #000", "");
}

void TestPalette::cssColorForms()
{
    QFETCH(QString, value);
    QFETCH(QString, rgb);
    QFETCH(bool, translucent);
    // --ok is there for the rows that expect no colour: without it the sheet would hold none at
    // all, and ReadPalette would throw. It also shows that a value which cannot be read does not
    // disturb the property before it.
    const QByteArray css = (":root {\n  --ok: #123456;\n  --x: " + value + ";\n}\n").toUtf8();
    const TPalette palette = ReadPalette(TPaletteFormat::Css, css);
    QStringList expected{"ok=18, 52, 86"};
    if (!rgb.isEmpty())
        expected << "x=" + rgb;
    QCOMPARE(Lines(palette), expected);
    // Only the presence of a note is checked here; its wording is covered by the rows of
    // otherToolsFiles.
    QCOMPARE(palette.notes.size(), translucent ? 1 : 0);
}

void TestPalette::cssHalvesRoundUp_data()
{
    QTest::addColumn<QString>("form"); // %1: the half, in the channel the row names
    QTest::addColumn<int>("shift");    // where that channel is in 0xBBGGRR
    QTest::newRow("rgb, commas, red") << "rgb(%1, 0, 0)" << 0;
    QTest::newRow("rgb, commas, green") << "rgb(0, %1, 0)" << 8;
    QTest::newRow("rgba, commas, blue") << "rgba(0, 0, %1, 1)" << 16;
    QTest::newRow("rgb, spaces, red") << "rgb(%1 0 0)" << 0;
    QTest::newRow("rgb, spaces, green, alpha") << "rgb(0 %1 0 / 1)" << 8;
    QTest::newRow("rgb, spaces, blue") << "rgb(0 0 %1)" << 16;
}

// Every half from 0.5 to 254.5 comes in one up, as CSS rounds it.
void TestPalette::cssHalvesRoundUp()
{
    QFETCH(QString, form);
    QFETCH(int, shift);
    // One sheet holds all 255 halves, and --c7 is 7.5 in the tested channel. The row's form is
    // filled in first and the result put in as the property's value, so the two uses of %1 do not
    // meet.
    QByteArray css = ":root {\n";
    for (int whole = 0; whole < 255; ++whole)
        css += QStringLiteral("  --c%1: %2;\n")
                   .arg(whole)
                   .arg(form.arg(QStringLiteral("%1.5").arg(whole)))
                   .toUtf8();
    const TPalette palette = ReadPalette(TPaletteFormat::Css, css + "}\n");
    // The count comes first, as a failure here returns before the loop below reads an item that is
    // not there or an empty colour.
    QCOMPARE(palette.items.size(), std::size_t(255));
    // The other two channels are 0, so the whole colour is the rounded value moved to its channel:
    // for green, 7.5 gives 8 << 8. The largest, 254.5, gives 255 and still fits its byte.
    for (int whole = 0; whole < 255; ++whole)
        QCOMPARE(*palette.items[std::size_t(whole)].color, TColor(whole + 1) << shift);
}

void TestPalette::cssNames_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("names");
    // Runs of blanks and punctuation at the start or end leave no dash at all, and letters such as
    // ö and ß are kept.
    QTest::newRow("lower case, runs become one dash")
        << QStringList{"Sky Blue", "  Deep -- Sea!  ", "Größe 2"}
        << QStringList{"sky-blue", "deep-sea", "größe-2"};
    // The last caption already is "red-2", a name the second one was given, so it gets a number of
    // its own on top: red-2-2.
    QTest::newRow("made unique") << QStringList{"Red", "red", "RED!", "red-2"}
                                 << QStringList{"red", "red-2", "red-3", "red-2-2"};
    // Such a letter is two QChars, and neither half is a letter by itself. A test of single QChars
    // would drop it.
    QTest::newRow("letters beyond the Basic Multilingual Plane")
        << QStringList{"𠮷野家", "𝒜 b"} << QStringList{"𠮷野家", "𝒜-b"};
    // The number is the colour's position among all colours, not among the unnamed ones: "ok" is
    // the third, so the emoji, which is no letter, becomes color-4.
    QTest::newRow("no letters or digits")
        << QStringList{"", "!!!", "ok", "🎨"} << QStringList{"color-1", "color-2", "ok", "color-4"};
}

void TestPalette::cssNames()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, names);
    TPalette palette;
    // The heading must neither get a name nor shift the numbers, so the names line up with the
    // colours and not with the items.
    palette.items.push_back({"a heading", std::nullopt});
    for (const QString& caption : captions)
        palette.items.push_back({caption, 0});
    const std::vector<QString> actual = CssNames(palette);
    QCOMPARE(QStringList(actual.begin(), actual.end()), names);
}

void TestPalette::writtenForms_data()
{
    QTest::addColumn<TPaletteFormat>("format");
    QTest::addColumn<QByteArray>("bytes");
    // writtenForms builds the same palette again, as the rows carry only the format and the bytes.
    // A change to one has to be made in the other.
    const TPalette palette{
        "Site */ x", {{"Reds", std::nullopt}, {"Brick", 0x3333CC}, {"b", 0x0A89FF}}, {}};
    // Components are padded to three places, and 0x3333CC is written red first as 204, 51, 51.
    QTest::newRow("gpl")
        << TPaletteFormat::Gpl
        << QByteArray("GIMP Palette\nName: Site */ x\nColumns: 0\n# Huelark heading: Reds\n"
                      "204  51  51\tBrick\n255 137  10\tb\n");
    // A blank is put between the star and the slash of the name, or the rest of it would land
    // outside the comment. "Brick" needs its comment because its property name is in lower case;
    // "b" equals its name and gets none.
    QTest::newRow("css: a comment cannot be closed by a caption")
        << TPaletteFormat::Css
        << QByteArray("/* Site * / x */\n:root {\n  /* Reds */\n  --brick: #cc3333; /* Brick */\n"
                      "  --b: #ff890a;\n}\n");
}

void TestPalette::writtenForms()
{
    QFETCH(TPaletteFormat, format);
    QFETCH(QByteArray, bytes);
    const TPalette palette{
        "Site */ x", {{"Reds", std::nullopt}, {"Brick", 0x3333CC}, {"b", 0x0A89FF}}, {}};
    QCOMPARE(WritePalette(format, palette), bytes);
}

void TestPalette::insertAfterTheSelectedRow()
{
    TColorCollection collection;
    collection.AddObject({1, "one"});
    collection.AddObject({2, "two"});
    const TPalette palette{"", {{"Imported", std::nullopt}, {"one", 5}, {"new", 6}}, {}};
    // The items go in as one run behind row 0, ahead of "two". The imported "one" meets a name
    // that is taken and becomes "one (2)", while the row that was there keeps its caption.
    QCOMPARE(InsertPalette(collection, palette, 0), 3);
    QStringList captions;
    for (int i = 0; i < collection.Count(); ++i)
        captions << collection.Objects(i).fCaption;
    QCOMPARE(captions, QStringList({"one", "Imported", "one (2)", "new", "two"}));
    // A heading has no colour in the palette, and in the collection it is a row with the bookmark
    // value.
    QCOMPARE(collection.Objects(1).fColor, BookmarkColorValue);
    // Without a selected row the items go to the end. The first import is now part of the
    // collection, so "new" is taken as well.
    InsertPalette(collection, palette, std::nullopt);
    QCOMPARE(collection.Objects(collection.Count() - 1).fCaption, "new (2)");
}

void TestPalette::importedCaptions_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("captions");
    // Fifteen equal names have to come out numbered up to (15), the first one unchanged.
    QStringList greys(15, "grey33");
    QStringList copies{"grey33"};
    for (int n = 2; n <= 15; ++n)
        copies << QStringLiteral("grey33 (%1)").arg(n);
    QTest::newRow("fifteen of one name") << QStringList{} << greys << copies;
    QTest::newRow("a copy never takes a name the palette uses")
        << QStringList{} << QStringList{"grey3", "grey3", "grey31"}
        << QStringList{"grey3", "grey3 (2)", "grey31"};
    // Names are compared without regard to case, so "X" clashes with "x". "X (2)" would then clash
    // with the third item, which has not been inserted yet, so the palette's own names have to be
    // known beforehand.
    QTest::newRow("nor one it uses further on")
        << QStringList{} << QStringList{"x", "X", "x (2)"} << QStringList{"x", "X (3)", "x (2)"};
    // Both "Sky" and "sky (2)" stand in the way of "SKY", which therefore gets (3) and keeps its
    // own capitals.
    QTest::newRow("names in the collection, in any case")
        << QStringList{"Sky", "sky (2)"} << QStringList{"SKY", "sea"}
        << QStringList{"Sky", "sky (2)", "SKY (3)", "sea"};
    // The value 0x0A89FF is written red first, as FF890A, and is then made unique like any other
    // caption.
    QTest::newRow("an unnamed colour is called by its value")
        << QStringList{} << QStringList{"", ""} << QStringList{"FF890A", "FF890A (2)"};
}

void TestPalette::importedCaptions()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, captions);
    TColorCollection collection;
    for (const QString& caption : existing)
        collection.AddObject({1, caption});
    TPalette palette;
    for (const QString& caption : imported)
        palette.items.push_back({caption, 0x0A89FF});
    // Inserted at the end, so the existing captions come first in the result, which shows that
    // they are left as they were.
    InsertPalette(collection, palette, std::nullopt);
    QStringList actual;
    for (int i = 0; i < collection.Count(); ++i)
        actual << collection.Objects(i).fCaption;
    QCOMPARE(actual, captions);
}

// The palettes GIMP, Inkscape, Krita and MyPaint ship, as the test script installs
// them: no heading made of a credit or licence line, every colour read (by a
// count of the colour lines), and every caption a person can tell apart.
void TestPalette::shippedPalettes_data()
{
    QTest::addColumn<QString>("path");
    int found = 0;
    for (const char* folder : {"/usr/share/gimp/2.0/palettes", "/usr/share/inkscape/palettes",
                               "/usr/share/krita/palettes", "/usr/share/mypaint/palettes"})
        for (const QFileInfo& file : QDir(QLatin1String(folder)).entryInfoList({"*.gpl"})) {
            // The row is named after the fourth part of the folder's path, as the part before the
            // first slash is empty: "gimp" for the first folder. This keeps files of the same name
            // in two folders apart.
            QTest::addRow("%s/%s", qPrintable(QString::fromLatin1(folder).section('/', 3, 3)),
                          qPrintable(file.fileName()))
                << file.absoluteFilePath();
            ++found;
        }
    // A folder that does not exist lists no files and just adds no rows, so the test runs on
    // whatever is installed and is skipped only when there is nothing at all.
    if (found == 0)
        QSKIP("no shipped palettes: install gimp-data, inkscape, krita-data and mypaint-data");
}

void TestPalette::shippedPalettes()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Three whole numbers at the start of a line, which with the multiline option may be any line
    // of the file. This count does not use the reader, so that a mistake there cannot hide itself.
    static const QRegularExpression colorLine(QStringLiteral(R"(^\s*\d+\s+\d+\s+\d+)"),
                                              QRegularExpression::MultilineOption);
    int colorLines = 0;
    for (auto match = colorLine.globalMatch(QString::fromUtf8(bytes)); match.hasNext();
         match.next())
        ++colorLines;

    TColorCollection collection;
    InsertPalette(collection, ReadPalette(TPaletteFormat::Gpl, bytes), std::nullopt);
    // Equal counts mean that no colour line was lost and no comment came in as an extra row.
    QCOMPARE(collection.Count(), colorLines);
    // Captions that differ only in case fall together in the set, which then ends up smaller than
    // the collection.
    QSet<QString> folded;
    for (int i = 0; i < collection.Count(); ++i) {
        const TColorInfo& item = collection.Objects(i);
        QVERIFY2(!IsBookmark(item), qPrintable(item.fCaption));
        QVERIFY(!item.fCaption.isEmpty());
        folded.insert(item.fCaption.toCaseFolded());
    }
    QCOMPARE(folded.size(), collection.Count());
}

void TestPalette::formatFromExtension()
{
    // The case of the extension does not matter, and only what follows the last dot counts.
    // Another extension gives no format, and neither does a name without a dot, even if the name
    // itself is "gpl".
    QCOMPARE(PaletteFormatOf("/a/b.GPL"), TPaletteFormat::Gpl);
    QCOMPARE(PaletteFormatOf("x.tar.ase"), TPaletteFormat::Ase);
    QCOMPARE(PaletteFormatOf("x.css"), TPaletteFormat::Css);
    QCOMPARE(PaletteFormatOf("x.json"), TPaletteFormat::Json);
    QVERIFY(!PaletteFormatOf("x.html"));
    QVERIFY(!PaletteFormatOf("gpl"));
}

QTEST_GUILESS_MAIN(TestPalette)
#include "tst_palette.moc"
