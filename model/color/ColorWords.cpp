/*
 * Turns the enumerations and contrast numbers of colour perception into words. HueFamily is always
 * in the user's language, while the other public methods pass their text through InLanguage, which
 * either translates it or leaves it as written. No state is kept between calls.
 */
#include "model/color/ColorWords.h"

#include <cmath>

QString TColorWords::HueFamily(const THueWords& words)
{
    QString family;
    switch (words.family) {
    case THueFamily::Red:
        family = tr("red");
        break;
    case THueFamily::Orange:
        family = tr("orange");
        break;
    case THueFamily::Brown:
        family = tr("brown");
        break;
    case THueFamily::Yellow:
        family = tr("yellow");
        break;
    case THueFamily::Green:
        family = tr("green");
        break;
    case THueFamily::Cyan:
        family = tr("cyan");
        break;
    case THueFamily::Blue:
        family = tr("blue");
        break;
    case THueFamily::Purple:
        family = tr("purple");
        break;
    case THueFamily::Pink:
        family = tr("pink");
        break;
    case THueFamily::Grey:
        family = tr("grey");
        break;
    case THueFamily::Black:
        // Black and white return at once, so they never take "greyish" or a shade.
        return tr("black");
    case THueFamily::White:
        return tr("white");
    }
    // Greyish is added before the shade and so ends up next to the family: "dark greyish green".
    // The %1 lets a translation change the word order.
    if (words.greyish)
        family = tr("greyish %1").arg(family);
    switch (words.shade) {
    case TShade::Dark:
        return tr("dark %1").arg(family);
    case TShade::Light:
        return tr("light %1").arg(family);
    case TShade::Plain:
        break;
    }
    return family;
}

QString TColorWords::ApcaUse(TApcaUse use, TLanguage language)
{
    // InLanguage gets the text as a variable, which the translation tools cannot read, so each
    // literal below is marked with QT_TR_NOOP to be collected.
    const auto word = [language](const char* text) { return InLanguage(text, language); };
    switch (use) {
    case TApcaUse::BodyText:
        return word(QT_TR_NOOP("body text"));
    case TApcaUse::LargeText:
        return word(QT_TR_NOOP("large text"));
    case TApcaUse::NonText:
        return word(QT_TR_NOOP("non-text"));
    case TApcaUse::None:
        break;
    }
    return word(QT_TR_NOOP("no use"));
}

QString TColorWords::Lc(double lc, TLanguage language)
{
    // Rounds to the nearest whole number and keeps the sign, so -59.6 reads "Lc -60".
    return InLanguage(QT_TR_NOOP("Lc %1"), language).arg(std::lround(lc));
}

QString TColorWords::Deficiency(TDeficiency deficiency, TLanguage language)
{
    const auto word = [language](const char* text) { return InLanguage(text, language); };
    switch (deficiency) {
    case TDeficiency::Protanopia:
        return word(QT_TR_NOOP("Protanopia"));
    case TDeficiency::Deuteranopia:
        return word(QT_TR_NOOP("Deuteranopia"));
    case TDeficiency::Tritanopia:
        break;
    }
    return word(QT_TR_NOOP("Tritanopia"));
}

QString TColorWords::InLanguage(const char* text, TLanguage language)
{
    // The marked literal serves as the lookup key for tr and as the finished text for the source
    // language.
    return language == TLanguage::User ? tr(text) : QString::fromUtf8(text);
}
