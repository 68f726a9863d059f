/*
 * Turns a colour into text by name or by template. FindFormat resolves what the caller asked for
 * into a TFormatChoice, and FormatColor carries it out, through TaggedNotationText for a panel
 * notation and through ExpandTemplate for a template. ExpandTemplate first computes a table of
 * placeholder values for the colour, then copies the template in one pass and puts the values in.
 * The built-in formats are built once and shared, while the user's formats are passed in by the
 * caller on each call.
 */
#include "model/color/ColorFormats.h"

#include "model/color/ColorMath.h"
#include "model/color/ColorNames.h"

#include <array>
#include <cmath>

namespace {

// The panel's notations as `--format` names them, in panel order.
constexpr std::array<std::pair<TNotation, const char*>, 6> NotationNames{{
    {TNotation::Rgb, "rgb"},
    {TNotation::Html, "html"},
    {TNotation::Pascal, "pascal"},
    {TNotation::CHex, "chex"},
    {TNotation::Cmyk, "cmyk"},
    {TNotation::Number, "number"},
}};

// A number with fixed decimals that never reads "-0".
QString Fixed(double value, int decimals)
{
    // Rounding comes before the test for zero, because a small negative value only becomes zero by
    // rounding: -0.00004 with four decimals scales to -0.4 and rounds to a negative zero. That
    // compares equal to 0 and is replaced by a plain 0.0, so the sign is dropped.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    return QString::number(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

// Degrees rounded to whole numbers, 360 read as 0.
QString WholeDegrees(double degrees)
{
    // The remainder is taken after rounding, so 359.6 becomes 360 and then 0.
    return QString::number(std::lround(degrees) % 360);
}

// Gives the number without a percent sign, which the templates write themselves. Halves round away
// from zero, so 0.125 gives 13.
QString Percent(double fraction)
{
    return QString::number(std::lround(fraction * 100));
}

// Every placeholder's text for one colour.
struct TPlaceholders {
    // Everything except the names is computed here, whichever placeholders the template uses. The
    // exact value feeds only oklab, oklch and p3, so the other placeholders describe the 8-bit
    // colour.
    TPlaceholders(TColor color, const std::optional<TSrgb>& exact)
        : fColor(color)
    {
        const TRgb c = ColorChannels(color);
        const THsl hsl = ColorToHsl(color);
        const THsv hsv = ColorToHsv(color);
        const TSrgb unclipped = exact.value_or(ColorToSrgb(color));
        const TOkLab lab = SrgbToOkLab(unclipped);
        const TOkLch lch = SrgbToOkLch(unclipped);
        const TSrgb p3 = SrgbToDisplayP3(unclipped);
        const QString hex = ColorToHtmlText(color);
        // The rows must match the size of the array. A size left too large would add entries with
        // an empty name, and "{}" in a template would then match one of them and vanish. The hue
        // of oklch is rounded to its two decimals before the remainder, so that 359.996 reads 0.00
        // and not 360.00.
        values = {{
            {QStringLiteral("r"), QString::number(c.r)},
            {QStringLiteral("g"), QString::number(c.g)},
            {QStringLiteral("b"), QString::number(c.b)},
            {QStringLiteral("rf"), Fixed(c.r / 255.0, 3)},
            {QStringLiteral("gf"), Fixed(c.g / 255.0, 3)},
            {QStringLiteral("bf"), Fixed(c.b / 255.0, 3)},
            {QStringLiteral("hex"), hex},
            {QStringLiteral("HEX"), hex.toUpper()},
            {QStringLiteral("h"), WholeDegrees(hsl.h)},
            {QStringLiteral("s"), Percent(hsl.s)},
            {QStringLiteral("l"), Percent(hsl.l)},
            {QStringLiteral("number"), ColorToNumberText(color)},
            {QStringLiteral("hsv"),
             QStringLiteral("%1 %2% %3%").arg(WholeDegrees(hsv.h), Percent(hsv.s), Percent(hsv.v))},
            {QStringLiteral("oklab"),
             QStringLiteral("%1% %2 %3")
                 .arg(Fixed(lab.l * 100, 2), Fixed(lab.a, 4), Fixed(lab.b, 4))},
            {QStringLiteral("oklch"),
             QStringLiteral("%1% %2 %3")
                 .arg(Fixed(lch.l * 100, 2), Fixed(lch.c, 4),
                      Fixed(std::fmod(std::round(lch.h * 100) / 100, 360), 2))},
            {QStringLiteral("p3"),
             QStringLiteral("%1 %2 %3").arg(Fixed(p3.r, 4), Fixed(p3.g, 4), Fixed(p3.b, 4))},
        }};
    }

    // An empty result means the name is unknown, which tells ExpandTemplate to leave the text in
    // the template as it stands.
    std::optional<QString> find(QStringView name) const
    {
        for (const auto& [placeholder, value] : values)
            if (placeholder == name) // case matters: {hex} and {HEX} differ
                return value;
        // Names only when asked for: the search is the dearest placeholder.
        if (name == u"name")
            return NearestColorName(fColor, TNameList::Css).name;
        if (name == u"xkcd-name")
            return NearestColorName(fColor, TNameList::Xkcd).name;
        return std::nullopt;
    }

    // The two name placeholders are not in the table, so their greatest length has to be given
    // here. A longer name handled in find needs a larger number, or ExpandTemplate stops looking
    // before its closing brace.
    static constexpr qsizetype LongestName = 9; // "xkcd-name"
    // Kept for the name searches, which run only when find is called.
    TColor fColor;
    std::array<std::pair<QString, QString>, 16> values;
};

// The colour's names, which `--format` takes as it takes a notation's.
constexpr std::array<std::pair<const char*, const char*>, 2> NameFormats{{
    {"name", "{name}"},
    {"xkcd-name", "{xkcd-name}"},
}};

} // namespace

const std::vector<TColorFormat>& BuiltinFormats()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::vector<TColorFormat> formats{
        {QStringLiteral("HSL"), QStringLiteral("hsl({h} {s}% {l}%)")},
        {QStringLiteral("HSV"), QStringLiteral("hsv({hsv})")},
        {QStringLiteral("OKLCH"), QStringLiteral("oklch({oklch})")},
        {QStringLiteral("OKLab"), QStringLiteral("oklab({oklab})")},
        {QStringLiteral("Display P3"), QStringLiteral("color(display-p3 {p3})")},
        {QStringLiteral("CSS"), QStringLiteral("rgb({r} {g} {b})")},
        {QStringLiteral("QColor"), QStringLiteral("QColor({r}, {g}, {b})")},
        {QStringLiteral("Flutter"), QStringLiteral("Color(0xFF{HEX})")},
        {QStringLiteral("GLSL"), QStringLiteral("vec3({rf}, {gf}, {bf})")},
    };
    return formats;
}

