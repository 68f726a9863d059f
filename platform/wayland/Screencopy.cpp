/*
 * Takes one still of the whole screen over a private Wayland connection. Three waits on the
 * compositor follow one another: the first collects the globals, the second the outputs'
 * transforms and logical rectangles, the third the pixel copies. The listeners write what arrives
 * into TOutput, through which the callbacks and the waiting function share their state on the
 * calling thread. PutTogether then takes the memory over from the outputs, turns the copies
 * upright and lays them in a row, with a map from layout rectangles to pixels and scales. A
 * failure on one output gives up the whole still.
 */
#include "model/screen/OutputScale.h"
#include "platform/image/MappedMemory.h"
#include "platform/wayland/DirectStill.h"
#include "platform/wayland/OutputScales.h"
#include "platform/wayland/ShmBuffer.h"

#include "wlr-screencopy-client.h"
#include "xdg-output-client.h"

#include <QPainter>
#include <QRect>
#include <QTransform>
#include <wayland-client.h>

#include <poll.h>
#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

// A connection of our own to the compositor, apart from Qt's: it lives on the
// worker thread for one still and is gone with it.
namespace {

// Bounds one silent wait, not the whole still: DispatchUntil starts it afresh after each read.
constexpr int AnswerTimeoutMs = 3000;

// One monitor and the copy of its pixels. Its address is the user data of its listeners, so it
// sits behind a unique_ptr and stays put while the vector of outputs grows.
struct TOutput {
    // Borrowed from TGlobals, so that BufferWanted can reach it; the destructor leaves it alone.
    wl_shm* shm = nullptr;
    wl_output* output = nullptr;
    zxdg_output_v1* placement = nullptr;
    // In the compositor's layout units, with the output's turn already applied. Empty until the
    // placement events have come.
    QRect logical;
    int32_t transform = WL_OUTPUT_TRANSFORM_NORMAL;
    // The copy of its pixels.
    zwlr_screencopy_frame_v1* frame = nullptr;
    wl_buffer* buffer = nullptr;
    // MAP_FAILED, not null, means no memory is held here.
    void* memory = MAP_FAILED;
    size_t bytes = 0;
    QImage::Format format = QImage::Format_Invalid;
    QSize size;
    int stride = 0;
    bool yInverted = false;
    bool ready = false;
    bool failed = false;

    ~TOutput()
    {
        if (buffer)
            wl_buffer_destroy(buffer);
        if (memory != MAP_FAILED)
            munmap(memory, bytes);
        if (frame)
            zwlr_screencopy_frame_v1_destroy(frame);
        if (placement)
            zxdg_output_v1_destroy(placement);
        if (output)
            wl_output_destroy(output);
    }
};

struct TGlobals {
    wl_shm* shm = nullptr;
    zwlr_screencopy_manager_v1* screencopy = nullptr;
    zxdg_output_manager_v1* placements = nullptr;
    std::vector<std::unique_ptr<TOutput>> outputs;

    // A destructor's body runs before its members go, so without this clear the outputs would
    // outlive the managers and the wl_shm they came from.
    ~TGlobals()
    {
        outputs.clear();
        if (placements)
            zxdg_output_manager_v1_destroy(placements);
        if (screencopy)
            zwlr_screencopy_manager_v1_destroy(screencopy);
        if (shm)
            wl_shm_destroy(shm);
    }
};

// The shared-memory layouts we can read as they are, as 32-bit pixels.
QImage::Format ImageFormat(uint32_t shmFormat)
{
    // The formats with alpha map to opaque ones as well, since a still of the screen has no use
    // for transparency. An unlisted format makes BufferWanted fail the output.
    switch (shmFormat) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
        return QImage::Format_RGB32;
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
        return QImage::Format_RGBX8888;
    default:
        return QImage::Format_Invalid;
    }
}

