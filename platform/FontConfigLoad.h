#pragma once

#include <QFont>
#include <QList>

#include <condition_variable>
#include <mutex>
#include <pthread.h>

// Reads the desktop's fonts on a thread of its own, in two steps. First
// fontconfig's rule files and font caches, while Qt connects to the display.
// Then, once the application exists and prepare() names the window's fonts,
// Qt's font database and the families that stand in for each font, which Qt
// shares between threads, while the main thread takes the settings file and
// waits on the session bus. Qt would do both on the main thread at the first
// text it lays out, milliseconds on the way to the window's first map.
class TFontConfigLoad {
public:
    TFontConfigLoad();
    ~TFontConfigLoad();
    TFontConfigLoad(const TFontConfigLoad&) = delete;
    TFontConfigLoad& operator=(const TFontConfigLoad&) = delete;

    void prepare(const QList<QFont>& fonts);
    // Before the main thread's first text: a second reader of the
    // configuration would read it all again instead of waiting. What
    // prepare() asked for goes on; Qt's own lock keeps the two threads apart.
    void awaitConfig();
    // Before the application ends.
    void finish();

private:
    static void* Run(void* self);

    pthread_t fThread{};
    bool fRunning = false;
    std::mutex fMutex;
    std::condition_variable fChanged;
    bool fConfigRead = false;
    bool fAnswered = false; // prepare() or finish() said what is left to do
    QList<QFont> fFonts;
};
