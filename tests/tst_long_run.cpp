// Hours of virtual time with the result screen in front and every screen's
// timers ticking: neither the allocated memory nor the number of live objects
// grows. LONG_RUN_HOURS sets the virtual hours after the first minute
// (default 1; the figure for the record is 24).

#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "support/Harness.h"

#include <QApplication>
#include <QTest>

#include <cstddef>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap (its runtime has it; the header may
// not be installed).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr std::int64_t kResultOpens = schedule::kResultOpens.count();
constexpr std::int64_t kMinute = 60 * 1000;

// Bytes the program holds from the heap right now.
std::int64_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::int64_t>(mallinfo2().uordblks);
#endif
}

qsizetype liveObjects(runtime::ScreenRuntime& screens) {
    qsizetype count = QApplication::allWidgets().size();
    for (const QString& name : screens.loadedNames()) {
        count += screens.loaded(name)->findChildren<QObject*>().size();
    }
    return count;
}

} // namespace

class LongRunTest : public QObject {
    Q_OBJECT

private slots:
    void hoursOnTheResultScreenDoNotGrow();
};

void LongRunTest::hoursOnTheResultScreenDoNotGrow() {
    const int hours = std::max(1, qEnvironmentVariableIntValue("LONG_RUN_HOURS"));
    testing::Harness h;
    testing::throughDwellScreen(h, 5, false, true);
    h.clock.advanceTo(milliseconds(kResultOpens + kMinute));
    QCOMPARE(h.screens.inFront(), h.screens.loaded(QStringLiteral("Form10")));

    const std::int64_t bytes = allocatedBytes();
    const qsizetype objects = liveObjects(h.screens);
    const std::int64_t ticks = h.clock.ticksDelivered();
    for (int hour = 1; hour <= hours; ++hour) {
        h.clock.advance(milliseconds(60 * kMinute));
        const std::int64_t grown = allocatedBytes() - bytes;
        qInfo("after %d h: %lld ticks, %lld bytes more, %lld objects", hour,
              static_cast<long long>(h.clock.ticksDelivered() - ticks),
              static_cast<long long>(grown), static_cast<long long>(liveObjects(h.screens)));
        // A few kilobytes of slack for allocator bookkeeping, far below one
        // allocation per tick (over a million ticks an hour).
        QVERIFY2(grown < 16 * 1024, qPrintable(QString::number(grown)));
        QCOMPARE(liveObjects(h.screens), objects);
    }
    QCOMPARE(h.screens.inFront(), h.screens.loaded(QStringLiteral("Form10")));
    QVERIFY(!h.ended);
}

QTEST_MAIN(LongRunTest)
#include "tst_long_run.moc"
