#include "QtClock.h"

#include "TickSchedule.h"

#include <QTimer>

#include <chrono>

namespace runtime {

namespace {

constexpr std::int64_t kNsPerMs = 1'000'000;

// Whole milliseconds to wait, rounded up so that a timer never wakes before
// the moment it is due.
std::chrono::milliseconds ceilMs(std::int64_t ns) {
    return std::chrono::milliseconds((ns + kNsPerMs - 1) / kNsPerMs);
}

} // namespace

// One QTimer per ticker. It repeats at the interval, so a steady ticker costs
// the event loop nothing more than a plain QTimer; only a first interval that
// is shorter than the rest (the ticker was started by a late tick) needs the
// timer restarted once, at that first tick.
class QtClock::QtTicker final : public Ticker {
public:
    QtTicker(QtClock& owner, std::function<void()> onTick)
        : clock(owner)
        , callback(std::move(onTick)) {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { arrived(); });
    }

    void start(int intervalMs) override {
        intervalNs = static_cast<std::int64_t>(intervalMs > 0 ? intervalMs : 1) * kNsPerMs;
        schedule.start(clock.anchorNs(), intervalNs);
        const auto first = ceilMs(schedule.waitFrom(clock.nowNs()));
        shortFirst = first.count() * kNsPerMs != intervalNs;
        timer.start(first);
    }

    void stop() override { timer.stop(); }

private:
    void arrived() {
        const std::int64_t due = schedule.arrived(clock.nowNs());
        if (shortFirst) {
            shortFirst = false;
            timer.start(ceilMs(intervalNs));
        }
        // The handler may start or stop this ticker, or open screens whose
        // tickers count from this tick's due moment.
        const bool outer = clock.handling;
        const std::int64_t outerDue = clock.handlingDue;
        clock.handling = true;
        clock.handlingDue = due;
        // A copy: the handler may destroy this ticker.
        auto handler = callback;
        QtClock& owner = clock;
        handler();
        owner.handling = outer;
        owner.handlingDue = outerDue;
    }

    QtClock& clock;
    std::function<void()> callback;
    QTimer timer;
    TickSchedule schedule;
    std::int64_t intervalNs = kNsPerMs;
    bool shortFirst = false;
};

QtClock::QtClock()
    : QtClock([] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }) {}

QtClock::QtClock(Source nowNs)
    : source(std::move(nowNs)) {}

std::unique_ptr<Ticker> QtClock::makeTicker(std::function<void()> onTick) {
    return std::make_unique<QtTicker>(*this, std::move(onTick));
}

} // namespace runtime
