/*
 * String helpers that return their results and leave their arguments unchanged.
 */
#include "util/FileText.h"

QString FileNameWithoutExt(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // Only the last dot counts: "dir/a.tar.gz" gives "a.tar", and ".rc" gives an empty name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString ReplaceAllText(const QString& text, const QString& oldText, const QString& newText)
{
    // QString::replace would match an empty string at every position.
    if (oldText.isEmpty())
        return text;
    QString result = text;
    return result.replace(oldText, newText, Qt::CaseSensitive);
}

std::vector<QString> SplitLines(const QString& text)
{
    std::vector<QString> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        lines.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    // A final line break adds no empty line: "a\r\n\nb\n" gives "a", "" and "b".
    if (start < text.size())
        lines.push_back(text.mid(start));
    return lines;
}

QString CutText(const QString& text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // Cutting between two surrogates would leave half a character, so the pair is dropped whole.
    if (length > 0 && text.at(length - 1).isHighSurrogate() && text.at(length).isLowSurrogate())
        --length;
    return text.left(length);
}
