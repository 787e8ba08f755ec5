#pragma once

#include "Clock.h"

#include <functional>
#include <memory>

// The timer control: an Interval in milliseconds and an Enabled flag. While
// enabled it calls its handler once every Interval; enabling it (again)
// starts a fresh interval, disabling it stops the ticks. It is invisible and
// draws nothing. Its time comes from the screen runtime's clock.

namespace runtime {

class Screen;

class Timer {
public:
    Timer(Screen& owner, int intervalMs, bool enabled, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    int interval() const { return intervalMs; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);

private:
    Screen& owner;
    std::unique_ptr<Ticker> ticker;
    int intervalMs;
    bool enabled = false;
};

} // namespace runtime
