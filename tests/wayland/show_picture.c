/* Shows a picture in the top left corner of a full-screen window, one pixel
 * of it on each physical pixel at any scale, fractional ones too: the buffer
 * has the output's physical size, at scale 1, and a viewport puts it on the
 * logical size the compositor gives the full-screen window, which is that
 * size divided by the output's scale. A known screen for compositors whose
 * background the tests cannot set (KWin without Plasma's shell). A toolkit
 * cannot do this at 1.5: it draws at the next whole scale and the compositor
 * resamples.
 * usage: huelark_show_picture PICTURE.ppm   (binary PPM, 8 bits a channel) */
#include "client_helpers.h"
#include "viewporter-client.h"
#include "xdg-shell-client.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wayland-client.h>

static struct wl_compositor* compositor;
static struct wl_shm* shm;
static struct xdg_wm_base* shell;
static struct wp_viewporter* viewporter;
static struct wl_output* output;
static int output_width, output_height; /* its current mode, in physical pixels */

static struct {
    struct wl_surface* surface;
    struct wp_viewport* viewport;
    struct wl_buffer* buffer; /* of the output's physical size */
} shown;

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version)
{
    (void)data;
    (void)version;
    if (strcmp(interface, wl_compositor_interface.name) == 0)
        compositor = wl_registry_bind(registry, name, &wl_compositor_interface, 4);
    else if (strcmp(interface, wl_shm_interface.name) == 0)
        shm = wl_registry_bind(registry, name, &wl_shm_interface, 1);
    else if (strcmp(interface, xdg_wm_base_interface.name) == 0)
        shell = wl_registry_bind(registry, name, &xdg_wm_base_interface, 1);
    else if (strcmp(interface, wp_viewporter_interface.name) == 0)
        viewporter = wl_registry_bind(registry, name, &wp_viewporter_interface, 1);
    else if (strcmp(interface, wl_output_interface.name) == 0 && !output)
        output = wl_registry_bind(registry, name, &wl_output_interface, 1);
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static void pinged(void* data, struct xdg_wm_base* base, uint32_t serial)
{
    (void)data;
    xdg_wm_base_pong(base, serial);
}

static const struct xdg_wm_base_listener shell_listener = {pinged};

static void output_geometry(void* data, struct wl_output* wl_output, int32_t x, int32_t y,
                            int32_t physical_width, int32_t physical_height, int32_t subpixel,
                            const char* make, const char* model, int32_t transform)
{
    (void)data, (void)wl_output, (void)x, (void)y, (void)physical_width, (void)physical_height;
    (void)subpixel, (void)make, (void)model, (void)transform;
}

static void output_mode(void* data, struct wl_output* wl_output, uint32_t flags, int32_t width,
                        int32_t height, int32_t refresh)
{
    (void)data, (void)wl_output, (void)refresh;
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        output_width = width;
        output_height = height;
    }
}

static const struct wl_output_listener output_listener = {.geometry = output_geometry,
                                                          .mode = output_mode};

/* Each configure: the buffer put on the size given (its own when the
 * compositor leaves it to us), attached and committed. */
static int configured_width, configured_height;

static void toplevel_configured(void* data, struct xdg_toplevel* toplevel, int32_t width,
                                int32_t height, struct wl_array* states)
{
    (void)data;
    (void)toplevel;
    (void)states;
    configured_width = width;
    configured_height = height;
}

static void toplevel_closed(void* data, struct xdg_toplevel* toplevel)
{
    (void)data;
    (void)toplevel;
    exit(0);
}

/* Bound at version 1: the later events never come. */
static const struct xdg_toplevel_listener toplevel_listener = {.configure = toplevel_configured,
                                                               .close = toplevel_closed};

static void surface_configured(void* data, struct xdg_surface* surface, uint32_t serial)
{
    (void)data;
    xdg_surface_ack_configure(surface, serial);
    wp_viewport_set_destination(shown.viewport,
                                configured_width > 0 ? configured_width : output_width,
                                configured_height > 0 ? configured_height : output_height);
    wl_surface_attach(shown.surface, shown.buffer, 0, 0);
    wl_surface_damage_buffer(shown.surface, 0, 0, output_width, output_height);
    wl_surface_commit(shown.surface);
}

static const struct xdg_surface_listener surface_listener = {surface_configured};

/* A buffer of the output's size, 32-bit pixels (XRGB8888, little-endian),
 * black with the picture in its top left corner; or NULL. */
static struct wl_buffer* read_picture(const char* path)
{
    FILE* file = fopen(path, "rb");
    int width = 0;
    int height = 0;
    int maximum = 0;
    if (!file || fscanf(file, "P6 %d %d %d", &width, &height, &maximum) != 3 || maximum != 255 ||
        width <= 0 || height <= 0 || width > output_width || height > output_height ||
        fgetc(file) == EOF) {
        fprintf(stderr, "%s: not a binary PPM of 8 bits a channel that fits the output\n", path);
        return NULL;
    }
    const int stride = output_width * 4;
    void* memory = NULL;
    struct wl_buffer* buffer = shared_buffer(shm, "show-picture", output_width, output_height,
                                             stride, WL_SHM_FORMAT_XRGB8888, &memory);
    if (!buffer) {
        fprintf(stderr, "no memory for the picture\n");
        return NULL;
    }
    unsigned char* pixels = memory;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned char rgb[3];
            if (fread(rgb, 1, 3, file) != 3) {
                fprintf(stderr, "%s: cut short\n", path);
                return NULL;
            }
            unsigned char* pixel = pixels + (size_t)y * (size_t)stride + (size_t)x * 4;
            pixel[0] = rgb[2];
            pixel[1] = rgb[1];
            pixel[2] = rgb[0];
        }
    }
    fclose(file);
    return buffer;
}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s PICTURE.ppm\n", argv[0]);
        return 2;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 2;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    wl_display_roundtrip(display);
    if (!compositor || !shm || !shell || !viewporter || !output) {
        fprintf(stderr, "the compositor lacks xdg-shell, viewports or an output\n");
        return 3;
    }
    wl_output_add_listener(output, &output_listener, NULL);
    wl_display_roundtrip(display);
    shown.buffer = read_picture(argv[1]);
    if (!shown.buffer)
        return 1;
    xdg_wm_base_add_listener(shell, &shell_listener, NULL);
    shown.surface = wl_compositor_create_surface(compositor);
    shown.viewport = wp_viewporter_get_viewport(viewporter, shown.surface);
    struct xdg_surface* surface = xdg_wm_base_get_xdg_surface(shell, shown.surface);
    xdg_surface_add_listener(surface, &surface_listener, NULL);
    struct xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, NULL);
    xdg_toplevel_set_title(toplevel, "picture");
    xdg_toplevel_set_fullscreen(toplevel, NULL);
    wl_surface_commit(shown.surface);
    while (wl_display_dispatch(display) != -1) {
    }
    return 0;
}