// Returns a copy, so the shared built-in list is never changed. Equal names are not merged; the
// built-in one simply comes first.
std::vector<TColorFormat> MenuFormats(const std::vector<TColorFormat>& userFormats)
{
    std::vector<TColorFormat> formats = BuiltinFormats();
    formats.insert(formats.end(), userFormats.begin(), userFormats.end());
    return formats;
}

// The scan runs over the template and not over the result, so braces inside an inserted value
// would not be expanded again.
QString ExpandTemplate(const QString& pattern, TColor color, const std::optional<TSrgb>& exact)
{
    const TPlaceholders placeholders(color, exact);
    qsizetype longest = TPlaceholders::LongestName;
    for (const auto& [placeholder, value] : placeholders.values)
        longest = std::max(longest, placeholder.size());
    QString text;
    text.reserve(pattern.size());
    const qsizetype size = pattern.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar ch = pattern[i];
        // Doubled braces are tested before placeholders. With red at 255, "{{{r}}}" gives "{255}":
        // the first pair becomes a brace, {r} is filled in, and the last pair becomes the closing
        // brace.
        const bool doubled = i + 1 < size && pattern[i + 1] == ch;
        if ((ch == u'{' || ch == u'}') && doubled) {
            text += ch;
            ++i;
            continue;
        }
        // The position of the closing brace is counted from the character after the opening one.
        // The search takes one character more than the longest name to reach that brace:
        // "xkcd-name" fills places 0 to 8 and its brace stands at 9. An opening brace at the very
        // end searches an empty slice and finds nothing.
        if (ch == u'{') {
            // Only as far as the longest placeholder: a search to the end from
            // every "{" would make a long template quadratic.
            const qsizetype close = QStringView(pattern)
                                        .sliced(i + 1, std::min(size - i - 1, longest + 1))
                                        .indexOf(u'}');
            if (close >= 0) {
                if (const std::optional<QString> value =
                        placeholders.find(QStringView(pattern).sliced(i + 1, close))) {
                    text += *value;
                    // Moves to the closing brace, and the loop's own step goes past it. For "{r}"
                    // at 0, close is 1 and i becomes 2.
                    i += close + 1;
                    continue;
                }
            }
        }
        // For an unknown placeholder only the opening brace is copied and the scan goes on right
        // behind it, so "{foo{r}" still gets its {r} filled in.
        text += ch;
    }
    return text;
}

// The order is the one in which FindFormat searches, so of two equal names the earlier is the one
// it finds.
std::vector<QString> FormatNames(const std::vector<TColorFormat>& userFormats)
{
    std::vector<QString> names;
    for (const auto& [notation, name] : NotationNames)
        names.push_back(QString::fromLatin1(name));
    for (const auto& [name, pattern] : NameFormats)
        names.push_back(QString::fromLatin1(name));
    for (const TColorFormat& format : MenuFormats(userFormats))
        names.push_back(format.name);
    return names;
}

// The first match wins, so a user's format named like a notation or a built-in format is not
// reached by its name. Names are compared before the text is tried as a template.
std::optional<TFormatChoice> FindFormat(const QString& nameOrTemplate,
                                        const std::vector<TColorFormat>& userFormats)
{
    for (const auto& [notation, name] : NotationNames)
        if (nameOrTemplate.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return TFormatChoice{notation, {}};
    for (const auto& [name, pattern] : NameFormats)
        if (nameOrTemplate.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return TFormatChoice{std::nullopt, QString::fromLatin1(pattern)};
    for (const TColorFormat& format : MenuFormats(userFormats))
        if (nameOrTemplate.compare(format.name, Qt::CaseInsensitive) == 0)
            return TFormatChoice{std::nullopt, format.pattern};
    // Without an opening brace there is nothing to fill in, so the text counts as an unknown name
    // and the caller gets nothing.
    if (nameOrTemplate.contains(u'{'))
        return TFormatChoice{std::nullopt, nameOrTemplate};
    return std::nullopt;
}

// The notation decides when it is set; the pattern is then empty and the exact value goes unused.
QString FormatColor(const TFormatChoice& format, TColor color, const std::optional<TSrgb>& exact)
{
    return format.notation ? TaggedNotationText(*format.notation, color)
                           : ExpandTemplate(format.pattern, color, exact);
}
