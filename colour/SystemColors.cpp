#include "colour/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace {

struct TSystemElement {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
    int r, g, b; // classic default
};

constexpr auto none = std::nullopt;

const std::array<TSystemElement, 31> kElements{{
    {none, QPalette::Active, 200, 200, 200},                      // scroll bar
    {none, QPalette::Active, 0, 0, 0},                            // desktop
    {none, QPalette::Active, 153, 180, 209},                      // active caption
    {none, QPalette::Active, 191, 205, 219},                      // inactive caption
    {QPalette::Window, QPalette::Active, 240, 240, 240},          // menu
    {QPalette::Base, QPalette::Active, 255, 255, 255},            // window
    {QPalette::Shadow, QPalette::Active, 100, 100, 100},          // window frame
    {QPalette::WindowText, QPalette::Active, 0, 0, 0},            // menu text
    {QPalette::Text, QPalette::Active, 0, 0, 0},                  // window text
    {QPalette::HighlightedText, QPalette::Active, 0, 0, 0},       // caption text
    {none, QPalette::Active, 180, 180, 180},                      // active border
    {none, QPalette::Active, 244, 247, 252},                      // inactive border
    {QPalette::Dark, QPalette::Active, 171, 171, 171},            // app workspace
    {QPalette::Highlight, QPalette::Active, 0, 120, 215},         // highlight
    {QPalette::HighlightedText, QPalette::Active, 255, 255, 255}, // highlight text
    {QPalette::Button, QPalette::Active, 240, 240, 240},          // button face
    {QPalette::Mid, QPalette::Active, 160, 160, 160},             // button shadow
    {QPalette::Text, QPalette::Disabled, 109, 109, 109},          // grey text
    {QPalette::ButtonText, QPalette::Active, 0, 0, 0},            // button text
    {QPalette::WindowText, QPalette::Inactive, 0, 0, 0},          // inactive caption text
    {QPalette::Light, QPalette::Active, 255, 255, 255},           // button highlight
    {QPalette::Shadow, QPalette::Active, 105, 105, 105},          // 3D dark shadow
    {QPalette::Midlight, QPalette::Active, 227, 227, 227},        // 3D light
    {QPalette::ToolTipText, QPalette::Active, 0, 0, 0},           // info text
    {QPalette::ToolTipBase, QPalette::Active, 255, 255, 225},     // info background
    {none, QPalette::Active, 0, 0, 0},                            // unused
    {QPalette::Link, QPalette::Active, 0, 102, 204},              // hot light
    {none, QPalette::Active, 185, 209, 234},                      // gradient active caption
    {none, QPalette::Active, 215, 228, 242},                      // gradient inactive caption
    {QPalette::Highlight, QPalette::Active, 0, 120, 215},         // menu highlight
    {QPalette::Window, QPalette::Active, 240, 240, 240},          // menu bar
}};

TColor ToColorNumber(int r, int g, int b)
{
    return TColor(r | g << 8 | b << 16);
}

} // namespace

TColor SystemColor(int elementIndex)
{
    if (elementIndex < 0 || elementIndex >= int(kElements.size()))
        return 0;
    const TSystemElement& element = kElements[std::size_t(elementIndex)];
    // Without a GUI application there is no desktop palette to ask.
    if (element.role && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QColor c = QGuiApplication::palette().color(element.group, *element.role);
        return ToColorNumber(c.red(), c.green(), c.blue());
    }
    return ToColorNumber(element.r, element.g, element.b);
}

QColor ColorToQColor(TColor color)
{
    const TRgb c = ColorChannels(color);
    return QColor(c.r, c.g, c.b);
}
