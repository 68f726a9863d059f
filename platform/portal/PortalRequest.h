#pragma once

#include "model/color/ColorText.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// One request to the desktop portal. The portal answers on a request object
// with a Response signal; its path is known before the call, so the answer
// cannot be missed. The request deletes itself once answered or failed.
class TPortalRequest : public QObject {
    Q_OBJECT
public:
    // The portal's response code (0 success, 1 cancelled, 2 other) and results.
    using Answered = std::function<void(uint response, const QVariantMap& results)>;
    // The call itself failed: no bus, no portal, or no such method.
    using Failed = std::function<void(const QString& message)>;

    TPortalRequest(QString interface, QString method, QVariantMap options, Answered answered,
                   Failed failed, QObject* parent);

    void start();

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap& results);

private:
    void finish();

    QString fInterface;
    QString fMethod;
    QVariantMap fOptions;
    Answered fAnswered;
    Failed fFailed;
    QString fRequestPath;
};

// The portal picks one colour (Screenshot.PickColor); a cancelled pick
// reports no colour.
void PickColorThroughPortal(QObject* context, std::function<void(std::optional<TColor>)> picked,
                            std::function<void(const QString&)> failed);

// One still of the whole screen (Screenshot.Screenshot, not interactive),
// read at once and its file removed. `refused` when the portal declines or
// lacks the method, `failed` when the still cannot be read.
void TakeStillThroughPortal(QObject* context, std::function<void(const QImage&)> taken,
                            std::function<void(const QString&)> refused,
                            std::function<void(const QString&)> failed);
