#include "platform/SystemPalette.h"

#include "model/color/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

struct TPaletteRole {
    std::optional<QPalette::ColorRole> role;
    QPalette::ColorGroup group = QPalette::Active;
};

constexpr auto none = std::nullopt;

const std::array<TPaletteRole, SystemColorCount> Roles{{
    {none},                                     // scroll bar
    {none},                                     // desktop
    {none},                                     // active caption
    {none},                                     // inactive caption
    {QPalette::Window},                         // menu
    {QPalette::Base},                           // window
    {QPalette::Shadow},                         // window frame
    {QPalette::WindowText},                     // menu text
    {QPalette::Text},                           // window text
    {QPalette::HighlightedText},                // caption text
    {none},                                     // active border
    {none},                                     // inactive border
    {QPalette::Dark},                           // app workspace
    {QPalette::Highlight},                      // highlight
    {QPalette::HighlightedText},                // highlight text
    {QPalette::Button},                         // button face
    {QPalette::Mid},                            // button shadow
    {QPalette::Text, QPalette::Disabled},       // grey text
    {QPalette::ButtonText},                     // button text
    {QPalette::WindowText, QPalette::Inactive}, // inactive caption text
    {QPalette::Light},                          // button highlight
    {QPalette::Shadow},                         // 3D dark shadow
    {QPalette::Midlight},                       // 3D light
    {QPalette::ToolTipText},                    // info text
    {QPalette::ToolTipBase},                    // info background
    {none},                                     // unused
    {QPalette::Link},                           // hot light
    {none},                                     // gradient active caption
    {none},                                     // gradient inactive caption
    {QPalette::Highlight},                      // menu highlight
    {QPalette::Window},                         // menu bar
}};

} // namespace

std::optional<TColor> PaletteSystemColor(int elementIndex)
{
    if (elementIndex < 0 || elementIndex >= SystemColorCount)
        return std::nullopt;
    const TPaletteRole& entry = Roles[std::size_t(elementIndex)];
    // Without a GUI application there is no desktop palette to ask.
    if (!entry.role || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    const QColor c = QGuiApplication::palette().color(entry.group, *entry.role);
    return ColorFromRgb(c.red(), c.green(), c.blue());
}

void UsePaletteForSystemColors()
{
    SetSystemColorLookup(PaletteSystemColor);
}
