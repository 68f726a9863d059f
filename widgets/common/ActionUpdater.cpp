/*
 * Calls the stored handlers, in the order they were added, each time the event dispatcher of the
 * updater's thread is about to block.
 */
#include "widgets/common/ActionUpdater.h"

#include <QAbstractEventDispatcher>
#include <QThread>

TActionUpdater::TActionUpdater(QObject* parent)
    : QObject(parent)
{
    // Without a dispatcher at this point, handlers run only through direct updateNow calls.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &TActionUpdater::updateNow);
}

void TActionUpdater::add(std::function<void()> updateHandler)
{
    fHandlers.push_back(std::move(updateHandler));
}

void TActionUpdater::updateNow()
{
    for (const auto& handler : fHandlers)
        handler();
}
