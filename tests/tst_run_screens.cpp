// The first screens of the test run, from the dwell screen's Next click on:
// the placing frames, the loading frames, the caption change and the dwell
// counter, each checked just before and at its moment on the virtual clock,
// with the readouts and the overflow of the counter.

#include "runtime/FrameChain.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Schedule.h"
#include "screens/run/Form5.h"
#include "screens/run/Form6.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form4.h"
#include "support/Harness.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

using runtime::visibleFlag;

namespace {

using testing::onScreen;
using testing::visibleOf;

QStringList framesOf(const Form6& f) {
    return visibleOf({{"Picture2", &f.Picture2},
                      {"Picture3", &f.Picture3},
                      {"Picture4", &f.Picture4},
                      {"Picture5", &f.Picture5},
                      {"Picture6", &f.Picture6},
                      {"Picture7", &f.Picture7},
                      {"Picture9", &f.Picture9},
                      {"Picture10", &f.Picture10},
                      {"Picture11", &f.Picture11},
                      {"Picture12", &f.Picture12}});
}

QStringList framesAndCaptionOf(const Form5& f) {
    return visibleOf({{"Picture2", &f.Picture2},
                      {"Picture3", &f.Picture3},
                      {"Picture4", &f.Picture4},
                      {"Picture5", &f.Picture5},
                      {"Picture6", &f.Picture6},
                      {"Picture7", &f.Picture7},
                      {"Picture8", &f.Picture8}});
}

// The run from the dwell screen's Next click, which happens at 0 ms.
struct Run {
    testing::Harness h;
    explicit Run(int row = 1, bool smallBall = true, bool longDwell = false) {
        testing::throughDwellScreen(h, row, smallBall, longDwell);
    }
    Form6& form6() { return h.screens.screen<Form6>(); }
    // A reference loads a screen: ask for the loading screen only once it is up.
    Form5& form5() { return h.screens.screen<Form5>(); }
    Form4& form4() { return h.screens.screen<Form4>(); }
    runtime::Screen* loaded(const char* name) const {
        return h.screens.loaded(QString::fromLatin1(name));
    }
    // Time on the clock, in ms from the loading screen's load (10 s after Next).
    void atForm5(std::int64_t ms) {
        h.clock.advanceTo(schedule::shownAt("Form5") + milliseconds(ms));
    }
};

} // namespace

class RunScreensTest : public QObject {
    Q_OBJECT

private slots:
    void placingPlaysTenFramesOneASecond();
    void placingHandsOverOnceAndShowsNoFrameAfterwards();
    void frameTwoStandsApartFromItsNeighbours();
    void loadingPlaysFiveFramesThenHolds();
    void counterCountsToTheDwellTime_data();
    void counterCountsToTheDwellTime();
    void dwellIsTakenFromTheIntegerWhenLoadingEnds();
    void readoutsStartAfterTheirIntervalWithTheirOwnSuffixes();
    void typedCountIsReplacedAtTheNextCountAndKeptAfterTheLast();
    void counterOverflowEndsTheProgramWithOneMessage();
    void screensComeToTheFrontWithoutAFocusedTextBox();
    void aSequenceHoldsOnlyTheFrameOnScreen();
};

void RunScreensTest::placingPlaysTenFramesOneASecond() {
    Run run;
    Form6& f = run.form6();
    QCOMPARE(run.h.screens.inFront(), &f);
    QCOMPARE(f.windowTitle(), QStringLiteral("Form6"));
    const QStringList order{"Picture2", "Picture3", "Picture4",  "Picture5",  "Picture6",
                            "Picture7", "Picture9", "Picture10", "Picture11", "Picture12"};
    for (int second = 1; second <= 10; ++second) {
        run.h.clock.advanceTo(milliseconds(second * 1000 - 1));
        QCOMPARE(framesOf(f), QStringList{order[second - 1]});
        run.h.clock.advanceTo(milliseconds(second * 1000));
        QCOMPARE(framesOf(f), second < 10 ? QStringList{order[second]} : QStringList{});
        QCOMPARE(run.loaded("Form5") != nullptr, second == 10);
    }
    QVERIFY(visibleFlag(f.Picture8) && visibleFlag(f.Picture1));
}

void RunScreensTest::placingHandsOverOnceAndShowsNoFrameAfterwards() {
    Run run;
    Form6& f = run.form6();
    f.move(30, 40);
    run.h.clock.advanceTo(10000ms);
    Form5& form5 = run.form5();
    QCOMPARE(run.h.screens.inFront(), &form5);
    QCOMPARE(form5.pos(), QPoint(30, 40));
    // Brought to the front again, the placing screen shows no frame and does
    // not start again; its timer runs on without effect.
    run.h.screens.show<Form6>();
    run.h.clock.advanceTo(15000ms);
    QCOMPARE(framesOf(f), QStringList{});
    QVERIFY(f.Timer1.isEnabled());
    QCOMPARE(run.h.screens.loadedNames(),
             (QStringList{"form1", "Form2", "Form3", "Form4", "Form6", "Form5"}));
    QCOMPARE(run.h.screens.inFront(), &f);
}

