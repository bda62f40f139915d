// Starts a program and reports when its verse reached the screen: the first moment one of its
// mapped top-level windows holds enough bright text pixels, read back from the window after
// each damage the X server reports on it. The damage alone would not do: the server clears a
// window's background as it maps it, and reports that as damage before the program has drawn
// anything. Also reports when the first window was mapped, and the program's peak memory a
// while later. Usage: bench_firstframe HOLD_MS PROGRAM [ARGUMENTS...]
// Prints: "<ms to verse> <ms to map> <peak kB>", or "failed" on stderr with exit code 1.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int GiveUpMs = 15000;
// White text in the verse font; a panel, its shadow and a cleared background stay far below.
constexpr int TextPixelsWanted = 100;
constexpr uint8_t BrightLevel = 0xC0;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct WatchedCase {
    xcb_damage_damage_t Damage = 0;
    bool Mapped = false;
};

class FrameWatcher {
public:
    explicit FrameWatcher(xcb_connection_t* connection) : X(connection) {
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(X, &xcb_damage_id);
        if (!damage || !damage->present)
            Fail("the X server has no Damage extension");
        DamageEvent = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(X, xcb_damage_query_version(X, 1, 1), nullptr));
        Root = xcb_setup_roots_iterator(xcb_get_setup(X)).data->root;
        SelectEvents(Root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
        xcb_flush(X);
    }

    // Handles the events at hand; true once a mapped window has shown the verse.
    bool HandleEvents() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(X)) {
            Handle(event);
            free(event);
        }
        xcb_flush(X);
        return VerseMs > 0;
    }

    int Descriptor() const { return xcb_get_file_descriptor(X); }
    double VerseMs = 0;
    double MapMs = 0;

private:
    static void Fail(const char* why) {
        std::fprintf(stderr, "failed: %s\n", why);
        std::exit(1);
    }

    void SelectEvents(xcb_window_t window, uint32_t mask) {
        xcb_change_window_attributes(X, window, XCB_CW_EVENT_MASK, &mask);
    }

    // Watched from creation, so that no drawing between the map and our request goes unseen;
    // the window's own structure events still reach us if a window manager reparents it.
    void Watch(xcb_window_t window) {
        WatchedCase& watched = Windows[window];
        watched.Damage = xcb_generate_id(X);
        xcb_damage_create(X, watched.Damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        SelectEvents(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }

    void Handle(xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (created->parent == Root)
                Watch(created->window);
        } else if (type == XCB_MAP_NOTIFY) {
            Mapped(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
        } else if (type == DamageEvent) {
            Damaged(reinterpret_cast<xcb_damage_notify_event_t*>(event));
        }
    }

    void Mapped(xcb_window_t window) {
        const auto watched = Windows.find(window);
        if (watched == Windows.end() || watched->second.Mapped)
            return;
        watched->second.Mapped = true;
        if (MapMs == 0)
            MapMs = NowMs();
    }

    // The damage is taken away before the window is read, so a drawing that lands while it is
    // read is reported again and read again.
    void Damaged(const xcb_damage_notify_event_t* damage) {
        const double at = NowMs();
        const auto watched = Windows.find(damage->drawable);
        if (watched == Windows.end())
            return;
        xcb_damage_subtract(X, damage->damage, XCB_NONE, XCB_NONE);
        if (watched->second.Mapped && VerseMs == 0 && ShowsText(damage->drawable))
            VerseMs = at;
    }

    bool ShowsText(xcb_window_t window) {
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(X, xcb_get_geometry(X, window), nullptr);
        if (!geometry)
            return false;
        const int width = geometry->width;
        const int height = geometry->height;
        free(geometry);
        xcb_get_image_reply_t* image =
            xcb_get_image_reply(X,
                                xcb_get_image(X, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                              uint16_t(width), uint16_t(height), ~0u),
                                nullptr);
        if (!image)
            return false;
        const int length = xcb_get_image_data_length(image);
        if (length != width * height * 4)
            Fail("the window's pixels are not 32 bits each");
        const bool shows = BrightPixels(xcb_get_image_data(image), length) >= TextPixelsWanted;
        free(image);
        return shows;
    }

    static int BrightPixels(const uint8_t* pixels, int length) {
        int bright = 0;
        for (int at = 0; at + 3 < length; at += 4)
            if (pixels[at] >= BrightLevel && pixels[at + 1] >= BrightLevel &&
                pixels[at + 2] >= BrightLevel)
                ++bright;
        return bright;
    }

    xcb_connection_t* X;
    xcb_window_t Root = 0;
    uint8_t DamageEvent = 0;
    std::map<xcb_window_t, WatchedCase> Windows;
};

long PeakKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return 0;
}

void Stop(pid_t pid) {
    kill(pid, SIGTERM);
    for (int tries = 0; tries < 300; ++tries) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

pid_t Start(char** argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

bool WaitForVerse(FrameWatcher& watcher, double started) {
    pollfd descriptor{watcher.Descriptor(), POLLIN, 0};
    while (!watcher.HandleEvents()) {
        if (NowMs() - started > GiveUpMs)
            return false;
        poll(&descriptor, 1, 100);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s HOLD_MS PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    const double holdMs = std::atof(argv[1]);
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "failed: no X display\n");
        return 1;
    }
    FrameWatcher watcher(connection);
    const double started = NowMs();
    const pid_t pid = Start(argv + 2);
    if (pid == 0) {
        std::fprintf(stderr, "failed: cannot start %s\n", argv[2]);
        return 1;
    }
    const bool seen = WaitForVerse(watcher, started);
    const double left = holdMs - (NowMs() - started);
    if (seen && left > 0)
        usleep(useconds_t(left * 1000));
    const long peak = PeakKilobytes(pid);
    Stop(pid);
    xcb_disconnect(connection);
    if (!seen) {
        std::fprintf(stderr, "failed: no verse shown within %d ms\n", GiveUpMs);
        return 1;
    }
    std::printf("%.2f %.2f %ld\n", watcher.VerseMs - started, watcher.MapMs - started, peak);
    return 0;
}
