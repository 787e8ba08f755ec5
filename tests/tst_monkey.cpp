// Random use of the whole program on the virtual clock. A seeded monkey plays
// the run with each of the 20 parameter sets and, at random moments, clicks
// anywhere on the screen in front (hidden controls included), brings earlier
// screens to the front and clicks their options and Next buttons again, types
// and pastes into the text boxes, and presses keys. Beside it a reference run
// with the same first choices is left alone. After every quiet spell the
// invariants are checked:
// - every hand-off (Form5, Form7, Form8, Form9, Form10) happened once, at its time;
// - every animation stands where the undisturbed run's does, so no screen
//   brought to the front again was reset;
// - every readout box shows its source text and suffix as they are now;
// - the imprint of the current parameters is shown, and only imprints that
//   some parameters of this run asked for.
// MONKEY_RUNS (default 40) sets the number of runs; MONKEY_ACTIONS, if set,
// keeps playing runs until that many actions were made.

#include "runtime/FrameChain.h"
#include "runtime/Line.h"
#include "runtime/PictureBox.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "screens/result/ImprintTable.h"
#include "screens/run/Form5.h"
#include "screens/run/Form6.h"
#include "screens/run/Form7.h"
#include "screens/run/Form8.h"
#include "screens/run/Form9.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QApplication>
#include <QClipboard>
#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <map>
#include <set>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// The hand-offs in schedule order, in ms after the dwell screen's Next click.
constexpr std::int64_t kResultOpens = schedule::kResultOpens.count();
const QStringList kRunScreens{"Form6", "Form5", "Form7", "Form8", "Form9", "Form10"};
constexpr std::int64_t kQuiet = 200; // the longest readout interval
constexpr std::int64_t kRunLength = 90000;

// Where every animation of the run stands: the Visible flags of the run
// screens' picture boxes and lines (the imprints depend on the parameters and
// are checked apart).
QString animationState(runtime::ScreenRuntime& screens) {
    QString state;
    for (const QString& name : kRunScreens) {
        runtime::Screen* screen = screens.loaded(name);
        if (!screen) {
            continue;
        }
        state += name + QLatin1Char(':');
        auto* form10 = qobject_cast<Form10*>(screen);
        for (const runtime::PictureBox* box : screen->findChildren<runtime::PictureBox*>()) {
            bool imprint = false;
            for (int k = 1; form10 && k <= 8; ++k) {
                imprint = imprint || box == &form10->imprintBox(k);
            }
            if (!imprint) {
                state += runtime::visibleFlag(*box) ? QLatin1Char('1') : QLatin1Char('0');
            }
        }
        for (const runtime::Line* line : screen->findChildren<runtime::Line*>()) {
            state += line->isVisible() ? QLatin1Char('L') : QLatin1Char('l');
        }
        state += QLatin1Char(' ');
    }
    return state;
}

struct Readout {
    const QLineEdit* box;
    QString expected;
};

// Every readout box of the settled screens (loaded for at least one readout
// interval) with what it must show now.
std::vector<Readout> readouts(runtime::ScreenRuntime& s,
                              const std::function<bool(const char*)>& settled) {
    const Form2& f2 = s.screen<Form2>();
    const Form3& f3 = s.screen<Form3>();
    const Form4& f4 = s.screen<Form4>();
    const QString kg = f2.tt + QLatin1String(" kg"), mm = f3.dd + QLatin1String(" mm");
    std::vector<Readout> all{{&f3.Text1, f2.tt}, {&f3.Text2, f2.nn}};
    if (settled("Form4")) {
        all.insert(all.end(), {{&f4.Text1, kg}, {&f4.Text3, f2.nn + "N"}, {&f4.Text2, mm}});
    }
    auto upToDwell = [&](auto* f) {
        if (f) {
            all.insert(all.end(), {{&f->Text2, kg}, {&f->Text4, f2.nn + "N"}, {&f->Text3, mm}});
        }
    };
    upToDwell(settled("Form6") ? qobject_cast<Form6*>(s.loaded("Form6")) : nullptr);
    upToDwell(settled("Form5") ? qobject_cast<Form5*>(s.loaded("Form5")) : nullptr);
    auto afterDwell = [&](auto* f) {
        if (f) {
            all.insert(all.end(), {{&f->Text2, kg},
                                   {&f->Text4, f2.nn + " N"},
                                   {&f->Text3, mm},
                                   {&f->Text1, f4.vreme1 + " s"}});
        }
    };
    afterDwell(settled("Form7") ? qobject_cast<Form7*>(s.loaded("Form7")) : nullptr);
    afterDwell(settled("Form8") ? qobject_cast<Form8*>(s.loaded("Form8")) : nullptr);
    afterDwell(settled("Form9") ? qobject_cast<Form9*>(s.loaded("Form9")) : nullptr);
    afterDwell(settled("Form10") ? qobject_cast<Form10*>(s.loaded("Form10")) : nullptr);
    return all;
}

struct Parameters {
    int row;
    bool smallBall;
    bool longDwell;
};

