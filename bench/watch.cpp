// Watches a program's windows from outside it, as a second X client on the
// same display, and reports when things happen there. It starts the program
// itself, so that every time is in ms after the exec:
//   exec   0.0                      the program was started (the moment, on
//                                   the monotonic clock in ns, is passed to it
//                                   in BRINELL_BENCH_EXEC_NS)
//   map    <ms> <x> <y> <title>     a top-level window became viewable; x, y:
//                                   its client area's top-left on the screen
//   paint  <ms> <title>             the window's client area was first drawn
//                                   in full after it was mapped
//   click  <ms> <button>            a button was released anywhere (XInput2
//                                   raw events: real and xdotool clicks alike)
//   exit   <ms> <code> <user s> <system s> <max RSS KiB> <minor page faults>
//          <major page faults: pages read from disk>
// The last line comes from wait4(): the program's own CPU time and peak
// resident memory. Viewable means the window and its window manager frame are
// both mapped; painted means damage (the X DAMAGE extension on the root)
// covering 90 % of the client area. It does not click, judge or stop the
// program; it ends when the program ends.
//   brinell-bench-watch PROGRAM [ARGS...]      (DISPLAY set)

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>

namespace {

timespec started{};

double sinceExec() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec - started.tv_sec) * 1e3 +
           static_cast<double>(now.tv_nsec - started.tv_nsec) / 1e6;
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <class T> Reply<T> owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

struct Client {
    xcb_window_t frame = XCB_NONE;
    bool reported = false;
    bool painted = false;
    xcb_rectangle_t area{};
    double drawn = 0; // px of the client area damaged since it was mapped
    std::string title;
};

class Watcher {
public:
    explicit Watcher(xcb_connection_t* connection)
        : x(connection)
        , root(xcb_setup_roots_iterator(xcb_get_setup(x)).data->root) {}

    bool start();
    void handle(xcb_generic_event_t* event);

private:
    xcb_atom_t atom(const char* name);
    std::string title(xcb_window_t window);
    void track(xcb_window_t window);
    void checkViewable(xcb_window_t client, double at);
    void damaged(const xcb_rectangle_t& area, double at);

    xcb_connection_t* x;
    xcb_window_t root;
    uint8_t damageEvent = 0;
    uint8_t inputOpcode = 0;
    xcb_atom_t netWmName = XCB_NONE;
    std::map<xcb_window_t, Client> clients;
    std::map<xcb_window_t, xcb_window_t> frames; // frame -> client
};

xcb_atom_t Watcher::atom(const char* name) {
    auto reply = owned(xcb_intern_atom_reply(
        x, xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_NONE;
}

bool Watcher::start() {
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    const xcb_query_extension_reply_t* input = xcb_get_extension_data(x, &xcb_input_id);
    if (!damage || !damage->present || !input || !input->present) {
        std::fprintf(stderr, "the display lacks the DAMAGE or XInput extension\n");
        return false;
    }
    damageEvent = damage->first_event;
    inputOpcode = input->major_opcode;
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    std::free(xcb_input_xi_query_version_reply(x, xcb_input_xi_query_version(x, 2, 2), nullptr));

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_damage_create(x, xcb_generate_id(x), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } raw{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    xcb_input_xi_select_events(x, root, 1, &raw.head);
    netWmName = atom("_NET_WM_NAME");
    xcb_flush(x);
    return true;
}

std::string Watcher::title(xcb_window_t window) {
    for (xcb_atom_t name : {netWmName, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
        auto reply = owned(xcb_get_property_reply(
            x, xcb_get_property(x, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr));
        if (reply && xcb_get_property_value_length(reply.get()) > 0) {
            return {static_cast<const char*>(xcb_get_property_value(reply.get())),
                    static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
        }
    }
    return {};
}

// A new top-level window: its own map and unmap events are wanted too.
void Watcher::track(xcb_window_t window) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, window, XCB_CW_EVENT_MASK, &mask);
    clients.try_emplace(window);
}

void Watcher::checkViewable(xcb_window_t window, double at) {
    auto client = clients.find(window);
    if (client == clients.end() || client->second.reported) {
        return;
    }
    auto attributes =
        owned(xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, window), nullptr));
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE ||
        attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT) {
        return;
    }
    Client& c = client->second;
    c.title = title(window);
    if (c.title.empty()) {
        return;
    }
    auto geometry = owned(xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr));
    auto origin = owned(xcb_translate_coordinates_reply(
        x, xcb_translate_coordinates(x, window, root, 0, 0), nullptr));
    if (!geometry || !origin) {
        return;
    }
    c.reported = true;
    c.area = {origin->dst_x, origin->dst_y, geometry->width, geometry->height};
    std::printf("map %.1f %d %d %s\n", at, origin->dst_x, origin->dst_y, c.title.c_str());
    std::fflush(stdout);
}

