#include "Timer.h"

#include "Screen.h"

namespace runtime {

Timer::Timer(Screen& screen, int interval, bool startEnabled, std::function<void()> onTick)
    : owner(screen)
    , ticker(screen.clock().makeTicker(std::move(onTick)))
    , intervalMs(interval) {
    owner.timers.push_back(this);
    setEnabled(startEnabled);
}

Timer::~Timer() {
    std::erase(owner.timers, this);
}

void Timer::setEnabled(bool on) {
    enabled = on;
    if (on && !owner.timersHeld) {
        ticker->start(intervalMs);
    } else {
        ticker->stop();
    }
}

} // namespace runtime
