// CSS custom properties (.css): one `--name: #rrggbb;` a colour, headings as
// comments.
#include "model/exchange/CssPalette.h"

#include "model/base/UniqueNames.h"
#include "model/base/untGlobal.h"
#include "model/exchange/PaletteText.h"

#include <QRegularExpression>

namespace {

QString CssComment(const QString& text)
{
    QString safe = text;
    return QStringLiteral("/* %1 */")
        .arg(safe.replace(QStringLiteral("*/"), QStringLiteral("* /")));
}

} // namespace

QByteArray WriteCss(const TPalette& palette)
{
    const std::vector<QString> names = CssNames(palette);
    QString text = CssComment(palette.name) + QStringLiteral("\n:root {\n");
    auto name = names.begin();
    for (const TPaletteItem& item : palette.items) {
        if (!item.color) {
            text += QStringLiteral("  %1\n").arg(CssComment(item.caption));
            continue;
        }
        text += QStringLiteral("  --%1: %2;").arg(*name, Hex(*item.color));
        if (*name != item.caption)
            text += QLatin1Char(' ') + CssComment(item.caption);
        text += QLatin1Char('\n');
        ++name;
    }
    return (text + QStringLiteral("}\n")).toUtf8();
}

namespace {

// A CSS colour value: hex, or rgb()/rgba() with numbers or percentages.
std::optional<TColor> CssColor(const QString& value)
{
    const QString text = value.trimmed();
    if (text.startsWith(QLatin1Char('#')))
        return HexColor(text);
    static const QRegularExpression function(QStringLiteral(R"(^rgba?\(\s*([^)]*)\)$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = function.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral(R"([\s,/]+)"));
    const QStringList parts = match.captured(1).split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 3)
        return std::nullopt;
    int channels[3] = {};
    for (int c = 0; c < 3; ++c) {
        QString part = parts[c];
        const bool percent = part.endsWith(QLatin1Char('%'));
        if (percent)
            part.chop(1);
        bool ok = false;
        const double number = part.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        channels[c] = percent ? Channel(number / 100) : Channel(number / 255);
    }
    return ColorFromRgb(channels[0], channels[1], channels[2]);
}

} // namespace

TPalette ReadCss(const QByteArray& bytes)
{
    const QString text = DecodedText(bytes);
    TPalette palette;
    // Comments on lines of their own inside a rule: headings once a colour
    // follows, or once the rule ends after a colour.
    QStringList headings;
    bool ruleHasColor = false;
    const auto keepHeadings = [&] {
        for (const QString& heading : std::exchange(headings, {}))
            palette.items.push_back({heading, std::nullopt});
    };
    int depth = 0;
    int line = 1;
    int lastColorLine = 0; // the line a colour's declaration ended on
    bool lastColorNamed = true;
    const auto advance = [&](qsizetype from, qsizetype to) {
        line += int(QStringView(text).sliced(from, to - from).count(u'\n'));
    };
    for (qsizetype i = 0; i < text.size();) {
        if (QStringView(text).sliced(i).startsWith(u"/*")) {
            const qsizetype close = text.indexOf(QStringLiteral("*/"), i + 2);
            if (close < 0)
                throw AppError(THuelark::tr("line %1: a comment is not closed").arg(line));
            const QString comment = text.mid(i + 2, close - i - 2).trimmed();
            if (line == lastColorLine && !lastColorNamed) {
                palette.items.back().caption = comment;
                lastColorNamed = true;
            } else if (depth > 0) {
                headings.append(comment);
            } else if (palette.name.isEmpty()) {
                palette.name = comment;
            }
            advance(i, close + 2);
            i = close + 2;
            continue;
        }
        const QChar ch = text[i];
        if (ch == u'{' || ch == u'}') {
            if (ch == u'}' && ruleHasColor)
                keepHeadings();
            headings.clear();
            ruleHasColor = false;
            depth += ch == u'{' ? 1 : -1;
            ++i;
            continue;
        }
        if (QStringView(text).sliced(i).startsWith(u"--")) {
            // A declaration runs to ";" or "}", its value after the colon.
            // One scan each: a search from every "--" to the end of the file
            // would make a long file quadratic.
            const auto scanTo = [&text](qsizetype from, QStringView stops) {
                while (from < text.size() && !stops.contains(text[from]))
                    ++from;
                return from;
            };
            const qsizetype colon = scanTo(i, u":;}");
            const qsizetype end = scanTo(colon, u";}");
            if (colon == end) {
                advance(i, end);
                i = end;
                continue;
            }
            const QString name = text.mid(i + 2, colon - i - 2).trimmed();
            const std::optional<TColor> color = CssColor(text.mid(colon + 1, end - colon - 1));
            advance(i, end);
            i = end < text.size() && text[end] == u';' ? end + 1 : end;
            if (!color)
                continue;
            keepHeadings();
            ruleHasColor = true;
            palette.items.push_back({name, color});
            lastColorLine = line;
            lastColorNamed = false;
            continue;
        }
        if (ch == u'\n')
            ++line;
        ++i;
    }
    if (std::none_of(palette.items.begin(), palette.items.end(),
                     [](const TPaletteItem& item) { return item.color.has_value(); }))
        throw AppError(THuelark::tr("no custom property holds a hex or rgb() colour"));
    return palette;
}

std::vector<QString> CssNames(const TPalette& palette)
{
    std::vector<QString> names;
    TUniqueNames unique(Qt::CaseSensitive, [](const QString& slug, int number) {
        return QStringLiteral("%1-%2").arg(slug).arg(number);
    });
    int colors = 0;
    for (const TPaletteItem& item : palette.items) {
        if (!item.color)
            continue;
        ++colors;
        QString slug;
        // By code point: a letter outside the Basic Multilingual Plane is two
        // UTF-16 units, neither of which is a letter alone.
        for (const char32_t ch : item.caption.toLower().toUcs4()) {
            if (QChar::isLetterOrNumber(ch))
                slug += QString::fromUcs4(&ch, 1);
            else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
                slug += QLatin1Char('-');
        }
        if (slug.endsWith(QLatin1Char('-')))
            slug.chop(1);
        if (slug.isEmpty())
            slug = QStringLiteral("color-%1").arg(colors);
        names.push_back(unique.Claim(slug));
    }
    return names;
}
