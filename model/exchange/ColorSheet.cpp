/*
 * Builds a collection's color sheet as one HTML string, then turns that string into file bytes and
 * a chosen path into the target path. ColorSheetDocument walks the collection for the main table,
 * while ReadingSections walks it again for the color vision and contrast tables; both results go
 * into DocumentTemplate through Filled. Text from the user is escaped before it enters a pattern,
 * and the helpers below insert what they are given as it is. No state is kept between calls.
 */
#include "model/exchange/ColorSheet.h"

#include "model/base/FileText.h"
#include "model/collection/ColorCollection.h"
#include "model/color/ColorMath.h"
#include "model/color/ColorWords.h"

#include <vector>

namespace {

// Pattern for Filled: %1 is the escaped title, used twice, %2 the table rows and %3 the reading
// sections, which may be empty. A percent sign directly before a digit is a placeholder, so CSS
// percentages such as "100%" must be followed by something else.
const char* const DocumentTemplate =
    "<!DOCTYPE html>\r\n"
    "<html>\r\n"
    "<head>\r\n"
    "  <title>%1 Color Sheet'</title>\r\n"
    "  <meta name='viewport' content='width=device-width, initial-scale=1'>\r\n"
    "  <style>\r\n"
    "    .center {margin-left: auto;margin-right: auto;width:900px;}\r\n"
    "    body {font-family: verdana;}\r\n"
    "    h2 {text-align:center;}\r\n"
    "    tr {height:30px;}\r\n"
    "    th {font-size:80%;color:#8e9399;}\r\n"
    "    .cbookmark {font-size:100%;color:black;text-align:left;}\r\n"
    "    .csample {border:3px solid white;border-radius:10px;width:50px;}\r\n"
    "    .cspc {width:2%;}\r\n"
    "    .cvalue {font-family:courier;}\r\n"
    "  </style>\r\n"
    "</head>\r\n"
    "<body>\r\n"
    "<div class=\"center\">\r\n"
    "<h2>%1 Color Sheet</h2>\r\n"
    "<table style=\"width:100%\">\r\n"
    "  <tr>\r\n"
    "    <th>Sample</th>\r\n"
    "    <th></th>\r\n"
    "    <th>Name</th>\r\n"
    "    <th>RGB</th>\r\n"
    "    <th>HTML</th>\r\n"
    "    <th>Pascal</th>\r\n"
    "    <th>C/C++/Java</th>\r\n"
    "    <th>CMYK</th>\r\n"
    "    <th>Numerical</th>\r\n"
    "  </tr>\r\n"
    "  %2\r\n"
    "</table>%3\r\n"
    "</p>\r\n"
    "</div>\r\n"
    "</body>\r\n"
    "</html>";

const char* const BookmarkRow = "  <tr>\r\n"
                                "    <th class=\"cbookmark\" colspan=\"7\">%1</th>\r\n"
                                "  </tr>\r\n";

// %1 serves both the swatch's style and the HTML cell. The "#", "$" and "0x" prefixes and the
// brackets stand here, so the values are passed in without them.
const char* const ColorRow = "  <tr>\r\n"
                             "    <td class=\"csample\" style=\"background-color:#%1\"></td>\r\n"
                             "    <td class=\"cspc\"></td>\r\n"
                             "    <td class=\"cvalue\">%2</td>\r\n"
                             "    <td class=\"cvalue\">(%3)</td>\r\n"
                             "    <td class=\"cvalue\">#%1</td>\r\n"
                             "    <td class=\"cvalue\">$%4</td>\r\n"
                             "    <td class=\"cvalue\">0x%5</td>\r\n"
                             "    <td class=\"cvalue\">(%6)</td>\r\n"
                             "    <td class=\"cvalue\">%7</td>\r\n"
                             "  </tr>\r\n";

// Applied to the raw caption before escaping, so the cut cannot fall inside an entity such as
// "&amp;" and markup does not count towards the length.
constexpr qsizetype NameCellLength = 10;

// The contrast table pairs every colour with every other: beyond this many
// it would be too wide to read, and grow with the square of the collection.
constexpr int ContrastTableColors = 20;

// Escapes the apostrophe too: toHtmlEscaped leaves it.
QString Escaped(const QString& text)
{
    // The apostrophe has to come second: replaced first, its "&#39;" would have its own "&"
    // escaped and show up as text.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// Fills %1, %2 ... in one pass, so text put in is never read as a directive.
QString Filled(const char* pattern, const QStringList& arguments)
{
    // The pattern is read as Latin-1, so any other character in it has to be written as an entity.
    const QString source = QString::fromLatin1(pattern);
    QString result;
    result.reserve(source.size() + 64);
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        // One digit is read, so a pattern can use %1 to %9 and the list must hold an argument for
        // each number used. A "%" at the very end or before a non-digit is copied through.
        if (c == u'%' && i + 1 < source.size() && source.at(i + 1).isDigit()) {
            // The increment steps onto the digit and the loop's own steps past it; "%2" takes
            // arguments.at(1), as the list counts from zero.
            result += arguments.at(source.at(++i).digitValue() - 1);
            continue;
        }
        result += c;
    }
    return result;
}

// The sheet reads the same in every language, as its table does.
constexpr TColorWords::TLanguage English = TColorWords::TLanguage::Source;

// A color ready for the reading tables: its name is already cut and escaped, so it must not be
// escaped again.
struct TSheetColor {
    TColor color;
    QString name; // escaped
};

// "#ff6347", as the HTML tag copies it and the table's HTML cell shows it.
QString HexOf(TColor color)
{
    return TaggedNotationText(TNotation::Html, color);
}

// A small swatch before a colour's text.
QString Chip(TColor color)
{
    return QStringLiteral("<span style=\"display:inline-block;width:24px;height:18px;"
                          "border-radius:5px;vertical-align:middle;background-color:%1\"></span>")
        .arg(HexOf(color));
}

// Headers go in as HTML, not plain text, because the contrast table passes swatch markup in them;
// the caller escapes names beforehand.
QString HeaderRow(const QStringList& headers)
{
    QString row = QStringLiteral("  <tr>\r\n");
    for (const QString& header : headers)
        row += QStringLiteral("    <th>%1</th>\r\n").arg(header);
    return row + QStringLiteral("  </tr>\r\n");
}

// Each colour beside itself as seen with each colour-vision deficiency.
QString ColorVisionTable(const std::vector<TSheetColor>& colors)
{
    // Both the headers and the cells of each row loop over this array, which keeps the columns
    // aligned whatever its order.
    constexpr TDeficiency Deficiencies[] = {TDeficiency::Protanopia, TDeficiency::Deuteranopia,
                                            TDeficiency::Tritanopia};
    QStringList headers{QStringLiteral("Name"), QStringLiteral("As Seen")};
    for (const TDeficiency deficiency : Deficiencies)
        headers << TColorWords::Deficiency(deficiency, English);
    QString table = QStringLiteral("<h2>%1</h2>\r\n<table style=\"width:100%\">\r\n")
                        .arg(QStringLiteral("Color Vision")) +
                    HeaderRow(headers);
    for (const TSheetColor& entry : colors) {
        table += QStringLiteral("  <tr>\r\n    <td class=\"cvalue\">%1</td>\r\n").arg(entry.name);
        // Appends straight to the table, so the order of the calls is the order of the columns:
        // the color itself first, then its simulations.
        const auto cell = [&](TColor shown) {
            table += QStringLiteral("    <td class=\"cvalue\">%1 %2</td>\r\n")
                         .arg(Chip(shown), HexOf(shown));
        };
        cell(entry.color);
        for (const TDeficiency deficiency : Deficiencies)
            cell(SimulatedColor(entry.color, deficiency));
        table += QStringLiteral("  </tr>\r\n");
    }
    return table + QStringLiteral("</table>\r\n");
}

// One cell: the row's colour as text on the column's, with the WCAG 2 ratio
// and the APCA Lc; a tick marks WCAG AA (4.5:1) and APCA's body text.
QString ContrastCell(TColor text, TColor background)
{
    const double ratio = ContrastRatio(text, background);
    const TContrastLevels levels = ContrastLevels(ratio);
    // Tested from the strictest level down, so the highest one reached is named. A pair that
    // reaches only "AA large" gets the word but no tick, and one below that gets neither.
    const QString level = levels.aaa       ? QStringLiteral("AAA")
                          : levels.aa      ? QStringLiteral("AA")
                          : levels.aaLarge ? QStringLiteral("AA large")
                                           : QString();
    // The sign and size of Lc depend on which color is the text, so a pair's two cells, mirrored
    // across the diagonal, are each computed on their own.
    const double lc = ApcaContrast(text, background);
    const TApcaUse use = ApcaUse(lc);
    // An entity rather than the character itself, which Latin-1 output would turn into "?".
    const QString tick = QStringLiteral("&#10003; ");
    return QStringLiteral("    <td class=\"cvalue\" style=\"background-color:%1;color:%2;"
                          "padding:6px 10px;white-space:nowrap;font-size:80%\">"
                          "%3%4:1 %5<br>%6%7 (%8)</td>\r\n")
        .arg(HexOf(background), HexOf(text), levels.aa ? tick : QString(), ContrastRatioText(ratio),
             level, use == TApcaUse::BodyText ? tick : QString(), TColorWords::Lc(lc, English),
             TColorWords::ApcaUse(use, English));
}

// Every colour as text on every other, as far as the table reaches.
QString ContrastTable(const std::vector<TSheetColor>& colors)
{
    // With 25 colors, 20 are shown and the note below says "the first 20 of the 25".
    const size_t shown = std::min(colors.size(), size_t(ContrastTableColors));
    QString table =
        QStringLiteral("<h2 id=\"contrast\">%1</h2>\r\n").arg(QStringLiteral("Contrast"));
    table +=
        QStringLiteral("<p>%1</p>\r\n")
            .arg(QStringLiteral("Each cell shows the row's color as text on the column's: the "
                                "WCAG 2 contrast ratio, then the APCA lightness contrast (Lc). "
                                "&#10003; marks WCAG AA (4.5:1) and APCA body text (Lc 75)."));
    if (shown < colors.size())
        table += QStringLiteral("<p>%1</p>\r\n")
                     .arg(QStringLiteral("The table holds the first %1 of the %2 colors.")
                              .arg(shown)
                              .arg(colors.size()));
    QStringList headers{QStringLiteral("Text on")};
    for (size_t i = 0; i < shown; ++i)
        headers << Chip(colors[i].color) + u' ' + colors[i].name;
    table += QStringLiteral("<table>\r\n") + HeaderRow(headers);
    for (size_t row = 0; row < shown; ++row) {
        table += QStringLiteral("  <tr>\r\n    <th>%1 %2</th>\r\n")
                     .arg(Chip(colors[row].color), colors[row].name);
        // The diagonal stays empty by position, not by value: two entries of the same color still
        // get a cell against each other.
        for (size_t column = 0; column < shown; ++column)
            table += row == column ? QStringLiteral("    <td></td>\r\n")
                                   : ContrastCell(colors[row].color, colors[column].color);
        table += QStringLiteral("  </tr>\r\n");
    }
    // No line end here, since the template's own follows %3.
    return table + QStringLiteral("</table>");
}

// How the collection's colours read: beside each other (from two colours on;
// the sheet of one colour is the plain table alone).
QString ReadingSections(const TColorCollection& collection)
{
    std::vector<TSheetColor> colors;
    for (int i = 0; i < collection.Count(); ++i) {
        const TColorInfo& item = collection.Objects(i);
        if (!IsBookmark(item))
            colors.push_back(
                {ColorToRGB(item.fColor), Escaped(CutText(item.fCaption, NameCellLength))});
    }
    // Counted without bookmarks, so one color under several headings still gives no sections, and
    // %3 then adds nothing to the page.
    if (colors.size() < 2)
        return {};
    // The leading line break is needed because %3 directly follows "</table>" in the template.
    return QStringLiteral("\r\n") + ColorVisionTable(colors) + ContrastTable(colors);
}

} // namespace

