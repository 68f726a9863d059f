/*
 * Trims by moving one index in from each end until they meet, so text of only blanks comes back
 * empty.
 */
#include "util/untGlobal.h"

QString TrimText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    if (first == 0 && last == text.size())
        return text; // shares the text, no copy
    return text.mid(first, last - first);
}
