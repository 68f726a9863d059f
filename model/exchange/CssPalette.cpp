// CSS custom properties (.css): one `--name: #rrggbb;` a colour, headings as
// comments.
#include "model/exchange/CssPalette.h"

#include "model/base/UniqueNames.h"
#include "model/base/untGlobal.h"
#include "model/exchange/PaletteText.h"

#include "model/exchange/CssColorValue.h"
#include "model/exchange/CssTokenizer.h"

#include <algorithm>
#include <span>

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

using TType = TCssTokenType;

bool Skipped(const TCssToken& token)
{
    return token.type == TType::Whitespace || token.type == TType::Comment;
}

// A comment's text as a caption, its lines joined. A doc comment ("/**",
// or one over several lines) loses its leading stars and a licence comment
// ("/*!") its "!"; a comment of one line that begins with a blank keeps them,
// as the captions we write do ("/* *new */").
QString CommentText(const QString& comment)
{
    const bool decorated = comment.startsWith(QLatin1Char('*')) ||
                           comment.startsWith(QLatin1Char('!')) ||
                           comment.contains(QLatin1Char('\n'));
    QStringList lines;
    for (QString line : comment.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        while (decorated &&
               (line.startsWith(QLatin1Char('*')) || line.startsWith(QLatin1Char('!'))))
            line = line.mid(1).trimmed();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QLatin1Char(' '));
}

// Where the statement that starts at `from` ends, outside any brackets it
// opens: at its ";", at the "}" that closes the block it stands in, or, for a
// rule's prelude (`preludeEndsAtBlock`), at the "{" of the rule's block.
std::size_t StatementEnd(const std::vector<TCssToken>& tokens, std::size_t from,
                         bool preludeEndsAtBlock)
{
    int nesting = 0;
    for (std::size_t i = from; i < tokens.size(); ++i) {
        switch (tokens[i].type) {
        case TType::OpenCurly:
            if (nesting == 0 && preludeEndsAtBlock)
                return i;
            ++nesting;
            break;
        case TType::Function:
        case TType::OpenParen:
        case TType::OpenSquare:
            ++nesting;
            break;
        case TType::CloseParen:
        case TType::CloseSquare:
            nesting = std::max(0, nesting - 1);
            break;
        case TType::CloseCurly:
            if (nesting == 0)
                return i;
            --nesting;
            break;
        case TType::Semicolon:
            if (nesting == 0)
                return i;
            break;
        default:
            break;
        }
    }
    return tokens.size();
}

// A value without its "!important".
std::span<const TCssToken> WithoutImportant(std::span<const TCssToken> value)
{
    if (value.size() >= 2 && value[value.size() - 2].type == TType::Delim &&
        value[value.size() - 2].text == u"!" && value.back().type == TType::Ident &&
        value.back().text.compare(u"important", Qt::CaseInsensitive) == 0)
        return value.first(value.size() - 2);
    return value;
}

// Reads a style sheet's custom properties token by token, as CSS Syntax
// Level 3 parses a list of rules and declarations.
class TCssReader {
public:
    explicit TCssReader(const std::vector<TCssToken>& tokens)
        : fTokens(tokens)
    {
    }

    TPalette read()
    {
        for (std::size_t i = 0; i < fTokens.size();) {
            const TCssToken& token = fTokens[i];
            switch (token.type) {
            case TType::Comment:
                comment(token);
                ++i;
                continue;
            case TType::Whitespace:
                ++i;
                continue;
            default:
                break;
            }
            // A comment names the colour it follows in its rule, on its line,
            // and nothing after anything else.
            fCaptionOpen = false;
            switch (token.type) {
            case TType::Semicolon:
            case TType::Cdo:
            case TType::Cdc:
                fLastLine = token.endLine;
                ++i;
                continue;
            case TType::CloseCurly:
                fLastLine = token.endLine;
                closeBlock();
                ++i;
                continue;
            default:
                break;
            }
            const std::optional<std::size_t> declarationEnd = customProperty(i);
            i = declarationEnd ? *declarationEnd : otherStatement(i);
        }
        if (fTranslucent > 0)
            fPalette.notes.append(TranslucencyNote(fTranslucent));
        return std::move(fPalette);
    }

private:
    void comment(const TCssToken& token)
    {
        const QString text = CommentText(token.text);
        const bool ownLine = token.line > fLastLine;
        if (fCaptionOpen && token.line == fLastColorLine) {
            fPalette.items.back().caption = text;
            fCaptionOpen = false;
        } else if (fDepth > 0) {
            if (ownLine && !text.isEmpty())
                fHeadings.append(text);
        } else if (fPalette.name.isEmpty() && !fBlockSeen) {
            fPalette.name = text; // the sheet's own, before its first rule
        }
    }

