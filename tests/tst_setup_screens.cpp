// The title screen and the three screens that choose the test parameters,
// driven as a student drives them: real clicks on real widgets, time from the
// virtual clock.

#include "runtime/ScreenRuntime.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

using testing::clickAt;
using testing::clickOn;

using testing::loadOption;
using testing::throughBallScreen;
using testing::throughLoadScreen;

// Each slot builds its own testing::Harness, so no screen, choice or clock time carries over
// between tests; a slot ending in _data supplies the rows for the slot of the same name without
// that suffix.
class SetupScreensTest : public QObject {
    Q_OBJECT

private slots:
    void titleScreenStartsTheProgram();
    void startButtonOpensTheLoadScreenInFrontAtTheSamePlace();
    void nextButtonIsHiddenUntilAnOptionIsClicked_data();
    void nextButtonIsHiddenUntilAnOptionIsClicked();
    void loadRowsStoreTheirTexts_data();
    void loadRowsStoreTheirTexts();
    void lastLoadClickedCounts();
    void clicksAwayFromTheOptionsDoNothing();
    void textsAreSnapshotsTakenByNext();
    void ballScreenReadoutFirstTicksAfter10ms();
    void ballScreenStoresTheLastChosenDiameter();
    void typedTextIsReplacedAtTheNextTick();
    void readoutLeavesABoxAloneThatAlreadyShowsItsText();
    void dwellScreenShowsTheChosenParametersWithUnits();
    void dwellOptionsInDifferentContainersAreBothSelectable_data();
    void dwellOptionsInDifferentContainersAreBothSelectable();
    void dwellNextOpensTheTestRunOnce();
    void nextClickedAgainShowsInEveryReadoutWithoutResetting();
};

void SetupScreensTest::titleScreenStartsTheProgram() {
    testing::Harness h;
    h.startOnTitle();
    form1& title = h.screens.screen<form1>();
    QCOMPARE(title.windowTitle(), QStringLiteral("Virtual Test"));
    // The size is checked at 1:1 here; tests/tst_small_display.cpp checks the same screen drawn at
    // a smaller scale.
    QCOMPARE(title.size(), QSize(992, 716));
    QCOMPARE(h.screens.inFront(), &title);
    QVERIFY(title.Picture1.isVisible() && title.Picture2.isVisible());
    // Only the start button reacts: a click on the background opens nothing.
    clickAt(title, {700, 500});
    // A list holding only form1 shows that the background click loaded no other screen.
    QCOMPARE(h.screens.loadedNames(), QStringList{"form1"});
}

void SetupScreensTest::startButtonOpensTheLoadScreenInFrontAtTheSamePlace() {
    testing::Harness h;
    h.startOnTitle();
    form1& title = h.screens.screen<form1>();
    // Moving the title to (40, 30), away from any default place, makes the later position check
    // meaningful: a load screen placed anywhere else fails it.
    title.move(40, 30);
    // The point is Picture2's corner (272, 583) plus (75, 15), inside the button; comparing
    // clickAt's result with Picture2 checks that the start button is the widget hit there.
    QCOMPARE(clickAt(title, {272 + 75, 583 + 15}), &title.Picture2);
    Form2& form2 = h.screens.screen<Form2>();
    QCOMPARE(h.screens.inFront(), &form2);
    QCOMPARE(form2.windowTitle(), QStringLiteral("Form2"));
    QCOMPARE(form2.pos(), QPoint(40, 30));
    // The load screen opens in front of the title, which stays shown behind it.
    QVERIFY(title.isVisible() && title.Picture2.isVisible());

    // Back on the title screen, start again: the load screen keeps its choice.
    clickOn(form2.Option4);
    h.screens.show<form1>();
    clickOn(title.Picture2);
    QCOMPARE(h.screens.inFront(), &form2);
    QVERIFY(form2.Option4.isChecked());
    QVERIFY(form2.Picture2.isVisible());
    // After the second start, Option4, the visible Next button and a t of 2000 (row 4's value in
    // loadRowsStoreTheirTexts) all show that the earlier choice survived.
    QCOMPARE(form2.t, 2000);
}

// Each row names the screen whose Next button is checked before any option on it is clicked.
void SetupScreensTest::nextButtonIsHiddenUntilAnOptionIsClicked_data() {
    QTest::addColumn<QString>("screen");
    QTest::newRow("load") << "Form2";
    QTest::newRow("ball") << "Form3";
    QTest::newRow("dwell") << "Form4";
}

