/*
 * Turns the tokens of one CSS value into an sRGB colour with an alpha, or into nothing when the
 * value is no colour it knows. A lone hash or identifier is resolved at once. A function takes two
 * stages: its tokens are sorted into three channels and an alpha with little regard to its name,
 * then the name picks the ranges that make numbers of the channels and the conversion to sRGB.
 * Failure travels up as an empty optional, so a half-read colour is not returned. A function's
 * channels stay unclipped, while its alpha is clamped to 0 to 1.
 */
#include "model/exchange/CssColorValue.h"

#include "model/color/ColorText.h"
#include "model/color/NamedColors.h"

#include <QHash>
#include <algorithm>
#include <numbers>
#include <vector>

namespace {

using TType = TCssTokenType;

// The type is compared too, so a quoted "none" is not the keyword none.
bool IsIdent(const TCssToken& token, QStringView name)
{
    return token.type == TType::Ident && token.text.compare(name, Qt::CaseInsensitive) == 0;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa".
std::optional<TCssColor> HexValue(const QString& digits)
{
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    // Three or four digits are one per channel, six or eight are two per channel, so size / width
    // is 3 or 4.
    const int width = digits.size() <= 4 ? 1 : 2;
    // Alpha starts at 1, so the forms without alpha digits come out opaque.
    double channels[4] = {0, 0, 0, 1};
    for (int i = 0; i < digits.size() / width; ++i) {
        bool ok = false;
        int value = digits.mid(i * width, width).toInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // Multiplying by 17 doubles the digit: "f" is 15 * 17 = 255, and "8" is 136, the same as
        // "88".
        if (width == 1)
            value *= 17;
        channels[i] = value / 255.0;
    }
    return TCssColor{{channels[0], channels[1], channels[2]}, channels[3]};
}

// One component of a colour function: a number, percentage, angle or `none`.
struct TComponent {
    TType type = TType::Number;
    double value = 0;
    // The keyword leaves `type` as Ident, so this flag has to be tested before the type.
    bool none = false;
};

// What a percentage and a plain number of a channel stand for: the value is
// number * numberScale, or percent / 100 * percentScale.
struct TChannelRange {
    // With {125, 1}, 100% becomes 125 while the number 40 stays 40.
    double percentScale;
    double numberScale;
};

// With {1, 1.0 / 255}, both 255 and 100% give 1. A dimension such as "10px" has no meaning here
// and yields no value, which fails the whole colour.
std::optional<double> ChannelValue(const TComponent& c, TChannelRange range)
{
    if (c.none)
        return 0.0;
    if (c.type == TType::Number)
        return c.value * range.numberScale;
    if (c.type == TType::Percentage)
        return c.value / 100 * range.percentScale;
    return std::nullopt;
}

// Gives degrees: a plain number already is, and "0.25turn" and "100grad" both make 90. A
// percentage is refused. The angle is not wrapped, so 400 stays 400.
std::optional<double> HueValue(const TComponent& c, const QString& unit)
{
    if (c.none)
        return 0.0;
    if (c.type == TType::Number)
        return c.value;
    if (c.type != TType::Dimension)
        return std::nullopt;
    static const QHash<QString, double> degreesPer{{QStringLiteral("deg"), 1.0},
                                                   {QStringLiteral("grad"), 0.9},
                                                   {QStringLiteral("rad"), 180 / std::numbers::pi},
                                                   {QStringLiteral("turn"), 360.0}};
    // The tokenizer keeps a unit's case as written, and the keys are lower case.
    const auto found = degreesPer.constFind(unit.toLower());
    if (found == degreesPer.cend())
        return std::nullopt;
    return c.value * *found;
}

// A colour function's arguments: three channels and an optional alpha.
struct TArguments {
    std::vector<TComponent> channels;
    // Runs parallel to `channels` while they are filled: a dimension's unit, or an empty string.
    // HueValue needs it, since a component holds only the number.
    std::vector<QString> units;
    std::optional<TComponent> alpha;
};

// Splits `args` (the tokens inside the parentheses) into components, in the
// comma syntax ("a, b, c, alpha") or the space syntax ("a b c / alpha").
std::optional<TArguments> Arguments(std::span<const TCssToken> args)
{
    TArguments out;
    // A single comma puts the whole list under the comma syntax, so the mixed "1, 2 3" fails at
    // the 3.
    const bool commas = std::any_of(args.begin(), args.end(),
                                    [](const TCssToken& t) { return t.type == TType::Comma; });
    bool afterSlash = false;
    bool expectComponent = true;
    for (const TCssToken& token : args) {
        if (commas && token.type == TType::Comma) {
            // Refuses a leading or doubled comma.
            if (expectComponent)
                return std::nullopt;
            expectComponent = true;
            continue;
        }
        if (!commas && token.type == TType::Delim && token.text == u"/") {
            if (afterSlash || out.channels.empty())
                return std::nullopt;
            afterSlash = true;
            continue;
        }
        // Two components need a comma between them. This also refuses "1, 2, 3 / 0.5", because the
        // slash is handled above only in the space syntax.
        if (commas && !expectComponent)
            return std::nullopt;
        expectComponent = false;
        TComponent component;
        component.type = token.type;
        component.value = token.number;
        if (IsIdent(token, u"none"))
            component.none = true;
        else if (token.type != TType::Number && token.type != TType::Percentage &&
                 token.type != TType::Dimension)
            return std::nullopt;
        if (afterSlash) {
            if (out.alpha)
                return std::nullopt;
            out.alpha = component;
        } else {
            out.channels.push_back(component);
            out.units.push_back(token.type == TType::Dimension ? token.text : QString());
        }
    }
    // Refuses a trailing comma, as in "1, 2, 3,".
    if (commas && expectComponent)
        return std::nullopt;
    // The fourth component is the alpha here: "255, 0, 0, 0.5" leaves three channels and 0.5.
    // `units` keeps its fourth entry, which Channels does not read.
    if (commas && out.channels.size() == 4) {
        out.alpha = out.channels.back();
        out.channels.pop_back();
    }
    // Channels indexes places 0 to 2 without a check and relies on this count.
    if (out.channels.size() != 3)
        return std::nullopt;
    return out;
}

// A missing alpha is opaque, but `none` is 0. Both 50% and 0.5 give 0.5, and 1.5 is clamped to 1.
std::optional<double> AlphaValue(const std::optional<TComponent>& alpha)
{
    if (!alpha)
        return 1.0;
    const std::optional<double> value = ChannelValue(*alpha, {1, 1});
    if (!value)
        return std::nullopt;
    return std::clamp(*value, 0.0, 1.0);
}

// The three channels as numbers, each with its range; the hue's place, if
// any, takes angles.
std::optional<std::array<double, 3>>
Channels(const TArguments& args, const std::array<TChannelRange, 3>& ranges, int huePlace = -1)
{
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        // The range at the hue's place is not read, so callers put a filler there.
        const std::optional<double> value = i == huePlace
                                                ? HueValue(args.channels[i], args.units[i])
                                                : ChannelValue(args.channels[i], ranges[i]);
        if (!value)
            return std::nullopt;
        out[i] = *value;
    }
    return out;
}

std::optional<TRgbSpace> RgbSpace(const QString& name)
{
    // "xyz" and "xyz-d65" name the same space.
    static const QHash<QString, TRgbSpace> spaces{
        {QStringLiteral("srgb"), TRgbSpace::Srgb},
        {QStringLiteral("srgb-linear"), TRgbSpace::SrgbLinear},
        {QStringLiteral("display-p3"), TRgbSpace::DisplayP3},
        {QStringLiteral("a98-rgb"), TRgbSpace::A98Rgb},
        {QStringLiteral("prophoto-rgb"), TRgbSpace::ProPhotoRgb},
        {QStringLiteral("rec2020"), TRgbSpace::Rec2020},
        {QStringLiteral("xyz"), TRgbSpace::XyzD65},
        {QStringLiteral("xyz-d50"), TRgbSpace::XyzD50},
        {QStringLiteral("xyz-d65"), TRgbSpace::XyzD65}};
    const auto found = spaces.constFind(name.toLower());
    return found == spaces.cend() ? std::nullopt : std::optional(*found);
}

// `inside` serves color() alone, whose first token names the space; `args` no longer holds that
// token.
std::optional<TSrgb> FunctionColor(const QString& name, std::span<const TCssToken> inside,
                                   const TArguments& args)
{
    const QString function = name.toLower();
    const auto channels = [&](const std::array<TChannelRange, 3>& ranges, int huePlace = -1) {
        return Channels(args, ranges, huePlace);
    };
    constexpr TChannelRange unit{1, 1};            // 0 to 1, or 0% to 100%
    constexpr TChannelRange byte{1, 1.0 / 255};    // rgb(): 0 to 255
    constexpr TChannelRange percent{1, 1.0 / 100}; // hsl(): a number counts as percent
    if (function == u"rgb" || function == u"rgba") {
        // Nothing is clipped: a red of 300 becomes 300 / 255, about 1.18.
        const auto c = channels({byte, byte, byte});
        return c ? std::optional(TSrgb{(*c)[0], (*c)[1], (*c)[2]}) : std::nullopt;
    }
    if (function == u"hsl" || function == u"hsla") {
        // The hue comes first, so `unit` is only the filler. hsl(120 50 25%) passes on 120, 0.5
        // and 0.25.
        const auto c = channels({unit, percent, percent}, 0);
        return c ? std::optional(SrgbFromHsl((*c)[0], (*c)[1], (*c)[2])) : std::nullopt;
    }
    if (function == u"hwb") {
        const auto c = channels({unit, percent, percent}, 0);
        return c ? std::optional(SrgbFromHwb((*c)[0], (*c)[1], (*c)[2])) : std::nullopt;
    }
    // lab() and lch(): L 0 to 100; a and b 100% = 125; C 100% = 150.
    if (function == u"lab") {
        const auto c = channels({{{100, 1}, {125, 1}, {125, 1}}});
        return c ? std::optional(SrgbFromLab((*c)[0], (*c)[1], (*c)[2])) : std::nullopt;
    }
    if (function == u"lch") {
        // Here the hue comes last: lch(50% 50% 90) gives 50, 75 and 90.
        const auto c = channels({{{100, 1}, {150, 1}, unit}}, 2);
        if (!c)
            return std::nullopt;
        // A negative chroma counts as 0 before the polar pair is made into a and b.
        const TAb ab = FromPolar(std::max(0.0, (*c)[1]), (*c)[2]);
        return SrgbFromLab((*c)[0], ab.a, ab.b);
    }
    // oklab() and oklch(): L 0 to 1; a, b and C 100% = 0.4.
    if (function == u"oklab") {
        const auto c = channels({{unit, {0.4, 1}, {0.4, 1}}});
        return c ? std::optional(SrgbFromOkLab((*c)[0], (*c)[1], (*c)[2])) : std::nullopt;
    }
    if (function == u"oklch") {
        const auto c = channels({{unit, {0.4, 1}, unit}}, 2);
        if (!c)
            return std::nullopt;
        const TAb ab = FromPolar(std::max(0.0, (*c)[1]), (*c)[2]);
        return SrgbFromOkLab((*c)[0], ab.a, ab.b);
    }
    if (function == u"color") {
        const std::optional<TRgbSpace> space = inside.empty() || inside.front().type != TType::Ident
                                                   ? std::nullopt
                                                   : RgbSpace(inside.front().text);
        const auto c = channels({unit, unit, unit});
        return space && c ? std::optional(SrgbFrom(*space, (*c)[0], (*c)[1], (*c)[2]))
                          : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

std::optional<TCssColor> CssColorValue(std::span<const TCssToken> value)
{
    if (value.empty())
        return std::nullopt;
    const TCssToken& first = value.front();
    if (value.size() == 1 && first.type == TType::Hash)
        return HexValue(first.text);
    if (value.size() == 1 && first.type == TType::Ident) {
        // Tested ahead of the named colours, which are given an alpha of 1.
        if (IsIdent(first, u"transparent"))
            return TCssColor{{0, 0, 0}, 0};
        const std::optional<TColor> named = CssNamedColor(first.text);
        if (!named)
            return std::nullopt;
        const TRgb c = ColorChannels(*named);
        return TCssColor{{c.r / 255.0, c.g / 255.0, c.b / 255.0}, 1};
    }
    // A function token on its own is also its last token and fails here, so at least two tokens
    // remain and size() - 2 cannot wrap around.
    if (first.type != TType::Function || value.back().type != TType::CloseParen)
        return std::nullopt;
    // A function inside (var(), calc()) is more than a colour's own numbers.
    std::span<const TCssToken> inside = value.subspan(1, value.size() - 2);
    // Refusing an inner ")" also refuses two functions in a row, such as "rgb(1 2 3) rgb(4 5 6)",
    // whose last ")" does not close the first.
    if (std::any_of(inside.begin(), inside.end(), [](const TCssToken& t) {
            return t.type == TType::Function || t.type == TType::CloseParen ||
                   t.type == TType::OpenParen;
        }))
        return std::nullopt;
    const bool named = first.text.compare(u"color", Qt::CaseInsensitive) == 0;
    // The space's name is dropped first, since Arguments takes no identifier but `none`. The min
    // keeps subspan within range for an empty "color()".
    const std::optional<TArguments> args =
        Arguments(named ? inside.subspan(std::min<size_t>(1, inside.size())) : inside);
    if (!args)
        return std::nullopt;
    const std::optional<double> alpha = AlphaValue(args->alpha);
    const std::optional<TSrgb> srgb = FunctionColor(first.text, inside, *args);
    if (!alpha || !srgb)
        return std::nullopt;
    return TCssColor{*srgb, *alpha};
}
