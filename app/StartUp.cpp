#include "StartUp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <semaphore.h>

namespace startup {

namespace {

// Posted by the signal handler (sem_post is safe there); a thread of its own
// waits on it, so the event loop watches no extra file on every wake-up.
sem_t signalled;
bool signalsCaught = false;
std::atomic<bool> watchEnding = false;
QtMessageHandler toolkitHandler = nullptr;
QStringList heldBack; // the toolkit's warnings while it looks for a display

void onSignal(int) {
    sem_post(&signalled);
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
    if (sem_init(&signalled, 0, 0) == 0) {
        signalsCaught = true;
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &action, nullptr);
        sigaction(SIGINT, &action, nullptr);
    }
}

SignalWatch started(std::function<void()> exit) {
    qInstallMessageHandler(toolkitHandler);
    for (const QString& line : std::as_const(heldBack)) {
        std::fprintf(stderr, "%s\n", qPrintable(line));
    }
    heldBack.clear();
    return SignalWatch(std::move(exit));
}

SignalWatch::SignalWatch(std::function<void()> exit) {
    if (!signalsCaught) {
        return;
    }
    waiter = std::thread([exit = std::move(exit)] {
        while (sem_wait(&signalled) != 0 && errno == EINTR) {
        }
        if (!watchEnding) {
            // The exit runs on the user-interface thread, from its event loop.
            QMetaObject::invokeMethod(qApp, exit, Qt::QueuedConnection);
        }
    });
}

SignalWatch::~SignalWatch() {
    if (waiter.joinable()) {
        watchEnding = true;
        sem_post(&signalled);
        waiter.join();
    }
}

} // namespace startup
