/* Prints an output's frame (the first one's, or the one NAME names) as the
 * compositor copies it through wlroots' screencopy, pixel for pixel and
 * unscaled, as a binary PPM on standard output: the reference for a pick on an
 * output whose scale does not divide its size, where grim resamples what it
 * prints. Exits 1 when the compositor offers no screencopy or the copy fails.
 * usage: huelark_screencopy_shot [NAME] */
#include "client_helpers.h"
#include "wlr-screencopy-client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

static struct wl_shm* shm;
static struct zwlr_screencopy_manager_v1* screencopy;
/* Set once and then kept: by the registry when no name is wanted, otherwise by output_named(). */
static struct wl_output* output;
static const char* wanted; /* the output's name; none: the first */
/* The candidates when a name is wanted, bound so that they send their names. Outputs beyond the
   sixteenth are not considered. */
static struct wl_output* outputs[16];
static int output_count;

/* Listened to only when a name is wanted, so wanted is not NULL here. The first output that
   matches wins. */
static void output_named(void* data, struct wl_output* named, const char* name)
{
    (void)data;
    if (!output && strcmp(name, wanted) == 0)
        output = named;
}

/* This and the other empty handlers have to exist: libwayland aborts the program when an event
   arrives whose listener entry is NULL. */
static void output_geometry(void* data, struct wl_output* o, int32_t x, int32_t y, int32_t w,
                            int32_t h, int32_t subpixel, const char* make, const char* model,
                            int32_t transform)
{
    (void)data, (void)o, (void)x, (void)y, (void)w, (void)h, (void)subpixel, (void)make;
    (void)model, (void)transform;
}

static void output_mode(void* data, struct wl_output* o, uint32_t flags, int32_t w, int32_t h,
                        int32_t refresh)
{
    (void)data, (void)o, (void)flags, (void)w, (void)h, (void)refresh;
}

static void output_done(void* data, struct wl_output* o)
{
    (void)data, (void)o;
}

static void output_scale(void* data, struct wl_output* o, int32_t factor)
{
    (void)data, (void)o, (void)factor;
}

static void output_described(void* data, struct wl_output* o, const char* description)
{
    (void)data, (void)o, (void)description;
}

/* Filled by position, so the order has to be that of the events in the protocol. */
static const struct wl_output_listener output_listener = {
    output_geometry, output_mode, output_done, output_scale, output_named, output_described};

/* Filled by the frame's listener and read by main(). Being static it starts zeroed, so neither
   ready nor failed is set until an event sets it. */
static struct {
    uint32_t format, width, height, stride;
    void* pixels;
    int y_inverted, ready, failed;
} frame;

/* Without a wanted name the first output announced is taken at once and needs no listener. With
   one, each output is bound at version 4, the first that sends names; an older output is passed
   over, and if none matches main() ends with an error. */
static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0)
        screencopy = wl_registry_bind(registry, name, &zwlr_screencopy_manager_v1_interface, 1);
    else if (strcmp(interface, wl_output_interface.name) == 0 && !wanted && !output)
        output = wl_registry_bind(registry, name, &wl_output_interface, 1);
    else if (strcmp(interface, wl_output_interface.name) == 0 && wanted && version >= 4 &&
             output_count < 16) {
        outputs[output_count] = wl_registry_bind(registry, name, &wl_output_interface, 4);
        wl_output_add_listener(outputs[output_count++], &output_listener, NULL);
    }
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

/* With the manager bound at version 1 there is one buffer event and no later event that closes a
   list of choices, so the copy can be requested right here. The buffer takes exactly the format,
   size and stride announced. */
static void buffer_wanted(void* data, struct zwlr_screencopy_frame_v1* copy, uint32_t format,
                          uint32_t width, uint32_t height, uint32_t stride)
{
    (void)data;
    frame.format = format;
    frame.width = width;
    frame.height = height;
    frame.stride = stride;
    struct wl_buffer* buffer =
        shared_buffer(shm, "screencopy-shot", (int32_t)width, (int32_t)height, (int32_t)stride,
                      format, &frame.pixels);
    if (!buffer) {
        /* No copy was requested, so no ready or failed event would follow: the flag set here is
           what ends the loop in main(). */
        frame.failed = 1;
        return;
    }
    zwlr_screencopy_frame_v1_copy(copy, buffer);
}