void RunScreensTest::frameTwoStandsApartFromItsNeighbours() {
    Run run;
    QCOMPARE(onScreen(run.form6().Picture3), QPoint(8, 227));
    for (const QWidget* frame :
         {&run.form6().Picture2, &run.form6().Picture4, &run.form6().Picture12}) {
        QCOMPARE(onScreen(*frame), QPoint(5, 226));
    }
    run.atForm5(0);
    QCOMPARE(onScreen(run.form5().Picture3), QPoint(18, 224));
    for (const QWidget* frame : {&run.form5().Picture2, &run.form5().Picture6}) {
        QCOMPARE(onScreen(*frame), QPoint(16, 223));
    }
    QCOMPARE(onScreen(run.form5().Text1), QPoint(417, 231));
}

void RunScreensTest::loadingPlaysFiveFramesThenHolds() {
    Run run;
    run.atForm5(0);
    Form5& f = run.form5();
    const std::vector<std::pair<int, QStringList>> timeline{
        {0, {"Picture2", "Picture7"}},    {1499, {"Picture2", "Picture7"}},
        {1500, {"Picture3", "Picture7"}}, {2999, {"Picture3", "Picture7"}},
        {3000, {"Picture4", "Picture7"}}, {4499, {"Picture4", "Picture7"}},
        {4500, {"Picture5", "Picture7"}}, {5999, {"Picture5", "Picture7"}},
        {6000, {"Picture6", "Picture7"}}, {7499, {"Picture6", "Picture7"}},
        {7500, {"Picture6", "Picture8"}}, {60000, {"Picture6", "Picture8"}},
    };
    for (const auto& [ms, shown] : timeline) {
        run.atForm5(ms);
        QCOMPARE(framesAndCaptionOf(f), shown);
        QCOMPARE(f.Timer1.isEnabled(), ms < 7500);
        QCOMPARE(f.Timer3.isEnabled(), ms >= 7500 && ms < 29500);
    }
}

void RunScreensTest::counterCountsToTheDwellTime_data() {
    QTest::addColumn<bool>("longDwell");
    QTest::addColumn<int>("step");
    QTest::newRow("10 s") << false << 1;
    QTest::newRow("40 s") << true << 4;
}

void RunScreensTest::counterCountsToTheDwellTime() {
    QFETCH(bool, longDwell);
    QFETCH(int, step);
    Run run(2, false, longDwell);
    run.atForm5(9499);
    Form5& f = run.form5();
    QCOMPARE(f.Text1.text(), QString());
    for (int count = 1; count <= 10; ++count) {
        const int due = 7500 + 2000 * count;
        run.atForm5(due - 1);
        QCOMPARE(f.Text1.text(),
                 count == 1 ? QString() : QStringLiteral("%1 s").arg((count - 1) * step));
        run.atForm5(due);
        QCOMPARE(f.Text1.text(), QStringLiteral("%1 s").arg(count * step));
    }
    QCOMPARE(f.a, 10 * step);
    run.atForm5(29499);
    QVERIFY(!run.loaded("Form7"));
    run.atForm5(29500);
    runtime::Screen* next = run.loaded("Form7");
    QVERIFY(next);
    QCOMPARE(run.h.screens.inFront(), next);
    QVERIFY(!f.Timer3.isEnabled());
    // Nothing more happens on this screen; the next one is asked for once.
    run.atForm5(39000);
    QCOMPARE(f.Text1.text(), QStringLiteral("%1 s").arg(10 * step));
    QCOMPARE(run.h.screens.loadedNames().count(QStringLiteral("Form7")), 1);
    QCOMPARE(run.h.screens.inFront(), next);
}

void RunScreensTest::dwellIsTakenFromTheIntegerWhenLoadingEnds() {
    Run run(1, true, false);
    // The student goes back and picks 40 s without Next: the integer changes,
    // the text stays "10", and the count follows the integer.
    run.atForm5(7499);
    testing::clickOn(run.form4().Option3);
    QCOMPARE(run.form4().vreme1, QStringLiteral("10"));
    run.atForm5(7500);
    QCOMPARE(run.form5().a, 40);
    // A change after loading has ended no longer counts.
    testing::clickOn(run.form4().Option1);
    run.atForm5(27500);
    QCOMPARE(run.form5().a, 40);
    QCOMPARE(run.form5().Text1.text(), QStringLiteral("40 s"));
}

