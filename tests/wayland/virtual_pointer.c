/* Drives the pointer of a headless compositor the way a mouse would: on a
 * wlroots compositor (sway) through its virtual-pointer protocol, since
 * swaymsg's cursor commands do not reach clients on a headless output; on
 * KWin through its fake-input protocol, which KWin grants only to a program
 * a desktop file names (X-KDE-Wayland-Interfaces=org_kde_kwin_fake_input).
 *
 * It keeps one pointer device for as long as it runs, so clients see the
 * seat's pointer from the start, and reads one step a line from its input:
 *   extent W H   the size of the layout that absolute positions are given in
 *                (1920 1080 unless told)
 *   move X Y     to an absolute position (in fractions of a pixel on KWin;
 *                on wlroots, whole units of the extent)
 *   down B       press button B (1 left, 2 middle, 3 right)
 *   up B         release it
 *   click B      press and release
 *   wheel N      turn the wheel N notches, away from the user where N > 0
 *                (wlroots only)
 * Each step is acknowledged by the compositor, then answered with "ok". */
#include "client_helpers.h"
#include "virtual-pointer-client.h"
#ifdef HUELARK_FAKE_INPUT
#include "fake-input-client.h"
#endif

#include <linux/input-event-codes.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

static struct zwlr_virtual_pointer_manager_v1* manager;
#ifdef HUELARK_FAKE_INPUT
static struct org_kde_kwin_fake_input* fake_input;
#endif

static void global_added(void* data, struct wl_registry* registry, uint32_t name,
                         const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
#ifdef HUELARK_FAKE_INPUT
    /* Absolute motion came with version 3. */
    if (strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 3)
        fake_input = wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 3);
#endif
}

static const struct wl_registry_listener registry_listener = {global_added, global_removed};

static uint32_t now_ms(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint32_t)(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

static uint32_t button_code(long number)
{
    switch (number) {
    case 2:
        return BTN_MIDDLE;
    case 3:
        return BTN_RIGHT;
    default:
        return BTN_LEFT;
    }
}

/* One pointer device of whichever protocol the compositor offers. */
static struct zwlr_virtual_pointer_v1* pointer;
static uint32_t width = 1920;
static uint32_t height = 1080;

static void move_to(double x, double y)
{
#ifdef HUELARK_FAKE_INPUT
    if (fake_input) {
        org_kde_kwin_fake_input_pointer_motion_absolute(fake_input, wl_fixed_from_double(x),
                                                        wl_fixed_from_double(y));
        return;
    }
#endif
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now_ms(), (uint32_t)x, (uint32_t)y, width,
                                            height);
    zwlr_virtual_pointer_v1_frame(pointer);
}

static void button(uint32_t code, uint32_t state)
{
#ifdef HUELARK_FAKE_INPUT
    if (fake_input) {
        org_kde_kwin_fake_input_button(fake_input, code, state);
        return;
    }
#endif
    zwlr_virtual_pointer_v1_button(pointer, now_ms(), code, state);
    zwlr_virtual_pointer_v1_frame(pointer);
}

/* A wheel's notches as a mouse sends them: from a wheel, one discrete step
 * of ten units each; a turn away from the user scrolls up, a negative value. */
static void wheel(int notches)
{
    zwlr_virtual_pointer_v1_axis_source(pointer, WL_POINTER_AXIS_SOURCE_WHEEL);
    zwlr_virtual_pointer_v1_axis_discrete(pointer, now_ms(), WL_POINTER_AXIS_VERTICAL_SCROLL,
                                          wl_fixed_from_int(-10 * notches), -notches);
    zwlr_virtual_pointer_v1_frame(pointer);
}

int main(void)
{
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "no Wayland display\n");
        return 2;
    }
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, NULL);
    wl_display_roundtrip(display);
#ifdef HUELARK_FAKE_INPUT
    if (fake_input)
        org_kde_kwin_fake_input_authenticate(fake_input, "Huelark tests", "drives the pointer");
    else
#endif
        if (manager)
        pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, NULL);
    else {
        fprintf(stderr, "the compositor has no virtual pointers\n");
        return 3;
    }
    wl_display_roundtrip(display);
    printf("ready\n");
    fflush(stdout);
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        char step[32] = "";
        double a = 0;
        double b = 0;
        const int fields = sscanf(line, "%31s %lf %lf", step, &a, &b);
        if (fields == 3 && strcmp(step, "extent") == 0) {
            width = (uint32_t)a;
            height = (uint32_t)b;
        } else if (fields == 3 && strcmp(step, "move") == 0) {
            move_to(a, b);
            wl_display_roundtrip(display);
        } else if (fields == 2 && strcmp(step, "wheel") == 0 && pointer) {
            wheel((int)a);
            wl_display_roundtrip(display);
        } else if (fields == 2 && (strcmp(step, "down") == 0 || strcmp(step, "up") == 0 ||
                                   strcmp(step, "click") == 0)) {
            const uint32_t code = button_code((long)a);
            if (strcmp(step, "up") != 0) {
                button(code, 1);
                wl_display_roundtrip(display);
            }
            if (strcmp(step, "down") != 0) {
                button(code, 0);
                wl_display_roundtrip(display);
            }
        } else {
            fprintf(stderr, "unknown step: %s", line);
            return 1;
        }
        printf("ok\n");
        fflush(stdout);
    }
    if (pointer)
        zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
