/*
 * Runs the program's screens under test and drives them with mouse clicks routed through Qt's own
 * hit testing. Harness installs a log filter once per process, assembles the screens on the
 * virtual clock, collects error-box messages, and notes when every screen has unloaded. The
 * through helpers build on each other: each calls the previous one, then clicks one option and
 * Next, so every path starts on the title screen.
 */
#include "Harness.h"

#include "runtime/FrameChain.h"
#include "screens/Assembly.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"

namespace testing {

namespace {

// The offscreen platform cannot stack top-level windows and says so at every
// raise(); the runtime's own record of the window in front is what tests check.
QtMessageHandler previousHandler = nullptr;

// Forwards every message except the raise() warning to the handler that was installed before. The
// constructor sets previousHandler before this can run.
void dropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support raise()"))) {
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

Harness::Harness() {
    // Installing only once keeps a second Harness from storing dropRaiseWarnings as its own
    // previous handler, which would make it call itself without end.
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(dropRaiseWarnings);
    }
    assembly::applyLook();
    assembly::addScreens(screens);
    // Tests read error messages from errorBoxes instead of seeing a dialog.
    screens.setErrorBox([this](const QString& message) { errorBoxes << message; });
    QObject::connect(&screens, &runtime::ScreenRuntime::allUnloaded, [this] { ended = true; });
}

void Harness::startOnTitle() {
    screens.show<form1>();
}

runtime::OptionButton& loadOption(Form2& form, int row) {
    runtime::OptionButton* options[] = {&form.Option1, &form.Option2, &form.Option3, &form.Option4,
                                        &form.Option5};
    // row is 1-based and must be 1 to 5: row 1 is Option1.
    return *options[row - 1];
}

Form3& throughLoadScreen(Harness& h, int row) {
    h.startOnTitle();
    clickOn(h.screens.screen<form1>().Picture2);
    Form2& form2 = h.screens.screen<Form2>();
    clickOn(loadOption(form2, row));
    clickOn(form2.Picture2);
    return h.screens.screen<Form3>();
}

Form4& throughBallScreen(Harness& h, int row, bool smallBall) {
    Form3& form3 = throughLoadScreen(h, row);
    clickOn(smallBall ? form3.Option3 : form3.Option4);
    clickOn(form3.Picture2);
    return h.screens.screen<Form4>();
}

void throughDwellScreen(Harness& h, int row, bool smallBall, bool longDwell) {
    Form4& form4 = throughBallScreen(h, row, smallBall);
    // longDwell picks Option3, labelled 40 s; otherwise Option1, labelled 10 s.
    clickOn(longDwell ? form4.Option3 : form4.Option1);
    clickOn(form4.Picture2);
}

QStringList visibleOf(const NamedControls& controls) {
    QStringList names;
    for (const auto& [name, control] : controls) {
        if (runtime::visibleFlag(*control)) {
            names << QString::fromLatin1(name);
        }
    }
    return names;
}

QPoint onScreen(const QWidget& control) {
    return control.mapTo(control.window(), QPoint(0, 0));
}

QWidget* clickAt(QWidget& window, QPoint client) {
    // childAt returns the topmost visible child at the point. If there is none, the window itself
    // takes the click, as on bare background.
    QWidget* target = window.childAt(client);
    if (!target) {
        target = &window;
    }
    // The window point is converted into the target's own coordinates, which is what
    // QTest::mouseClick expects.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, client));
    return target;
}

QWidget* clickOn(QWidget& control) {
    QWidget* window = control.window();
    // The click lands at the control's centre, so a widget covering that centre receives it
    // instead; the returned widget shows which one did.
    return clickAt(*window, control.mapTo(window, control.rect().center()));
}

} // namespace testing