class Monkey {
public:
    Monkey(Parameters p, quint32 seed)
        : random(seed)
        , label(QStringLiteral("row %1, %2 mm, %3 s, seed %4")
                    .arg(p.row)
                    .arg(p.smallBall ? 5 : 10)
                    .arg(p.longDwell ? 40 : 10)
                    .arg(seed)) {
        for (testing::Harness* h : {&play, &reference}) {
            testing::throughDwellScreen(*h, p.row, p.smallBall, p.longDwell);
        }
        QObject::connect(&play.screens, &runtime::ScreenRuntime::shown,
                         [this](const QString& name) {
                             firstShown.emplace(name, play.clock.now().count());
                             if (!acting) {
                                 handOffs.emplace_back(name, play.clock.now().count());
                             }
                         });
        noteParameters();
    }

    // Plays one run to its end; returns the number of actions made.
    int run();
    bool exited() const { return play.ended; }

private:
    void act();
    void clickSomewhere(QWidget& screen);
    void clickAgainOn(const QString& name);
    void typeInto(QLineEdit& box);
    void pressKey(QWidget& screen);
    void quietThenCheck();
    void checkEnded();
    const QString& where() const { return label; }

    QRandomGenerator random;
    QString label;
    testing::Harness play;
    testing::Harness reference;
    bool acting = false;
    std::vector<std::pair<QString, std::int64_t>> handOffs;
    std::map<QString, std::int64_t> firstShown;
    std::set<int> askedImprints; // imprint numbers of every set of parameters the run had
    void noteParameters();
    int actions = 0;
};

int Monkey::run() {
    while (play.clock.now().count() < kRunLength && !play.ended && !QTest::currentTestFailed()) {
        const std::int64_t next = play.clock.now().count() + random.bounded(1, 1500);
        play.clock.advanceTo(milliseconds(next));
        reference.clock.advanceTo(milliseconds(next));
        act();
        if (random.bounded(4) == 0 && !play.ended) {
            quietThenCheck();
        }
    }
    if (play.ended) {
        checkEnded();
    } else {
        quietThenCheck();
    }
    return actions;
}

void Monkey::act() {
    runtime::Screen* front = play.screens.inFront();
    if (!front) {
        return;
    }
    ++actions;
    acting = true;
    const QStringList loaded = play.screens.loadedNames();
    switch (random.bounded(6)) {
    case 0:
    case 1:
        clickSomewhere(*front);
        break;
    case 2:
        clickAgainOn(loaded[random.bounded(static_cast<int>(loaded.size()))]);
        break;
    case 3: {
        const auto boxes = front->findChildren<QLineEdit*>();
        if (!boxes.isEmpty()) {
            typeInto(*boxes[random.bounded(static_cast<int>(boxes.size()))]);
        }
        break;
    }
    default:
        pressKey(*front);
        break;
    }
    acting = false;
    noteParameters();
}

// Parameters change only through the monkey's actions: noted after each one,
// they are every set the run had.
void Monkey::noteParameters() {
    if (play.ended) {
        return; // nothing is loaded any more, and nothing may be loaded again
    }
    const auto number =
        result::imprintNumber(play.screens.screen<Form2>().t, play.screens.screen<Form3>().d,
                              play.screens.screen<Form4>().vreme);
    askedImprints.insert(number.value_or(0));
}

void Monkey::clickSomewhere(QWidget& screen) {
    testing::clickAt(screen, {random.bounded(992), random.bounded(716)});
}

// An earlier screen brought to the front and one of its own controls clicked,
// options and Next buttons most of all.
void Monkey::clickAgainOn(const QString& name) {
    play.screens.show(name);
    runtime::Screen& screen = *play.screens.loaded(name);
    QList<QWidget*> targets;
    if (name == QLatin1String("Form2")) {
        Form2& f = play.screens.screen<Form2>();
        targets = {&f.Option1, &f.Option2, &f.Option3, &f.Option4, &f.Option5, &f.Picture2};
    } else if (name == QLatin1String("Form3")) {
        Form3& f = play.screens.screen<Form3>();
        targets = {&f.Option3, &f.Option4, &f.Picture2};
    } else if (name == QLatin1String("Form4")) {
        Form4& f = play.screens.screen<Form4>();
        targets = {&f.Option1, &f.Option3, &f.Picture2};
    } else if (name == QLatin1String("Form10")) {
        targets = {&play.screens.screen<Form10>().Picture9}; // the exit, once it is shown
    } else if (name == QLatin1String("form1")) {
        targets = {&play.screens.screen<form1>().Picture2};
    }
    if (targets.isEmpty() || random.bounded(3) == 0) {
        clickSomewhere(screen);
    } else {
        testing::clickOn(*targets[random.bounded(static_cast<int>(targets.size()))]);
    }
}

void Monkey::typeInto(QLineEdit& box) {
    box.setFocus();
    if (random.bounded(2) == 0) {
        QTest::keyClicks(&box, QStringLiteral("12 kg x7").left(random.bounded(1, 9)));
        QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QStringLiteral("\u0416"), {});
    } else {
        // A long text pasted from the clipboard.
        QApplication::clipboard()->setText(QString(random.bounded(1, 20000), QLatin1Char('9')));
        box.paste();
    }
}

