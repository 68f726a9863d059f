#pragma once

#include "model/exchange/PaletteItems.h"

#include <QByteArray>

// Huelark's own JSON palette (.json).
QByteArray WriteJson(const TPalette& palette);
// Throws AppError naming where the file stops making sense.
TPalette ReadJson(const QByteArray& bytes);
