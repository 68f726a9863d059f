/*
 * Small text helpers that work on their arguments and return new values, plus a check of the
 * locale's encoding. Line splitting has one scanner, which keeps each line's own ending; the plain
 * variant runs it and drops the endings. Cutting and hashing both treat a surrogate pair as one
 * character, so neither works on half of it.
 */
#include "model/base/FileText.h"

#include <langinfo.h>

// Only the last dot of the last path part counts: "/a.b/c.tar.gz" gives "c.tar", and ".profile"
// gives an empty name.
QString FileNameWithoutExt(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText)
{
    // QString would find an empty search text at every position and insert the new text there.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

// Joining texts and endings gives back the input exactly. "a\r\nb\rc" yields "a" with CR LF, "b"
// with CR and "c" with no ending. A final line break adds no empty line, and empty text gives no
// lines.
std::vector<TTextLine> SplitLinesWithEnds(const QString& text)
{
    static const QString CrLf = QStringLiteral("\r\n");
    static const QString Lf = QStringLiteral("\n");
    static const QString Cr = QStringLiteral("\r");
    std::vector<TTextLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        QString line = text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            lines.push_back({std::move(line), CrLf});
            ++i;
        } else {
            lines.push_back({std::move(line), c == u'\n' ? Lf : Cr});
        }
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back({text.mid(start), QString()});
    return lines;
}

std::vector<QString> SplitLines(const QString& text)
{
    std::vector<QString> lines;
    for (TTextLine& line : SplitLinesWithEnds(text))
        lines.push_back(std::move(line.text));
    return lines;
}

QString CutText(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // The cut would fall inside a pair, so it moves one unit back: the result can be one shorter
    // than asked.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}

bool LocaleIsUtf8()
{
    // The application has set the locale from the environment by now.
    const QByteArray codeset(nl_langinfo(CODESET));
    return codeset.compare("UTF-8", Qt::CaseInsensitive) == 0 ||
           codeset.compare("utf8", Qt::CaseInsensitive) == 0;
}

// Texts that differ only in case hash alike, so a table using this must compare with the same
// folding.
size_t CaseFoldedHash(QStringView text)
{
    // FNV-1a over the folded code points.
    std::uint64_t hash = 14695981039346656037ull;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        char32_t point = text.at(i).unicode();
        if (point < 0x80) {
            // ASCII, most captions' every character, folded here.
            if (point >= u'A' && point <= u'Z')
                point += u'a' - u'A';
        } else {
            // The increment consumes the low half; an unpaired surrogate is hashed as it stands.
            if (QChar::isHighSurrogate(point) && i + 1 < length && text.at(i + 1).isLowSurrogate())
                point = QChar::surrogateToUcs4(char16_t(point), text.at(++i).unicode());
            point = QChar::toCaseFolded(point);
        }
        hash = (hash ^ point) * 1099511628211ull;
    }
    return size_t(hash);
}