void Monkey::pressKey(QWidget& screen) {
    static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Tab, {}},
        {Qt::Key_Backtab, Qt::ShiftModifier},
        {Qt::Key_Return, {}},
        {Qt::Key_Enter, {}},
        {Qt::Key_Escape, {}},
        {Qt::Key_Space, {}},
        {Qt::Key_Backspace, {}},
        {Qt::Key_Delete, {}},
        {Qt::Key_Left, {}},
        {Qt::Key_Down, {}},
        {Qt::Key_A, {}},
        {Qt::Key_7, {}},
        {Qt::Key_A, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},
        {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_F4, Qt::AltModifier},
    };
    const auto& [key, modifiers] = keys[random.bounded(static_cast<int>(std::size(keys)))];
    QWidget* target = screen.focusWidget() ? screen.focusWidget() : &screen;
    QTest::keyClick(target, key, modifiers);
}

// Nothing for the longest readout interval, then every invariant.
void Monkey::quietThenCheck() {
    const std::int64_t at = play.clock.now().count() + kQuiet;
    play.clock.advanceTo(milliseconds(at));
    reference.clock.advanceTo(milliseconds(at));
    const QByteArray here = QStringLiteral("%1, at %2 ms").arg(where()).arg(at).toUtf8();

    QStringList expectedHandOffs, happened;
    for (const auto& [name, due] : schedule::kRun) {
        if (name != "Form6" && due.count() <= at) { // Form6 opens from the student's click
            expectedHandOffs << QStringLiteral("%1@%2")
                                    .arg(QLatin1String(name.data(),
                                                       static_cast<qsizetype>(name.size())))
                                    .arg(due.count());
        }
    }
    for (const auto& [name, when] : handOffs) {
        if (name != QLatin1String("Form6")) { // Form6 opens from the student's click
            happened << QStringLiteral("%1@%2").arg(name).arg(when);
        }
    }
    QVERIFY2(happened == expectedHandOffs,
             (here + ": hand-offs " + happened.join(' ').toUtf8()).constData());

    QVERIFY2(animationState(play.screens) == animationState(reference.screens), here.constData());

    auto settled = [&](const char* name) {
        const auto shown = firstShown.find(QLatin1String(name));
        return shown != firstShown.end() && shown->second <= at - kQuiet;
    };
    for (const Readout& r : readouts(play.screens, settled)) {
        QVERIFY2(r.box->text() == r.expected,
                 (here + ": " + r.box->text().left(40).toUtf8() + " for " + r.expected.toUtf8())
                     .constData());
    }

    auto* form10 = qobject_cast<Form10*>(play.screens.loaded("Form10"));
    if (form10 && settled("Form10")) {
        const auto now =
            result::imprintNumber(play.screens.screen<Form2>().t, play.screens.screen<Form3>().d,
                                  play.screens.screen<Form4>().vreme);
        QVERIFY2(now && runtime::visibleFlag(form10->imprintBox(*now)), here.constData());
        for (int k = 1; k <= 8; ++k) {
            QVERIFY2(!runtime::visibleFlag(form10->imprintBox(k)) || askedImprints.count(k) ||
                         k == *now,
                     here.constData());
        }
    }
}

// The exit button was clicked: nothing is loaded and nothing ticks any more.
void Monkey::checkEnded() {
    QVERIFY2(play.screens.loadedNames().isEmpty(), qPrintable(where()));
    QCOMPARE(play.screens.exitCode(), 0);
    QVERIFY2(play.clock.now().count() >= kResultOpens + 4000, qPrintable(where()));
    const std::int64_t delivered = play.clock.ticksDelivered();
    play.clock.advance(10000ms);
    QCOMPARE(play.clock.ticksDelivered(), delivered);
}

} // namespace

class MonkeyTest : public QObject {
    Q_OBJECT

private slots:
    void randomUseKeepsEveryPromise();
};

void MonkeyTest::randomUseKeepsEveryPromise() {
    const int runs = qEnvironmentVariableIntValue("MONKEY_RUNS") > 0
                         ? qEnvironmentVariableIntValue("MONKEY_RUNS")
                         : 40;
    const qint64 wantedActions = qEnvironmentVariableIntValue("MONKEY_ACTIONS");
    qint64 actions = 0;
    int played = 0, exits = 0;
    for (quint32 seed = 1; played < runs || actions < wantedActions; ++seed) {
        const Parameters p{static_cast<int>(seed % 5) + 1, (seed / 5) % 2 == 0,
                           (seed / 10) % 2 == 0};
        Monkey monkey(p, seed);
        actions += monkey.run();
        if (QTest::currentTestFailed()) {
            return;
        }
        ++played;
        exits += monkey.exited() ? 1 : 0;
    }
    qInfo("%d runs, %lld actions, %d ended by the exit button", played,
          static_cast<long long>(actions), exits);
}

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
