#include "StartUp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace startup {

namespace {

int signalPipe[2] = {-1, -1};
QtMessageHandler toolkitHandler = nullptr;
QStringList heldBack; // the toolkit's warnings while it looks for a display

void onSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; the event loop reads it.
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

// Until the application object exists, the toolkit's own lines about a
// missing display are held back: the student gets one line of ours instead.
void startUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldBack << qFormatLogMessage(type, context, text);
        return;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    if (platform == "xcb" && display.isEmpty()) {
        std::fprintf(stderr,
                     "Virtual Test: no display to open its windows on (DISPLAY is not set)\n");
    } else if (platform == "xcb") {
        std::fprintf(stderr, "Virtual Test: cannot open the display \"%s\"\n", display.constData());
    } else {
        std::fprintf(stderr, "Virtual Test: cannot open its windows on the platform \"%s\"\n",
                     platform.constData());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

void prepare() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    toolkitHandler = qInstallMessageHandler(startUpMessages);
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
}

void started(std::function<void()> exit) {
    qInstallMessageHandler(toolkitHandler);
    for (const QString& line : std::as_const(heldBack)) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    heldBack.clear();
    if (signalPipe[0] < 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [exit = std::move(exit)] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        exit();
    });
}

} // namespace startup
