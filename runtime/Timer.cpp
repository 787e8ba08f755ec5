/*
 * Ties each timer to its screen's timer list and to a ticker from the screen's clock; enabling
 * starts the ticker unless the screen holds its timers.
 */
#include "Timer.h"

#include "Screen.h"

namespace runtime {

Timer::Timer(Screen& screen, std::chrono::milliseconds interval, Start start,
             std::function<void()> onTick)
    : owner(screen)
    , ticker(screen.clock().makeTicker(std::move(onTick)))
    , period(interval) {
    owner.timers.push_back(this);
    setEnabled(start == Enabled);
}

Timer::~Timer() {
    std::erase(owner.timers, this);
}

void Timer::setEnabled(bool on) {
    enabled = on;
    // While the screen holds its timers, an enabled timer stays stopped until releaseTimers()
    // starts it.
    if (on && !owner.timersHeld) {
        ticker->start(period);
    } else {
        ticker->stop();
    }
}

} // namespace runtime