void RunScreensTest::readoutsStartAfterTheirIntervalWithTheirOwnSuffixes() {
    Run run(1, true, false);
    Form6& f6 = run.form6();
    const auto texts = [](auto& f) {
        return QStringList{f.Text2.text(), f.Text4.text(), f.Text3.text()};
    };
    const QStringList shown{"750 kg", "7355N", "5 mm"};
    run.h.clock.advanceTo(199ms);
    QCOMPARE(texts(f6), (QStringList{"", "", ""}));
    run.h.clock.advanceTo(200ms);
    QCOMPARE(texts(f6), shown);
    run.atForm5(19);
    QCOMPARE(texts(run.form5()), (QStringList{"", "", ""}));
    run.atForm5(20);
    QCOMPARE(texts(run.form5()), shown);
    // Both keep rewriting behind later screens, and their dwell box stays out of it.
    f6.Text2.setText(QStringLiteral("typed"));
    run.form5().Text4.setText(QStringLiteral("typed"));
    run.atForm5(240);
    QCOMPARE(texts(f6), shown);
    QCOMPARE(texts(run.form5()), shown);
    QCOMPARE(run.form5().Text1.text(), QString());
}

void RunScreensTest::typedCountIsReplacedAtTheNextCountAndKeptAfterTheLast() {
    Run run;
    run.atForm5(10000);
    Form5& f = run.form5();
    f.Text1.setFocus();
    QTest::keyClicks(&f.Text1, QStringLiteral("99"));
    QCOMPARE(f.Text1.text(), QStringLiteral("1 s99"));
    run.atForm5(11500);
    QCOMPARE(f.Text1.text(), QStringLiteral("2 s"));
    run.atForm5(27500);
    f.Text1.setText(QStringLiteral("mine"));
    run.atForm5(40000);
    QCOMPARE(f.Text1.text(), QStringLiteral("mine"));
}

// No dwell of the dwell screen comes near it, so the counter is driven with a
// dwell that does: 32767 s counts in steps of 3277 and the tenth step leaves
// the 16-bit range.
void RunScreensTest::counterOverflowEndsTheProgramWithOneMessage() {
    Run run;
    run.form4().vreme = 32767;
    run.atForm5(7500);
    const Form5& f = run.form5();
    QCOMPARE(f.a, 32767);
    run.atForm5(25500);
    QCOMPARE(f.Text1.text(), QStringLiteral("29493 s"));
    QVERIFY(!run.h.ended);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
                                            "run-time error: overflow.*29493 \\+ 3277")));
    run.atForm5(27500);
    QVERIFY(run.h.ended);
    QCOMPARE(run.h.screens.exitCode(), 1);
    QCOMPARE(run.h.errorBoxes.size(), 1);
    QVERIFY(run.h.errorBoxes.front().contains(QLatin1String("overflow")));
    QCOMPARE(f.Text1.text(), QStringLiteral("29493 s"));
    QVERIFY(!f.isLoaded());
    QCOMPARE(run.h.screens.loadedNames(), QStringList{});
    // Every timer has stopped: nothing runs on after the end.
    const auto delivered = run.h.clock.ticksDelivered();
    run.atForm5(60000);
    QCOMPARE(run.h.clock.ticksDelivered(), delivered);
}

QTEST_MAIN(RunScreensTest)
// A text box holding the keyboard focus blinks its cursor, repainting twice a
// second for as long as its screen is up; no screen of the run gives one the
// focus when it comes to the front. A click still does.
void RunScreensTest::screensComeToTheFrontWithoutAFocusedTextBox() {
    Run run;
    for (const schedule::HandOver& step : schedule::kRun) {
        run.h.clock.advanceTo(step.at);
        QCoreApplication::processEvents();
        runtime::Screen* front = run.h.screens.inFront();
        QVERIFY(front);
        QCOMPARE(QApplication::activeWindow(), front);
        QVERIFY2(!qobject_cast<QLineEdit*>(QApplication::focusWidget()),
                 qPrintable(front->windowTitle()));
    }
    Form5& f = run.form5();
    testing::clickOn(f.Text2);
    QCOMPARE(f.focusWidget(), &f.Text2);
}

// Frames decode when they are painted and let go of their pictures when the
// chain hides them, so a sequence never holds more than the frame on screen.
void RunScreensTest::aSequenceHoldsOnlyTheFrameOnScreen() {
    Run run;
    Form6& f = run.form6();
    const std::vector<const runtime::PictureBox*> frames{
        &f.Picture2, &f.Picture3, &f.Picture4,  &f.Picture5,  &f.Picture6,
        &f.Picture7, &f.Picture9, &f.Picture10, &f.Picture11, &f.Picture12};
    for (std::size_t second = 0; second < frames.size(); ++second) {
        run.h.clock.advanceTo(milliseconds(static_cast<std::int64_t>(second) * 1000));
        QCoreApplication::processEvents(); // the toolkit paints what changed
        for (std::size_t k = 0; k < frames.size(); ++k) {
            QCOMPARE(frames[k]->holdsPicture(), k == second);
        }
    }
}

#include "tst_run_screens.moc"
