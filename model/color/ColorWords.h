#pragma once

#include "model/color/Perception.h"

#include <QCoreApplication>
#include <QString>

// How a colour reads, in words of the user's language.
class TColorWords {
    Q_DECLARE_TR_FUNCTIONS(TColorWords)
public:
    // "orange", "dark blue", "greyish pink", "light grey".
    static QString HueFamily(const THueWords& words);
    // What an APCA contrast allows: "body text", "large text", "non-text", "no use".
    static QString ApcaUse(TApcaUse use);
    // "Lc 75", signed: negative for light text on dark.
    static QString Lc(double lc);
    static QString Deficiency(TDeficiency deficiency);
};
