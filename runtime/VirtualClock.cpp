/*
 * Keeps virtual time and a list of its tickers. Advancing repeatedly picks the earliest due active
 * ticker, with ties going to the lowest sequence number. It sets the time to that ticker's due
 * moment, reschedules it one interval later and runs its callback, until none is due by the
 * target. Tickers add themselves on creation and remove themselves on destruction; a clock
 * destroyed first detaches the tickers that outlive it.
 */
#include "VirtualClock.h"

#include <algorithm>

namespace runtime {

class VirtualClock::VirtualTicker final : public Ticker {
public:
    VirtualTicker(VirtualClock& owner, std::function<void()> onTick)
        : clock(&owner)
        , callback(std::move(onTick)) {
        clock->tickers.push_back(this);
    }
    ~VirtualTicker() override {
        if (clock) {
            std::erase(clock->tickers, this);
        }
    }
    void start(std::chrono::milliseconds period) override {
        interval = std::max<std::int64_t>(period.count(), 1);
        due = clock->nowMs + interval;
        // Each start takes a fresh sequence number, so among equal due moments the ticker started
        // earliest goes first.
        sequence = clock->nextSequence++;
        active = true;
    }
    void stop() override { active = false; }

    VirtualClock* clock;
    std::function<void()> callback;
    std::int64_t interval = 0;
    std::int64_t due = 0;
    std::uint64_t sequence = 0;
    bool active = false;
};

VirtualClock::~VirtualClock() {
    // Surviving tickers then point at no clock, so their destructors skip the list.
    for (auto* ticker : tickers) {
        ticker->clock = nullptr;
    }
}

std::unique_ptr<Ticker> VirtualClock::makeTicker(std::function<void()> onTick) {
    return std::make_unique<VirtualTicker>(*this, std::move(onTick));
}

void VirtualClock::advance(std::chrono::milliseconds span) {
    advanceTo(now() + span);
}

void VirtualClock::advanceTo(std::chrono::milliseconds to) {
    const std::int64_t ms = to.count();
    // The list is scanned afresh each round, because a callback may start, stop, add or remove
    // tickers.
    for (;;) {
        VirtualTicker* next = nullptr;
        for (auto* ticker : tickers) {
            if (!ticker->active || ticker->due > ms) {
                continue;
            }
            if (!next || ticker->due < next->due ||
                (ticker->due == next->due && ticker->sequence < next->sequence)) {
                next = ticker;
            }
        }
        if (!next) {
            break;
        }
        nowMs = next->due;
        // For example, a 100 ms ticker started at 0 and advanced to 250 fires at 100 and at 200,
        // then waits with its next tick due at 300.
        next->due += next->interval;
        next->sequence = nextSequence++;
        ++delivered;
        // Copy: the callback may destroy its own ticker.
        auto callback = next->callback;
        callback();
    }
    // The time never goes back: advancing to an earlier moment leaves it unchanged.
    nowMs = std::max(nowMs, ms);
}

} // namespace runtime
