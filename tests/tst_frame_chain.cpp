// The frame chain on a small screen of its own: its position is the members'
// Visible flags, a tick acts on the first visible member only, and the three
// endings (hand over, hold and continue, wrap round).

#include "runtime/FrameChain.h"
#include "runtime/Line.h"
#include "runtime/PictureBox.h"
#include "runtime/ScreenRuntime.h"
#include "runtime/Timer.h"
#include "support/Harness.h"

#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

using runtime::FrameChain;

namespace {

// Three frames in a box, handed over or held at the end, and three lines that
// circle for ever; each chain has its own timer of 100 ms.
class Reel : public runtime::Screen {
public:
    static constexpr const char* kName = "Reel";
    // Only Timer1 starts enabled, so a fresh Reel runs the hand-over chain alone; the held and
    // wrap-round tests switch Timer1 off and their own timer on.
    explicit Reel(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Reel"))
        , Timer1(*this, 100ms, runtime::Timer::Enabled, [this] { frames.step(); })
        , Timer2(*this, 100ms, runtime::Timer::Disabled, [this] { held.step(); })
        , Timer3(*this, 100ms, runtime::Timer::Disabled, [this] { lights.step(); }) {
        place(Box, *this, {0, 0, 600, 400});
        // All three frames share one rectangle in Box, so only their Visible flags tell which
        // frame is showing; Frame1 starts as the only visible one.
        for (runtime::PictureBox* frame : {&Frame1, &Frame2, &Frame3}) {
            place(*frame, Box, {10, 10, 100, 100});
            frame->setVisible(frame == &Frame1);
        }
        // Each line starts where the previous one ends, drawing three sides of a 100 px square.
        place(Light1, Box, QLine(200, 10, 300, 10));
        place(Light2, Box, QLine(300, 10, 300, 110));
        place(Light3, Box, QLine(300, 110, 200, 110));
    }

    // Reads the Visible flags rather than isVisible(), so the chain's position can still be read
    // while Reel is behind another screen, as the reshown-screen test needs.
    std::vector<bool> shown() const {
        return {runtime::visibleFlag(Frame1), runtime::visibleFlag(Frame2),
                runtime::visibleFlag(Frame3)};
    }
    // isVisible() is true only while Reel itself is shown; the wrap-round test keeps Reel in front
    // throughout.
    std::vector<bool> lit() const {
        return {Light1.isVisible(), Light2.isVisible(), Light3.isVisible()};
    }

    runtime::PictureBox Box;
    runtime::PictureBox Frame1;
    runtime::PictureBox Frame2;
    runtime::PictureBox Frame3;
    runtime::Line Light1{Qt::red, 2};
    runtime::Line Light2{Qt::red, 2};
    runtime::Line Light3{Qt::red, 2};
    runtime::Timer Timer1;
    runtime::Timer Timer2;
    runtime::Timer Timer3;
    int handOvers = 0;
    int holds = 0;

    // Declared after the frames, lines and counters, so the members these chains point to and the
    // callbacks touch already exist when the chains are built. The hand-over callback runs once,
    // at the 300 ms tick that leaves Frame3, and brings Other to the front.
    FrameChain frames{{&Frame1, &Frame2, &Frame3}, FrameChain::Terminal::HandOver, [this] {
                          ++handOvers;
                          runtime().show(QStringLiteral("Other"));
                      }};
    // Disabling its own timer stops further ticks, so Frame3 stays as the held member.
    FrameChain held{{&Frame1, &Frame2, &Frame3}, FrameChain::Terminal::HoldAndContinue, [this] {
                        ++holds;
                        Timer2.setEnabled(false);
                    }};
    FrameChain lights{{&Light1, &Light2, &Light3}, FrameChain::Terminal::WrapRound};
};

class Other : public runtime::Screen {
public:
    static constexpr const char* kName = "Other";
    explicit Other(runtime::ScreenRuntime& runtime)
        : Screen(runtime, QStringLiteral("Other")) {}
};

using Flags = std::vector<bool>;

} // namespace

class FrameChainTest : public QObject {
    Q_OBJECT

private slots:
    void eachMemberStaysOneIntervalThenTheChainHandsOver();
    void ticksAfterTheHandOverDoNothing();
    void onlyTheEarlierOfTwoVisibleMembersMoves();
    void aReshownScreenKeepsItsChainWhereItWas();
    void holdAndContinueKeepsTheLastMember();
    void wrapRoundCirclesAndLitMembersMerge();
};

namespace {

struct Stage {
    testing::Harness h;
    Reel* reel = nullptr;
    Stage() {
        // Other is added before Reel is shown, so that the hand-over's show by name has a screen
        // called Other to find.
        h.screens.add<Reel>();
        h.screens.add<Other>();
        h.screens.show<Reel>();
        reel = &h.screens.screen<Reel>();
    }
};

} // namespace

void FrameChainTest::eachMemberStaysOneIntervalThenTheChainHandsOver() {
    Stage s;
    // Each member leaves on the tick at its 100 ms boundary: the tick at 100 moves Frame1 to
    // Frame2, 200 moves it on to Frame3, and 300 hides Frame3 and hands over.
    const std::vector<std::pair<int, Flags>> timeline{
        {99, {true, false, false}},  {100, {false, true, false}}, {199, {false, true, false}},
        {200, {false, false, true}}, {299, {false, false, true}}, {300, {false, false, false}},
    };
    for (const auto& [ms, flags] : timeline) {
        s.h.clock.advanceTo(milliseconds(ms));
        QVERIFY2(s.reel->shown() == flags, qPrintable(QString::number(ms)));
        QCOMPARE(s.reel->handOvers, ms < 300 ? 0 : 1);
    }
    QCOMPARE(s.h.screens.inFront(), s.h.screens.loaded(QStringLiteral("Other")));
}

void FrameChainTest::ticksAfterTheHandOverDoNothing() {
    Stage s;
    s.h.clock.advanceTo(2000ms);
    QCOMPARE(s.reel->handOvers, 1);
    // Timer1 ticks 17 more times, at 400 through 2000 ms, yet with no visible member left a tick
    // changes nothing.
    QVERIFY(s.reel->Timer1.isEnabled());
    QVERIFY(s.reel->shown() == (Flags{false, false, false}));
}

void FrameChainTest::onlyTheEarlierOfTwoVisibleMembersMoves() {
    Stage s;
    // With Frame1 and Frame3 both visible, the tick at 100 ms moves only Frame1.
    s.reel->Frame3.show();
    s.h.clock.advanceTo(100ms);
    QVERIFY(s.reel->shown() == (Flags{false, true, true}));
    // Frame 2 moves on to frame 3, which is visible already: one left.
    s.h.clock.advanceTo(200ms);
    QVERIFY(s.reel->shown() == (Flags{false, false, true}));
    s.h.clock.advanceTo(300ms);
    QCOMPARE(s.reel->handOvers, 1);
}

void FrameChainTest::aReshownScreenKeepsItsChainWhereItWas() {
    Stage s;
    s.h.clock.advanceTo(100ms);
    s.h.screens.show<Other>();
    // Showing Reel again does not restart its chain.
    s.h.screens.show<Reel>();
    QVERIFY(s.reel->shown() == (Flags{false, true, false}));
    // The tick at 300 ms hands over to Other; the later show of Reel and 700 ms more of ticks
    // leave every frame hidden.
    s.h.clock.advanceTo(300ms);
    s.h.screens.show<Reel>();
    s.h.clock.advanceTo(1000ms);
    QVERIFY(s.reel->shown() == (Flags{false, false, false}));
    QCOMPARE(s.reel->handOvers, 1);
}

void FrameChainTest::holdAndContinueKeepsTheLastMember() {
    Stage s;
    s.reel->Timer1.setEnabled(false);
    s.reel->Timer2.setEnabled(true);
    // advance() is relative: 299 ms covers the ticks at 100 and 200 only, and the last 1 ms
    // reaches the third tick, where Frame3 is held.
    s.h.clock.advance(299ms);
    QCOMPARE(s.reel->holds, 0);
    s.h.clock.advance(1ms);
    QCOMPARE(s.reel->holds, 1);
    QVERIFY(!s.reel->Timer2.isEnabled());
    QVERIFY(s.reel->shown() == (Flags{false, false, true}));
}

void FrameChainTest::wrapRoundCirclesAndLitMembersMerge() {
    Stage s;
    s.reel->Timer1.setEnabled(false);
    s.reel->Timer3.setEnabled(true);
    // All three lit: each tick the first lit one moves on to the next, merging.
    const std::vector<Flags> ticks{
        {false, true, true},  {false, false, true}, {true, false, false},
        {false, true, false}, {false, false, true}, {true, false, false},
    };
    // On the third tick Light3, the last member, wraps round to Light1; from then on a single
    // light circles.
    for (const Flags& flags : ticks) {
        s.h.clock.advance(100ms);
        QVERIFY(s.reel->lit() == flags);
    }
}

QTEST_MAIN(FrameChainTest)
#include "tst_frame_chain.moc"
