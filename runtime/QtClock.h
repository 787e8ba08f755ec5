#pragma once

#include "Clock.h"

// The program's clock: every ticker is a QTimer of precise type, so that a
// 20 ms interval stays 20 ms and a 2 s counter does not drift over a run.
// Ticks arrive as events of the user-interface thread.

namespace runtime {

class QtClock final : public Clock {
public:
    std::unique_ptr<Ticker> makeTicker(std::function<void()> onTick) override;
};

} // namespace runtime
