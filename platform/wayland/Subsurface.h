#pragma once

#include <QImage>
#include <QPoint>
#include <memory>
#include <optional>
#include <vector>

class QWindow;
struct wl_compositor;
struct wl_display;
struct wl_shm;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

// A small picture over a Wayland window, in a sub-surface of its own: moving
// or changing it leaves the window's frame alone, so the window keeps the one
// buffer it has and the compositor redraws only the picture's old and new
// places. It takes no input: the pointer over it is the window's.
class TSubsurface {
public:
    // Null where the window is no Wayland surface of ours (X11, offscreen),
    // where Qt's logical pixels are not the surface's (QT_SCALE_FACTOR), or
    // where the compositor lacks a part. The window must be shown.
    static std::unique_ptr<TSubsurface> create(QWindow& window);
    ~TSubsurface();
    TSubsurface(const TSubsurface&) = delete;
    TSubsurface& operator=(const TSubsurface&) = delete;

    // Shows `picture` (its device pixel ratio a whole number) with its
    // top-left corner at `position` in the window's logical pixels.
    void show(const QImage& picture, QPoint position);
    void hide();
    // Commits the window's surface: what was set on it (by Qt too, such as
    // the acknowledgement of a configure) takes effect, the picture's place
    // and picture with it.
    void commitWindow();

private:
    struct TFrameBuffer;
    TSubsurface() = default;
    TFrameBuffer* freeBuffer(QSize size);

    wl_display* fDisplay = nullptr;
    wl_surface* fWindowSurface = nullptr;
    wl_compositor* fCompositor = nullptr;
    wl_subcompositor* fSubcompositor = nullptr;
    wl_shm* fShm = nullptr;
    wl_surface* fSurface = nullptr;
    wl_subsurface* fSubsurface = nullptr;
    std::vector<std::unique_ptr<TFrameBuffer>> fBuffers;
    std::optional<QPoint> fPosition;
    bool fShown = false;
};
