#pragma once

#include <QString>
#include <QUrl>

// The colour service's scheme page for a colour's six HTML hex digits, as the
// HTML field shows them.
QUrl ColorLookupUrl(const QString& baseAddress, const QString& htmlText);