void SetupScreensTest::nextButtonIsHiddenUntilAnOptionIsClicked() {
    QFETCH(QString, screen);
    testing::Harness h;
    // throughLoadScreen(h, 1) picks load row 1 and stops on the ball screen; throughBallScreen(h,
    // 1, true) also picks the 5 mm ball and stops on the dwell screen. Either way nothing is
    // chosen yet on the target.
    runtime::Screen* target = nullptr;
    runtime::PictureBox* next = nullptr;
    if (screen == "Form2") {
        h.startOnTitle();
        clickOn(h.screens.screen<form1>().Picture2);
        target = &h.screens.screen<Form2>();
        next = &h.screens.screen<Form2>().Picture2;
    } else if (screen == "Form3") {
        Form3& form3 = throughLoadScreen(h, 1);
        target = &form3;
        next = &form3.Picture2;
    } else {
        Form4& form4 = throughBallScreen(h, 1, true);
        target = &form4;
        next = &form4.Picture2;
    }
    const QStringList before = h.screens.loadedNames();
    QVERIFY(!next->isVisible());
    // The hidden button's centre is mapped into the screen's coordinates so the click lands where
    // Next would be; clickAt must then report some other widget as hit.
    const QPoint middle = next->mapTo(target, next->rect().center());
    QVERIFY(clickAt(*target, middle) != next);
    // Unchanged loaded names and front screen show that the click opened nothing.
    QCOMPARE(h.screens.loadedNames(), before);
    QCOMPARE(h.screens.inFront(), target);
}

// row is the 1-based load option; t, tt and nn are what the test expects Form2 to hold after that
// row and Next.
void SetupScreensTest::loadRowsStoreTheirTexts_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("t");
    QTest::addColumn<QString>("tt");
    QTest::addColumn<QString>("nn");
    // nn comes back on the dwell screen with an N after it, as "14710N" for row 3 in
    // dwellScreenShowsTheChosenParametersWithUnits.
    QTest::newRow("750") << 1 << 750 << "750"
                         << "7355";
    QTest::newRow("1000") << 2 << 1000 << "1000"
                          << "9807";
    QTest::newRow("1500") << 3 << 1500 << "1500"
                          << "14710";
    QTest::newRow("2000") << 4 << 2000 << "2000"
                          << "19614";
    QTest::newRow("3000") << 5 << 3000 << "3000"
                          << "29430";
}

void SetupScreensTest::loadRowsStoreTheirTexts() {
    QFETCH(int, row);
    QFETCH(int, t);
    QFETCH(QString, tt);
    QFETCH(QString, nn);
    testing::Harness h;
    // The helper clicks Next, so tt and nn are checked after they have been stored.
    Form3& form3 = throughLoadScreen(h, row);
    Form2& form2 = h.screens.screen<Form2>();
    QCOMPARE(form2.t, t);
    QCOMPARE(form2.tt, tt);
    QCOMPARE(form2.nn, nn);
    QCOMPARE(h.screens.inFront(), &form3);
    QCOMPARE(form3.windowTitle(), QStringLiteral("Form3"));
}

// Option3 then Option1 leaves only Option1 checked and t at 750: the last option clicked decides,
// and a repeat click on the checked option leaves t unchanged.
void SetupScreensTest::lastLoadClickedCounts() {
    testing::Harness h;
    h.startOnTitle();
    clickOn(h.screens.screen<form1>().Picture2);
    Form2& form2 = h.screens.screen<Form2>();
    clickOn(form2.Option3);
    clickOn(form2.Option1);
    clickOn(form2.Option1); // the selected option clicked again changes nothing
    QVERIFY(form2.Option1.isChecked());
    QVERIFY(!form2.Option3.isChecked());
    QCOMPARE(form2.t, 750);
    clickOn(form2.Picture2);
    QCOMPARE(form2.tt, QStringLiteral("750"));
    QCOMPARE(form2.nn, QStringLiteral("7355"));
}

void SetupScreensTest::clicksAwayFromTheOptionsDoNothing() {
    testing::Harness h;
    h.startOnTitle();
    clickOn(h.screens.screen<form1>().Picture2);
    Form2& form2 = h.screens.screen<Form2>();
    clickAt(form2, {220, 412}); // on the lettering of face 2
    clickAt(form2, {265, 412}); // on the patch over its digits
    for (int row = 1; row <= 5; ++row) {
        QVERIFY(!loadOption(form2, row).isChecked());
    }
    // A t of 0 and a hidden Next are the state before any load is chosen, so neither click reached
    // an option.
    QCOMPARE(form2.t, 0);
    QVERIFY(!form2.Picture2.isVisible());
}

// After Next with row 2, picking row 5 changes t at once, while tt and nn keep row 2's texts until
// Next is clicked again.
void SetupScreensTest::textsAreSnapshotsTakenByNext() {
    testing::Harness h;
    throughLoadScreen(h, 2);
    Form2& form2 = h.screens.screen<Form2>();
    clickOn(form2.Option5);
    QCOMPARE(form2.t, 3000);
    QCOMPARE(form2.tt, QStringLiteral("1000"));
    QCOMPARE(form2.nn, QStringLiteral("9807"));
}

