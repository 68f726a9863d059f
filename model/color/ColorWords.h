#pragma once

#include "model/color/Perception.h"

#include <QCoreApplication>
#include <QString>

// How a colour reads, in words of the user's language.
class TColorWords {
    Q_DECLARE_TR_FUNCTIONS(TColorWords)
public:
    // The user's language, or the words as written here, for a file that
    // reads the same whatever the language (the colour sheet).
    enum class TLanguage { User, Source };

    // "orange", "dark blue", "greyish pink", "light grey".
    static QString HueFamily(const THueWords& words);
    // What an APCA contrast allows: "body text", "large text", "non-text", "no use".
    static QString ApcaUse(TApcaUse use, TLanguage language = TLanguage::User);
    // "Lc 75", signed: negative for light text on dark.
    static QString Lc(double lc, TLanguage language = TLanguage::User);
    static QString Deficiency(TDeficiency deficiency, TLanguage language = TLanguage::User);

private:
    static QString InLanguage(const char* text, TLanguage language);
};
