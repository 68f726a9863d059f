/*
 * Finds the named colour that looks closest to a given one, measured by the CIEDE2000 difference
 * in CIE Lab. Each name list is converted to Lab once, on the first lookup, and kept sorted by
 * lightness. A search starts at the colour's own lightness and walks outwards both ways, ending
 * each way once lightness alone rules out the rest. This pruning relies on LightnessWeight and
 * MaxLightnessWeight agreeing with the formula in Ciede2000, so they have to change together.
 */
#include "model/color/ColorNames.h"

#include "model/color/ColorSpaces.h"
#include "model/color/ColorText.h"
#include "model/color/NamedColors.h"
#include "model/color/XkcdColors.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_set>
#include <vector>

namespace {

// CIE Lab relative to D65 white, without adaptation.
struct TLab {
    double l = 0;
    double a = 0;
    double b = 0;
};

TLab LabOf(int r, int g, int b)
{
    const double lr = SrgbToLinear(r / 255.0);
    const double lg = SrgbToLinear(g / 255.0);
    const double lb = SrgbToLinear(b / 255.0);
    constexpr double whiteX = 0.3127 / 0.3290;
    constexpr double whiteZ = (1 - 0.3127 - 0.3290) / 0.3290;
    const double x = (0.4123907992659595 * lr + 0.357584339383878 * lg + 0.1804807884018343 * lb);
    const double y = (0.21263900587151036 * lr + 0.715168678767756 * lg + 0.07219231536073371 * lb);
    const double z =
        (0.01933081871559185 * lr + 0.11919477979462598 * lg + 0.9505321522496606 * lb);
    // A cube root, with a straight line near black. The two meet at epsilon, where both give 6/29,
    // and t = 0 gives 16/116, which makes the lightness exactly 0 for black.
    const auto f = [](double t) {
        constexpr double epsilon = 216.0 / 24389;
        constexpr double kappa = 24389.0 / 27;
        return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
    };
    const double fx = f(x / whiteX);
    const double fy = f(y);
    const double fz = f(z / whiteZ);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double Degrees(double radians)
{
    const double degrees = radians * 180 / std::numbers::pi;
    return degrees < 0 ? degrees + 360 : degrees;
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// CIEDE2000's lightness weight; at most MaxLightnessWeight over lightness 0 to 100.
double LightnessWeight(double meanLightness)
{
    const double offset = (meanLightness - 50) * (meanLightness - 50);
    return 1 + 0.015 * offset / std::sqrt(20 + offset);
}
// The weight is largest at lightness 0 and 100: 1 + 0.015 * 2500 / sqrt(2520) is about 1.747. A
// value here below the true maximum would let the search stop too early and miss the nearest
// colour.
constexpr double MaxLightnessWeight = 1.75;

// A Lab colour with its chroma, which CIEDE2000 needs of both colours.
struct TLabC {
    TLab lab;
    double chroma = 0;
};

TLabC WithChroma(const TLab& lab)
{
    return {lab, std::sqrt(lab.a * lab.a + lab.b * lab.b)};
}

// CIEDE2000 as Sharma, Wu and Dalal give it (2005), with unit weights. Square
// roots in place of hypot and the hue weight's four cosines from one angle's
// sine and cosine: the lookup runs it hundreds of times.
double Ciede2000(const TLabC& first, const TLabC& second)
{
    const TLab& one = first.lab;
    const TLab& other = second.lab;
    const auto seventh = [](double c) {
        const double c2 = c * c;
        return c2 * c2 * c2 * c;
    };
    constexpr double twentyFive7 = 6103515625.0; // 25^7
    const double meanChroma = (first.chroma + second.chroma) / 2;
    const double g =
        0.5 * (1 - std::sqrt(seventh(meanChroma) / (seventh(meanChroma) + twentyFive7)));
    // Stretches the a axis for weak colours: the factor is 1.5 at zero chroma and falls towards 1
    // as the mean chroma grows.
    const double a1 = (1 + g) * one.a;
    const double a2 = (1 + g) * other.a;
    const double c1 = std::sqrt(a1 * a1 + one.b * one.b);
    const double c2 = std::sqrt(a2 * a2 + other.b * other.b);
    const double h1 = c1 == 0 ? 0 : Degrees(std::atan2(one.b, a1));
    const double h2 = c2 == 0 ? 0 : Degrees(std::atan2(other.b, a2));

    const double deltaL = other.l - one.l;
    const double deltaC = c2 - c1;
    double deltaHue = 0;
    // Stays a plain sum when either colour is grey: the grey's hue is 0, so the sum is the other
    // colour's hue.
    double meanHue = h1 + h2;
    if (c1 * c2 != 0) {
        deltaHue = h2 - h1;
        if (deltaHue > 180)
            deltaHue -= 360;
        else if (deltaHue < -180)
            deltaHue += 360;
        // Hues more than 180 apart are averaged across 0: 350 and 20 add up to 370 and give (370 -
        // 360) / 2 = 5, not 185.
        if (std::abs(h1 - h2) <= 180)
            meanHue = (h1 + h2) / 2;
        else
            meanHue = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double deltaH = 2 * std::sqrt(c1 * c2) * std::sin(Radians(deltaHue) / 2);

    const double meanC = (c1 + c2) / 2;
    // cos(h - 30), cos 2h, cos(3h + 6), cos(4h - 63) by the angle-sum formulas;
    // cosOf(x, d) is cos(x + d) from cos x and sin x
    const double cosH = std::cos(Radians(meanHue));
    const double sinH = std::sin(Radians(meanHue));
    const double cos2H = 2 * cosH * cosH - 1;
    const double sin2H = 2 * sinH * cosH;
    const double cos3H = cosH * (4 * cosH * cosH - 3);
    const double sin3H = sinH * (3 - 4 * sinH * sinH);
    const double cos4H = 2 * cos2H * cos2H - 1;
    const double sin4H = 2 * sin2H * cos2H;
    const auto cosOf = [](double cosX, double sinX, double degrees) {
        return cosX * std::cos(Radians(degrees)) - sinX * std::sin(Radians(degrees));
    };
    const double t = 1 - 0.17 * cosOf(cosH, sinH, -30) + 0.24 * cos2H +
                     0.32 * cosOf(cos3H, sin3H, 6) - 0.20 * cosOf(cos4H, sin4H, -63);
    const double hueOffset = (meanHue - 275) / 25;
    const double rotation = 30 * std::exp(-hueOffset * hueOffset);
    const double rc = 2 * std::sqrt(seventh(meanC) / (seventh(meanC) + twentyFive7));
    const double sl = LightnessWeight((one.l + other.l) / 2);
    const double sc = 1 + 0.045 * meanC;
    const double sh = 1 + 0.015 * meanC * t;
    // The rotation is at most 30 degrees, at hue 275, so this lies between -1.74 and 0. It ties
    // chroma and hue differences together, mainly among blues.
    const double rt = -std::sin(Radians(2 * rotation)) * rc;
    const double l = deltaL / sl;
    const double c = deltaC / sc;
    const double h = deltaH / sh;
    // As rt stays above -2, the chroma and hue terms together cannot be negative. The distance is
    // therefore never less than the lightness term alone, which the search's early exits depend
    // on. The clamp keeps a rounding error out of the square root.
    return std::sqrt(std::max(0.0, l * l + c * c + h * h + rt * c * h));
}

struct TCandidate {
    TLabC lab;
    // Red is in the highest byte here, the reverse of a TColor.
    int rgb = 0;
    int order = 0; // place in the list, for ties
    const char* name = nullptr;
};

// A list's colours, one per value, ordered by lightness so that a search can
// stop where the lightness alone puts every further colour farther away.
class TCandidates {
public:
    explicit TCandidates(std::span<const TNamedColor> colors)
    {
        std::unordered_set<int> seen;
        for (const TNamedColor& color : colors) {
            // When a list gives one value several names, the first name is kept.
            if (!seen.insert(color.rgb).second)
                continue;
            fCandidates.push_back(
                {WithChroma(LabOf(color.rgb >> 16, color.rgb >> 8 & 0xff, color.rgb & 0xff)),
                 color.rgb, int(fCandidates.size()), color.name});
        }
        std::sort(
            fCandidates.begin(), fCandidates.end(),
            [](const TCandidate& a, const TCandidate& b) { return a.lab.lab.l < b.lab.lab.l; });
    }

    TColorName nearest(TRgb rgb) const
    {
        const TLabC color = WithChroma(LabOf(rgb.r, rgb.g, rgb.b));
        const double l = color.lab.l;
        const auto start = std::lower_bound(
            fCandidates.begin(), fCandidates.end(), l,
            [](const TCandidate& candidate, double l) { return candidate.lab.lab.l < l; });
        const TCandidate* best = nullptr;
        double bestDistance = INFINITY;
        // Skips the full formula when the lightness term alone is already larger than the best
        // distance. The test is strict, so a candidate that could still tie goes on to the
        // comparison by list order.
        const auto consider = [&](const TCandidate& candidate) {
            const double deltaL = std::abs(candidate.lab.lab.l - l);
            if (deltaL / LightnessWeight((candidate.lab.lab.l + l) / 2) > bestDistance)
                return;
            const double distance = Ciede2000(color, candidate.lab);
            if (distance < bestDistance ||
                (distance == bestDistance && candidate.order < best->order)) {
                best = &candidate;
                bestDistance = distance;
            }
        };
        // Divides by the largest weight instead of the candidate's own, so the bound only grows
        // with the lightness gap. Once one candidate is beyond reach, all those further on in that
        // direction are too.
        const auto beyondReach = [&](const TCandidate& candidate) {
            return std::abs(candidate.lab.lab.l - l) / MaxLightnessWeight > bestDistance;
        };
        auto up = start;
        auto down = start;
        // Takes one step up and one step down in turn, so close colours come first and the best
        // distance shrinks early. A direction is closed by moving its iterator to the end of its
        // range.
        while (up != fCandidates.end() || down != fCandidates.begin()) {
            if (up != fCandidates.end()) {
                if (beyondReach(*up))
                    up = fCandidates.end();
                else
                    consider(*up++);
            }
            if (down != fCandidates.begin()) {
                if (beyondReach(*(down - 1)))
                    down = fCandidates.begin();
                else
                    consider(*--down);
            }
        }
        // The first candidate considered sets `best`, so the list must hold at least one colour.
        // The channels are packed red first to compare with the list's values.
        return {QString::fromLatin1(best->name), best->rgb == (rgb.r << 16 | rgb.g << 8 | rgb.b)};
    }

private:
    std::vector<TCandidate> fCandidates;
};

} // namespace

TColorName NearestColorName(TColor color, TNameList list)
{
    // Both lists are prepared on the first call, whichever one is asked for; later calls only
    // search.
    static const TCandidates css(CssNamedColors());
    static const TCandidates xkcd(XkcdColors());
    return (list == TNameList::Css ? css : xkcd).nearest(ColorChannels(color));
}

QString ColorNameText(const TColorName& name)
{
    return name.exact ? name.name : QStringLiteral("≈ ") + name.name;
}
