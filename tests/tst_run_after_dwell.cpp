// The three screens after the dwell, from the loading screen's hand-off on:
// the removal, placement and view frames, each checked just before and at its
// second on the virtual clock; the hand-off flags koef and stage and the
// hand-off timers that open each next screen once, 20 ms after its frames
// end; the readouts with the dwell time and the spaced newton suffix.

#include "runtime/FrameChain.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Schedule.h"
#include "screens/run/Form7.h"
#include "screens/run/Form8.h"
#include "screens/run/Form9.h"
#include "support/Harness.h"

#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

using Frames = testing::NamedControls;
using testing::visibleOf;

Frames framesOf(const Form7& f) {
    return {{"Picture2", &f.Picture2},  {"Picture3", &f.Picture3},   {"Picture4", &f.Picture4},
            {"Picture5", &f.Picture5},  {"Picture6", &f.Picture6},   {"Picture7", &f.Picture7},
            {"Picture9", &f.Picture9},  {"Picture10", &f.Picture10}, {"Picture11", &f.Picture11},
            {"Picture12", &f.Picture12}};
}

template <class F> Frames sevenFramesOf(const F& f) {
    return {{"Picture2", &f.Picture2},  {"Picture4", &f.Picture4}, {"Picture5", &f.Picture5},
            {"Picture6", &f.Picture6},  {"Picture7", &f.Picture7}, {"Picture9", &f.Picture9},
            {"Picture12", &f.Picture12}};
}

// Scheduled loads, in ms after the dwell screen's Next click.
constexpr std::int64_t kForm7 = schedule::shownAt("Form7").count();
constexpr std::int64_t kForm8 = schedule::shownAt("Form8").count();
constexpr std::int64_t kForm9 = schedule::shownAt("Form9").count();
constexpr std::int64_t kForm10 = schedule::shownAt("Form10").count();

struct Run {
    testing::Harness h;
    Run() { testing::throughDwellScreen(h, 1, true, false); }
    // References load screens: ask for each only once it is up.
    template <class S> S& screen() { return h.screens.screen<S>(); }
    bool loaded(const char* name) const {
        return h.screens.loaded(QString::fromLatin1(name)) != nullptr;
    }
    void at(std::int64_t ms) { h.clock.advanceTo(milliseconds(ms)); }
};

// Checks a chain second by second from its screen's load: member k on screen
// from k s to k+1 s, just before and at each change.
void checkFrameSeconds(Run& run, std::int64_t load, const Frames& frames) {
    for (std::size_t k = 1; k < frames.size(); ++k) {
        const auto change = load + static_cast<std::int64_t>(1000 * k);
        run.at(change - 1);
        QCOMPARE(visibleOf(frames), QStringList{QString::fromLatin1(frames[k - 1].first)});
        run.at(change);
        QCOMPARE(visibleOf(frames), QStringList{QString::fromLatin1(frames[k].first)});
    }
}

} // namespace

class RunAfterDwellTest : public QObject {
    Q_OBJECT

private slots:
    void removalPlaysTenFramesAndHandsOffOnceWithKoef();
    void placementHandsOffOnceWithStageNeverOne();
    void viewPlaysSevenFramesThenOpensTheResultOnce();
    void laterScreensAreNeverBroughtBackOverEarlierOnes();
    void readoutsShowTheDwellAndASpacedNewton();
    void framesStandWhereTheirScreensPutThem();
};

void RunAfterDwellTest::removalPlaysTenFramesAndHandsOffOnceWithKoef() {
    Run run;
    run.at(kForm7 - 1);
    QVERIFY(!run.loaded("Form7"));
    run.at(kForm7);
    Form7& f = run.screen<Form7>();
    QCOMPARE(run.h.screens.inFront(), &f);
    run.at(kForm7 + 999);
    QCOMPARE(f.koef, 0);
    checkFrameSeconds(run, kForm7, framesOf(f));
    QCOMPARE(f.koef, 1);
    // The tenth tick holds the bare anvil and hands over to the 20 ms timer.
    run.at(kForm7 + 9999);
    QVERIFY(f.Timer1.isEnabled() && !f.Timer3.isEnabled());
    run.at(kForm7 + 10000);
    QVERIFY(!f.Timer1.isEnabled() && f.Timer3.isEnabled());
    QCOMPARE(f.koef, 1);
    QVERIFY(!run.loaded("Form8"));
    run.at(kForm8 - 1);
    QVERIFY(!run.loaded("Form8"));
    run.at(kForm8);
    QCOMPARE(run.h.screens.inFront(), &run.screen<Form8>());
    QCOMPARE(f.koef, 2);
    QCOMPARE(visibleOf(framesOf(f)), QStringList{"Picture12"});
    QVERIFY(runtime::visibleFlag(f.Picture8));
    QVERIFY(f.Timer3.isEnabled());
}

