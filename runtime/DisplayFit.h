#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cmath>

// The one scale of a run: 1 where a screen's window fits the desktop's work
// area (the screen less its panels), smaller, the same for width and height,
// where it does not, so that the window with its frame fits whole. The first
// window is centred on its client area, so its frame is allowed for on both
// sides, and a few pixels are kept spare. The desktop's own pixel ratio (a 144 dpi desktop draws
// at 1.5) is part of the size the window needs. It never enlarges and reads nothing: the caller
// measures the desktop.

namespace runtime {

inline double fitScale(QSize client, QRect workArea, QMargins frame, double desktopRatio = 1.0) {
    if (workArea.isEmpty()) {
        return 1.0;
    }
    // A few pixels to spare: the toolkit rounds the scaled window and its
    // place, and a window manager moves a window that overhangs by one.
    constexpr int kSpare = 8;
    const int sides = 2 * std::max(frame.left(), frame.right()) + kSpare;
    const int ends = 2 * std::max(frame.top(), frame.bottom()) + kSpare;
    const double room[2] = {double(workArea.width() - sides), double(workArea.height() - ends)};
    const double scale = std::min({1.0, room[0] / (client.width() * desktopRatio),
                                   room[1] / (client.height() * desktopRatio)});
    // Whole hundredths, rounded down, so that the window surely fits.
    return std::max(0.25, std::floor(scale * 100.0) / 100.0);
}

} // namespace runtime
