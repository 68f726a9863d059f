/*
 * Translates the reading mode to and from its settings word, and pairs an exact sRGB value with
 * the clipped colour number made from it.
 */
#include "model/color/Reading.h"

std::optional<TValues> ValuesFromText(QStringView text)
{
    if (text.compare(u"screen", Qt::CaseInsensitive) == 0)
        return TValues::Screen;
    if (text.compare(u"srgb", Qt::CaseInsensitive) == 0)
        return TValues::Srgb;
    return std::nullopt;
}

QString ValuesText(TValues values)
{
    return values == TValues::Srgb ? QStringLiteral("srgb") : QStringLiteral("screen");
}

TReading ReadingOf(const TSrgb& exact)
{
    return {ClippedColor(exact), exact};
}
