#pragma once

#include <pthread.h>

// Reads the desktop's font configuration (fontconfig's rule files and font
// caches) on a thread of its own. Qt reads it on the main thread at the first
// text it lays out, milliseconds that stood on the way to the window's first
// map; begun early, they pass while Qt connects to the display and the
// settings file is taken. wait(), or the end of this object, waits for the
// thread: the window's first text must come after it, as a second reader
// would read everything again instead of waiting.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    TFontConfigLoad(const TFontConfigLoad&) = delete;
    TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

    void wait();

private:
    pthread_t fThread{};
    bool fRunning = false;
};
