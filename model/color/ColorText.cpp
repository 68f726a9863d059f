/*
 * Writes a colour number in the notations the program shows and copies. A number holds red in its
 * lowest byte, and a negative one stands for a system colour, which ColorToRGB looks up. The RGB,
 * HTML and CMYK texts go through ColorChannels and so show the resolved colour, while the Pascal,
 * C and decimal texts write the number as it stands. NotationForms ties each TNotation to its tag,
 * its writer and its tagged pattern, so the two must keep the same order.
 */
#include "model/color/ColorText.h"

#include "model/color/SystemColors.h"

#include <array>

#include <algorithm>
#include <cmath>

namespace {

// Pads but never cuts: a negative number fills eight digits even where six are asked for.
QString HexDigits(std::uint32_t value, int minDigits)
{
    return QString::number(value, 16).rightJustified(minDigits, QLatin1Char('0')).toUpper();
}

// The precision of every step is part of the result: each intermediate is
// stored as a 32-bit float before the next step reads it.
float InkFraction(float channel, float black)
{
    return float((1.0 - (double(channel) + double(black))) / (1.0 - double(black)));
}

struct TNotationForm {
    const char* tag;
    QString (*text)(TColor);
    const char* tagged; // %1 stands for the bare text
};

// In the order of TNotation.
const std::array<TNotationForm, 6> NotationForms{{
    {"r", ColorToRGBText, "rgb(%1)"},
    {"#", ColorToHtmlText, "#%1"},
    {"$", ColorToPascalText, "$%1"},
    {"0x", ColorToCHexText, "0x%1"},
    {"k", ColorToCMYKText, "cmyk(%1)"},
    {"n", ColorToNumberText, "%1"},
}};

const TNotationForm& Form(TNotation notation)
{
    return NotationForms[std::size_t(notation)];
}

int Percent(float fraction)
{
    // A tie such as 12.5 gives 12.
    return int(std::lrint(double(fraction) * 100.0)); // default rounding: ties to even
}

} // namespace

TColor ColorToRGB(TColor color)
{
    // A system colour's element index is in its low byte.
    return color < 0 ? SystemColor(color & 0xFF) : color;
}

TRgb ColorChannels(TColor color)
{
    const auto rgb = std::uint32_t(ColorToRGB(color));
    return {int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF)};
}

QString ColorToRGBText(TColor color)
{
    const TRgb c = ColorChannels(color);
    return QStringLiteral("%1, %2, %3").arg(c.r).arg(c.g).arg(c.b);
}

QString ColorToHtmlHex(TColor color)
{
    const TRgb c = ColorChannels(color);
    // Swaps red and blue into HTML's order: the number 0x0080FF gives FF8000.
    return HexDigits(std::uint32_t(c.r << 16 | c.g << 8 | c.b), 6);
}

QString ColorToHtmlText(TColor color)
{
    return ColorToHtmlHex(color).toLower();
}

QString ColorToPascalText(TColor color)
{
    return HexDigits(std::uint32_t(color), 8);
}

QString ColorToCHexText(TColor color)
{
    return HexDigits(std::uint32_t(color), 6).toLower();
}

QString ColorToNumberText(TColor color)
{
    return QString::number(color);
}

QString ColorToCMYKText(TColor color)
{
    const TRgb c = ColorChannels(color);
    const float r = float(c.r / 255.0);
    const float g = float(c.g / 255.0);
    const float b = float(c.b / 255.0);
    const float black = float(1.0 - double(std::max({r, g, b})));
    float cyan = 0.0f;
    float magenta = 0.0f;
    float yellow = 0.0f;
    // Pure black would make InkFraction divide by zero, so its inks stay 0 and the text is 0, 0,
    // 0, 100. An orange of 255, 128, 0 has no black and gives 0, 50, 100, 0.
    if (black < 1.0f) {
        cyan = InkFraction(r, black);
        magenta = InkFraction(g, black);
        yellow = InkFraction(b, black);
    }
    return QStringLiteral("%1, %2, %3, %4")
        .arg(Percent(cyan))
        .arg(Percent(magenta))
        .arg(Percent(yellow))
        .arg(Percent(black));
}

QString NotationTag(TNotation notation)
{
    return QString::fromLatin1(Form(notation).tag);
}

QString NotationText(TNotation notation, TColor color)
{
    return Form(notation).text(color);
}

QString TaggedNotationText(TNotation notation, TColor color)
{
    return QString::fromLatin1(Form(notation).tagged).arg(NotationText(notation, color));
}
