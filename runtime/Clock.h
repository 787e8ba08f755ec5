#pragma once

#include <chrono>
#include <functional>
#include <memory>

// The source of time for every timer of the screens. The program runs on real
// precise timers; the tests run on a virtual clock that fast-forwards and
// delivers due ticks one at a time in time order. A clock only makes tickers;
// it knows nothing about screens.

namespace runtime {

// A periodic tick source. While started it calls its callback once every
// interval; start() always begins a fresh interval, stop() ends the ticks.
class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void start(std::chrono::milliseconds interval) = 0;
    virtual void stop() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<Ticker> makeTicker(std::function<void()> onTick) = 0;
};

} // namespace runtime
