// The result screen at the end of a real run on the virtual clock: the imprint
// chosen from the three parameters, the readouts, the running light around the
// instruction, the exit button's delay and the exit that ends the program.

#include "runtime/FrameChain.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "support/Harness.h"

#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

using testing::visibleOf;

// The result screen opens this long after the dwell screen's Next click.
constexpr std::int64_t kForm10 = schedule::kResultOpens.count();

testing::NamedControls imprintsOf(const Form10& f) {
    return {{"Picture1", &f.Picture1}, {"Picture2", &f.Picture2}, {"Picture3", &f.Picture3},
            {"Picture4", &f.Picture4}, {"Picture5", &f.Picture5}, {"Picture6", &f.Picture6},
            {"Picture7", &f.Picture7}, {"Picture8", &f.Picture8}};
}

QStringList litOf(const Form10& f) {
    const std::pair<const char*, const runtime::Line*> lines[] = {
        {"Line1", &f.Line1}, {"Line2", &f.Line2}, {"Line3", &f.Line3},
        {"Line4", &f.Line4}, {"Line5", &f.Line5}, {"Line6", &f.Line6}};
    QStringList lit;
    for (const auto& [name, line] : lines) {
        if (line->isVisible()) {
            lit << QString::fromLatin1(name);
        }
    }
    return lit;
}

QStringList readoutsOf(const Form10& f) {
    return {f.Text2.text(), f.Text4.text(), f.Text3.text(), f.Text1.text()};
}

// A student's whole run with one load row, ball and dwell, up to the moment the
// result screen opens.
struct Run {
    testing::Harness h;
    Run(int row, bool smallBall, bool longDwell) {
        testing::throughDwellScreen(h, row, smallBall, longDwell);
        h.clock.advanceTo(milliseconds(kForm10));
    }
    Form10& result() { return h.screens.screen<Form10>(); }
    void after(std::int64_t ms) { h.clock.advanceTo(milliseconds(kForm10 + ms)); }
};

// The result screen opened directly from the title screen, with the
// parameters as the setup screens hold them before any choice.
struct Direct {
    testing::Harness h;
    Direct() {
        h.startOnTitle();
        h.screens.show<Form10>();
    }
    Form10& result() { return h.screens.screen<Form10>(); }
};

} // namespace

class ResultScreenTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheImprintOfTheParameters_data();
    void showsTheImprintOfTheParameters();
    void showsNothingForValuesOffTheTable_data();
    void showsNothingForValuesOffTheTable();
    void aChangedParameterAddsItsImprint();
    void runningLightMergesThenCircles();
    void runningLightIsDrawnWhereTheScreenPutsIt();
    void exitButtonComesAfterFourSeconds();
    void exitUnloadsEveryScreenAndStopsEveryTimer();
};

void ResultScreenTest::showsTheImprintOfTheParameters_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("smallBall");
    QTest::addColumn<bool>("longDwell");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("readouts");
    const char* loads[] = {"750", "1000", "1500", "2000", "3000"};
    const char* forces[] = {"7355", "9807", "14710", "19614", "29430"};
    for (int row = 1; row <= 5; ++row) {
        for (const bool small : {true, false}) {
            for (const bool longDwell : {false, true}) {
                // The load's step, 2 more for the large ball, 1 more for the long dwell.
                const int number = row + (small ? 0 : 2) + (longDwell ? 1 : 0);
                const QStringList readouts{QStringLiteral("%1 kg").arg(loads[row - 1]),
                                           QStringLiteral("%1 N").arg(forces[row - 1]),
                                           small ? "5 mm" : "10 mm", longDwell ? "40 s" : "10 s"};
                QTest::addRow("%s kgf, %s mm, %s s", loads[row - 1], small ? "5" : "10",
                              longDwell ? "40" : "10")
                    << row << small << longDwell << QStringLiteral("Picture%1").arg(number)
                    << readouts;
            }
        }
    }
}

