// Starts the program on the title screen and runs until every screen has been
// unloaded (the exit, a window closed through its frame, SIGTERM or SIGINT).
// The command line is read first: --help, --version and a language the lab
// does not have end the program before the toolkit starts.

#include "CommandLine.h"
#include "DisplayFit.h"
#include "StartUp.h"
#include "runtime/Pictures.h"
#include "runtime/QtClock.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Assembly.h"
#include "screens/setup/form1.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    const commandline::Request request = commandline::read(arguments);
    if (request.exitCode) {
        std::fputs(request.out.toLocal8Bit().constData(), stdout);
        std::fputs(request.err.toLocal8Bit().constData(), stderr);
        return *request.exitCode;
    }
    pictures::useEdition(request.edition);

    startup::prepare();
    startup::fitSmallDisplay();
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
