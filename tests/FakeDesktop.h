/*
 * Stands in for the desktop in tests: calls are recorded in public fields, and other public fields
 * set the answers. The reader it creates keeps a reference back to it, so image, pointer and
 * failure switches can change between samples. The desktop must outlive its readers and any still
 * answer it has stored.
 */
#pragma once

#include "model/base/untGlobal.h"
#include "platform/Desktop.h"

#include <QList>

class TFakeDesktop;

// Reads the fake desktop's screen image around its pointer.
class TFakeScreenReader final : public TScreenReader {
public:
    explicit TFakeScreenReader(TFakeDesktop& desktop);
    ~TFakeScreenReader() override;
    std::optional<TScreenSample> sample(int side, QPoint hint) override;
    std::optional<QImage> wholeScreen() override;
    void movePointer(QPoint delta) override;

private:
    TFakeDesktop& fDesktop;
};

// Records what the program hands to the desktop instead of touching it.
class TFakeDesktop final : public TDesktop {
public:
    void setClipboardText(const QString& text) override
    {
        // Thrown before anything is recorded, so a failed write leaves both the text and the count
        // as they were.
        if (failClipboard)
            throw AppError(QStringLiteral("Cannot open clipboard"));
        clipboard = text;
        ++clipboardWrites;
    }
    void openUrl(const QUrl& url) override { opened.append(url); }
    bool isDarkTheme() override { return dark; }
    bool canReadScreen() override { return !portalOnly; }
    bool isWaylandClient() override { return wayland; }
    void takeStill(QObject*, std::function<void(const TStill&)> taken,
                   std::function<void(const QString&)> refused,
                   std::function<void(const QString&)>) override
    {
        // Requests are counted when made, whether they are later granted, refused or left waiting.
        ++stillsTaken;
        // The callbacks are copied, but `still` is looked up only when this runs, so a test may
        // set it after the request.
        const auto answer = [this, taken, refused] {
            if (still)
                taken(LayoutStill(*still, {}));
            else
                refused(QStringLiteral("no screenshot here"));
        };
        // Only one answer is held: a second deferred request replaces the first.
        if (stillLater)
            answerStill = answer;
        else
            answer();
    }
    void pickColor(QObject*, std::function<void(std::optional<TColor>)> picked,
                   std::function<void(const QString&)> failed) override
    {
        ++portalPicks;
        // An error text wins over any colour set; with neither, `picked` gets none, as for a
        // cancel.
        if (!portalAnswer.isEmpty())
            failed(portalAnswer);
        else
            picked(portalColor);
    }
    std::optional<TPublishedProfile> publishedProfile(const QString& output) override
    {
        const auto found = profiles.find(output);
        return found == profiles.end() ? std::nullopt : std::optional(found->second);
    }
    std::unique_ptr<TScreenReader> createScreenReader() override
    {
        // Counts attempts, including those that return null for want of a screen.
        ++readersCreated;
        if (!screen)
            return nullptr;
        return std::make_unique<TFakeScreenReader>(*this);
    }

    bool dark = false;
    bool failClipboard = false;
    std::map<QString, TPublishedProfile> profiles; // by output name
    QString clipboard;
    int clipboardWrites = 0;
    QList<QUrl> opened;
    // A screen image the fake reader reads from; null: no reader at all.
    QImage* screen = nullptr;
    QPoint pointer;
    // Makes an existing reader's reads return nothing, unlike a null `screen`, which prevents its
    // creation.
    bool unreadable = false;
    int readersCreated = 0;
    // The desktop's own picker, where the screen cannot be read.
    bool portalOnly = false;
    std::optional<TColor> portalColor; // none: the user cancels
    QString portalAnswer;              // an error instead of a colour
    int portalPicks = 0;
    bool wayland = false;
    std::optional<QImage> still; // none: the desktop refuses a screenshot
    int stillsTaken = 0;
    // The portal answers later: the test calls answerStill.
    bool stillLater = false;
    std::function<void()> answerStill;
    // Kept by the reader's constructor and destructor, so a test can see whether a reader was
    // released.
    int readersAlive = 0;
};

inline TFakeScreenReader::TFakeScreenReader(TFakeDesktop& desktop)
    : fDesktop(desktop)
{
    ++fDesktop.readersAlive;
}

inline TFakeScreenReader::~TFakeScreenReader()
{
    --fDesktop.readersAlive;
}

// The hint is ignored, as the pointer's place is known here.
inline std::optional<TScreenSample> TFakeScreenReader::sample(int side, QPoint)
{
    if (fDesktop.unreadable)
        return std::nullopt;
    QImage square(side, side, QImage::Format_RGB32);
    square.fill(Qt::black);
    QRect onScreen;
    // Side 5 with the pointer at (1, 1) gives origin (-1, -1): the first row and column stay black
    // and `onScreen` ends as 4 by 4 at (1, 1).
    const QPoint origin = fDesktop.pointer - QPoint(side / 2, side / 2);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (fDesktop.screen->valid(origin + QPoint(x, y))) {
                square.setPixel(x, y, fDesktop.screen->pixel(origin + QPoint(x, y)));
                // Uniting with the initial null rectangle gives the pixel's own, so `onScreen`
                // grows from the first valid pixel and stays null if there is none.
                onScreen |= QRect(x, y, 1, 1);
            }
        }
    }
    return TScreenSample{fDesktop.pointer, square, onScreen};
}

inline std::optional<QImage> TFakeScreenReader::wholeScreen()
{
    return fDesktop.unreadable ? std::nullopt : std::optional<QImage>(*fDesktop.screen);
}

inline void TFakeScreenReader::movePointer(QPoint delta)
{
    // Not held to the image's bounds, so a test can take the pointer off the screen.
    fDesktop.pointer += delta;
}