// 20 ms after the screen opens its imprint and readouts are there; before,
// the imprint area is the plain background and the boxes are empty.
void ResultScreenTest::showsTheImprintOfTheParameters() {
    QFETCH(int, row);
    QFETCH(bool, smallBall);
    QFETCH(bool, longDwell);
    QFETCH(QString, shown);
    QFETCH(QStringList, readouts);
    Run run(row, smallBall, longDwell);
    Form10& f = run.result();
    QCOMPARE(run.h.screens.inFront(), &f);
    run.after(19);
    QCOMPARE(visibleOf(imprintsOf(f)), QStringList{});
    QCOMPARE(readoutsOf(f), QStringList({"", "", "", ""}));
    run.after(20);
    QCOMPARE(visibleOf(imprintsOf(f)), QStringList{shown});
    QCOMPARE(readoutsOf(f), readouts);
    run.after(30000);
    QCOMPARE(visibleOf(imprintsOf(f)), QStringList{shown});
}

void ResultScreenTest::showsNothingForValuesOffTheTable_data() {
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("vreme");
    QTest::newRow("no load chosen") << 0 << 5 << 10;
    QTest::newRow("load off the table") << 800 << 5 << 10;
    QTest::newRow("ball off the table") << 750 << 7 << 10;
    QTest::newRow("dwell off the table") << 750 << 5 << 20;
    QTest::newRow("nothing chosen") << 0 << 0 << 0;
}

void ResultScreenTest::showsNothingForValuesOffTheTable() {
    QFETCH(int, t);
    QFETCH(int, d);
    QFETCH(int, vreme);
    Direct direct;
    direct.h.screens.screen<Form2>().t = static_cast<std::int16_t>(t);
    direct.h.screens.screen<Form3>().d = static_cast<std::int16_t>(d);
    direct.h.screens.screen<Form4>().vreme = static_cast<std::int16_t>(vreme);
    Form10& f = direct.result();
    direct.h.clock.advance(10000ms);
    QCOMPARE(visibleOf(imprintsOf(f)), QStringList{});
    QCOMPARE(direct.h.errorBoxes, QStringList{});
}

// An option clicked again on the load screen, still loaded behind: the new
// imprint is added, the old one stays, and the higher box covers the lower.
void ResultScreenTest::aChangedParameterAddsItsImprint() {
    Run run(1, true, false); // 750 kgf, 5 mm, 10 s: Picture1
    Form10& f = run.result();
    run.after(1000);
    Form2& loads = run.h.screens.screen<Form2>();
    testing::clickOn(testing::loadOption(loads, 5)); // 3000 kgf: Picture5
    run.after(1019);
    QCOMPARE(visibleOf(imprintsOf(f)), QStringList{"Picture1"});
    run.after(1020);
    QCOMPARE(visibleOf(imprintsOf(f)), (QStringList{"Picture1", "Picture5"}));
    const QPoint inBoth = testing::onScreen(f.Picture5) + QPoint(100, 100);
    QCOMPARE(f.childAt(inBoth), &f.Picture1);

    testing::clickOn(testing::loadOption(loads, 4)); // 2000 kgf: Picture4, the lowest box
    run.after(1040);
    QCOMPARE(visibleOf(imprintsOf(f)), (QStringList{"Picture1", "Picture4", "Picture5"}));
    QCOMPARE(f.childAt(inBoth), &f.Picture1);
}

