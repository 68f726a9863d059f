#pragma once

#include "model/color/ColorFormats.h"

#include <vector>

class TIniDocument;

inline constexpr char FormatsSection[] = "Formats";

// The user's own formats: the [Formats] section's entries, in file order.
// Entries without a name or a template are left out.
std::vector<TColorFormat> UserFormats(const TIniDocument& file);
