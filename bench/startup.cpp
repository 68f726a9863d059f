// Start-up benchmark: time from exec to the first map of a top-level window on
// the X server, to the first paint into it, and resident memory one second
// later, for Huelark and for the minimal Qt window. Runs both alternately and
// prints medians and ratios. The paint is the window's first damage: watched
// from its creation, before anything can be drawn into it.
//
// usage: bench_startup <huelark> <minimal window> [runs]
// Needs DISPLAY, and no window manager (Xvfb), so top-level maps reach the root.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Both times are in milliseconds from just before the fork. The memory is -1 when it could not be
// read.
struct Sample {
    double mapMs;
    double paintMs;
    long rssKiB;
};

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&std::free)>;

// Hands over the next event, which the caller owns, or ends the benchmark on a lost connection or
// a long silence. The patience starts anew with each wait, so it limits the gap between events,
// not the whole start.
Event NextEvent(xcb_connection_t* connection)
{
    constexpr int Patience = 20000; // ms: a start that never paints is an error
    for (;;) {
        // Asked before the socket is polled: xcb may already have read events into its own queue,
        // and poll would not report those.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return {event, &std::free};
        // A null event means either an empty queue or a broken connection; only this call tells
        // them apart.
        if (xcb_connection_has_error(connection)) {
            std::fprintf(stderr, "lost the X connection\n");
            std::exit(1);
        }
        pollfd ready{xcb_get_file_descriptor(connection), POLLIN, 0};
        if (poll(&ready, 1, Patience) == 0) {
            std::fprintf(stderr, "no window was mapped and painted within %d ms\n", Patience);
            std::exit(1);
        }
    }
}

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // strtol skips the blanks after the six characters of "VmRSS:" and stops at the unit, so
    // "VmRSS:   51200 kB" gives 51200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Runs the program once, from fork to kill, and follows it only through the X server's events. It
// relies on main having selected the root's events, and on no other client opening windows
// meanwhile, since events are not matched to the process.
Sample Measure(xcb_connection_t* connection, uint8_t damageEvent, const char* program)
{
    // Taken before the fork, so process creation and exec count as part of the start.
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        // Reached only if exec failed. _exit leaves without running the exit handlers or flushing
        // the stdio buffers copied from the parent.
        _exit(127);
    }
    const auto since = [start] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double mapMs = -1, paintMs = -1;
    xcb_window_t mapped = XCB_NONE;
    while (paintMs < 0) {
        const Event event = NextEvent(connection);
        // The top bit only marks an event sent by another client; the type is in the other seven.
        const uint8_t type = event->response_type & ~0x80;
        if (type == XCB_CREATE_NOTIFY) {
            // Damage objects go with their windows.
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            // At this level the server reports when the damage goes from empty to non-empty.
            // Nothing here empties it again, so each window reports at most once.
            xcb_damage_create(connection, xcb_generate_id(connection), created->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // xcb keeps requests in a buffer; without the flush this one could stay there while
            // NextEvent waits.
            xcb_flush(connection);
        } else if (type == XCB_MAP_NOTIFY && mapMs < 0) {
            mapMs = since();
            mapped = reinterpret_cast<xcb_map_notify_event_t*>(event.get())->window;
        } else if (type == damageEvent && mapMs >= 0 &&
                   reinterpret_cast<xcb_damage_notify_event_t*>(event.get())->drawable == mapped) {
            paintMs = since();
        }
    }
    // The second counts from the first paint, not from the map.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = ResidentKiB(pid);
    kill(pid, SIGKILL);
    // Reaps the child, so the next start does not begin while this process is still ending.
    waitpid(pid, nullptr, 0);
    xcb_flush(connection);
    // Drop the events of the ended run: its unmap and destroy.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // An event left in the queue could be taken for the next program's and give it a time that is
    // far too short.
    while (xcb_generic_event_t* late = xcb_poll_for_event(connection))
        std::free(late);
    return {mapMs, paintMs, rss};
}

// Sorts its own copy and needs at least one value. Nine values give the fifth smallest; an even
// count gives the upper of the middle two, the third of four.
template <typename T> T Median(std::vector<T> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <huelark> <minimal window> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    // This reply belongs to xcb's cache and must not be freed, unlike the version reply below.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the X server has no Damage extension\n");
        return 1;
    }
    // The Damage extension expects its version to be negotiated before other requests. Waiting for
    // the reply completes that; its content is not used.
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, 1), nullptr));
    // The server assigns an extension's event numbers at run time, so the type is an offset from
    // its first event.
    const uint8_t damageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Reports the creation and mapping of the root's direct children. It must reach the server
    // before the first program starts, or that window's creation would be missed.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> appMs, floorMs, appPaintMs, floorPaintMs;
    std::vector<long> appKiB, floorKiB;
    for (int i = 0; i < runs; ++i) {
        // Taking turns spreads a slow change in the machine's load over both programs instead of
        // only one.
        const Sample app = Measure(connection, damageEvent, argv[1]);
        const Sample floor = Measure(connection, damageEvent, argv[2]);
        appMs.push_back(app.mapMs);
        appPaintMs.push_back(app.paintMs);
        floorPaintMs.push_back(floor.paintMs);
        appKiB.push_back(app.rssKiB);
        floorMs.push_back(floor.mapMs);
        floorKiB.push_back(floor.rssKiB);
    }
    const double am = Median(appMs), fm = Median(floorMs);
    const double ap = Median(appPaintMs), fp = Median(floorPaintMs);
    const long ak = Median(appKiB), fk = Median(floorKiB);
    std::printf("start-up, median of %d runs each\n", runs);
    std::printf("%-16s %12s %14s %12s\n", "", "to map (ms)", "to paint (ms)", "RSS (KiB)");
    std::printf("%-16s %12.1f %14.1f %12ld\n", "huelark", am, ap, ak);
    std::printf("%-16s %12.1f %14.1f %12ld\n", "minimal window", fm, fp, fk);
    // Ratios of the medians, not medians of paired ratios. The memory figures are converted first,
    // as integer division would drop the fraction.
    std::printf("%-16s %12.2f %14.2f %12.2f\n", "ratio", am / fm, ap / fp, double(ak) / double(fk));
    xcb_disconnect(connection);
    return 0;
}
