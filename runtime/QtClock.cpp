#include "QtClock.h"

#include <QTimer>

namespace runtime {

namespace {

class QtTicker final : public Ticker {
public:
    explicit QtTicker(std::function<void()> onTick) {
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, std::move(onTick));
    }
    void start(int intervalMs) override { timer.start(intervalMs); }
    void stop() override { timer.stop(); }

private:
    QTimer timer;
};

} // namespace

std::unique_ptr<Ticker> QtClock::makeTicker(std::function<void()> onTick) {
    return std::make_unique<QtTicker>(std::move(onTick));
}

} // namespace runtime