// Everything is bound at version 1, whatever the compositor offers. Events of later versions then
// stay away, which matters for FrameListener: it fills in just the first four handlers, and
// libwayland aborts on an event whose handler is null.
void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t)
{
    auto& globals = *static_cast<TGlobals*>(data);
    const auto bind = [&](const wl_interface& type) {
        return wl_registry_bind(registry, name, &type, 1);
    };
    if (std::strcmp(interface, wl_shm_interface.name) == 0) {
        globals.shm = static_cast<wl_shm*>(bind(wl_shm_interface));
    } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0) {
        globals.screencopy =
            static_cast<zwlr_screencopy_manager_v1*>(bind(zwlr_screencopy_manager_v1_interface));
    } else if (std::strcmp(interface, zxdg_output_manager_v1_interface.name) == 0) {
        globals.placements =
            static_cast<zxdg_output_manager_v1*>(bind(zxdg_output_manager_v1_interface));
    } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
        auto output = std::make_unique<TOutput>();
        output->output = static_cast<wl_output*>(bind(wl_output_interface));
        globals.outputs.push_back(std::move(output));
    }
}

// Globals that go away are ignored, as the connection lasts for one still.
const wl_registry_listener RegistryListener{
    Announced,
    [](void*, wl_registry*, uint32_t) {},
};

