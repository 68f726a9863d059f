#pragma once

#include "model/color/ColorText.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// A palette as other tools' files carry it: colours and headings in order.
struct TPaletteItem {
    QString caption;
    std::optional<TColor> color; // none: a heading (a bookmark of the collection)
};

struct TPalette {
    QString name;
    std::vector<TPaletteItem> items;
    // What a reader left out, for the user to hear about.
    QStringList notes;
};
