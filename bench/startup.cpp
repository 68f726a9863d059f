// Start-up benchmark: time from exec to the first map of a top-level window on
// the X server, and resident memory one second later, for Huelark and for the
// minimal Qt window. Runs both alternately and prints medians and ratios.
//
// usage: bench_startup <huelark> <minimal window> [runs]
// Needs DISPLAY, and no window manager (Xvfb), so top-level maps reach the root.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double mapMs;
    long rssKiB;
};

long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Sample Measure(xcb_connection_t* connection, const char* program)
{
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    double mapMs = -1;
    while (mapMs < 0) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
            xcb_wait_for_event(connection), &std::free);
        if (!event) {
            std::fprintf(stderr, "lost the X connection\n");
            std::exit(1);
        }
        if ((event->response_type & ~0x80) == XCB_MAP_NOTIFY)
            mapMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = ResidentKiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    xcb_flush(connection);
    // Drop the events of the ended run: its unmap and destroy.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    while (xcb_generic_event_t* late = xcb_poll_for_event(connection))
        std::free(late);
    return {mapMs, rss};
}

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
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    std::vector<double> appMs, floorMs;
    std::vector<long> appKiB, floorKiB;
    for (int i = 0; i < runs; ++i) {
        const Sample app = Measure(connection, argv[1]);
        const Sample floor = Measure(connection, argv[2]);
        appMs.push_back(app.mapMs);
        appKiB.push_back(app.rssKiB);
        floorMs.push_back(floor.mapMs);
        floorKiB.push_back(floor.rssKiB);
    }
    const double am = Median(appMs), fm = Median(floorMs);
    const long ak = Median(appKiB), fk = Median(floorKiB);
    std::printf("start-up, median of %d runs each\n", runs);
    std::printf("%-16s %12s %12s\n", "", "to map (ms)", "RSS (KiB)");
    std::printf("%-16s %12.1f %12ld\n", "huelark", am, ak);
    std::printf("%-16s %12.1f %12ld\n", "minimal window", fm, fk);
    std::printf("%-16s %12.2f %12.2f\n", "ratio", am / fm, double(ak) / double(fk));
    xcb_disconnect(connection);
    return 0;
}
