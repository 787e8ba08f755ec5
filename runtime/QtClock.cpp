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

// One single-shot QTimer per ticker, set at every tick for the next due
// moment. A repeating QTimer would keep its own cadence from wherever it was
// started, so a tick handled late, or a first interval rounded up to the
// millisecond, would leave every later tick as late.
class QtClock::QtTicker final : public Ticker {
public:
    QtTicker(QtClock& owner, std::function<void()> onTick)
        : clock(owner)
        , callback(std::move(onTick)) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] { arrived(); });
    }

    void start(std::chrono::milliseconds period) override {
        const std::int64_t interval = period.count() > 0 ? period.count() : 1;
        schedule.start(clock.anchorNs(), interval * kNsPerMs);
        timer.start(ceilMs(schedule.waitFrom(nowNs())));
    }

    void stop() override { timer.stop(); }

private:
    void arrived() {
        const std::int64_t now = nowNs();
        const std::int64_t due = schedule.arrived(now);
        timer.start(ceilMs(schedule.waitFrom(now)));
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
