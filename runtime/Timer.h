#pragma once

#include "Clock.h"

#include <chrono>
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
    // Whether the timer runs from its screen's load (the Enabled property).
    enum Start { Enabled, Disabled };

    Timer(Screen& owner, std::chrono::milliseconds interval, Start start,
          std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::chrono::milliseconds interval() const { return period; }
    bool isEnabled() const { return enabled; }
    void setEnabled(bool on);

private:
    Screen& owner;
    std::unique_ptr<Ticker> ticker;
    std::chrono::milliseconds period;
    bool enabled = false;
};

} // namespace runtime
