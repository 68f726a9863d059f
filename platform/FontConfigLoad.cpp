#include "platform/FontConfigLoad.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <sched.h>

TFontConfigLoad::TFontConfigLoad()
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Linux starts a new thread on the processor of the thread that made it,
    // where the two take turns until the scheduler moves one; kept off that
    // processor from the start, the reading runs beside the main thread.
    cpu_set_t processors;
    const int current = sched_getcpu();
    if (current >= 0 && sched_getaffinity(0, sizeof processors, &processors) == 0 &&
        CPU_COUNT(&processors) > 1) {
        CPU_CLR(current, &processors);
        pthread_attr_setaffinity_np(&attributes, sizeof processors, &processors);
    }
    // Without a thread, Qt reads it all itself, as it always did.
    fRunning = pthread_create(&fThread, &attributes, &TFontConfigLoad::Run, this) == 0;
    pthread_attr_destroy(&attributes);
}

TFontConfigLoad::~TFontConfigLoad()
{
    finish();
}

void* TFontConfigLoad::Run(void* self)
{
    auto& load = *static_cast<TFontConfigLoad*>(self);
    FcInit();
    QList<QFont> fonts;
    {
        std::unique_lock lock(load.fMutex);
        load.fConfigRead = true;
        load.fChanged.notify_all();
        load.fChanged.wait(lock, [&load] { return load.fAnswered; });
        fonts = std::exchange(load.fFonts, {});
    }
    if (!fonts.isEmpty())
        static_cast<void>(QFontDatabase::families());
    // The stand-ins for each family, in a text of one script (the window's
    // words) and of none (an empty field): each a search through every font
    // on the system. The font engines loaded on the way are this thread's
    // own, and go with it.
    for (const QFont& font : fonts) {
        const QFontMetrics metrics(font);
        metrics.height();
        metrics.horizontalAdvance(QStringLiteral("Huelark"));
    }
    return nullptr;
}

void TFontConfigLoad::prepare(const QList<QFont>& fonts)
{
    const std::lock_guard lock(fMutex);
    if (!fAnswered)
        fFonts = fonts;
    fAnswered = true;
    fChanged.notify_all();
}

void TFontConfigLoad::awaitConfig()
{
    std::unique_lock lock(fMutex);
    fChanged.wait(lock, [this] { return fConfigRead || !fRunning; });
}

void TFontConfigLoad::finish()
{
    {
        const std::lock_guard lock(fMutex);
        fAnswered = true;
        fChanged.notify_all();
    }
    if (fRunning)
        pthread_join(fThread, nullptr);
    const std::lock_guard lock(fMutex);
    fRunning = false;
}
