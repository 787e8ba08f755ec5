// The lab from the keyboard: the whole setup done with keys alone, typed into
// the window in front as the window system delivers them, so focus, tab order
// and radio groups are the toolkit's; hidden controls are passed over and
// ignore keys; the focus frame of a picture button is the keyboard's alone
// and covers none of its lettering.

#include "runtime/OptionButton.h"
#include "runtime/Pictures.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// Activation on the offscreen platform arrives as an event.
QWidget* front(testing::Harness& h) {
    QCoreApplication::processEvents();
    return h.screens.inFront();
}

// Types keys such as "Tab Shift+Tab Space Enter Down" into the window in front.
void type(testing::Harness& h, const QString& keys) {
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence::fromString(key)[0];
        QWidget* window = front(h);
        QVERIFY2(window && QApplication::activeWindow() == window, qPrintable(key));
        QTest::keyClick(window->windowHandle(), combination.key(), combination.keyboardModifiers());
    }
}

// The controls that take the keyboard as Tab (or Shift+Tab) visits them
// from where the focus is, until it comes round.
QList<QWidget*> tabCycle(testing::Harness& h, const QString& key) {
    QList<QWidget*> visited;
    for (int i = 0; i < 8; ++i) {
        type(h, key);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || visited.contains(focused)) {
            break;
        }
        visited << focused;
    }
    return visited;
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void wholeSetupFromTheKeyboard_data();
    void wholeSetupFromTheKeyboard();
    void tabPassesOverHiddenControls();
    void keysOnHiddenControlsDoNothing();
    void exitButtonFromTheKeyboard();
    void focusFrameOnlyFromTheKeyboard();
    void focusFrameCoversNoLettering_data();
    void focusFrameCoversNoLettering();
};

void KeyboardTest::wholeSetupFromTheKeyboard_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("ball");
    QTest::addColumn<QString>("dwell");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("vreme");
    QTest::addColumn<bool>("bothDwellsShown");
    // Each screen opens with the focus on its first control in reading order.
    // On the dwell screen each option is a group of its own, so Tab visits both.
    QTest::newRow("space and tab") << "Space"
                                   << "Space Tab Space"
                                   << "Space Tab Space"
                                   << "Space Tab Tab Space" << 750 << 5 << 10 << false;
    QTest::newRow("enter") << "Enter"
                           << "Enter Tab Enter"
                           << "Enter Tab Enter"
                           << "Enter Tab Tab Enter" << 750 << 5 << 10 << false;
    // Arrows move the focus alone until one is selected, then the selection.
    QTest::newRow("arrows") << "Enter"
                            << "Down Down Down Space Down Tab Enter"
                            << "Down Space Up Tab Enter"
                            << "Tab Space Tab Enter" << 3000 << 5 << 40 << false;
    QTest::newRow("arrows stop at the group's end")
        << "Enter"
        << "Up Space Up Up Down Tab Space"
        << "Down Down Enter Tab Space"
        << "Tab Enter Shift+Tab Enter Tab Tab Space" << 1000 << 10 << 10 << true;
    // Shift+Tab from the first option goes round to the Next button.
    QTest::newRow("backwards") << "Shift+Tab Space"
                               << "Down Down Space Shift+Tab Enter"
                               << "Space Shift+Tab Enter"
                               << "Space Shift+Tab Enter" << 1500 << 5 << 10 << false;
    // The two dwell options are groups of one: an arrow does not leave one.
    QTest::newRow("dwell groups of one")
        << "Enter"
        << "Space Tab Enter"
        << "Space Tab Enter"
        << "Space Down Up Tab Tab Enter" << 750 << 5 << 10 << false;
}

void KeyboardTest::wholeSetupFromTheKeyboard() {
    QFETCH(QString, title);
    QFETCH(QString, load);
    QFETCH(QString, ball);
    QFETCH(QString, dwell);
    testing::Harness h;
    h.startOnTitle();
    for (const auto& [keys, expected] : {std::pair{title, "Form2"}, std::pair{load, "Form3"},
                                         std::pair{ball, "Form4"}, std::pair{dwell, "Form6"}}) {
        type(h, keys);
        QCOMPARE(h.screens.inFront()->windowTitle(), QString::fromLatin1(expected));
    }
    QFETCH(int, t);
    QFETCH(int, d);
    QCOMPARE(int(h.screens.screen<Form2>().t), t);
    QCOMPARE(int(h.screens.screen<Form3>().d), d);
    Form4& form4 = h.screens.screen<Form4>();
    QFETCH(int, vreme);
    QCOMPARE(int(form4.vreme), vreme);
    QCOMPARE(form4.vreme1, QString::number(vreme));
    QFETCH(bool, bothDwellsShown);
    QCOMPARE(form4.Option1.isChecked() && form4.Option3.isChecked(), bothDwellsShown);
    // The run goes on as after clicks.
    h.clock.advanceTo(schedule::shownAt("Form5"));
    QCOMPARE(h.screens.inFront()->windowTitle(), QStringLiteral("Form5"));
}

