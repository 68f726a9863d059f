/*
 * Shows a picture above a Qt window on a Wayland sub-surface, without repainting the window.
 * `create` binds its own globals on Qt's connection and hangs a surface under the window's; `show`
 * copies a picture into a buffer the compositor is not holding and commits first the sub-surface,
 * then the window, and `hide` does the same with no buffer. Buffers are reused once the
 * compositor's release event, dispatched by Qt on the default queue, clears their `held` flag.
 */
#include "platform/wayland/Subsurface.h"

#include "platform/wayland/ShmBuffer.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <algorithm>
#include <climits>
#include <cstring>

// The release listener keeps a pointer to `held`, so the object must not move; fBuffers therefore
// stores it through unique_ptr.
struct TSubsurface::TFrameBuffer {
    TShmBuffer shm;
    QSize size;
    bool held = false; // by the compositor, until it releases it

    ~TFrameBuffer()
    {
        // A buffer whose memory could not be had is empty.
        if (shm.buffer)
            wl_buffer_destroy(shm.buffer);
        if (shm.memory != MAP_FAILED)
            munmap(shm.memory, shm.bytes);
    }
};

namespace {

// Plain pointers without ownership: `create` hands them to the TSubsurface, which destroys them.
// One that the compositor does not offer stays null.
struct TGlobals {
    wl_compositor* compositor = nullptr;
    wl_subcompositor* subcompositor = nullptr;
    wl_shm* shm = nullptr;
};

// wl_surface.damage_buffer came with version 4.
constexpr uint32_t CompositorVersion = 4;

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface,
               uint32_t version)
{
    auto& globals = *static_cast<TGlobals*>(data);
    // A compositor offering only version 3 is passed over, which leaves the pointer null and makes
    // `create` return nothing.
    if (std::strcmp(interface, wl_compositor_interface.name) == 0 && version >= CompositorVersion) {
        globals.compositor = static_cast<wl_compositor*>(
            wl_registry_bind(registry, name, &wl_compositor_interface, CompositorVersion));
    } else if (std::strcmp(interface, wl_subcompositor_interface.name) == 0) {
        globals.subcompositor = static_cast<wl_subcompositor*>(
            wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
    } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        globals.shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    }
}

const wl_registry_listener RegistryListener{
    Announced,
    [](void*, wl_registry*, uint32_t) {},
};

const wl_buffer_listener BufferListener{
    [](void* data, wl_buffer*) { *static_cast<bool*>(data) = false; },
};

// The globals, bound on Qt's connection through a queue of our own, so that
// the round trip dispatches nothing of Qt's. They then move to the default
// queue, which Qt dispatches on this thread: our buffers' releases come there.
TGlobals BindGlobals(wl_display* display)
{
    TGlobals globals;
    wl_event_queue* queue = wl_display_create_queue(display);
    // The queue is set on a wrapper, as setting it on the display itself would redirect Qt's
    // events too. The registry made through the wrapper starts out on our queue, and the globals
    // bound from it inherit that queue.
    auto* ours = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ours), queue);
    wl_registry* registry = wl_display_get_registry(ours);
    wl_proxy_wrapper_destroy(ours);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    // This has to come before the queue is destroyed, since proxies must not stay attached to a
    // dead queue. A null queue stands for the default one.
    for (void* global :
         {static_cast<void*>(globals.compositor), static_cast<void*>(globals.subcompositor),
          static_cast<void*>(globals.shm)})
        if (global)
            wl_proxy_set_queue(static_cast<wl_proxy*>(global), nullptr);
    wl_event_queue_destroy(queue);
    return globals;
}

} // namespace

