#pragma once

#include "model/collection/RecentColors.h"

#include <QString>
#include <vector>

class TIniDocument;

// The recent list's own section, which a Huelark that does not know it
// leaves as it is: one line a colour, "3A7BD5=2027-01-04T05:01:02.345Z"
// (red, green, blue; when, in UTC).
inline constexpr char HistorySection[] = "History";

// The section's entries in recent order; a line that does not read as a
// colour and a time is left out.
TRecentColors ReadRecentColors(const TIniDocument& file);
std::vector<QString> RecentColorLines(const TRecentColors& recent);

// For `huelark --pick`: puts the colour at the head of the settings file's
// list, beside whatever writes the file. Throws AppError when the file
// cannot be read or written.
void RememberInSettingsFile(const QString& settingsPath, TColor color, qint64 when);