void RunAfterDwellTest::placementHandsOffOnceWithStageNeverOne() {
    Run run;
    run.at(kForm8);
    Form8& f = run.screen<Form8>();
    checkFrameSeconds(run, kForm8, sevenFramesOf(f));
    QCOMPARE(f.handOffStage(), 0);
    run.at(kForm8 + 7000);
    QCOMPARE(f.handOffStage(), 2);
    QVERIFY(!f.Timer1.isEnabled() && f.Timer3.isEnabled());
    run.at(kForm9 - 1);
    QVERIFY(!run.loaded("Form9"));
    run.at(kForm9);
    QCOMPARE(run.h.screens.inFront(), &run.screen<Form9>());
    QCOMPARE(f.handOffStage(), 3);
    QCOMPARE(visibleOf(sevenFramesOf(f)), QStringList{"Picture12"});

    // Every 20 ms of another run: 0 while the frames run, then 2, then 3.
    Run again;
    again.at(kForm8);
    const Form8& g = again.screen<Form8>();
    for (std::int64_t ms = kForm8; ms <= kForm9 + 1000; ms += 20) {
        again.at(ms);
        QCOMPARE(g.handOffStage(), ms < kForm8 + 7000 ? 0 : ms < kForm9 ? 2 : 3);
    }
}

void RunAfterDwellTest::viewPlaysSevenFramesThenOpensTheResultOnce() {
    Run run;
    run.at(kForm9);
    Form9& f = run.screen<Form9>();
    checkFrameSeconds(run, kForm9, sevenFramesOf(f));
    run.at(kForm10 - 1);
    QVERIFY(!run.loaded("Form10"));
    run.at(kForm10);
    QCOMPARE(visibleOf(sevenFramesOf(f)), QStringList{});
    runtime::Screen* result = run.h.screens.loaded(QStringLiteral("Form10"));
    QVERIFY(result);
    QCOMPARE(run.h.screens.inFront(), result);
    QVERIFY(f.Timer1.isEnabled());
    QVERIFY(runtime::visibleFlag(f.Picture8));
}

// The hand-off timers tick on for the rest of the run without effect, so the
// screen in front stays in front.
void RunAfterDwellTest::laterScreensAreNeverBroughtBackOverEarlierOnes() {
    Run run;
    run.at(kForm10);
    runtime::Screen* result = run.h.screens.loaded(QStringLiteral("Form10"));
    run.at(kForm10 + 60000);
    QCOMPARE(run.h.screens.inFront(), result);
    QCOMPARE(run.h.screens.loadedNames(),
             (QStringList{"form1", "Form2", "Form3", "Form4", "Form6", "Form5", "Form7", "Form8",
                          "Form9", "Form10"}));
    QCOMPARE(run.screen<Form7>().koef, 2);
    QCOMPARE(run.screen<Form8>().handOffStage(), 3);
}

void RunAfterDwellTest::readoutsShowTheDwellAndASpacedNewton() {
    Run run;
    const auto texts = [](auto& f) {
        return QStringList{f.Text2.text(), f.Text4.text(), f.Text3.text(), f.Text1.text()};
    };
    const QStringList empty{"", "", "", ""};
    const QStringList shown{"750 kg", "7355 N", "5 mm", "10 s"};
    run.at(kForm7 + 199);
    QCOMPARE(texts(run.screen<Form7>()), empty);
    run.at(kForm7 + 200);
    QCOMPARE(texts(run.screen<Form7>()), shown);
    run.at(kForm8 + 19);
    QCOMPARE(texts(run.screen<Form8>()), empty);
    run.at(kForm8 + 20);
    QCOMPARE(texts(run.screen<Form8>()), shown);
    run.at(kForm9 + 19);
    QCOMPARE(texts(run.screen<Form9>()), empty);
    run.at(kForm9 + 20);
    QCOMPARE(texts(run.screen<Form9>()), shown);
}

void RunAfterDwellTest::framesStandWhereTheirScreensPutThem() {
    Run run;
    run.at(kForm9);
    const Form7& f7 = run.screen<Form7>();
    const std::vector<std::pair<const QWidget*, QPoint>> places{
        {&f7.Picture2, {7, 224}},
        {&f7.Picture3, {8, 226}},
        {&f7.Picture4, {7, 225}},
        {&f7.Picture5, {7, 224}},
        {&f7.Picture11, {7, 226}},
        {&f7.Picture12, {7, 225}},
        {&f7.Picture8, {82, 149}},
        {&f7.Text1, {418, 231}},
        {&run.screen<Form8>().Picture2, {-2, 214}},
        {&run.screen<Form8>().Picture8, {57, 144}},
        {&run.screen<Form8>().Picture1, {-10, -6}},
        {&run.screen<Form8>().Text1, {409, 226}},
        {&run.screen<Form9>().Picture12, {9, 220}},
        {&run.screen<Form9>().Picture8, {67, 150}},
    };
    for (const auto& [widget, place] : places) {
        QCOMPARE(testing::onScreen(*widget), place);
    }
}

QTEST_MAIN(RunAfterDwellTest)
#include "tst_run_after_dwell.moc"
