// The conversions of CSS Color 4's sample code: each space through CIE XYZ
// (D65, or D50 adapted by Bradford) into linear sRGB, then encoded.
#include "model/color/ColorSpaces.h"

#include "model/color/ColorText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

using TVector = std::array<double, 3>;
using TMatrix = std::array<TVector, 3>;

// The vector stands on the right, so in a chain of conversions the matrix next to it is applied
// first.
TVector operator*(const TMatrix& m, const TVector& v)
{
    TVector out{};
    for (int row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// FromXyzD65 uses this table forwards and SrgbToDisplayP3 inverts it, so both directions rest on
// the same numbers.
constexpr TMatrix XyzD65ToLinearSrgb{
    {{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
     {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
     {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
constexpr TMatrix D50ToD65{{{0.955473421488075, -0.02309845494876471, 0.06325924320057072},
                            {-0.0283697093338637, 1.0099953980813041, 0.021041441191917323},
                            {0.012314014864481998, -0.020507649298898964, 1.330365926242124}}};
constexpr TMatrix LinearP3ToXyzD65{{{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                                    {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                                    {0.0, 0.04511338185890264, 1.043944368900976}}};
constexpr TMatrix LinearA98ToXyzD65{
    {{0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
     {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
     {0.02703136138641234, 0.07068885253582723, 0.9913375368376388}}};
// Unlike the other RGB tables this one leads to D50, so its result has to go through FromXyzD50.
constexpr TMatrix LinearProPhotoToXyzD50{
    {{0.7977666449006423, 0.13518129740053308, 0.0313477341283922},
     {0.2880748288194013, 0.711835234241873, 0.00008993693872564},
     {0.0, 0.0, 0.8251046025104602}}};
constexpr TMatrix LinearRec2020ToXyzD65{
    {{0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
     {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
     {0.0, 0.028072693049087428, 1.060985057710791}}};

// Divides the cofactors by the determinant without testing it for zero, so the matrix must be
// invertible.
TMatrix Inverse(const TMatrix& m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    TMatrix inverse{};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // the cofactor of the transposed place, by the cyclic rule
            const int r1 = (column + 1) % 3, r2 = (column + 2) % 3;
            const int c1 = (row + 1) % 3, c2 = (row + 2) % 3;
            // The cyclic indices already carry the cofactor's sign. For row 0, column 1 this reads
            // m[2][1] * m[0][2] - m[2][2] * m[0][1], the negated minor, so no separate sign is
            // needed.
            inverse[row][column] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    return inverse;
}

// The curve only sees values from 0 up, since a fractional power of a negative number is not a
// number. It is a plain function pointer, so the lambdas passed in cannot capture anything.
double Mirrored(double value, double (*curve)(double))
{
    return value < 0 ? -curve(-value) : curve(value);
}

// Nothing is clipped here: values below 0 or above 1 go on to the caller, and IsOutsideSrgb
// depends on them.
TSrgb Encoded(const TVector& linearSrgb)
{
    return {LinearToSrgb(linearSrgb[0]), LinearToSrgb(linearSrgb[1]), LinearToSrgb(linearSrgb[2])};
}

TSrgb FromXyzD65(const TVector& xyz)
{
    return Encoded(XyzD65ToLinearSrgb * xyz);
}

// The white point has to be adapted before the sRGB matrix, which expects D65.
TSrgb FromXyzD50(const TVector& xyz)
{
    return FromXyzD65(D50ToD65 * xyz);
}

double A98ToLinear(double value)
{
    return Mirrored(value, [](double v) { return std::pow(v, 563.0 / 256); });
}

double ProPhotoToLinear(double value)
{
    return Mirrored(value, [](double v) { return v <= 16.0 / 512 ? v / 16 : std::pow(v, 1.8); });
}

double Rec2020ToLinear(double value)
{
    return Mirrored(value, [](double v) {
        constexpr double alpha = 1.09929682680944;
        constexpr double beta = 0.018053968510807;
        // beta is a bound in linear light, while v is encoded. Multiplying by the slope 4.5 turns
        // it into the encoded bound, about 0.0812.
        return v < beta * 4.5 ? v / 4.5 : std::pow((v + alpha - 1) / alpha, 1 / 0.45);
    });
}

// One of hsl()'s three channels (CSS Color 4, section 7.1).
double HslChannel(int n, double hue, double saturation, double lightness)
{
    // n shifts the hue for each channel: 0 for red, 8 for green, 4 for blue. For hue 120, full
    // saturation and lightness 0.5, k is 4, 0 and 8, which gives 0, 1 and 0, pure green.
    const double k = std::fmod(n + hue / 30, 12);
    // The furthest a channel can move from the lightness. It is zero at lightness 0 and 1, so
    // those give black and white whatever the hue.
    const double a = saturation * std::min(lightness, 1 - lightness);
    return lightness - a * std::max(-1.0, std::min({k - 3, 9 - k, 1.0}));
}

double NormalHue(double hue)
{
    // The remainder keeps the sign of the hue, so -30 stays -30 and needs a full turn added to
    // become 330. HslChannel relies on this, as its own remainder would also keep a negative sign.
    const double h = std::fmod(hue, 360);
    return h < 0 ? h + 360 : h;
}

} // namespace

TSrgb ColorToSrgb(TColor color)
{
    const TRgb c = ColorChannels(color);
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0};
}

bool IsOutsideSrgb(const TSrgb& srgb)
{
    // Half an 8-bit step: a colour that rounds into the gamut is in it.
    constexpr double margin = 0.5 / 255;
    // The margin is about 0.002, so 1.001 still counts as inside and 1.003 does not.
    const auto outside = [](double channel) { return channel < -margin || channel > 1 + margin; };
    return outside(srgb.r) || outside(srgb.g) || outside(srgb.b);
}

int Channel(double unit)
{
    // Halves go up, as CSS rounds them. A half written as one ("rgb(30.5 0 0)")
    // arrives here divided by 255 and multiplied back, a hair off either way.
    constexpr double hair = 1e-9;
    // Clamping comes first and keeps the result within 0 to 255, which ColorFromRgb needs because
    // it shifts channels without masking them. 0.5 becomes 127.5 and rounds up to 128.
    return int(std::floor(std::clamp(unit, 0.0, 1.0) * 255 + 0.5 + hair));
}

TColor ClippedColor(const TSrgb& srgb)
{
    return ColorFromRgb(Channel(srgb.r), Channel(srgb.g), Channel(srgb.b));
}

double SrgbToLinear(double channel)
{
    // The two curves switch at the same point, each in its own units: 0.04045 / 12.92 is about
    // 0.0031308, the bound in LinearToSrgb.
    return Mirrored(channel, [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    });
}

double LinearToSrgb(double linear)
{
    return Mirrored(linear, [](double v) {
        return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    });
}

TSrgb SrgbFromHsl(double hue, double saturation, double lightness)
{
    const double h = NormalHue(hue);
    return {HslChannel(0, h, saturation, lightness), HslChannel(8, h, saturation, lightness),
            HslChannel(4, h, saturation, lightness)};
}

TSrgb SrgbFromHwb(double hue, double whiteness, double blackness)
{
    // Whiteness and blackness that fill the colour leave no room for a hue, and only their ratio
    // counts: 0.6 and 0.6 give a grey of 0.5. The sum is at least 1 here, so the division is never
    // by zero.
    if (whiteness + blackness >= 1) {
        const double grey = whiteness / (whiteness + blackness);
        return {grey, grey, grey};
    }
    const TSrgb pure = SrgbFromHsl(hue, 1, 0.5);
    // Squeezes the pure hue between the whiteness and 1 less the blackness: with 0.2 and 0.3, a
    // channel of 0 becomes 0.2 and one of 1 becomes 0.7.
    const auto mix = [&](double c) { return c * (1 - whiteness - blackness) + whiteness; };
    return {mix(pure.r), mix(pure.g), mix(pure.b)};
}

TSrgb SrgbFromLab(double lightness, double a, double b)
{
    constexpr double kappa = 24389.0 / 27;
    constexpr double epsilon = 216.0 / 24389;
    // The white point's XYZ from its chromaticity x and y, scaled so that Y is 1.
    constexpr TVector d50White{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};
    const double f1 = (lightness + 16) / 116;
    const double f0 = a / 500 + f1;
    const double f2 = f1 - b / 200;
    const auto inverse = [&](double f) {
        return f * f * f > epsilon ? f * f * f : (116 * f - 16) / kappa;
    };
    // kappa times epsilon is 8, the lightness below which the cube gives way to a straight line.
    // Lightness 100 makes f1 equal to 1 and so y equal to 1.
    const double y = lightness > kappa * epsilon ? f1 * f1 * f1 : lightness / kappa;
    return FromXyzD50({inverse(f0) * d50White[0], y * d50White[1], inverse(f2) * d50White[2]});
}

TSrgb SrgbFromOkLab(double lightness, double a, double b)
{
    // Björn Ottosson's inverse matrices, through cone responses.
    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    // A whole-number power keeps the sign of a negative base, so these cubes need no mirroring.
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    // This matrix leads straight to linear sRGB, so only the encoding is left to do.
    return Encoded({4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                    -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                    -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s});
}

TAb FromPolar(double chroma, double hue)
{
    const double radians = hue * std::numbers::pi / 180;
    // Sine and cosine repeat every turn, so hues below 0 or above 360 need no normalising;
    // ColorFamily relies on that.
    return {chroma * std::cos(radians), chroma * std::sin(radians)};
}

TSrgb SrgbFrom(TRgbSpace space, double c0, double c1, double c2)
{
    // Decodes the three components with the space's own curve. The linear and XYZ cases skip it,
    // since their components are already linear.
    const auto linear = [&](double (*curve)(double)) {
        return TVector{curve(c0), curve(c1), curve(c2)};
    };
    switch (space) {
    case TRgbSpace::Srgb:
        return {c0, c1, c2};
    case TRgbSpace::SrgbLinear:
        return Encoded({c0, c1, c2});
    case TRgbSpace::DisplayP3:
        return FromXyzD65(LinearP3ToXyzD65 * linear(SrgbToLinear));
    case TRgbSpace::A98Rgb:
        return FromXyzD65(LinearA98ToXyzD65 * linear(A98ToLinear));
    case TRgbSpace::ProPhotoRgb:
        return FromXyzD50(LinearProPhotoToXyzD50 * linear(ProPhotoToLinear));
    case TRgbSpace::Rec2020:
        return FromXyzD65(LinearRec2020ToXyzD65 * linear(Rec2020ToLinear));
    case TRgbSpace::XyzD50:
        return FromXyzD50({c0, c1, c2});
    case TRgbSpace::XyzD65:
        return FromXyzD65({c0, c1, c2});
    }
    // Reached only by a value outside the enumeration, which gives black.
    return {};
}

TSrgb SrgbToDisplayP3(const TSrgb& srgb)
{
    // The inverses are worked out on the first call and kept.
    static const TMatrix XyzD65ToLinearP3 = Inverse(LinearP3ToXyzD65);
    static const TMatrix LinearSrgbToXyzD65 = Inverse(XyzD65ToLinearSrgb);
    const TVector linear{SrgbToLinear(srgb.r), SrgbToLinear(srgb.g), SrgbToLinear(srgb.b)};
    // The parentheses are needed, as a matrix can only be multiplied by a vector here. Encoded
    // also fits the result because Display P3 shares sRGB's transfer curve. Pure sRGB red comes
    // out near 0.92 0.20 0.14.
    return Encoded(XyzD65ToLinearP3 * (LinearSrgbToXyzD65 * linear));
}
