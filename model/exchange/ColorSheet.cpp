/*
 * Produces a colour collection as an HTML table, ready to be saved. ColorSheetDocument turns each
 * item into a row, a bookmark into a heading row and a colour into its six notations, and sets the
 * rows into the page template. ColorSheetBytes then gives the document its line ends and encoding,
 * and ColorSheetTarget adapts the chosen file name. Text from the user is escaped before it enters
 * a template, since Filled inserts its arguments unchanged.
 */
#include "model/exchange/ColorSheet.h"

#include "model/base/FileText.h"
#include "model/collection/ColorCollection.h"

namespace {

// %1 is the title, used twice, and %2 the finished rows. The percent signs of the CSS widths pass
// through Filled untouched because no digit follows them.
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
    "</table>\r\n"
    "</p>\r\n"
    "</div>\r\n"
    "</body>\r\n"
    "</html>";

const char* const BookmarkRow = "  <tr>\r\n"
                                "    <th class=\"cbookmark\" colspan=\"7\">%1</th>\r\n"
                                "  </tr>\r\n";

// %1 serves twice, as the sample's background and as the HTML text, so it must stay bare hex
// digits without the #.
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

constexpr qsizetype NameCellLength = 10;

// Escapes the apostrophe too: toHtmlEscaped leaves it.
QString Escaped(const QString& text)
{
    // The apostrophe is replaced last; done first, the ampersand of its entity would itself be
    // escaped.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// Fills %1, %2 ... in one pass, so text put in is never read as a directive.
QString Filled(const char* pattern, const QStringList& arguments)
{
    const QString source = QString::fromLatin1(pattern);
    QString result;
    result.reserve(source.size() + 64);
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source.at(i);
        if (c == u'%' && i + 1 < source.size() && source.at(i + 1).isDigit()) {
            // Directives count from 1 and the list from 0, so %3 takes argument 2. Only one digit
            // is read, which limits a pattern to %1 to %9, and each needs its argument in the
            // list.
            result += arguments.at(source.at(++i).digitValue() - 1);
            continue;
        }
        result += c;
    }
    return result;
}

} // namespace

QString ColorSheetDocument(const QString& title, const TColorCollection& collection)
{
    QString body;
    for (int i = 0; i < collection.Count(); ++i) {
        const TColorInfo& item = collection.Objects(i);
        if (IsBookmark(item)) {
            body += Filled(BookmarkRow, {Escaped(item.fCaption)});
            continue;
        }
        const TColor color = item.fColor;
        // The caption is cut before it is escaped, so a cut can't fall inside an entity such as
        // &amp;.
        body += Filled(ColorRow,
                       {NotationText(TNotation::Html, color),
                        Escaped(CutText(item.fCaption, NameCellLength)),
                        NotationText(TNotation::Rgb, color), NotationText(TNotation::Pascal, color),
                        NotationText(TNotation::CHex, color), NotationText(TNotation::Cmyk, color),
                        NotationText(TNotation::Number, color)});
    }
    const QString escapedTitle = Escaped(title);
    // The body goes in as it is: its captions were escaped row by row, and escaping it again would
    // turn the tags into text.
    return Filled(DocumentTemplate, {escapedTitle, body});
}

QByteArray ColorSheetBytes(const QString& document, bool utf8)
{
    // Every line, the last too, ends in CR LF.
    QString text;
    text.reserve(document.size() + 2);
    for (const QString& line : SplitLines(document)) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    // The template names no character set, so the byte order mark is what tells a browser that the
    // page is UTF-8.
    if (utf8)
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    QByteArray latin1;
    latin1.reserve(text.size());
    // Latin-1 bytes equal the first 256 Unicode code points; anything above becomes a question
    // mark, and a character stored as a surrogate pair becomes two.
    for (const QChar c : text)
        latin1 += c.unicode() < 256 ? char(c.unicode()) : '?';
    return latin1;
}

QString ColorSheetTarget(const QString& chosenPath)
{
    // Only the file name changes, not its folders: "/my docs/my sheet.html" becomes "/my
    // docs/my_sheet.html". Without a slash the index is -1, so the folder part is empty and the
    // whole path counts as the name.
    const qsizetype slash = chosenPath.lastIndexOf(QLatin1Char('/'));
    return chosenPath.left(slash + 1) +
           ReplaceAllText(chosenPath.mid(slash + 1), QStringLiteral(" "), QStringLiteral("_"));
}
