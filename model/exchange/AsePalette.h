#pragma once

#include "model/exchange/PaletteItems.h"

#include <QByteArray>

// Adobe Swatch Exchange 1.0 (.ase): big-endian blocks of groups and colours.
QByteArray WriteAse(const TPalette& palette);
// Throws AppError naming where the file stops making sense.
TPalette ReadAse(const QByteArray& bytes);
