#pragma once

#include "model/color/ColorSpaces.h"
#include "model/color/ColorText.h"

#include <QString>
#include <optional>
#include <vector>

// A format of the "Copy as" menu: a name and a template the colour fills in.
// Placeholders: {r} {g} {b} (0-255), {rf} {gf} {bf} (0-1, three decimals),
// {hex} (rrggbb), {HEX} (RRGGBB), {h} {s} {l} (HSL, rounded), {number} (the
// colour number), {hsv}, {oklab}, {oklch} and {p3} (the three values of each, as
// in CSS), {name} and {xkcd-name} (the nearest named colour of CSS and of the
// xkcd survey), and {{ and }} for braces. Anything else in braces stays as it
// stands.
struct TColorFormat {
    QString name;
    QString pattern;
};

// The formats Huelark brings, in menu order.
const std::vector<TColorFormat>& BuiltinFormats();

// The "Copy as" menu: the built-in formats, then the user's.
std::vector<TColorFormat> MenuFormats(const std::vector<TColorFormat>& userFormats);

// The template filled in for a colour; a system colour is resolved first. A
// colour read from a wider display brings its exact sRGB value, which may lie
// outside sRGB: {oklab}, {oklch} and {p3} give that value, the rest the colour.
QString ExpandTemplate(const QString& pattern, TColor color,
                       const std::optional<TSrgb>& exact = std::nullopt);

// What `--format` names: a panel notation (its tagged text), a format of the
// menu (built-in or the user's), or a template of its own.
struct TFormatChoice {
    std::optional<TNotation> notation;
    QString pattern;
};

// The names `--format` takes besides a template: the panel's notations, the
// colour's names ("name", "xkcd-name"), the built-in formats, then the user's. Names compare
// ignoring case.
std::vector<QString> FormatNames(const std::vector<TColorFormat>& userFormats);
// The format a name or template asks for; nothing for a name that is none of
// these and not a template (no braces).
std::optional<TFormatChoice> FindFormat(const QString& nameOrTemplate,
                                        const std::vector<TColorFormat>& userFormats);
QString FormatColor(const TFormatChoice& format, TColor color,
                    const std::optional<TSrgb>& exact = std::nullopt);