QString ColorSheetDocument(const QString& title, const TColorCollection& collection)
{
    QString body;
    for (int i = 0; i < collection.Count(); ++i) {
        const TColorInfo& item = collection.Objects(i);
        if (IsBookmark(item)) {
            // A heading's caption is escaped but not cut, as its cell spans several columns.
            body += Filled(BookmarkRow, {Escaped(item.fCaption)});
            continue;
        }
        const TColor color = item.fColor;
        // The list's order must match the numbers in ColorRow.
        body += Filled(ColorRow,
                       {NotationText(TNotation::Html, color),
                        Escaped(CutText(item.fCaption, NameCellLength)),
                        NotationText(TNotation::Rgb, color), NotationText(TNotation::Pascal, color),
                        NotationText(TNotation::CHex, color), NotationText(TNotation::Cmyk, color),
                        NotationText(TNotation::Number, color)});
    }
    const QString escapedTitle = Escaped(title);
    // The body already holds captions, and one may contain text like "%3". Filled does not scan
    // what it inserts, whereas chained QString::arg calls would replace it.
    return Filled(DocumentTemplate, {escapedTitle, body, ReadingSections(collection)});
}

QByteArray ColorSheetBytes(const QString& document, bool utf8)
{
    // Every line, the last too, ends in CR LF.
    QString text;
    // The two extra units are for the CR LF added after the last line.
    text.reserve(document.size() + 2);
    for (const QString& line : SplitLines(document)) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    if (utf8)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QByteArray latin1;
    latin1.reserve(text.size());
    for (const QChar c : text)
        latin1 += c.unicode() < 256 ? char(c.unicode()) : '?';
    return latin1;
}

QString ColorSheetTarget(const QString& chosenPath)
{
    // Without a slash this is -1, so left(0) is empty and mid(0) is the whole path. "/my files/red
    // set.html" becomes "/my files/red_set.html".
    const qsizetype slash = chosenPath.lastIndexOf(QLatin1Char('/'));
    return chosenPath.left(slash + 1) +
           ReplaceAllText(chosenPath.mid(slash + 1), QStringLiteral(" "), QStringLiteral("_"));
}