    void openBlock()
    {
        fHeadings.clear();
        fRuleHasColor = false;
        fBlockSeen = true;
        ++fDepth;
    }

    void closeBlock()
    {
        if (fRuleHasColor)
            keepHeadings();
        fHeadings.clear();
        fRuleHasColor = false;
        fDepth = std::max(0, fDepth - 1);
    }

    void keepHeadings()
    {
        for (const QString& heading : std::exchange(fHeadings, {}))
            fPalette.items.push_back({heading, std::nullopt});
    }

    // A declaration of a custom property inside a block: "--name" then ":".
    // Takes it when its value is a colour; gives where the next statement
    // begins (after its ";", or at the block's "}"), or none when the
    // statement is no such declaration.
    std::optional<std::size_t> customProperty(std::size_t at)
    {
        const TCssToken& name = fTokens[at];
        if (fDepth == 0 || name.type != TType::Ident || !name.text.startsWith(u"--"))
            return std::nullopt;
        std::size_t colon = at + 1;
        while (colon < fTokens.size() && Skipped(fTokens[colon]))
            ++colon;
        if (colon >= fTokens.size() || fTokens[colon].type != TType::Colon)
            return std::nullopt;
        const std::size_t end = StatementEnd(fTokens, colon + 1, false);
        std::vector<TCssToken> value;
        QStringList comments;
        for (std::size_t i = colon + 1; i < end; ++i) {
            if (fTokens[i].type == TType::Comment)
                comments.append(CommentText(fTokens[i].text));
            else if (fTokens[i].type != TType::Whitespace)
                value.push_back(fTokens[i]);
        }
        fLastLine = (end < fTokens.size() ? fTokens[end] : fTokens[end - 1]).endLine;
        const std::optional<TCssColor> color = CssColorValue(WithoutImportant(value));
        if (!color)
            return end;
        keepHeadings();
        fRuleHasColor = true;
        fPalette.items.push_back({name.text.mid(2), ClippedColor(color->srgb)});
        if (color->alpha < 1)
            ++fTranslucent;
        fLastColorLine = fLastLine;
        comments.removeAll(QString());
        fCaptionOpen = comments.isEmpty();
        if (!fCaptionOpen)
            fPalette.items.back().caption = comments.join(QLatin1Char(' '));
        return end < fTokens.size() && fTokens[end].type == TType::Semicolon ? end + 1 : end;
    }

    // A rule's prelude up to its block, or a declaration or at-rule up to its
    // ";": none of them holds a colour of the palette's.
    std::size_t otherStatement(std::size_t at)
    {
        const std::size_t end = StatementEnd(fTokens, at, true);
        for (std::size_t i = at; i < std::min(end + 1, fTokens.size()); ++i)
            if (!Skipped(fTokens[i]))
                fLastLine = fTokens[i].endLine;
        if (end == fTokens.size() || fTokens[end].type == TType::CloseCurly)
            return end;
        if (fTokens[end].type == TType::OpenCurly)
            openBlock();
        return end + 1;
    }

    const std::vector<TCssToken>& fTokens;
    TPalette fPalette;
    // Comments on lines of their own inside a rule: headings once a colour
    // follows, or once the rule ends after a colour.
    QStringList fHeadings;
    bool fRuleHasColor = false;
    bool fBlockSeen = false;
    int fDepth = 0;
    int fLastLine = 0;      // the line the last token other than a comment ended on
    int fLastColorLine = 0; // the line a colour's declaration ended on
    // Whether a comment on that line would be the colour's caption: nothing
    // but blanks came after the declaration, and it has none yet.
    bool fCaptionOpen = false;
    int fTranslucent = 0;
};

} // namespace

TPalette ReadCss(const QByteArray& bytes)
{
    const TCssTokens tokens = TokenizeCss(DecodedText(bytes));
    if (tokens.openCommentLine > 0)
        throw AppError(
            THuelark::tr("line %1: a comment is not closed").arg(tokens.openCommentLine));
    TPalette palette = TCssReader(tokens.tokens).read();
    if (std::none_of(palette.items.begin(), palette.items.end(),
                     [](const TPaletteItem& item) { return item.color.has_value(); }))
        throw AppError(THuelark::tr("no custom property holds a color"));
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
