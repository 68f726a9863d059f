#pragma once

#include <QObject>
#include <functional>
#include <vector>

// Runs the actions' update handlers whenever the event loop is about to sleep,
// the way idle-time action updates work: no polling timer.
class TActionUpdater : public QObject {
    Q_OBJECT
public:
    explicit TActionUpdater(QObject* parent = nullptr);

    void add(std::function<void()> updateHandler);
    void updateNow();

private:
    std::vector<std::function<void()>> fHandlers;
};
