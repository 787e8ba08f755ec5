#include "Harness.h"

#include "screens/setup/SetupScreens.h"
#include "screens/setup/form1.h"

namespace testing {

namespace {

// The offscreen platform cannot stack top-level windows and says so at every
// raise(); the runtime's own record of the window in front is what tests check.
QtMessageHandler previousHandler = nullptr;

void dropRaiseWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text.contains(QLatin1String("does not support raise()"))) {
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

Harness::Harness() {
    if (!previousHandler) {
        previousHandler = qInstallMessageHandler(dropRaiseWarnings);
    }
    addSetupScreens(screens);
    screens.add(QStringLiteral("Form6"),
                [](runtime::ScreenRuntime& rt) { return std::make_unique<NextScreen>(rt); });
    QObject::connect(&screens, &runtime::ScreenRuntime::allUnloaded, [this] { ended = true; });
}

void Harness::startOnTitle() {
    screens.show<form1>();
}

QWidget* clickAt(QWidget& window, QPoint client) {
    QWidget* target = window.childAt(client);
    if (!target) {
        target = &window;
    }
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(&window, client));
    return target;
}

QWidget* clickOn(QWidget& control) {
    QWidget* window = control.window();
    return clickAt(*window, control.mapTo(window, control.rect().center()));
}

} // namespace testing