static void flags_given(void* data, struct zwlr_screencopy_frame_v1* copy, uint32_t flags)
{
    (void)data;
    (void)copy;
    /* Keeps the masked bit, not 0 or 1: test it only for being zero or not. */
    frame.y_inverted = flags & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
}

static void copy_ready(void* data, struct zwlr_screencopy_frame_v1* copy, uint32_t tv_sec_hi,
                       uint32_t tv_sec_lo, uint32_t tv_nsec)
{
    (void)data;
    (void)copy;
    (void)tv_sec_hi;
    (void)tv_sec_lo;
    (void)tv_nsec;
    /* From here on the compositor has finished writing, and the pixels can be read. */
    frame.ready = 1;
}

static void copy_failed(void* data, struct zwlr_screencopy_frame_v1* copy)
{
    (void)data;
    (void)copy;
    frame.failed = 1;
}

static const struct zwlr_screencopy_frame_v1_listener frame_listener = {buffer_wanted, flags_given,
                                                                        copy_ready, copy_failed};

int main(int argc, char** argv)
{
    wanted = argc > 1 ? argv[1] : NULL;
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    /* The first round trip brings the globals, and global_added() binds them. The names of outputs
       bound there can only arrive in a second one. */
    wl_display_roundtrip(display);
    wl_display_roundtrip(display); /* the outputs' names */
    if (!shm || !screencopy || !output) {
        fprintf(stderr, "the compositor offers no screencopy\n");
        return 1;
    }
    /* The 0 leaves the pointer out of the picture. */
    struct zwlr_screencopy_frame_v1* copy =
        zwlr_screencopy_manager_v1_capture_output(screencopy, 0, output);
    zwlr_screencopy_frame_v1_add_listener(copy, &frame_listener, NULL);
    /* Dispatching blocks until events come and runs the handlers above. It gives -1 when the
       connection is lost; ready is then still 0, and the check below reports the failure. */
    while (!frame.ready && !frame.failed && wl_display_dispatch(display) != -1)
        ;
    /* The format names give the channels from the highest byte of a 32-bit word down, so in
       little-endian memory XRGB8888 lies as B G R X and XBGR8888 as R G B X. */
    const int bgr =
        frame.format == WL_SHM_FORMAT_XRGB8888 || frame.format == WL_SHM_FORMAT_ARGB8888;
    const int rgb =
        frame.format == WL_SHM_FORMAT_XBGR8888 || frame.format == WL_SHM_FORMAT_ABGR8888;
    /* A copy that succeeded in another format, such as one with 10 bits a channel, ends here too.
       Nothing has gone to standard output yet, so a failure leaves it empty. */
    if (!frame.ready || !(bgr || rgb)) {
        fprintf(stderr, "the copy failed\n");
        return 1;
    }
    printf("P6\n%u %u\n255\n", frame.width, frame.height);
    for (uint32_t y = 0; y < frame.height; ++y) {
        /* PPM rows run from the top down. For an inverted frame of 1080 rows, y = 0 reads row 1079
           and y = 1079 reads row 0. */
        const uint32_t row = frame.y_inverted ? frame.height - 1 - y : y;
        /* Steps by the stride, since rows may be padded beyond width x 4 bytes; the cast keeps the
           product from wrapping at 32 bits. */
        const unsigned char* pixel =
            (const unsigned char*)frame.pixels + (size_t)row * frame.stride;
        /* Bytes 10 20 30 00 are written as 30 20 10 from a B G R X frame and as 10 20 30 from an R
           G B X one; the fourth byte is dropped. */
        for (uint32_t x = 0; x < frame.width; ++x, pixel += 4) {
            /* 32-bit pixels in little-endian order: B G R X, or R G B X. */
            const unsigned char out[3] = {pixel[bgr ? 2 : 0], pixel[1], pixel[bgr ? 0 : 2]};
            fwrite(out, 1, 3, stdout);
        }
    }
    wl_display_disconnect(display);
    return 0;
}
