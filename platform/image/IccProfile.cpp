#include "platform/image/IccProfile.h"

#include "model/color/ColorText.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <lcms2.h>
#include <vector>

namespace {

QString Description(cmsHPROFILE profile)
{
    const cmsUInt32Number size =
        cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", nullptr, 0);
    if (size == 0)
        return {};
    std::vector<wchar_t> text(size / sizeof(wchar_t) + 1, L'\0');
    cmsGetProfileInfo(profile, cmsInfoDescription, "en", "US", text.data(), size);
    return QString::fromWCharArray(text.data()).trimmed();
}

// LittleCMS reports a damaged profile through its log; the caller says so in
// its own words, so the log stays quiet instead of writing to the terminal.
void QuietLog(cmsContext, cmsUInt32Number, const char*) {}

} // namespace

TIccProfile::~TIccProfile()
{
    if (fTransform)
        cmsDeleteTransform(fTransform);
    if (fContext)
        cmsDeleteContext(static_cast<cmsContext>(fContext));
}

TSrgb TIccProfile::toSrgb(TColor color) const
{
    const TRgb c = ColorChannels(color);
    const double in[3] = {c.r / 255.0, c.g / 255.0, c.b / 255.0};
    double xyz[3] = {};
    cmsDoTransform(fTransform, in, xyz, 1);
    return SrgbFrom(TRgbSpace::XyzD50, xyz[0], xyz[1], xyz[2]);
}

TIccLoad LoadIccProfile(const QByteArray& bytes)
{
    if (bytes.size() > MaxIccProfileBytes)
        return {nullptr,
                QCoreApplication::translate(
                    "TIccProfile", "it is larger than 4 MiB, which no display profile is")};
    // The header alone is 128 bytes, and "acsp" at 36 marks an ICC profile.
    if (bytes.size() < 132 || bytes.mid(36, 4) != "acsp")
        return {nullptr, QCoreApplication::translate("TIccProfile", "it is not an ICC profile")};

    std::shared_ptr<TIccProfile> loaded(new TIccProfile);
    const cmsContext context = cmsCreateContext(nullptr, nullptr);
    loaded->fContext = context;
    cmsSetLogErrorHandlerTHR(context, QuietLog);
    cmsHPROFILE display =
        cmsOpenProfileFromMemTHR(context, bytes.constData(), cmsUInt32Number(bytes.size()));
    if (!display)
        return {nullptr, QCoreApplication::translate("TIccProfile", "the profile is damaged")};
    const auto closeDisplay = qScopeGuard([display] { cmsCloseProfile(display); });
    if (cmsGetColorSpace(display) != cmsSigRgbData)
        return {nullptr,
                QCoreApplication::translate(
                    "TIccProfile", "it describes no RGB colors (a printer's profile, for one)")};
    const cmsProfileClassSignature kind = cmsGetDeviceClass(display);
    if (kind != cmsSigDisplayClass && kind != cmsSigInputClass && kind != cmsSigColorSpaceClass)
        return {nullptr, QCoreApplication::translate("TIccProfile", "it describes no display")};

    // Into the connection space, D50 XYZ: sRGB's own curve is then applied as
    // CSS extends it below 0 and above 1, where LittleCMS's sRGB profile would
    // bend a colour beyond sRGB out of all proportion.
    cmsHPROFILE xyz = cmsCreateXYZProfileTHR(context);
    const auto closeXyz = qScopeGuard([xyz] { cmsCloseProfile(xyz); });
    loaded->fTransform = cmsCreateTransformTHR(context, display, TYPE_RGB_DBL, xyz, TYPE_XYZ_DBL,
                                               INTENT_RELATIVE_COLORIMETRIC, 0);
    if (!loaded->fTransform)
        return {nullptr, QCoreApplication::translate("TIccProfile", "the profile is damaged")};
    loaded->fDescription = Description(display);
    if (loaded->fDescription.isEmpty())
        loaded->fDescription = QCoreApplication::translate("TIccProfile", "Unnamed profile");
    return {loaded, {}};
}
