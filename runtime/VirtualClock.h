#pragma once

#include "Clock.h"

#include <cstdint>
#include <vector>

// A clock for tests and tools: time stands still until advanced. Advancing
// delivers every tick that falls due on the way, one at a time, in time order
// (ticks due at the same millisecond in the order their tickers were started),
// and moves the time to each tick's due moment before its callback runs.
// Callbacks may start, stop, create or destroy tickers. Nothing here sleeps.

namespace runtime {

class VirtualClock final : public Clock {
public:
    VirtualClock() = default;
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;
    ~VirtualClock() override;

    std::unique_ptr<Ticker> makeTicker(std::function<void()> onTick) override;

    std::chrono::milliseconds now() const { return std::chrono::milliseconds(nowMs); }
    // Delivers the ticks due in (now, now + span], then leaves the time at now + span.
    void advance(std::chrono::milliseconds span);
    // Delivers the ticks due up to and including the absolute time `to`.
    void advanceTo(std::chrono::milliseconds to);
    // Number of ticks delivered so far; lets tests see that nothing ran.
    std::int64_t ticksDelivered() const { return delivered; }

private:
    class VirtualTicker;

    std::int64_t nowMs = 0;
    std::int64_t delivered = 0;
    std::uint64_t nextSequence = 0;
    std::vector<VirtualTicker*> tickers;
};

} // namespace runtime
