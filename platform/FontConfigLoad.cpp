#include "platform/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>

#include <sched.h>

namespace {

void* LoadFontConfig(void*)
{
    FcInit();
    return nullptr;
}

} // namespace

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
    // Without a thread, Qt reads the configuration itself, as it always did.
    fRunning = pthread_create(&fThread, &attributes, &LoadFontConfig, nullptr) == 0;
    pthread_attr_destroy(&attributes);
}

TFontConfigLoad::~TFontConfigLoad()
{
    wait();
}

void TFontConfigLoad::wait()
{
    if (fRunning)
        pthread_join(fThread, nullptr);
    fRunning = false;
}