const wl_output_listener OutputListener{
    [](void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
       const char*, int32_t transform) { static_cast<TOutput*>(data)->transform = transform; },
    [](void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {},
    [](void*, wl_output*) {},
    [](void*, wl_output*, int32_t) {},
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

// Position and size come as separate events. moveTo keeps the size and setSize keeps the corner,
// so either may come first.
const zxdg_output_v1_listener PlacementListener{
    [](void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        static_cast<TOutput*>(data)->logical.moveTo(x, y);
    },
    [](void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        static_cast<TOutput*>(data)->logical.setSize({width, height});
    },
    [](void*, zxdg_output_v1*) {},
};

// The frame tells the buffer it wants; the copy goes into shared memory of ours.
void BufferWanted(void* data, zwlr_screencopy_frame_v1* frame, uint32_t shmFormat, uint32_t width,
                  uint32_t height, uint32_t stride);

// The order of a copy: the frame describes its buffer, BufferWanted answers with a copy request,
// and the compositor ends with ready or failed. Either of those two flags releases the wait in
// CopyScreenThroughScreencopy.
const zwlr_screencopy_frame_v1_listener FrameListener{
    BufferWanted,
    [](void* data, zwlr_screencopy_frame_v1*, uint32_t flags) {
        static_cast<TOutput*>(data)->yInverted = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
    },
    [](void* data, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
        static_cast<TOutput*>(data)->ready = true;
    },
    [](void* data, zwlr_screencopy_frame_v1*) { static_cast<TOutput*>(data)->failed = true; },
};

void BufferWanted(void* data, zwlr_screencopy_frame_v1* frame, uint32_t shmFormat, uint32_t width,
                  uint32_t height, uint32_t stride)
{
    auto& output = *static_cast<TOutput*>(data);
    output.format = ImageFormat(shmFormat);
    output.size = QSize(int(width), int(height));
    output.stride = int(stride);
    if (output.format == QImage::Format_Invalid) {
        // No copy is requested on this path, so no ready event would follow; setting the flag here
        // spares the caller the full timeout.
        output.failed = true;
        return;
    }
    const TShmBuffer made =
        CreateShmBuffer(output.shm, "huelark-still", output.size, output.stride, shmFormat);
    if (!made.buffer) {
        output.failed = true;
        return;
    }
    // From here ~TOutput frees both the buffer and the mapping, unless Taken has moved the mapping
    // out.
    output.buffer = made.buffer;
    output.memory = made.memory;
    output.bytes = made.bytes;
    // This merely queues the request; the flush in DispatchUntil's next turn sends it.
    zwlr_screencopy_frame_v1_copy(frame, output.buffer);
}

// Reads and dispatches the compositor's events until `done`, or gives up when
// the compositor stops answering.
template <typename Done> bool DispatchUntil(wl_display* display, Done done)
{
    // libwayland refuses to prepare a read while undispatched events are queued, so those are
    // dispatched first. The flush must precede the poll, or the compositor would not have the
    // requests whose answers are awaited.
    while (!done()) {
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        wl_display_flush(display);
        pollfd connection{wl_display_get_fd(display), POLLIN, 0};
        if (poll(&connection, 1, AnswerTimeoutMs) <= 0) {
            // A prepared read has to be either carried out or cancelled, so giving up needs this
            // call.
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) != 0 || wl_display_dispatch_pending(display) < 0)
            return false;
    }
    return true;
}

// The compositor handles requests in order, so once the sync is answered, the events it sent in
// reply to earlier requests have been dispatched too. False means it stayed silent or the
// connection broke.
bool Roundtrip(wl_display* display)
{
    bool done = false;
    wl_callback* sync = wl_display_sync(display);
    static const wl_callback_listener listener{
        [](void* flag, wl_callback*, uint32_t) { *static_cast<bool*>(flag) = true; }};
    wl_callback_add_listener(sync, &listener, &done);
    const bool answered = DispatchUntil(display, [&] { return done; });
    // The listener points at `done` on this stack frame. Destroying the callback, also after a
    // timeout, keeps a late answer from writing there.
    wl_callback_destroy(sync);
    return answered;
}

// The output's copy as a picture in the very memory the compositor copied it
// into, which leaves the output for the picture.
QImage Taken(TOutput& output)
{
    // The MAP_FAILED left behind keeps ~TOutput from unmapping pixels that the picture still uses.
    QImage picture = MappedImage(std::exchange(output.memory, MAP_FAILED), output.bytes,
                                 output.size, output.stride, output.format);
    // Rows stored bottom to top are a matter of the buffer, separate from the output's transform,
    // and are put right before Upright turns the picture.
    if (output.yInverted)
        picture.mirror(); // in place
    return picture;
}

// The output's copy turned upright, as the layout shows it: the copy is in
// the output's own orientation, which its transform turns by quarters and
// then, for the flipped ones, flips about the vertical axis.
QImage Upright(QImage copy, int32_t transform)
{
    // Transforms 0 to 3 are plain quarter turns, and 4 to 7 the same turns flipped. For 5, 5 % 4
    // gives one quarter, so the copy turns by 90 degrees and is then mirrored left to right. A
    // 1920x1080 copy with transform 1 becomes 1080x1920.
    if (const int quarters = transform % 4)
        copy = copy.transformed(QTransform().rotate(90.0 * quarters));
    return transform >= WL_OUTPUT_TRANSFORM_FLIPPED ? copy.mirrored(true, false) : copy;
}

// The outputs' copies side by side in one picture, each at its own
// resolution, and where the picture holds each of them. `told`: the
// compositor's word on the scales, where it gives it.
std::optional<TStill> PutTogether(const std::vector<std::unique_ptr<TOutput>>& outputs,
                                  const TCompositorOutputs& told)
{
    std::vector<QImage> copies;
    // Widths add up and the tallest copy sets the height: 1920x1080 beside 2560x1440 needs
    // 4480x1440, with the second copy starting at x = 1920.
    QSize size(0, 0);
    for (const auto& output : outputs) {
        copies.push_back(Upright(Taken(*output), output->transform));
        size = {size.width() + copies.back().width(),
                std::max(size.height(), copies.back().height())};
    }
    std::vector<TStillPart> parts;
    int left = 0;
    for (size_t i = 0; i < outputs.size(); ++i) {
        const TOutput& output = *outputs[i];
        // The top-left corner is the key because the output's name is not collected here. Without
        // a match the scale is inferred from the upright copy's width and the logical width, for
        // instance 2880 and 1920; both are measured after the turn, so they describe the same
        // side.
        const auto word =
            std::find_if(told.outputs.begin(), told.outputs.end(), [&](const TOutputScale& o) {
                return o.origin == output.logical.topLeft();
            });
        const double scale = word != told.outputs.end()
                                 ? WlrootsScale(word->scale)
                                 : InferredScale(copies[i].width(), output.logical.width(),
                                                 TSizeRounding::Truncated);
        parts.push_back({output.logical, QRect(QPoint(left, 0), copies[i].size()), scale});
        left += copies[i].width();
    }
    // A lone output's copy already is the whole still, so its memory is used without another copy.
    if (copies.size() == 1)
        return TStill{copies.front(), TStillMap(std::move(parts))};
    // RGB32 takes 4 bytes a pixel, so a width of 4480 gives rows of 17920 bytes.
    const int stride = size.width() * 4;
    const size_t bytes = size_t(stride) * size_t(size.height());
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return std::nullopt;
    QImage still = MappedImage(memory, bytes, size, stride, QImage::Format_RGB32);
    // Black remains below the outputs that are shorter than the tallest.
    still.fill(Qt::black);
    QPainter painter(&still);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (size_t i = 0; i < copies.size(); ++i)
        painter.drawImage(parts[i].pixels.topLeft(), copies[i]);
    // The painter must let go before the image is copied into the result: QImage makes a full copy
    // of an image that is still being painted on.
    painter.end();
    return TStill{still, TStillMap(std::move(parts))};
}

} // namespace

