// The tokenizer of CSS Syntax Level 3 (section 4), code point by code point.
#include "model/exchange/CssTokenizer.h"

#include <utility>

namespace {

// Stands in for a NUL in the input and for an escape that names no valid code point.
constexpr char16_t Replacement = 0xFFFD;
constexpr char16_t End = 0; // past the input: NUL never survives preprocessing

// CR LF, CR and FF become LF; NUL becomes U+FFFD.
QString Preprocessed(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // CR LF has to become a single LF, because lines are counted by LF: "a\r\nb" is two lines,
        // not three.
        if (ch == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u'\n';
        } else if (ch == u'\f') {
            out += u'\n';
        } else {
            out += ch == 0 ? QChar(Replacement) : QChar(ch);
        }
    }
    return out;
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsHexDigit(char16_t ch)
{
    return IsDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

// CR and FF are missing because Preprocessed has already made them LF.
bool IsWhitespace(char16_t ch)
{
    return ch == u'\n' || ch == u'\t' || ch == u' ';
}

// Text is read by UTF-16 unit. Both halves of a surrogate pair are above 0x80, so a letter outside
// the Basic Multilingual Plane passes as two units and stays whole.
bool IsIdentStart(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch >= 0x80 || ch == u'_';
}

bool IsIdentChar(char16_t ch)
{
    return IsIdentStart(ch) || IsDigit(ch) || ch == u'-';
}

bool IsNonPrintable(char16_t ch)
{
    return ch <= 0x08 || ch == 0x0B || (ch >= 0x0E && ch <= 0x1F) || ch == 0x7F;
}

// The code points that are tokens of their own.
constexpr std::pair<char16_t, TCssTokenType> Punctuators[] = {
    {u'(', TCssTokenType::OpenParen},  {u')', TCssTokenType::CloseParen},
    {u'[', TCssTokenType::OpenSquare}, {u']', TCssTokenType::CloseSquare},
    {u'{', TCssTokenType::OpenCurly},  {u'}', TCssTokenType::CloseCurly},
    {u',', TCssTokenType::Comma},      {u':', TCssTokenType::Colon},
    {u';', TCssTokenType::Semicolon}};

// One forward pass over preprocessed text. Methods that step fPos by hand, forward or back, do so
// only over characters that are not newlines, or count the newlines themselves; otherwise fLine
// would drift from fPos.
class TTokenizer {
public:
    explicit TTokenizer(QString text)
        : fText(std::move(text))
    {
    }

    TCssTokens run()
    {
        TCssTokens result;
        while (fPos < fText.size()) {
            TCssToken token;
            token.line = fLine;
            // Comments are caught first, as consumeToken would make the "/" a delimiter.
            if (peek() == u'/' && peek(1) == u'*') {
                consumeComment(token, result);
            } else {
                consumeToken(token);
            }
            token.endLine = fLine;
            result.tokens.push_back(std::move(token));
        }
        return result;
    }

private:
    // `ahead` may be -1 to look again at the unit just consumed, which is valid only after a
    // next() that consumed one.
    char16_t peek(qsizetype ahead = 0) const
    {
        const qsizetype at = fPos + ahead;
        return at < fText.size() ? fText[at].unicode() : End;
    }
    // At the end of the input this returns End and moves nothing.
    char16_t next()
    {
        const char16_t ch = peek();
        if (fPos < fText.size()) {
            ++fPos;
            if (ch == u'\n')
                ++fLine;
        }
        return ch;
    }
    bool atEnd(qsizetype ahead = 0) const { return fPos + ahead >= fText.size(); }

    // §4.3.8: a backslash that is not followed by a newline.
    bool validEscape(qsizetype ahead = 0) const
    {
        // The end must be tested by itself, because End differs from a newline and would pass as
        // an escaped character. A backslash that ends the input is thus no escape.
        return peek(ahead) == u'\\' && !atEnd(ahead + 1) && peek(ahead + 1) != u'\n';
    }
    // §4.3.9
    bool startsIdent(qsizetype ahead = 0) const
    {
        const char16_t first = peek(ahead);
        if (first == u'-') {
            // "-moz" and "--name" start an identifier; "-1" does not.
            return (!atEnd(ahead + 1) && IsIdentStart(peek(ahead + 1))) ||
                   peek(ahead + 1) == u'-' || validEscape(ahead + 1);
        }
        if (!atEnd(ahead) && IsIdentStart(first))
            return true;
        return validEscape(ahead);
    }
    // §4.3.10
    bool startsNumber(qsizetype ahead = 0) const
    {
        const char16_t first = peek(ahead);
        if (first == u'+' || first == u'-') {
            // Takes "-3" and "+.5", but not "+." or "-a".
            return IsDigit(peek(ahead + 1)) ||
                   (peek(ahead + 1) == u'.' && IsDigit(peek(ahead + 2)));
        }
        if (first == u'.')
            return IsDigit(peek(ahead + 1));
        return IsDigit(first);
    }

    void consumeComment(TCssToken& token, TCssTokens& result)
    {
        token.type = TCssTokenType::Comment;
        fPos += 2;
        const qsizetype close = fText.indexOf(QStringLiteral("*/"), fPos);
        const qsizetype end = close < 0 ? fText.size() : close;
        token.text = fText.sliced(fPos, end - fPos);
        // The text is cut out without next(), so its newlines are added here.
        fLine += int(token.text.count(u'\n'));
        fPos = close < 0 ? end : end + 2;
        // An open comment has swallowed the rest of the input. Lines count from 1, so ReadCss can
        // take a number above 0 as the sign of one.
        if (close < 0)
            result.openCommentLine = token.line;
    }

    void consumeToken(TCssToken& token)
    {
        // The first unit is consumed before it is known what it starts. Branches whose reader
        // needs it step fPos back by one; the rest work from `ch`.
        const char16_t ch = next();
        for (const auto& [punctuator, type] : Punctuators) {
            if (ch == punctuator) {
                token.type = type;
                return;
            }
        }
        switch (ch) {
        case u'\n':
        case u'\t':
        case u' ':
            while (IsWhitespace(peek()))
                next();
            token.type = TCssTokenType::Whitespace;
            return;
        case u'"':
        case u'\'':
            consumeString(token, ch);
            return;
        case u'#':
            // An identifier character is enough, it need not be one that can start an identifier;
            // otherwise "#000" would not be a hash. The text leaves out the "#", as HexValue
            // expects.
            if ((!atEnd() && IsIdentChar(peek())) || validEscape()) {
                token.type = TCssTokenType::Hash;
                token.text = consumeIdentSequence();
                return;
            }
            break;
        case u'+':
        case u'.':
            if (reconsumedStartsNumber()) {
                consumeNumeric(token);
                return;
            }
            break;
        case u'-':
            // The order matters: "-5px" is a number with a unit, and "-->" has to be tried before
            // identifiers because its "--" would start one. What is left, such as "--name",
            // becomes the Ident that customProperty looks for.
            if (reconsumedStartsNumber()) {
                consumeNumeric(token);
                return;
            }
            if (peek() == u'-' && peek(1) == u'>') {
                fPos += 2;
                token.type = TCssTokenType::Cdc;
                return;
            }
            if (startsIdent(-1)) {
                --fPos;
                consumeIdentLike(token);
                return;
            }
            break;
        case u'<':
            if (peek() == u'!' && peek(1) == u'-' && peek(2) == u'-') {
                fPos += 3;
                token.type = TCssTokenType::Cdo;
                return;
            }
            break;
        case u'@':
            if (startsIdent()) {
                token.type = TCssTokenType::AtKeyword;
                token.text = consumeIdentSequence();
                return;
            }
            break;
        case u'\\':
            // A backslash before a newline or at the end of the input falls through to a
            // delimiter.
            if (validEscape(-1)) {
                --fPos;
                consumeIdentLike(token);
                return;
            }
            break;
        default:
            if (IsDigit(ch)) {
                --fPos;
                consumeNumeric(token);
                return;
            }
            if (IsIdentStart(ch)) {
                --fPos;
                consumeIdentLike(token);
                return;
            }
            break;
        }
        // Reached by whatever matched nothing above, such as the "/" before an alpha or the "!" of
        // "!important", both of which are later recognised by this text.
        token.type = TCssTokenType::Delim;
        token.text = QChar(ch);
    }

    // Whether the code point just consumed starts a number; if so, it is
    // given back for the number to take.
    bool reconsumedStartsNumber()
    {
        // Looks from the unit just consumed, as a sign or a dot alone does not tell.
        if (!startsNumber(-1))
            return false;
        --fPos;
        return true;
    }

    // §4.3.7, after the backslash.
    QString consumeEscape()
    {
        if (atEnd())
            return QString(QChar(Replacement));
        const char16_t first = next();
        // Other characters stand for themselves. For a surrogate pair this is the first half, and
        // the caller's loop picks up the second.
        if (!IsHexDigit(first))
            return QString(QChar(first));
        QString digits{QChar(first)};
        // At most six hex digits belong to the escape, so the value fits a uint.
        while (digits.size() < 6 && IsHexDigit(peek()))
            digits += QChar(next());
        // One whitespace ends the escape and belongs to it: "\41 B" reads as "AB".
        if (IsWhitespace(peek()))
            next();
        const uint value = digits.toUInt(nullptr, 16);
        // Zero, surrogates and values past Unicode's last code point are no characters.
        if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
            return QString(QChar(Replacement));
        const char32_t codePoint = value;
        return QString::fromUcs4(&codePoint, 1);
    }

    // §4.3.11
    QString consumeIdentSequence()
    {
        // Does not check how the sequence starts; callers do so where it matters. Escapes are
        // decoded, so an escaped letter compares equal to a plain one.
        QString result;
        for (;;) {
            if (!atEnd() && IsIdentChar(peek())) {
                result += QChar(next());
            } else if (validEscape()) {
                next();
                result += consumeEscape();
            } else {
                return result;
            }
        }
    }

    // §4.3.12
    double consumeNumber()
    {
        QString repr;
        if (peek() == u'+' || peek() == u'-')
            repr += QChar(next());
        const auto digits = [&] {
            while (IsDigit(peek()))
                repr += QChar(next());
        };
        digits();
        // A dot counts only before a digit, so "1." is the number 1 followed by a delimiter.
        if (peek() == u'.' && IsDigit(peek(1))) {
            repr += QChar(next());
            digits();
        }
        // The exponent needs a digit after the "e" or its sign: "1e3" is 1000, but "1em" stops at
        // 1 and leaves "em" as the unit.
        if ((peek() == u'e' || peek() == u'E') &&
            (IsDigit(peek(1)) || ((peek(1) == u'+' || peek(1) == u'-') && IsDigit(peek(2))))) {
            repr += QChar(next());
            // Takes the sign or the first digit; the loop then reads the rest.
            repr += QChar(next());
            digits();
        }
        return repr.toDouble();
    }

    // §4.3.3
    void consumeNumeric(TCssToken& token)
    {
        token.number = consumeNumber();
        // "0.5turn" becomes 0.5 with the text "turn", which HueValue looks up. In "5-3" the "-3"
        // starts no identifier, so two numbers result.
        if (startsIdent()) {
            token.type = TCssTokenType::Dimension;
            token.text = consumeIdentSequence();
        } else if (peek() == u'%') {
            next();
            token.type = TCssTokenType::Percentage;
        } else {
            token.type = TCssTokenType::Number;
        }
    }

    // §4.3.4
    void consumeIdentLike(TCssToken& token)
    {
        token.text = consumeIdentSequence();
        if (token.text.compare(u"url", Qt::CaseInsensitive) == 0 && peek() == u'(') {
            next();
            // All but one of the blanks are skipped; the last is left so that it becomes a
            // whitespace token if a quoted string follows.
            while (IsWhitespace(peek()) && IsWhitespace(peek(1)))
                next();
            const qsizetype ahead = IsWhitespace(peek()) ? 1 : 0;
            // A quoted address is an ordinary function with a string inside, and its ")" comes as
            // a token of its own.
            if (peek(ahead) == u'"' || peek(ahead) == u'\'') {
                token.type = TCssTokenType::Function;
                return;
            }
            // The unquoted form is one token up to its ")", so a ";" inside it does not end a
            // declaration.
            consumeUrl(token);
            return;
        }
        if (peek() == u'(') {
            // The "(" is part of the function token. Code that matches brackets, such as
            // StatementEnd, therefore has to count Function as an opening one.
            next();
            token.type = TCssTokenType::Function;
            return;
        }
        token.type = TCssTokenType::Ident;
    }

    // §4.3.5
    void consumeString(TCssToken& token, char16_t quote)
    {
        token.type = TCssTokenType::String;
        for (;;) {
            // The end of the input closes the string, which stays a String.
            if (atEnd())
                return;
            const char16_t ch = peek();
            if (ch == quote) {
                next();
                return;
            }
            if (ch == u'\n') {
                // Left in place, the newline starts the next token and is counted there.
                token.type = TCssTokenType::BadString; // the newline is not consumed
                return;
            }
            next();
            if (ch == u'\\') {
                // A backslash at the very end is dropped, and the next round returns.
                if (atEnd())
                    continue;
                // An escaped newline joins two lines and adds nothing to the text.
                if (peek() == u'\n')
                    next();
                else
                    token.text += consumeEscape();
                continue;
            }
            token.text += QChar(ch);
        }
    }

    // §4.3.6
    void consumeUrl(TCssToken& token)
    {
        token.type = TCssTokenType::Url;
        // The text still holds the name "url" from consumeIdentLike.
        token.text.clear();
        while (IsWhitespace(peek()))
            next();
        for (;;) {
            if (atEnd())
                return;
            const char16_t ch = next();
            if (ch == u')')
                return;
            if (IsWhitespace(ch)) {
                while (IsWhitespace(peek()))
                    next();
                // Blanks may only trail: "url(a )" is good, "url(a b)" is a bad one. At the end of
                // the input next() does nothing.
                if (atEnd() || peek() == u')') {
                    next();
                    return;
                }
                break;
            }
            if (ch == u'"' || ch == u'\'' || ch == u'(' || IsNonPrintable(ch))
                break;
            if (ch == u'\\') {
                if (!validEscape(-1))
                    break;
                token.text += consumeEscape();
                continue;
            }
            token.text += QChar(ch);
        }
        consumeBadUrlRemnants();
        token.type = TCssTokenType::BadUrl;
    }

    // §4.3.14
    void consumeBadUrlRemnants()
    {
        while (!atEnd()) {
            // An escaped ")" must not end the skipping, so escapes are consumed whole.
            if (validEscape()) {
                next();
                consumeEscape();
                continue;
            }
            if (next() == u')')
                return;
        }
    }

    QString fText;
    qsizetype fPos = 0;
    // The line of the unit at fPos, counted from 1.
    int fLine = 1;
};

} // namespace

// Tokens own their text, so `text` need not outlive the call.
TCssTokens TokenizeCss(QStringView text)
{
    return TTokenizer(Preprocessed(text)).run();
}
