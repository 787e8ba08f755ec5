// The screen runtime and the control kinds, on a small screen of their own:
// the virtual clock's order of ticks, timers, option groups by container,
// hidden boxes, lines below controls, showing, placing and unloading.

#include "runtime/Int16.h"
#include "runtime/Line.h"
#include "runtime/OptionButton.h"
#include "runtime/PictureBox.h"
#include "runtime/ScreenRuntime.h"
#include "runtime/TickSchedule.h"
#include "runtime/Timer.h"
#include "runtime/VirtualClock.h"
#include "support/Harness.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

using runtime::VirtualClock;

namespace {

// Two option groups (screen and box), a hidden box over a visible one, a line
// that runs under a box, and a counting timer.
class Bench : public runtime::Screen {
public:
    // The same string is passed to Screen as the window title, and the tests find the screen by
    // it, as in loadedNames() returning "Bench".
    static constexpr const char* kName = "Bench";
    explicit Bench(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Bench"))
        , Timer1(*this, 100ms, runtime::Timer::Enabled, [this] { ticks.push_back(now()); }) {
        place(Box, *this, {200, 100, 300, 300});
        // Cover and Under share the rectangle {20, 20, 100, 100}, so a click at (50, 50) falls
        // inside both. Which one takes it depends on the stacking order below and on Cover's
        // visibility.
        place(Cover, *this, {20, 20, 100, 100});
        place(Under, *this, {20, 20, 100, 100});
        place(OnScreenA, *this, {600, 100, 80, 30});
        place(OnScreenB, *this, {600, 150, 80, 30});
        // InBoxA and InBoxB are placed in Box rather than in the screen. Box is therefore their
        // container, and they form an option group apart from OnScreenA and OnScreenB.
        place(InBoxA, Box, {220, 120, 80, 30});
        place(InBoxB, Box, {220, 170, 80, 30});
        // The horizontal line at y 500 runs from x 150 to 700. It passes under Under2, which spans
        // x 300 to 400 and y 450 to 550, and clears Box, which ends at y 400.
        place(Line1, *this, QLine(150, 500, 700, 500));
        place(Under2, *this, {300, 450, 100, 100});
        // The list runs front to back: Cover comes before Under, so once shown it lies over Under
        // and takes the click at (50, 50).
        stack({&Cover, &Under, &OnScreenA, &OnScreenB, &Box, &InBoxA, &InBoxB, &Under2});
        // Cover starts hidden so that the first click at its place reaches Under.
        Cover.hide();
        Cover.onClick([this] { ++coverClicks; });
        Under.onClick([this] { ++underClicks; });
        // Under2 is painted in the Base colour. The line test expects that colour at (350, 500),
        // where the line runs beneath this box.
        Under2.setBackground(QPalette::Base);
    }
    // The static cast holds only when the runtime runs on a VirtualClock. count() is in
    // milliseconds, as the clock test shows: advance(59ms) gives 59.
    std::int64_t now() const { return static_cast<VirtualClock&>(clock()).now().count(); }

    runtime::PictureBox Box;
    runtime::PictureBox Cover;
    runtime::PictureBox Under;
    runtime::PictureBox Under2;
    runtime::OptionButton OnScreenA{QStringLiteral("a")};
    runtime::OptionButton OnScreenB{QStringLiteral("b")};
    runtime::OptionButton InBoxA{QStringLiteral("c")};
    runtime::OptionButton InBoxB{QStringLiteral("d")};
    runtime::Line Line1{QColor(255, 0, 0), 3};
    runtime::Timer Timer1;
    // Each entry is the moment, in ms, at which Timer1 ticked.
    std::vector<std::int64_t> ticks;
    // These counters are raised by the onClick handlers set in the constructor. The hidden-box
    // test reads them.
    int coverClicks = 0;
    int underClicks = 0;
};

// This empty screen serves as a second window to show, bring forward and close behind.
class Other : public runtime::Screen {
public:
    static constexpr const char* kName = "Other";
    explicit Other(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Other")) {}
};

// A screen that hands over to Later, and Later, which counts its builds and
// ticks every 100 ms from its load.
class Sooner : public runtime::Screen {
public:
    static constexpr const char* kName = "Sooner";
    // kNextScreen names Later. The build-ahead test shows Later constructed 500 ms after Sooner is
    // shown, yet not loaded until it is shown or referred to.
    static constexpr const char* kNextScreen = "Later";
    explicit Sooner(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Sooner")) {}
};

class Later : public runtime::Screen {
public:
    static constexpr const char* kName = "Later";
    // This count is static, so it survives from one harness to the next. The tests reset it after
    // add<Later>() and before showing anything, which shows that add does not build the screen.
    static inline int built = 0;
    explicit Later(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Later"))
        , Timer1(*this, 100ms, runtime::Timer::Enabled,
                 [this] { ticks.push_back(static_cast<VirtualClock&>(clock()).now().count()); }) {
        ++built;
    }
    runtime::Timer Timer1;
    std::vector<std::int64_t> ticks;
};

// The top-level window titled so, loaded or not.
QWidget* windowTitled(const QString& title) {
    // The loop returns the first top-level widget with this exact title, or nullptr. It can find a
    // window the runtime has built but not loaded, which loaded() would not report.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title) {
            return window;
        }
    }
    return nullptr;
}

} // namespace

class RuntimeTest : public QObject {
    Q_OBJECT

private slots:
    void int16DivisionRoundsHalfToEvenAndSumsReportOverflow();
    void clockDeliversDueTicksOneAtATimeInTimeOrder();
    void clockTicksMayStopAndStartTickers();
    void realTicksKeepToTheirDueMoments_data();
    void realTicksKeepToTheirDueMoments();
    void timerTicksOneIntervalAfterLoadAndEnablingRestartsTheInterval();
    void optionsGroupByContainer();
    void hiddenPictureBoxTakesNoClick();
    void lineLiesBelowTheControlsOfItsContainer();
    void showingALoadedScreenOnlyBringsItToTheFront();
    void newScreenOpensWhereTheScreenInFrontIs();
    void referringLoadsWithoutShowing();
    void everyWayOutEndsTheProgram_data();
    void everyWayOutEndsTheProgram();
    void nextScreenIsBuiltAheadButLoadsAtItsMoment_data();
    void nextScreenIsBuiltAheadButLoadsAtItsMoment();
    void nothingIsBuiltAheadAfterTheExit();
};

void RuntimeTest::clockDeliversDueTicksOneAtATimeInTimeOrder() {
    VirtualClock clock;
    std::vector<std::pair<char, std::int64_t>> seen;
    // makeTicker returns an owning pointer, as the unique_ptr below shows. The callback captures
    // the clock by reference to stamp each tick.
    auto a = clock.makeTicker([&] { seen.emplace_back('a', clock.now().count()); });
    auto b = clock.makeTicker([&] { seen.emplace_back('b', clock.now().count()); });
    a->start(30ms);
    b->start(20ms);
    // Up to 59: b ticks at 20 and 40, and a ticks at 30. Both are next due at 60, so neither fires
    // yet.
    clock.advance(59ms);
    const std::vector<std::pair<char, std::int64_t>> upTo59{{'b', 20}, {'a', 30}, {'b', 40}};
    QCOMPARE(seen, upTo59);
    QCOMPARE(clock.now().count(), 59);
    // At 60, a last ticked at 30 and b at 40, so a goes first.
    clock.advance(1ms);
    // Both fall due at 60: the one that ticked longer ago goes first.
    const std::vector<std::pair<char, std::int64_t>> at60{
        {'b', 20}, {'a', 30}, {'b', 40}, {'a', 60}, {'b', 60}};
    QCOMPARE(seen, at60);
}

void RuntimeTest::clockTicksMayStopAndStartTickers() {
    VirtualClock clock;
    std::vector<std::int64_t> follow;
    auto follower = clock.makeTicker([&] { follow.push_back(clock.now().count()); });
    std::unique_ptr<runtime::Ticker> first;
    // The callback stops its own ticker from inside a tick and starts another one. The follower's
    // interval counts from the current moment, 1000, giving ticks at 1020 and 1040 by 1059.
    first = clock.makeTicker([&] {
        first->stop();
        follower->start(20ms);
    });
    first->start(1000ms);
    clock.advance(1059ms);
    QCOMPARE(follow, (std::vector<std::int64_t>{1020, 1040}));
    // The follower still ticks at 1060 after the other ticker is destroyed.
    first.reset(); // destroying a ticker unregisters it
    clock.advance(1ms);
    QCOMPARE(follow.back(), 1060);
}

// The program's clock, ticks handled at the given moments (ms): which moment
// each was due, and when the next one falls due. Lateness does not carry over
// to the next tick; a tick later than a whole interval skips what it missed.
void RuntimeTest::realTicksKeepToTheirDueMoments_data() {
    // In the row "late, not adding up", handling at 1026 reports 1020, yet the next tick is still
    // due at 1040, and so on to 1080. In "blocked", handling at 1070 reports 1020, and 1040 and
    // 1060 are skipped, so the next tick is due at 1080.
    QTest::addColumn<std::vector<std::int64_t>>("handledAt");
    QTest::addColumn<std::vector<std::int64_t>>("wasDue");
    QTest::addColumn<std::int64_t>("nextDue");
    // started at 1000 with a 20 ms interval
    QTest::newRow("on time") << std::vector<std::int64_t>{1020, 1040}
                             << std::vector<std::int64_t>{1020, 1040} << std::int64_t{1060};
    QTest::newRow("late, not adding up")
        << std::vector<std::int64_t>{1026, 1047, 1061}
        << std::vector<std::int64_t>{1020, 1040, 1060} << std::int64_t{1080};
    QTest::newRow("a whole interval late")
        << std::vector<std::int64_t>{1040} << std::vector<std::int64_t>{1020} << std::int64_t{1060};
    QTest::newRow("blocked for 2.5 intervals")
        << std::vector<std::int64_t>{1070, 1080} << std::vector<std::int64_t>{1020, 1080}
        << std::int64_t{1100};
}

void RuntimeTest::realTicksKeepToTheirDueMoments() {
    QFETCH(std::vector<std::int64_t>, handledAt);
    QFETCH(std::vector<std::int64_t>, wasDue);
    QFETCH(std::int64_t, nextDue);
    // TickSchedule works in nanoseconds, so every millisecond value in the table is scaled by this
    // factor.
    constexpr std::int64_t ms = 1'000'000;
    runtime::TickSchedule schedule;
    schedule.start(1000 * ms, 20 * ms);
    // The first tick is due at 1020, so from 1007 the wait is 13 ms.
    QCOMPARE(schedule.waitFrom(1007 * ms), 13 * ms);
    std::vector<std::int64_t> due;
    for (const std::int64_t at : handledAt) {
        due.push_back(schedule.arrived(at * ms) / ms);
    }
    QCOMPARE(due, wasDue);
    QCOMPARE(schedule.next(), nextDue * ms);
    // Asked past the due moment, waitFrom gives 0, not a negative wait.
    QCOMPARE(schedule.waitFrom(nextDue * ms + 1), 0);
}

void RuntimeTest::timerTicksOneIntervalAfterLoadAndEnablingRestartsTheInterval() {
    testing::Harness h;
    h.screens.add<Bench>();
    Bench& bench = h.screens.screen<Bench>();
    // At 99 ms the first tick is not yet due. It comes exactly at 100.
    h.clock.advance(99ms);
    QVERIFY(bench.ticks.empty());
    h.clock.advance(1ms);
    QCOMPARE(bench.ticks, (std::vector<std::int64_t>{100}));

    h.clock.advanceTo(150ms);
    // The timer is disabled at 150. No tick is delivered between 150 and 400, so only the tick at
    // 100 remains.
    bench.Timer1.setEnabled(false);
    h.clock.advanceTo(400ms);
    QCOMPARE(bench.ticks.size(), 1u);
    // Enabling restarts the interval, so the next tick falls at 500, not at a moment on the old
    // 100 ms grid. The timer still reports enabled with an unchanged interval.
    bench.Timer1.setEnabled(true); // a fresh interval from 400
    h.clock.advanceTo(499ms);
    QCOMPARE(bench.ticks.size(), 1u);
    h.clock.advanceTo(500ms);
    QCOMPARE(bench.ticks.back(), 500);
    QVERIFY(bench.Timer1.isEnabled());
    QCOMPARE(bench.Timer1.interval(), 100ms);
}

void RuntimeTest::optionsGroupByContainer() {
    testing::Harness h;
    h.screens.add<Bench>();
    h.screens.show<Bench>();
    Bench& bench = h.screens.screen<Bench>();
    QVERIFY(!bench.OnScreenA.isChecked() && !bench.InBoxA.isChecked());

    // clickOn returns the widget that received the click. The test checks that it is the option
    // aimed at.
    QCOMPARE(testing::clickOn(bench.OnScreenA), &bench.OnScreenA);
    QCOMPARE(testing::clickOn(bench.InBoxA), &bench.InBoxA);
    QVERIFY(bench.OnScreenA.isChecked());
    QVERIFY(bench.InBoxA.isChecked());

    testing::clickOn(bench.InBoxB);
    QVERIFY(bench.InBoxB.isChecked());
    QVERIFY(!bench.InBoxA.isChecked());
    // Clicking InBoxB clears only InBoxA, because the two groups are split by container.
    QVERIFY(bench.OnScreenA.isChecked()); // the other group is untouched

    testing::clickOn(bench.InBoxB); // a click on the selected option keeps it selected
    QVERIFY(bench.InBoxB.isChecked());
}

void RuntimeTest::hiddenPictureBoxTakesNoClick() {
    testing::Harness h;
    h.screens.add<Bench>();
    h.screens.show<Bench>();
    Bench& bench = h.screens.screen<Bench>();
    // Cover is hidden, so the click reaches Under and only Under's handler runs.
    QCOMPARE(testing::clickAt(bench, {50, 50}), &bench.Under);
    QCOMPARE(bench.coverClicks, 0);
    QCOMPARE(bench.underClicks, 1);

    bench.Cover.show(); // listed above, so it takes the click once visible
    QCOMPARE(testing::clickAt(bench, {50, 50}), &bench.Cover);
    QCOMPARE(bench.coverClicks, 1);
    QCOMPARE(bench.underClicks, 1);
}

void RuntimeTest::lineLiesBelowTheControlsOfItsContainer() {
    testing::Harness h;
    h.screens.add<Bench>();
    h.screens.show<Bench>();
    Bench& bench = h.screens.screen<Bench>();
    const QImage shot = bench.grab().toImage();
    // At x 200 no control covers the line, so its red shows. At x 350, Under2 lies over the line
    // and shows its Base background.
    QCOMPARE(shot.pixelColor(200, 500), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(350, 500), bench.palette().color(QPalette::Base));
    bench.Line1.setVisible(false);
    // With the line hidden, the pixel shows the screen's Button palette colour.
    QCOMPARE(bench.grab().toImage().pixelColor(200, 500), bench.palette().color(QPalette::Button));
}

void RuntimeTest::showingALoadedScreenOnlyBringsItToTheFront() {
    testing::Harness h;
    h.screens.add<Bench>();
    h.screens.add<Other>();
    h.screens.show<Bench>();
    Bench& bench = h.screens.screen<Bench>();
    testing::clickOn(bench.OnScreenB);
    // Advancing 150 ms delivers Bench's tick at 100 before Other is shown.
    h.clock.advance(150ms);
    h.screens.show<Other>();
    QCOMPARE(h.screens.inFront()->windowTitle(), QStringLiteral("Other"));

    h.screens.show<Bench>();
    QCOMPARE(h.screens.inFront(), &bench);
    QCOMPARE(h.screens.loadedNames(), (QStringList{"Bench", "Other"}));
    QVERIFY(bench.OnScreenB.isChecked());
    // The next tick comes at 200, on the grid from load: showing Bench again did not restart its
    // timer or reset its checked option.
    h.clock.advanceTo(200ms); // the timer kept its rhythm: not restarted by the Show
    QCOMPARE(bench.ticks, (std::vector<std::int64_t>{100, 200}));
}

void RuntimeTest::newScreenOpensWhereTheScreenInFrontIs() {
    testing::Harness h;
    h.screens.add<Bench>();
    h.screens.add<Other>();
    h.screens.show<Bench>();
    Bench& bench = h.screens.screen<Bench>();
    bench.move(123, 45);
    h.screens.show<Other>();
    QCOMPARE(h.screens.screen<Other>().pos(), QPoint(123, 45));
    // The new screen takes the front screen's position. Its size is the same 992 x 716 that the
    // screens are expected to have.
    QCOMPARE(h.screens.screen<Other>().size(), QSize(992, 716));
}

void RuntimeTest::referringLoadsWithoutShowing() {
    testing::Harness h;
    h.screens.add<Other>();
    // Adding a screen does not load it. Asking for it through screen<Other>() loads it but leaves
    // it hidden.
    QVERIFY(!h.screens.loaded(QStringLiteral("Other")));
    Other& other = h.screens.screen<Other>();
    QVERIFY(h.screens.loaded(QStringLiteral("Other")));
    QVERIFY(!other.isVisible());
    // Showing a name that no screen has returns false.
    QVERIFY(!h.screens.show(QStringLiteral("Nowhere")));
}

void RuntimeTest::everyWayOutEndsTheProgram_data() {
    QTest::addColumn<bool>("throughTheFrame");
    QTest::newRow("exit unloads all") << false;
    QTest::newRow("a window behind closed through its frame") << true;
}

void RuntimeTest::everyWayOutEndsTheProgram() {
    QFETCH(bool, throughTheFrame);
    testing::Harness h;
    h.screens.add<Bench>();
    h.screens.add<Other>();
    h.screens.show<Bench>();
    h.screens.show<Other>();
    Bench& bench = h.screens.screen<Bench>();
    h.clock.advance(100ms);
    // The count is taken after Bench's first tick. The ticks delivered after the exit are compared
    // with it.
    const auto delivered = h.clock.ticksDelivered();

    if (throughTheFrame) {
        // Closing Bench through its frame, while Other is in front, ends the program as unloadAll
        // does.
        QVERIFY(bench.close()); // the earlier window, behind the other
    } else {
        h.screens.unloadAll();
    }
    QVERIFY(h.ended);
    QVERIFY(h.screens.loadedNames().isEmpty());
    QVERIFY(!bench.isVisible());
    // Once the program has ended, advancing 10 s delivers no further ticks.
    h.clock.advance(10'000ms);
    QCOMPARE(h.clock.ticksDelivered(), delivered);
}

void RuntimeTest::nextScreenIsBuiltAheadButLoadsAtItsMoment_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown at its moment") << true;
    QTest::newRow("referred to at its moment") << false;
}

void RuntimeTest::nextScreenIsBuiltAheadButLoadsAtItsMoment() {
    QFETCH(bool, shown);
    testing::Harness h;
    h.screens.add<Sooner>();
    h.screens.add<Later>();
    // The counter is reset after the screens are added and before Sooner is shown, so any build
    // counted comes from the runtime after the show.
    Later::built = 0;
    h.screens.show<Sooner>();
    h.screens.screen<Sooner>().move(123, 45);
    h.clock.advance(499ms);
    QCOMPARE(Later::built, 0);

    h.clock.advance(1ms); // half a second after its predecessor came up
    QCOMPARE(Later::built, 1);
    QWidget* ahead = windowTitled(QStringLiteral("Later"));
    QVERIFY(ahead);
    // The window is created but neither visible nor loaded, and loadedNames still lists only
    // Sooner.
    QVERIFY(ahead->testAttribute(Qt::WA_WState_Created)); // its window exists
    QVERIFY(!ahead->isVisible());
    QVERIFY(!h.screens.loaded(QStringLiteral("Later")));
    QCOMPARE(h.screens.loadedNames(), QStringList{"Sooner"});

    // Later's timer does not run while it is held. The test shows its first tick at 2100, one
    // interval after its load at 2000, not after its build at 500.
    h.clock.advanceTo(2000ms); // held: nothing of it runs before its moment
    Later* later = nullptr;
    if (shown) {
        h.screens.show(QStringLiteral("Later"));
        later = static_cast<Later*>(h.screens.loaded(QStringLiteral("Later")));
        // Shown at its moment, Later opens where Sooner was moved, at (123, 45).
        QCOMPARE(later->pos(), QPoint(123, 45));
        QCOMPARE(h.screens.inFront(), later);
    } else {
        later = &h.screens.screen<Later>();
        QVERIFY(!later->isVisible());
    }
    // Loading reuses the window built ahead, and built stays 1, so no second construction happens.
    QCOMPARE(later, ahead);
    QCOMPARE(Later::built, 1);
    QCOMPARE(h.screens.loadedNames(), (QStringList{"Sooner", "Later"}));
    QVERIFY(later->ticks.empty());
    h.clock.advanceTo(2099ms);
    QVERIFY(later->ticks.empty());
    h.clock.advanceTo(2100ms); // one interval after its load, as if built then
    QCOMPARE(later->ticks, (std::vector<std::int64_t>{2100}));
}

void RuntimeTest::nothingIsBuiltAheadAfterTheExit() {
    testing::Harness h;
    h.screens.add<Sooner>();
    h.screens.add<Later>();
    Later::built = 0;
    h.screens.show<Sooner>();
    // The exit comes at 200 ms, before the 500 ms moment at which Later would be built.
    h.clock.advance(200ms);
    h.screens.unloadAll();
    QVERIFY(h.ended);
    const auto delivered = h.clock.ticksDelivered();
    h.clock.advance(1000ms);
    QCOMPARE(Later::built, 0);
    QCOMPARE(h.clock.ticksDelivered(), delivered);
    // Even an explicit prepare after the exit builds nothing.
    h.screens.prepare(QStringLiteral("Later"));
    QCOMPARE(Later::built, 0);
}

void RuntimeTest::int16DivisionRoundsHalfToEvenAndSumsReportOverflow() {
    // Worked cases for division by 10: 15 becomes 2, 25 becomes 2 and 35 becomes 4, each rounding
    // half to even. 26 becomes 3, and -26 becomes -3. 32767 becomes 3277 from 3276.7.
    const std::vector<std::pair<std::int16_t, std::int16_t>> tenths{
        {10, 1}, {40, 4},   {14, 1},   {15, 2},   {16, 2},       {25, 2},
        {35, 4}, {-15, -2}, {-25, -2}, {-26, -3}, {32767, 3277}, {-32768, -3277},
    };
    for (const auto& [a, expected] : tenths) {
        QCOMPARE(runtime::divideHalfToEven(a, 10), expected);
    }
    // 32767 is the largest int16_t, so 32760 + 8 overflows and yields nullopt. -32768 - 1
    // underflows the same way.
    QCOMPARE(runtime::checkedAdd(32760, 7), std::optional<std::int16_t>(32767));
    QCOMPARE(runtime::checkedAdd(32760, 8), std::nullopt);
    QCOMPARE(runtime::checkedAdd(-32768, -1), std::nullopt);
}

// QTEST_MAIN supplies main and the QApplication that the widgets need. Including the generated moc
// file is required because the test class declares Q_OBJECT in this .cpp file.
QTEST_MAIN(RuntimeTest)
#include "tst_runtime.moc"
