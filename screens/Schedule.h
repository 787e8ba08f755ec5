#pragma once

#include <array>
#include <chrono>
#include <string_view>

// The moments of a whole run, from the dwell screen's Next click: when each
// screen of the test run is shown in front. They follow from the screens' own
// timers (Form6's ten frames a second apart; Form5's five loading frames 1.5 s
// apart and its count of ten 2 s steps, the same for every dwell time; the
// ten, seven and seven frames of Form7, Form8 and Form9 a second apart, each
// with its 20 ms hand-off), so they are the same for every choice. The screens
// do not read them: the tests hold the screens to them, and the tools and
// benchmarks take them from here (brinell-screenshot --schedule prints them).

namespace schedule {

using std::chrono::milliseconds;

struct HandOver {
    std::string_view screen;
    milliseconds at;
};

inline constexpr std::array<HandOver, 6> kRun{{{"Form6", milliseconds(0)},
                                               {"Form5", milliseconds(10000)},
                                               {"Form7", milliseconds(39500)},
                                               {"Form8", milliseconds(49520)},
                                               {"Form9", milliseconds(56540)},
                                               {"Form10", milliseconds(63540)}}};

// When the named screen of the run is shown; a name not in the run is a
// compile-time error where the call is constant-evaluated.
constexpr milliseconds shownAt(std::string_view screen) {
    for (const HandOver& step : kRun) {
        if (step.screen == screen) {
            return step.at;
        }
    }
    throw "not a screen of the test run";
}

inline constexpr milliseconds kResultOpens = shownAt("Form10");

} // namespace schedule
