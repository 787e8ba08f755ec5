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
        interval = std::chrono::milliseconds(intervalMs > 0 ? intervalMs : 1);
        schedule.start(clock.anchorNs(), interval.count() * kNsPerMs);
        timer.start(ceilMs(schedule.waitFrom(nowNs())));
    }

    void stop() override { timer.stop(); }

private:
    void arrived() {
        const std::int64_t due = schedule.arrived(nowNs());
        if (timer.intervalAsDuration() != interval) {
            timer.start(interval); // the short first interval is over
        }
        // The handler may start or stop this ticker, or open screens whose
        // tickers count from this tick's due moment.
        const std::optional<std::int64_t> outer = clock.handlingDue;
        clock.handlingDue = due;
        // A copy: the handler may destroy this ticker.
        auto handler = callback;
        QtClock& owner = clock;
        handler();
        owner.handlingDue = outer;
    }

    QtClock& clock;
    std::function<void()> callback;
    QTimer timer;
    TickSchedule schedule;
    std::chrono::milliseconds interval{1};
};

std::int64_t QtClock::nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::unique_ptr<Ticker> QtClock::makeTicker(std::function<void()> onTick) {
    return std::make_unique<QtTicker>(*this, std::move(onTick));
}

} // namespace runtime
