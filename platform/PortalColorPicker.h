#pragma once

#include "model/ColorText.h"

#include <QObject>
#include <QVariantMap>
#include <functional>

// One colour picked through the desktop portal (Screenshot.PickColor), where
// no program may read the screen itself. The portal answers on a request
// object with a Response signal; a cancelled pick reports nothing.
class TPortalColorPicker : public QObject {
    Q_OBJECT
public:
    using Picked = std::function<void(TColor)>;
    using Failed = std::function<void(const QString&)>;

    TPortalColorPicker(Picked picked, Failed failed, QObject* parent = nullptr);

    void start();

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results);

private:
    void finish();

    Picked fPicked;
    Failed fFailed;
    QString fRequestPath;
};