// The lit segments after every tick: three merge into one by 800 ms, then one
// travels round the rectangle, a segment every 200 ms, for as long as it runs.
void ResultScreenTest::runningLightMergesThenCircles() {
    Run run(2, false, true);
    Form10& f = run.result();
    const QStringList merging[] = {{"Line1", "Line5", "Line6"},
                                   {"Line3", "Line5", "Line6"},
                                   {"Line4", "Line5", "Line6"},
                                   {"Line5", "Line6"},
                                   {"Line6"}};
    const char* lap[] = {"Line6", "Line2", "Line1", "Line3", "Line4", "Line5"};
    auto litAfterTick = [&](std::int64_t tick) {
        return tick < 5 ? merging[tick] : QStringList{QString::fromLatin1(lap[(tick - 4) % 6])};
    };
    QCOMPARE(litOf(f), litAfterTick(0));
    // Five minutes: 1500 ticks, each checked just before and at its moment.
    for (std::int64_t tick = 1; tick <= 1500; ++tick) {
        run.after(200 * tick - 1);
        QCOMPARE(litOf(f), litAfterTick(tick - 1));
        run.after(200 * tick);
        QCOMPARE(litOf(f), litAfterTick(tick));
    }
}

// The segments are drawn on the background box at the screen's client places,
// each in its own shade; an unlit one leaves the background picture.
void ResultScreenTest::runningLightIsDrawnWhereTheScreenPutsIt() {
    Run run(1, true, false);
    Form10& f = run.result();
    auto colourAt = [&](QPoint client) { return f.grab().toImage().pixelColor(client); };
    // At load: Line1 (left side), Line5 (right side) and Line6 (top, right half) are lit.
    QCOMPARE(colourAt({104, 640}), QColor(255, 255, 128));
    QCOMPARE(colourAt({441, 640}), QColor(192, 192, 0));
    QCOMPARE(colourAt({360, 601}), QColor(128, 128, 0));
    QVERIFY(colourAt({190, 680}) != QColor(255, 255, 192));
    run.after(200); // Line1 moves on to the bottom's left half
    QCOMPARE(colourAt({190, 680}), QColor(255, 255, 192));
    QVERIFY(colourAt({104, 640}) != QColor(255, 255, 128));
    run.after(1000); // Line2, the top's left half
    QCOMPARE(colourAt({190, 601}), QColor(192, 192, 0));
    QVERIFY(colourAt({360, 601}) != QColor(128, 128, 0));
}

// Hidden for four seconds, so a click at its place lands on the background
// and does nothing; from then on it stays.
void ResultScreenTest::exitButtonComesAfterFourSeconds() {
    Run run(3, true, true);
    Form10& f = run.result();
    const QPoint place = testing::onScreen(f.Picture9) + QPoint(120, 40);
    QCOMPARE(testing::onScreen(f.Picture9), QPoint(281, 37));
    run.after(3999);
    QVERIFY(!runtime::visibleFlag(f.Picture9));
    QCOMPARE(testing::clickAt(f, place), &f.Picture10);
    QVERIFY(!run.h.ended);
    QVERIFY(run.h.screens.loaded(QStringLiteral("Form10")));
    run.after(4000);
    QVERIFY(runtime::visibleFlag(f.Picture9));
    run.after(4000 * 30);
    QVERIFY(runtime::visibleFlag(f.Picture9));
    QVERIFY(!run.h.ended);
}

// The exit ends the program at once, with every screen's timers still enabled
// until then: nothing is left loaded and nothing ticks afterwards.
void ResultScreenTest::exitUnloadsEveryScreenAndStopsEveryTimer() {
    Run run(5, false, true);
    Form10& f = run.result();
    run.after(4000);
    QVERIFY(f.Timer1.isEnabled() && f.Timer2.isEnabled() && f.Timer3.isEnabled() &&
            f.Timer4.isEnabled());
    QCOMPARE(run.h.screens.loadedNames().size(), 10);
    QCOMPARE(testing::clickOn(f.Picture9), &f.Picture9);
    QVERIFY(run.h.ended);
    QCOMPARE(run.h.screens.exitCode(), 0);
    QCOMPARE(run.h.screens.loadedNames(), QStringList{});
    QVERIFY(!f.isVisible());
    const std::int64_t delivered = run.h.clock.ticksDelivered();
    run.after(60000);
    QCOMPARE(run.h.clock.ticksDelivered(), delivered);
}

QTEST_MAIN(ResultScreenTest)
#include "tst_result_screen.moc"
