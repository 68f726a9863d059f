#include "platform/Still.h"

#include "model/screen/OutputScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// The rounding of the compositor that has told us nothing of its scales.
TSizeRounding DesktopRounding()
{
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    if (desktop.contains(QLatin1String("KDE")))
        return TSizeRounding::Nearest;
    if (desktop.contains(QLatin1String("GNOME")))
        return TSizeRounding::Whole;
    return TSizeRounding::Truncated; // the wlroots compositors
}

// The compositor's word on the output a QScreen shows, by its name, else
// by its place.
const TOutputScale* Told(const TCompositorOutputs& told, const QScreen& screen)
{
    const auto named = std::find_if(told.outputs.begin(), told.outputs.end(),
                                    [&](const TOutputScale& o) { return o.name == screen.name(); });
    if (named != told.outputs.end())
        return &*named;
    const auto placed =
        std::find_if(told.outputs.begin(), told.outputs.end(), [&](const TOutputScale& o) {
            return o.origin == screen.geometry().topLeft();
        });
    return placed != told.outputs.end() ? &*placed : nullptr;
}

} // namespace

TStill LayoutStill(QImage picture, const TCompositorOutputs& told)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    std::vector<QRect> outputs;
    QRect layout;
    for (const QScreen* screen : screens) {
        outputs.push_back(screen->geometry());
        layout |= screen->geometry();
    }
    // At mutter's physical layout the layout is in physical pixels already,
    // as the screenshot is: one to one.
    if (told.physicalLayout)
        return {std::move(picture), TStillMap::OfLayout(outputs, 1)};
    double factor = 0;
    for (const QScreen* screen : screens)
        if (const TOutputScale* output = Told(told, *screen))
            factor = std::max(factor, output->scale);
    if (factor == 0 && layout.width() > 0)
        factor = InferredScale(picture.width(), layout.width(), DesktopRounding());
    return {std::move(picture), TStillMap::OfLayout(outputs, factor > 0 ? factor : 1)};
}
