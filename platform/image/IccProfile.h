#pragma once

#include "model/color/Color.h"
#include "model/color/ColorSpaces.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct TIccLoad;

// A display's ICC profile, checked and ready to convert the display's colours
// into sRGB (LittleCMS 2, relative colorimetric).
class TIccProfile {
public:
    ~TIccProfile();
    TIccProfile(const TIccProfile&) = delete;
    TIccProfile& operator=(const TIccProfile&) = delete;

    // The profile's own name for itself, "Adobe RGB (1998)".
    const QString& description() const { return fDescription; }
    // A colour as the display shows it, in sRGB; a colour the display shows
    // beyond sRGB comes out below 0 or above 1 (matrix profiles), unclipped.
    TSrgb toSrgb(TColor color) const;

private:
    friend TIccLoad LoadIccProfile(const QByteArray& bytes);
    TIccProfile() = default;
    void* fContext = nullptr;   // cmsContext: the profile's own error log
    void* fTransform = nullptr; // cmsHTRANSFORM
    QString fDescription;
};

// A profile larger than this is no display's: left out unread.
inline constexpr qsizetype MaxIccProfileBytes = 4 << 20;

// A profile from its bytes, or why it cannot serve (not an ICC profile,
// damaged, a printer's or another colour space's, too large).
struct TIccLoad {
    std::shared_ptr<const TIccProfile> profile;
    QString problem;
};
TIccLoad LoadIccProfile(const QByteArray& bytes);
