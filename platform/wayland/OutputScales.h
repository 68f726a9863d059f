#pragma once

#include <QPoint>
#include <QString>
#include <vector>

// An output's scale in the compositor's own word, exact as it computes with it.
struct TOutputScale {
    QString name;  // the output's connector, as QScreen names it
    QPoint origin; // its top-left corner in the compositor's layout
    double scale{1};
};

// Where the compositor's layout is in physical pixels (mutter's default
// without fractional scaling): the layout's places and sizes, as QScreen has
// them too, are physical, and so is a screenshot of it.
struct TCompositorOutputs {
    std::vector<TOutputScale> outputs;
    bool physicalLayout = false;
};

// Each output's scale from the compositor that tells it: sway through its
// IPC (its 32-bit float, widened), mutter through its display configuration
// on the session bus (its exact ratio). Empty where neither answers. Blocks
// for at most a moment.
TCompositorOutputs CompositorOutputs();