std::unique_ptr<TSubsurface> TSubsurface::create(QWindow& window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // The two scale variables make Qt scale on top of the compositor, so Qt's coordinates would no
    // longer match the surface's. Null tells the caller to do without a sub-surface.
    if (QGuiApplication::platformName() != QLatin1String("wayland") || !native ||
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ||
        qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return nullptr;
    auto* display = static_cast<wl_display*>(
        native->nativeResourceForIntegration(QByteArrayLiteral("wl_display")));
    auto* windowSurface = static_cast<wl_surface*>(
        native->nativeResourceForWindow(QByteArrayLiteral("surface"), &window));
    if (!display || !windowSurface)
        return nullptr;
    std::unique_ptr<TSubsurface> made(new TSubsurface);
    made->fDisplay = display;
    made->fWindowSurface = windowSurface;
    const TGlobals globals = BindGlobals(display);
    // Handed over before the check, so that on the early return the destructor frees whichever
    // globals were bound.
    made->fCompositor = globals.compositor;
    made->fSubcompositor = globals.subcompositor;
    made->fShm = globals.shm;
    if (!made->fCompositor || !made->fSubcompositor || !made->fShm)
        return nullptr;
    made->fSurface = wl_compositor_create_surface(made->fCompositor);
    // An empty input region: the pointer passes through to the window.
    wl_region* nothing = wl_compositor_create_region(made->fCompositor);
    wl_surface_set_input_region(made->fSurface, nothing);
    wl_region_destroy(nothing);
    // A new sub-surface is synchronized: its commits are held back until the window's surface
    // commits, which is why commitWindow follows each change.
    made->fSubsurface =
        wl_subcompositor_get_subsurface(made->fSubcompositor, made->fSurface, windowSurface);
    return made;
}

TSubsurface::~TSubsurface()
{
    // The sub-surface goes before its surface, and the buffers after the surface that may still
    // show one. The window's surface and the display belong to Qt and are left alone; the flush
    // sends the requests without waiting for Qt to do it.
    if (fSubsurface)
        wl_subsurface_destroy(fSubsurface);
    if (fSurface)
        wl_surface_destroy(fSurface);
    fBuffers.clear();
    if (fShm)
        wl_shm_destroy(fShm);
    if (fSubcompositor)
        wl_subcompositor_destroy(fSubcompositor);
    if (fCompositor)
        wl_compositor_destroy(fCompositor);
    if (fDisplay)
        wl_display_flush(fDisplay);
}

TSubsurface::TFrameBuffer* TSubsurface::freeBuffer(QSize size)
{
    // Buffers of another size are of no more use.
    std::erase_if(fBuffers,
                  [size](const auto& buffer) { return !buffer->held && buffer->size != size; });
    // Buffers of another size that the compositor still holds survive the erase and go in a later
    // call. Any buffer not held at this point therefore has the right size.
    for (const auto& buffer : fBuffers)
        if (!buffer->held)
            return buffer.get();
    auto buffer = std::make_unique<TFrameBuffer>();
    buffer->shm =
        CreateShmBuffer(fShm, "huelark-subsurface", size, 4 * size.width(), WL_SHM_FORMAT_ARGB8888);
    if (!buffer->shm.buffer)
        return nullptr;
    buffer->size = size;
    // The flag lives in the heap object, so its address holds when the pointer moves into the
    // vector.
    wl_buffer_add_listener(buffer->shm.buffer, &BufferListener, &buffer->held);
    fBuffers.push_back(std::move(buffer));
    return fBuffers.back().get();
}

void TSubsurface::show(const QImage& picture, QPoint position)
{
    TFrameBuffer* buffer = freeBuffer(picture.size());
    if (!buffer)
        return; // out of memory: the picture stays as it was
    // ARGB8888 is QImage's premultiplied 32-bit layout on a little-endian machine.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::memcpy(buffer->shm.memory, pixels.constBits(),
                std::min(buffer->shm.bytes, size_t(pixels.sizeInBytes())));
    // Marked before the commit, so the next `show` picks another buffer instead of overwriting
    // pixels the compositor may be reading.
    buffer->held = true;
    // The scale is a whole number: a 400x200 picture with ratio 2 covers 200x100 on the window.
    wl_surface_set_buffer_scale(fSurface, qRound(picture.devicePixelRatio()));
    wl_surface_attach(fSurface, buffer->shm.buffer, 0, 0);
    // The oversized rectangle marks the whole buffer as changed, whatever its size.
    wl_surface_damage_buffer(fSurface, 0, 0, INT_MAX, INT_MAX);
    wl_surface_commit(fSurface);
    if (position != fPosition) {
        wl_subsurface_set_position(fSubsurface, position.x(), position.y());
        fPosition = position;
    }
    fShown = true;
    commitWindow();
}

void TSubsurface::hide()
{
    // A second `hide`, or one before any `show`, ends here and leaves the window uncommitted.
    if (!std::exchange(fShown, false))
        return;
    // Committing with no buffer attached removes the surface's content; the surface itself stays
    // ready for the next `show`.
    wl_surface_attach(fSurface, nullptr, 0, 0);
    wl_surface_commit(fSurface);
    commitWindow();
}

// A sub-surface's place and picture take effect with its window's next commit.
void TSubsurface::commitWindow()
{
    wl_surface_commit(fWindowSurface);
    wl_display_flush(fDisplay);
}
