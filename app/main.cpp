// Starts the program on the title screen and runs until every screen has been
// unloaded (the exit, or a window closed through its frame).

#include "runtime/QtClock.h"
#include "runtime/ScreenRuntime.h"
#include "screens/result/ResultScreens.h"
#include "screens/run/RunScreens.h"
#include "screens/setup/SetupScreens.h"
#include "screens/setup/form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setQuitOnLastWindowClosed(false);

    runtime::QtClock clock;
    runtime::ScreenRuntime screens(clock);
    addSetupScreens(screens);
    addRunScreens(screens);
    addResultScreens(screens);
    QObject::connect(&screens, &runtime::ScreenRuntime::allUnloaded, &app,
                     [&screens] { QCoreApplication::exit(screens.exitCode()); });

    screens.show<form1>();
    return QApplication::exec();
}
