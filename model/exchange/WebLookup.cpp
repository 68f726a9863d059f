/*
 * Joins base address, query and digits; a "#" in htmlText would start the URL's fragment.
 */
#include "model/exchange/WebLookup.h"

QUrl ColorLookupUrl(const QString& baseAddress, const QString& htmlText)
{
    return QUrl(baseAddress + QStringLiteral("/scheme?hex=%1&format=html").arg(htmlText));
}