void KeyboardTest::tabPassesOverHiddenControls() {
    testing::Harness h;
    h.startOnTitle();
    type(h, "Enter");
    Form2& form2 = h.screens.screen<Form2>();
    // The Next button is hidden: Tab and Shift+Tab go only round the options.
    QCOMPARE(tabCycle(h, "Tab"), QList<QWidget*>{&form2.Option1});
    QCOMPARE(tabCycle(h, "Shift+Tab"), QList<QWidget*>{&form2.Option1});
    type(h, "Down Down Space");
    QCOMPARE(tabCycle(h, "Tab"), (QList<QWidget*>{&form2.Picture2, &form2.Option3}));
    // Nothing else on the screen takes the keyboard.
    type(h, "Enter");
    Form3& form3 = h.screens.screen<Form3>();
    QCOMPARE(tabCycle(h, "Shift+Tab"), QList<QWidget*>{&form3.Option3});
    type(h, "Space Tab Enter");
    Form4& form4 = h.screens.screen<Form4>();
    // Two groups, and the readout boxes never reached.
    QCOMPARE(tabCycle(h, "Tab"), (QList<QWidget*>{&form4.Option3, &form4.Option1}));
}

void KeyboardTest::keysOnHiddenControlsDoNothing() {
    testing::Harness h;
    h.startOnTitle();
    type(h, "Enter");
    Form2& form2 = h.screens.screen<Form2>();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(&form2.Picture2, key);
    }
    QCOMPARE(h.screens.loadedNames(), (QStringList{"form1", "Form2"}));
    QVERIFY(!form2.Picture2.hasFocus());

    // A hidden option ignores keys as well (no screen hides one; the kind must).
    form2.Option2.hide();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        QTest::keyClick(&form2.Option2, key);
    }
    QVERIFY(!form2.Option2.isChecked());
    QVERIFY(form2.Picture2.isHidden());
}

void KeyboardTest::exitButtonFromTheKeyboard() {
    testing::Harness h;
    testing::throughDwellScreen(h, 1, true, false);
    h.clock.advanceTo(schedule::kResultOpens + 3999ms);
    Form10& result = h.screens.screen<Form10>();
    QCOMPARE(h.screens.inFront(), &result);
    type(h, "Tab Space Enter Shift+Tab Enter");
    QVERIFY(!h.ended);
    QVERIFY(!result.Picture9.hasFocus());
    h.clock.advanceTo(schedule::kResultOpens + 4000ms);
    QVERIFY(result.Picture9.isVisible());
    type(h, "Tab");
    QVERIFY(result.Picture9.hasFocus());
    type(h, "Space");
    QVERIFY(h.ended);
    QVERIFY(h.screens.loadedNames().isEmpty());
}

void KeyboardTest::focusFrameOnlyFromTheKeyboard() {
    testing::Harness h;
    h.startOnTitle();
    form1& title = h.screens.screen<form1>();
    front(h);
    // The window gives its one button the focus, but only a key shows it.
    QVERIFY(title.Picture2.hasFocus());
    QVERIFY(!title.Picture2.showsFocusFrame());
    const QImage plain = title.Picture2.grab().toImage();
    type(h, "Tab");
    QVERIFY(title.Picture2.showsFocusFrame());
    const QImage framed = title.Picture2.grab().toImage();
    QVERIFY(plain != framed);
    // The frame lies along the picture's edge; inside it nothing changes.
    const QRect face = title.Picture2.buttonFace();
    const int w = runtime::PictureBox::kFocusFrameWidth;
    const QRect inside = face.adjusted(w, w, -w, -w);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const bool changed = plain.pixel(x, y) != framed.pixel(x, y);
            QVERIFY2(changed == (face.contains(x, y) && !inside.contains(x, y)),
                     qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
    type(h, "Enter");

    // A student who clicks the options never sees it on the Next button; Tab
    // shows it there, and a press of the mouse takes it away again.
    Form2& form2 = h.screens.screen<Form2>();
    front(h);
    testing::clickOn(form2.Option4);
    QVERIFY(!form2.Picture2.hasFocus());
    type(h, "Tab");
    QVERIFY(form2.Picture2.showsFocusFrame());
    QTest::mousePress(&form2.Picture2, Qt::LeftButton);
    QVERIFY(form2.Picture2.hasFocus() && !form2.Picture2.showsFocusFrame());
    QTest::mouseRelease(&form2.Picture2, Qt::LeftButton);
    QCOMPARE(h.screens.inFront()->windowTitle(), QStringLiteral("Form3"));
}

void KeyboardTest::focusFrameCoversNoLettering_data() {
    QTest::addColumn<QString>("picture");
    QTest::newRow("start") << QStringLiteral(":/assets/form1/picture2.jpg");
    QTest::newRow("next") << QStringLiteral(":/assets/form2/picture2.jpg");
    QTest::newRow("exit") << QStringLiteral(":/assets/form10/picture9.jpg");
}

// Under the frame each button picture shows only its ground, so the frame
// hides no letter; and the frame's ink stands out from that ground.
void KeyboardTest::focusFrameCoversNoLettering() {
    QFETCH(QString, picture);
    const QImage image = pictures::get(picture);
    const QColor ground = image.pixelColor(0, 0);
    const int w = runtime::PictureBox::kFocusFrameWidth;
    const QRect inside = image.rect().adjusted(w, w, -w, -w);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inside.contains(x, y)) {
                QVERIFY2(near(image.pixelColor(x, y), ground, 24),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
            }
        }
    }
    // Lettering begins right inside the frame's band on no side: one more
    // pixel of ground lies between them.
    const QRect margin = inside.adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (!margin.contains(x, y)) {
                QVERIFY2(near(image.pixelColor(x, y), ground, 40),
                         qPrintable(QStringLiteral("margin (%1, %2)").arg(x).arg(y)));
            }
        }
    }
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