// Loading Form3 at a known 1000 ms pins its first readout tick: the boxes are still empty at 1009
// ms and show row 5's tt and nn at 1010 ms.
void SetupScreensTest::ballScreenReadoutFirstTicksAfter10ms() {
    testing::Harness h;
    h.clock.advanceTo(1000ms);
    Form3& form3 = throughLoadScreen(h, 5); // loaded at 1000 ms
    h.clock.advanceTo(1009ms);
    QCOMPARE(form3.Text1.text(), QString());
    QCOMPARE(form3.Text2.text(), QString());
    h.clock.advanceTo(1010ms);
    QCOMPARE(form3.Text1.text(), QStringLiteral("3000"));
    QCOMPARE(form3.Text2.text(), QStringLiteral("29430"));
}

// Option4 gives d 10 and Option3 gives 5; a repeat click on Option3 keeps it checked, and Next
// stores the last choice as the text in dd.
void SetupScreensTest::ballScreenStoresTheLastChosenDiameter() {
    testing::Harness h;
    Form3& form3 = throughLoadScreen(h, 1);
    clickOn(form3.Option4);
    QCOMPARE(form3.d, 10);
    clickOn(form3.Option3);
    clickOn(form3.Option3);
    QVERIFY(form3.Option3.isChecked());
    QVERIFY(!form3.Option4.isChecked());
    QCOMPARE(form3.d, 5);
    clickOn(form3.Picture2);
    QCOMPARE(form3.dd, QStringLiteral("5"));
    Form4& form4 = h.screens.screen<Form4>();
    QCOMPARE(h.screens.inFront(), &form4);

    // A second Next stores again and only brings the dwell screen back.
    clickOn(form4.Option3);
    // The ball screen is behind Form4 here; changing its choice and clicking its Next again
    // updates dd but opens nothing new.
    clickOn(form3.Option4);
    clickOn(form3.Picture2);
    QCOMPARE(form3.dd, QStringLiteral("10"));
    QCOMPARE(h.screens.inFront(), &form4);
    QVERIFY(form4.Option3.isChecked());
    // The dwell choice made before the second Next is untouched.
    QCOMPARE(form4.vreme, 40);
}

// With both screens loaded at the same moment, the ball readout ticks every 10 ms and the dwell
// readout every 20 ms. Text typed at +20 ms is overwritten at +30 ms in Form3 only, and in Form4
// at +40 ms.
void SetupScreensTest::typedTextIsReplacedAtTheNextTick() {
    testing::Harness h;
    Form4& form4 = throughBallScreen(h, 3, true);
    Form3& form3 = h.screens.screen<Form3>();
    h.clock.advance(20ms);
    // keyClicks types at the cursor inside text already shown, so only the end of each box is
    // checked.
    QTest::keyClicks(&form3.Text1, "99");
    QTest::keyClicks(&form4.Text2, "xyz");
    QVERIFY(form3.Text1.text().endsWith("99"));
    QVERIFY(form4.Text2.text().endsWith("xyz"));
    h.clock.advance(10ms); // the ball screen's readout, every 10 ms
    QCOMPARE(form3.Text1.text(), QStringLiteral("1500"));
    QVERIFY(form4.Text2.text().endsWith("xyz"));
    h.clock.advance(10ms); // the dwell screen's, every 20 ms
    QCOMPARE(form4.Text2.text(), QStringLiteral("5 mm"));
}

// setSelection(1, 3) moves the cursor to 4, the end of the selection. If the readout wrote the
// same text again, that cursor and selection would not stay unchanged, so ten dwell ticks later
// both must be as set.
void SetupScreensTest::readoutLeavesABoxAloneThatAlreadyShowsItsText() {
    testing::Harness h;
    Form4& form4 = throughBallScreen(h, 3, true);
    h.clock.advance(20ms);
    QCOMPARE(form4.Text1.text(), QStringLiteral("1500 kg"));
    form4.Text1.setCursorPosition(2);
    form4.Text1.setSelection(1, 3);
    h.clock.advance(200ms);
    QCOMPARE(form4.Text1.cursorPosition(), 4);
    QCOMPARE(form4.Text1.selectedText(), QStringLiteral("500"));
}

void SetupScreensTest::dwellScreenShowsTheChosenParametersWithUnits() {
    testing::Harness h;
    h.clock.advanceTo(500ms);
    // Loaded at 500 ms, the dwell readout first ticks 20 ms later: empty at 519 ms and filled at
    // 520 ms. Text1 puts a space before kg, while Text3 puts none before N.
    Form4& form4 = throughBallScreen(h, 3, true); // loaded at 500 ms
    QCOMPARE(form4.windowTitle(), QStringLiteral("Form4"));
    h.clock.advanceTo(519ms);
    QCOMPARE(form4.Text1.text(), QString());
    h.clock.advanceTo(520ms);
    QCOMPARE(form4.Text1.text(), QStringLiteral("1500 kg"));
    QCOMPARE(form4.Text3.text(), QStringLiteral("14710N"));
    QCOMPARE(form4.Text2.text(), QStringLiteral("5 mm"));
}

