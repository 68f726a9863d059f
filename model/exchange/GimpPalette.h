#pragma once

#include "model/exchange/PaletteItems.h"

#include <QByteArray>

// GIMP's palette (.gpl), which GIMP, Inkscape, Krita, Scribus and LibreOffice
// read and write.
QByteArray WriteGpl(const TPalette& palette);
// Throws AppError naming where the file stops making sense.
TPalette ReadGpl(const QByteArray& bytes);
