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

// The tags' text is the darkest grey of the design, deepened to meet WCAG AA
// (4.5:1) on the tags' blue.
inline constexpr TThemeColors LightTheme{15461355, 15780518, 14923362,    15381376,
                                         4408131,  0,        std::nullopt};
inline constexpr TThemeColors DarkTheme{5525323,  7960953,  4604478, 4604478,
                                        16777215, 16777215, 16777215};

// The list keeps its own light colours in both themes, its grey text included:
// the classic greys, each deepened just enough for WCAG AA (4.5:1) against
// what it is drawn on (the list, and the selected row's white text).
inline constexpr TColor ListBackground = 15657960;
inline constexpr TColor ListText = 6974058;              // (106, 106, 106)
inline constexpr TColor SelectedRowBackground = 7763574; // (118, 118, 118)
