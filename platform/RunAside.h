#pragma once

#include <QObject>
#include <QThread>

#include <functional>
#include <utility>

// Runs blocking work on a thread of its own, then `done` on the context's
// thread; nothing runs there once the context is gone.
inline void RunAside(QObject* context, std::function<void()> work, std::function<void()> done)
{
    QThread* worker = QThread::create(std::move(work));
    QObject::connect(worker, &QThread::finished, context, std::move(done));
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