std::optional<TStill> CopyScreenThroughScreencopy(QString& why)
{
    // Declared before `globals`, so that on each return the proxies are destroyed first and the
    // connection closes last.
    std::unique_ptr<wl_display, decltype(&wl_display_disconnect)> display(
        wl_display_connect(nullptr), wl_display_disconnect);
    if (!display) {
        why = QStringLiteral("no Wayland display");
        return std::nullopt;
    }
    TGlobals globals;
    wl_registry* registry = wl_display_get_registry(display.get());
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    const bool announced = Roundtrip(display.get());
    wl_registry_destroy(registry);
    if (!announced || !globals.screencopy || !globals.shm || !globals.placements ||
        globals.outputs.empty()) {
        why = QStringLiteral("the compositor offers no wlroots screencopy");
        return std::nullopt;
    }
    // Done after the round trip, not in Announced, since an output may be announced before wl_shm
    // or the placement manager.
    for (const auto& output : globals.outputs) {
        output->shm = globals.shm;
        wl_output_add_listener(output->output, &OutputListener, output.get());
        output->placement =
            zxdg_output_manager_v1_get_xdg_output(globals.placements, output->output);
        zxdg_output_v1_add_listener(output->placement, &PlacementListener, output.get());
    }
    if (!Roundtrip(display.get())) {
        why = QStringLiteral("the compositor did not describe its outputs");
        return std::nullopt;
    }
    for (const auto& output : globals.outputs) {
        // The rectangle is needed for the still's map and for the scale, so one output without it
        // ends the attempt.
        if (output->logical.isEmpty()) {
            why = QStringLiteral("an output has no place on the layout");
            return std::nullopt;
        }
        // The frames are requested for the outputs together, before any waiting, which keeps the
        // copies close in time. The 0 leaves the pointer out.
        output->frame =
            zwlr_screencopy_manager_v1_capture_output(globals.screencopy, 0, output->output);
        zwlr_screencopy_frame_v1_add_listener(output->frame, &FrameListener, output.get());
    }
    // A failed output counts as answered, or the wait would run on to its timeout.
    const auto allAnswered = [&] {
        return std::all_of(globals.outputs.begin(), globals.outputs.end(),
                           [](const auto& output) { return output->ready || output->failed; });
    };
    if (!DispatchUntil(display.get(), allAnswered)) {
        why = QStringLiteral("the compositor did not copy its outputs");
        return std::nullopt;
    }
    if (std::any_of(globals.outputs.begin(), globals.outputs.end(),
                    [](const auto& output) { return output->failed; })) {
        why = QStringLiteral("the compositor could not copy an output");
        return std::nullopt;
    }
    std::optional<TStill> still = PutTogether(globals.outputs, CompositorOutputs());
    if (!still)
        why = QStringLiteral("no memory for the still");
    return still;
}
