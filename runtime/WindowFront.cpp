#include "WindowFront.h"
#include "XcbAtom.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace runtime {

namespace {

// _NET_ACTIVE_WINDOW with source indication 2 (a pager: the user's own
// choice), sent to the root window after the window's map request, so the
// window manager handles it once the window is managed.
void activateAsPager(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window.windowHandle()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // Asked of the server once: the program keeps one connection.
    static const xcb_atom_t active = internAtom(connection, "_NET_ACTIVE_WINDOW");
    if (active == XCB_ATOM_NONE) {
        return;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window.windowHandle()->winId());
    message.type = active;
    message.data.data32[0] = 2;                // source: pager
    message.data.data32[1] = XCB_CURRENT_TIME; // timestamp
    message.data.data32[2] = 0;                // the requester's active window: none
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

void bringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        activateAsPager(window);
    }
}

} // namespace runtime
