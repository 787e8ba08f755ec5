// Starts the program on the title screen and runs until every screen has been
// unloaded (the exit, a window closed through its frame, SIGTERM or SIGINT).

#include "StartUp.h"
#include "runtime/Pictures.h"
#include "runtime/QtClock.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Assembly.h"
#include "screens/setup/form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    startup::prepare();
    // The title photograph decodes on a second thread while the toolkit starts.
    pictures::decodeAhead(QString::fromLatin1(form1::kTitlePicture));
    QApplication app(argc, argv);
    assembly::applyLook();
    QApplication::setQuitOnLastWindowClosed(false);

    runtime::QtClock clock;
    runtime::ScreenRuntime screens(clock);
    assembly::addScreens(screens);
    QObject::connect(&screens, &runtime::ScreenRuntime::allUnloaded, &app,
                     [&screens] { QCoreApplication::exit(screens.exitCode()); });

    const auto signalWatch = startup::started([&screens] { screens.unloadAll(); });

    screens.show<form1>();
    return QApplication::exec();
}
