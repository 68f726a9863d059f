/*
 * Trims texts and builds the application's version line, for which GetAppInfoText hands the
 * build's version through AppInfoText to FileVersionText.
 */
#include "model/base/untGlobal.h"

#include "BuildInfo.h"

#include <QStringList>

QString TrimText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    // Stopping at first leaves an empty range for a text of nothing but blanks.
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    if (first == 0 && last == text.size())
        return text; // shares the text, no copy
    return text.mid(first, last - first);
}

QString FileVersionText(const QString& version)
{
    // Splitting an empty text still gives one part, and numbers has room for four.
    const QStringList parts = version.split(QLatin1Char('.'));
    if (version.isEmpty() || parts.size() > 4)
        return {};
    int numbers[4] = {0, 0, 0, 0};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok || numbers[i] < 0 || numbers[i] > 65535)
            return {};
    }
    return QStringLiteral("%1.%2.%3.%4")
        .arg(numbers[0])
        .arg(numbers[1])
        .arg(numbers[2])
        .arg(numbers[3]);
}

QString AppInfoText(const QString& version)
{
    return QString::fromLatin1(AppTitle) + QStringLiteral(" - ") + FileVersionText(version);
}

QString GetAppInfoText()
{
    return AppInfoText(QString::fromLatin1(BuildInfo::Version));
}
