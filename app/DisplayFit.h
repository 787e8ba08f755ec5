#pragma once

// Fits the lab to a small display before the toolkit starts: on X11 it asks
// the window manager for the work area of the current desktop (_NET_WORKAREA)
// and the frame it puts round a window (_NET_REQUEST_FRAME_EXTENTS), reads
// the desktop's dpi (Xft.dpi), and when a screen's window with its frame would
// not fit, sets QT_SCALE_FACTOR so that every screen is drawn uniformly
// smaller; otherwise nothing. A scale the user set is kept. It decides once:
// the run keeps its scale even if the desktop changes later. Without a window
// manager that reports a work area it leaves the scale at 1.

namespace startup {

// Returns the scale chosen (1 when nothing was set).
double fitSmallDisplay();

} // namespace startup
