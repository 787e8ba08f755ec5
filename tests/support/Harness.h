#pragma once

// What every screen test stands on: a virtual clock, a screen runtime on it
// with the program's screens, and clicks that go through the toolkit's own hit
// testing, so hidden widgets, stacking and grouping are Qt's, not ours.

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"

#include <QTest>
#include <QWidget>

#include <utility>
#include <vector>

class Form2;
class Form3;
class Form4;

namespace runtime {
class OptionButton;
}

namespace testing {

struct Harness {
    Harness();

    runtime::VirtualClock clock;
    runtime::ScreenRuntime screens{clock};
    bool ended = false;
    QStringList errorBoxes; // what the error box was asked to show

    // Starts the program as main() does: the title screen in front.
    void startOnTitle();
};

// The student's clicks from the title screen: one load row chosen and Next,
// then a ball (5 mm or 10 mm) and Next, then a dwell (10 s or 40 s) and Next.
runtime::OptionButton& loadOption(Form2& form, int row);
Form3& throughLoadScreen(Harness& h, int row);
Form4& throughBallScreen(Harness& h, int row, bool smallBall);
void throughDwellScreen(Harness& h, int row, bool smallBall, bool longDwell);

// The names of the controls of a list whose own Visible flag is set, in list
// order: where a frame chain stands.
using NamedControls = std::vector<std::pair<const char*, const QWidget*>>;
QStringList visibleOf(const NamedControls& controls);

// A control's top-left corner in its window's client coordinates.
QPoint onScreen(const QWidget& control);

// Clicks at a point given in the window's client coordinates, on whatever
// visible widget the toolkit finds there. Returns that widget.
QWidget* clickAt(QWidget& window, QPoint client);

// Clicks the middle of a widget (through the same hit testing).
QWidget* clickOn(QWidget& control);

} // namespace testing
