#pragma once

// What every screen test stands on: a virtual clock, a screen runtime on it
// with the program's screens, and clicks that go through the toolkit's own hit
// testing, so hidden widgets, stacking and grouping are Qt's, not ours.

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"

#include <QTest>
#include <QWidget>

namespace testing {

// A stand-in for the first screen of the test run, which the dwell screen's
// Next button opens. It records nothing; tests look at whether it is loaded
// and in front.
class NextScreen : public runtime::Screen {
public:
    explicit NextScreen(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Form6")) {}
};

struct Harness {
    Harness();

    runtime::VirtualClock clock;
    runtime::ScreenRuntime screens{clock};
    bool ended = false;

    // Starts the program as main() does: the title screen in front.
    void startOnTitle();
};

// Clicks at a point given in the window's client coordinates, on whatever
// visible widget the toolkit finds there. Returns that widget.
QWidget* clickAt(QWidget& window, QPoint client);

// Clicks the middle of a widget (through the same hit testing).
QWidget* clickOn(QWidget& control);

} // namespace testing