void SetupScreensTest::dwellOptionsInDifferentContainersAreBothSelectable_data() {
    // Each character of clicks is one click, in order.
    QTest::addColumn<QString>("clicks"); // '1' for "10 s", '3' for "40 s"
    QTest::addColumn<bool>("tenShown");
    QTest::addColumn<bool>("fortyShown");
    QTest::addColumn<int>("vreme");
    QTest::newRow("10 then 40") << "13" << true << true << 40;
    QTest::newRow("40 then 10") << "31" << true << true << 10;
    QTest::newRow("40 only") << "3" << false << true << 40;
    // The rows expect Option1 and Option3 to stay checked together once both are clicked, and
    // vreme to follow the last click, e.g. "131" ends at 10.
    QTest::newRow("10, 40, 10 again") << "131" << true << true << 10;
}

void SetupScreensTest::dwellOptionsInDifferentContainersAreBothSelectable() {
    QFETCH(QString, clicks);
    QFETCH(bool, tenShown);
    QFETCH(bool, fortyShown);
    QFETCH(int, vreme);
    testing::Harness h;
    Form4& form4 = throughBallScreen(h, 1, false);
    for (QChar c : clicks) {
        clickOn(c == '1' ? form4.Option1 : form4.Option3);
    }
    QCOMPARE(form4.Option1.isChecked(), tenShown);
    QCOMPARE(form4.Option3.isChecked(), fortyShown);
    QCOMPARE(form4.vreme, vreme);
    clickOn(form4.Picture2);
    // Next stores vreme as text in vreme1.
    QCOMPARE(form4.vreme1, QString::number(vreme));
}

void SetupScreensTest::dwellNextOpensTheTestRunOnce() {
    testing::Harness h;
    Form4& form4 = throughBallScreen(h, 1, false);
    // The move to (10, 20) lets the test check that the run screen opens at the dwell screen's
    // place.
    form4.move(10, 20);
    clickOn(form4.Option1);
    clickOn(form4.Picture2);
    runtime::Screen* next = h.screens.loaded(QStringLiteral("Form6"));
    QVERIFY(next);
    QCOMPARE(h.screens.inFront(), next);
    QCOMPARE(next->pos(), QPoint(10, 20));
    // A second Next must neither load another screen nor replace Form6: the names and the Form6
    // pointer stay the same.
    clickOn(form4.Picture2);
    QCOMPARE(h.screens.loadedNames(), (QStringList{"form1", "Form2", "Form3", "Form4", "Form6"}));
    QCOMPARE(h.screens.loaded(QStringLiteral("Form6")), next);
}

void SetupScreensTest::nextClickedAgainShowsInEveryReadoutWithoutResetting() {
    testing::Harness h;
    Form4& form4 = throughBallScreen(h, 1, true);
    Form3& form3 = h.screens.screen<Form3>();
    Form2& form2 = h.screens.screen<Form2>();
    // 100 ms is enough for both readouts to tick with row 1's values.
    clickOn(form4.Option3);
    h.clock.advance(100ms);
    QCOMPARE(form3.Text1.text(), QStringLiteral("750"));
    QCOMPARE(form4.Text3.text(), QStringLiteral("7355N"));

    h.screens.show<Form2>();
    clickOn(form2.Option5);
    // Choosing row 5 without Next leaves tt and nn, and with them the readouts, at row 1.
    h.clock.advance(100ms); // a new choice alone does not reach the readouts
    QCOMPARE(form3.Text1.text(), QStringLiteral("750"));
    clickOn(form2.Picture2);
    // Next on the load screen brings the ball screen back with its earlier choice; the next ball
    // tick shows row 5 after 10 ms, and the dwell tick after 10 ms more, with the dwell choice
    // kept.
    QCOMPARE(h.screens.inFront(), &form3);
    QVERIFY(form3.Option3.isChecked());
    QCOMPARE(form3.d, 5);
    h.clock.advance(10ms);
    QCOMPARE(form3.Text1.text(), QStringLiteral("3000"));
    QCOMPARE(form3.Text2.text(), QStringLiteral("29430"));
    h.clock.advance(10ms);
    QCOMPARE(form4.Text1.text(), QStringLiteral("3000 kg"));
    QCOMPARE(form4.Text3.text(), QStringLiteral("29430N"));
    QVERIFY(form4.Option3.isChecked());
}

QTEST_MAIN(SetupScreensTest)
#include "tst_setup_screens.moc"
