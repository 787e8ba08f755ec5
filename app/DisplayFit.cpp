/*
 * Decides before the toolkit starts whether the window must be drawn smaller to fit the screen's
 * work area. fitSmallDisplay opens its own X connection and reads the current desktop's work area
 * and the dpi ratio from root-window properties. Only when runtime::fitScale with a generous fixed
 * frame falls below 1 does it ask the window manager for its real frame, through an unmapped probe
 * window. A resulting scale below 1 is written to QT_SCALE_FACTOR after the connection is closed.
 */
#include "DisplayFit.h"

#include "runtime/DisplayFit.h"
#include "runtime/Style.h"
#include "runtime/XcbAtom.h"

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <poll.h>
#include <vector>

namespace startup {

namespace {

// More than any window manager's title bar and borders.
const QMargins kThickFrame(16, 64, 16, 16);

// The 32-bit values (or the bytes, for a string) of a window's property.
std::vector<std::uint32_t> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    std::vector<std::uint32_t> values;
    // Asks for at most 1024 32-bit units. A reply in another format, or no reply, leaves the
    // vector empty.
    const auto cookie = xcb_get_property(c, 0, window, name, XCB_ATOM_CARDINAL, 0, 1024);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32) {
            const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            // The value length is in bytes, so it is divided by 4 to count 32-bit values.
            values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        // xcb allocates replies with malloc, so they are released with free.
        std::free(reply);
    }
    return values;
}

QByteArray text(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name) {
    QByteArray value;
    // Returns the raw bytes of up to 65536 32-bit units, or an empty array when there is no reply.
    const auto cookie = xcb_get_property(c, 0, window, name, XCB_ATOM_STRING, 0, 1 << 16);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
        std::free(reply);
    }
    return value;
}

// The frame the window manager will put round a window, asked for on a window
// that is never shown; none if it does not answer within 300 ms.
std::optional<QMargins> frameExtents(xcb_connection_t* c, const xcb_screen_t& screen) {
    const xcb_atom_t request = runtime::internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = runtime::internAtom(c, "_NET_FRAME_EXTENTS");
    // Without either atom the window manager cannot be asked, so no frame is reported.
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const xcb_window_t probe = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // The probe is created but never mapped. It selects property-change events so that the window
    // manager's write of _NET_FRAME_EXTENTS on it arrives as a PropertyNotify.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen.root, 0, 0, 992, 716, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen.root_visual, XCB_CW_EVENT_MASK,
                      &events);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = probe;
    message.type = request;
    // The request goes to the root window with the substructure masks, which is how client
    // messages reach the window manager.
    xcb_send_event(c, 0, screen.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    std::optional<QMargins> frame;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!frame && std::chrono::steady_clock::now() < until) {
        pollfd watch{xcb_get_file_descriptor(c), POLLIN, 0};
        // Waits at most 20 ms for the connection to become readable, then drains every queued
        // event. An extents property of the wrong size keeps the loop waiting until the deadline.
        poll(&watch, 1, 20);
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The high bit marks an event sent through SendEvent, so it is masked off before the
            // type is compared.
            const bool answer =
                (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == extents;
            std::free(event);
            if (answer) {
                const auto v = cardinals(c, probe, extents);
                if (v.size() == 4) {
                    // The property lists left, right, top, bottom, while QMargins takes left, top,
                    // right, bottom. So {4, 4, 30, 4} becomes QMargins(4, 30, 4, 4).
                    frame = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
                }
            }
        }
    }
    // The probe is destroyed whether or not an answer came.
    xcb_destroy_window(c, probe);
    xcb_flush(c);
    return frame;
}

// Xft.dpi from the resource database, as the toolkit reads it; 96 without it.
double desktopRatio(xcb_connection_t* c, const xcb_screen_t& screen) {
    for (const QByteArray& line : text(c, screen.root, XCB_ATOM_RESOURCE_MANAGER).split('\n')) {
        if (line.startsWith("Xft.dpi:")) {
            bool ok = false;
            // mid(8) skips "Xft.dpi:". So "Xft.dpi: 144" gives a ratio of 1.5, while a missing,
            // unparsable or non-positive value gives 1.0.
            const double dpi = line.mid(8).trimmed().toDouble(&ok);
            if (ok && dpi > 0) {
                return dpi / 96.0;
            }
        }
    }
    return 1.0;
}

} // namespace

double fitSmallDisplay() {
    // Only the X11 platform is measured, and a QT_SCALE_FACTOR the user already set is left as it
    // is.
    if (qgetenv("QT_QPA_PLATFORM") != "xcb" || qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        return 1.0;
    }
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    double scale = 1.0;
    if (!xcb_connection_has_error(c)) {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
        // Steps the root iterator forward to the screen number that xcb_connect reported.
        for (int i = 0; i < screenNumber && screens.rem; ++i) {
            xcb_screen_next(&screens);
        }
        const xcb_screen_t& screen = *screens.data;
        const auto areas = cardinals(c, screen.root, runtime::internAtom(c, "_NET_WORKAREA"));
        const auto desktop =
            cardinals(c, screen.root, runtime::internAtom(c, "_NET_CURRENT_DESKTOP"));
        // _NET_WORKAREA holds x, y, width and height for each desktop in turn. On desktop 2 the
        // area starts at index 8, so at least 12 values are needed. Without a current-desktop
        // property the first area is used.
        const std::size_t at = 4 * (desktop.empty() ? 0 : desktop[0]);
        if (areas.size() >= at + 4) {
            const QRect work{int(areas[at]), int(areas[at + 1]), int(areas[at + 2]),
                             int(areas[at + 3])};
            const double ratio = desktopRatio(c, screen);
            // The window manager is asked for its frame (through a window of
            // our own) only where even a thick frame might not fit.
            if (runtime::fitScale(style::kClientSize, work, kThickFrame, ratio) < 1.0) {
                // A title bar and thin borders where the window manager does not say.
                const QMargins frame = frameExtents(c, screen).value_or(QMargins(4, 30, 4, 4));
                scale = runtime::fitScale(style::kClientSize, work, frame, ratio);
            }
        }
    }
    xcb_disconnect(c);
    if (scale < 1.0) {
        // The variable must be set before the application object is created, because the toolkit
        // reads it when it starts.
        qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    }
    return scale;
}

} // namespace startup