void Watcher::damaged(const xcb_rectangle_t& area, double at) {
    for (auto& [window, c] : clients) {
        if (!c.reported || c.painted) {
            continue;
        }
        const int left = std::max<int>(area.x, c.area.x);
        const int top = std::max<int>(area.y, c.area.y);
        const int right = std::min(area.x + area.width, c.area.x + c.area.width);
        const int bottom = std::min(area.y + area.height, c.area.y + c.area.height);
        if (right <= left || bottom <= top) {
            continue;
        }
        c.drawn += static_cast<double>(right - left) * (bottom - top);
        if (c.drawn >= 0.9 * c.area.width * c.area.height) {
            c.painted = true;
            std::printf("paint %.1f %s\n", at, c.title.c_str());
            std::fflush(stdout);
        }
    }
}

// Every event is timed when it is read, before any round trip it leads to.
void Watcher::handle(xcb_generic_event_t* event) {
    const double at = sinceExec();
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
        if (created->parent == root) {
            track(created->window);
        }
    } else if (type == XCB_REPARENT_NOTIFY) {
        auto* moved = reinterpret_cast<xcb_reparent_notify_event_t*>(event);
        if (auto client = clients.find(moved->window); client != clients.end()) {
            client->second.frame = moved->parent;
            frames[moved->parent] = moved->window;
        }
    } else if (type == XCB_MAP_NOTIFY) {
        auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
        auto frame = frames.find(mapped->window);
        checkViewable(frame != frames.end() ? frame->second : mapped->window, at);
    } else if (type == XCB_DESTROY_NOTIFY) {
        auto* gone = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
        clients.erase(gone->window);
        frames.erase(gone->window);
    } else if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
        damaged(reinterpret_cast<xcb_damage_notify_event_t*>(event)->area, at);
    } else if (type == XCB_GE_GENERIC) {
        auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
        if (generic->extension == inputOpcode &&
            generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE) {
            auto* raw = reinterpret_cast<xcb_input_raw_button_release_event_t*>(event);
            std::printf("click %.1f %u\n", at, raw->detail);
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brinell-bench-watch PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    Watcher watcher(x);
    if (!watcher.start()) {
        return 2;
    }

    clock_gettime(CLOCK_MONOTONIC, &started);
    const pid_t child = fork();
    if (child == 0) {
        // The floor opens its windows at moments counted from this exec.
        const std::string since =
            std::to_string(static_cast<long long>(started.tv_sec) * 1000000000LL + started.tv_nsec);
        setenv("BRINELL_BENCH_EXEC_NS", since.c_str(), 1);
        execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        std::_Exit(127);
    }
    std::printf("exec 0.0\n");
    std::fflush(stdout);
    // The program's end wakes the loop through a pidfd; without one (kernels
    // before 5.3) the loop looks every 20 ms.
    const int childFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    pollfd fds[2] = {{xcb_get_file_descriptor(x), POLLIN, 0}, {childFd, POLLIN, 0}};
    int status = 0;
    rusage usage{};
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
            watcher.handle(event);
            std::free(event);
        }
        xcb_flush(x);
        if (xcb_connection_has_error(x)) {
            std::fprintf(stderr, "lost the display\n");
            wait4(child, &status, 0, &usage);
            break;
        }
        if (childFd < 0 && wait4(child, &status, WNOHANG, &usage) == child) {
            break;
        }
        poll(fds, childFd < 0 ? 1 : 2, childFd < 0 ? 20 : -1);
        if (childFd >= 0 && fds[1].revents != 0) {
            wait4(child, &status, 0, &usage);
            break;
        }
    }
    const double at = sinceExec();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    std::printf("exit %.1f %d %.3f %.3f %ld %ld %ld\n", at,
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_maxrss, usage.ru_minflt,
                usage.ru_majflt);
    xcb_disconnect(x);
    return 0;
}
