#pragma once

#include "model/color/ColorText.h"

// The two colour themes of the main window, as colour numbers. The light one
// is the designed look; the dark one is applied at start when the desktop asks.
#include <optional>

struct TThemeColors {
    TColor window;
    TColor leftPanel; // also the swatch before any colour is current
    TColor titleStrip;
    TColor tagBackground;
    TColor tagText;
    TColor captionText;
    std::optional<TColor> titleButtonText; // none: the desktop's own
};

inline constexpr TThemeColors LightTheme{15461355, 15780518, 14923362,    15381376,
                                         5131854,  0,        std::nullopt};
inline constexpr TThemeColors DarkTheme{5525323,  7960953,  4604478, 4604478,
                                        16777215, 16777215, 16777215};

// The list keeps its own light colours in both themes, its grey text included.
inline constexpr TColor ListBackground = 15657960;
inline constexpr TColor ListText = 7171437; // the classic grey text, (109, 109, 109)
