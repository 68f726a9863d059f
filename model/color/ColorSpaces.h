#pragma once

#include "model/color/Color.h"

// The colour spaces of CSS Color 4, converted into sRGB.

// sRGB in its own gamma-encoded units: 0 to 1 inside the gamut. A colour from
// a wider space may lie outside it, below 0 or above 1.
struct TSrgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// A colour number's channels as fractions; a system colour is resolved first.
TSrgb ColorToSrgb(TColor color);
// Whether a colour lies outside sRGB by more than rounding to 8 bits hides.
bool IsOutsideSrgb(const TSrgb& srgb);

// A channel of 0 to 255 from a fraction of 0 to 1, clipped.
int Channel(double unit);
// Each channel clipped on its own, as a browser draws a colour outside sRGB.
TColor ClippedColor(const TSrgb& srgb);

// sRGB's transfer function and its inverse, mirrored below 0 as CSS extends them.
double SrgbToLinear(double channel);
double LinearToSrgb(double linear);

// Hue in degrees; the rest 0 to 1.
TSrgb SrgbFromHsl(double hue, double saturation, double lightness);
TSrgb SrgbFromHwb(double hue, double whiteness, double blackness);
// CIE Lab relative to D50 white, as CSS's lab(): lightness 0 to 100.
TSrgb SrgbFromLab(double lightness, double a, double b);
// OKLab: lightness 0 to 1.
TSrgb SrgbFromOkLab(double lightness, double a, double b);

// The a and b of a chroma and hue (degrees), for lch() and oklch().
struct TAb {
    double a = 0;
    double b = 0;
};
TAb FromPolar(double chroma, double hue);

// The spaces CSS's color() function names.
enum class TRgbSpace { Srgb, SrgbLinear, DisplayP3, A98Rgb, ProPhotoRgb, Rec2020, XyzD50, XyzD65 };
TSrgb SrgbFrom(TRgbSpace space, double c0, double c1, double c2);
// The same colour in Display P3's gamma-encoded units, as CSS's color(display-p3).
TSrgb SrgbToDisplayP3(const TSrgb& srgb);
