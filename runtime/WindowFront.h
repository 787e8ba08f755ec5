#pragma once

class QWidget;

// Brings a screen's window in front of the others and gives it the keyboard,
// also where the window manager would hold a new window back. On X11 a window
// manager may refuse a program's own request to activate a window it has just
// mapped (focus stealing prevention) and then stack it below the active one,
// so the request is sent as a pager would, which every window manager obeys.
// It does not move or resize the window.

namespace runtime {

void bringToFront(QWidget& window);

} // namespace runtime
