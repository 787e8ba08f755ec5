#pragma once

#include <cstdint>

// The due moments of one periodic ticker on the real clock, in nanoseconds of
// the monotonic clock. The first tick falls one interval after an anchor; every
// later one an interval after the one before, whenever the tick before was
// actually handled, so lateness never adds up. A tick handled a whole interval
// or more late skips the ticks it missed instead of bringing them in a burst.
// It only does the arithmetic: it neither reads the clock nor waits.

namespace runtime {

class TickSchedule {
public:
    void start(std::int64_t anchorNs, std::int64_t intervalNs) {
        interval = intervalNs > 0 ? intervalNs : 1;
        due = anchorNs + interval;
    }

    // The next tick's due moment.
    std::int64_t next() const { return due; }

    // How long from nowNs until the next tick is due; 0 when it is due already.
    std::int64_t waitFrom(std::int64_t nowNs) const { return due > nowNs ? due - nowNs : 0; }

    // A tick is being handled at nowNs: returns the moment it was due and moves
    // on to the next due moment after nowNs (in steps of whole intervals).
    std::int64_t arrived(std::int64_t nowNs) {
        const std::int64_t wasDue = due;
        due += interval;
        if (due <= nowNs) {
            due += ((nowNs - due) / interval + 1) * interval;
        }
        return wasDue;
    }

private:
    std::int64_t interval = 1;
    std::int64_t due = 0;
};

} // namespace runtime
