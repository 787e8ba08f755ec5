#pragma once

#include "Clock.h"

#include <cstdint>
#include <optional>

// The program's clock: every ticker keeps its own due moments on the monotonic
// clock (see TickSchedule) and a precise QTimer that wakes it for them; ticks
// arrive as events of the user-interface thread.
//
// While a tick is handled, "now" for the clock is the moment that tick was
// due, not the moment the event loop got round to it. A ticker started then
// (a timer enabled by a handler, or the timers of a screen that a handler
// opens) counts its first interval from there, so a chain of screens opening
// one another keeps to the schedule instead of adding up the time each one
// took to load. Outside a tick, now is the monotonic clock.

namespace runtime {

class QtClock final : public Clock {
public:
    std::unique_ptr<Ticker> makeTicker(std::function<void()> onTick) override;

    // The monotonic clock, in nanoseconds.
    static std::int64_t nowNs();
    // The due moment of the tick being handled, or nowNs() outside a tick.
    std::int64_t anchorNs() const { return handlingDue.value_or(nowNs()); }

private:
    class QtTicker;

    std::optional<std::int64_t> handlingDue; // set while a tick is handled
};

} // namespace runtime
