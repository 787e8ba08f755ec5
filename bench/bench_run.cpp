// Times the test run on real precise timers under a real X server and window
// manager. It clicks itself through the setup screens to the dwell screen,
// then waits for a real click on the dwell screen's Next button (the run
// script sends it through the X server, so the window manager sees a user's
// click), and writes one line per event, in ms after that click:
//   click      the Next button released
//   map Form6  the placing screen's window is exposed on the display (0 planned)
//   map Form5  the loading screen (10 000 ms planned)
//   count 10 s the dwell counter shows its last count (37 500 ms planned)
//   map Form7  the removal screen (39 500 ms planned)
//   map Form8  the microscope placement screen (49 520 ms planned)
//   map Form9  the microscope view screen (56 540 ms planned)
// Then where each run window stands against the dwell screen, and which window
// is active, and it exits. It judges nothing: the script and the reader do.
//   brinell-bench-run            (DISPLAY set; prints "ready x y" first: the
//                                 Next button's centre in screen px)

#include "runtime/QtClock.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Assembly.h"
#include "screens/run/Form5.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>

namespace {

QElapsedTimer sinceClick;
bool clicked = false;

void note(const char* what) {
    std::printf("%-12s %8.1f ms\n", what, static_cast<double>(sinceClick.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
}

// Starts the stopwatch at the release of the real click on the Next button.
class ClickWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!clicked && event->type() == QEvent::MouseButtonRelease) {
            sinceClick.start();
            clicked = true;
            note("click");
        }
        return QObject::eventFilter(watched, event);
    }
};

// Notes the first expose of the run screens' windows.
class MapWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && clicked) {
            auto* window = qobject_cast<QWindow*>(watched);
            const QString title = window ? window->title() : QString();
            if (window && window->isExposed() && !seen.contains(title) &&
                QStringList{"Form6", "Form5", "Form7", "Form8", "Form9"}.contains(title)) {
                seen << title;
                note(qPrintable(QStringLiteral("map ") + title));
                if (title == QLatin1String("Form9") && onLast) {
                    // The last window of the run is up: let the window manager
                    // settle, then report and end.
                    QTimer::singleShot(200, qApp, onLast);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
    QStringList seen;
    std::function<void()> onLast;
};

void click(QWidget& control) {
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
}

void where(const char* name, const QWidget& screen) {
    const QRect frame = screen.frameGeometry();
    std::printf("place %-6s %d %d\n", name, frame.x(), frame.y());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    assembly::applyLook();
    runtime::QtClock clock;
    runtime::ScreenRuntime screens(clock);
    assembly::addScreens(screens);
    screens.show<form1>();

    MapWatch maps;
    app.installEventFilter(&maps);
    ClickWatch clicks;

    // Through the setup screens: load row 1, 5 mm, 10 s.
    click(screens.screen<form1>().Picture2);
    click(screens.screen<Form2>().Option1);
    click(screens.screen<Form2>().Picture2);
    click(screens.screen<Form3>().Option3);
    click(screens.screen<Form3>().Picture2);
    Form4& form4 = screens.screen<Form4>();
    click(form4.Option1);
    form4.Picture2.installEventFilter(&clicks);

    // Say where to click once the dwell screen is on the display.
    QTimer::singleShot(1500, &app, [&form4] {
        const QPoint centre = form4.Picture2.mapToGlobal(form4.Picture2.rect().center());
        std::printf("ready %d %d\n", centre.x(), centre.y());
        std::fflush(stdout);
    });

    // Once the loading screen exists, its counter's changes are noted as they
    // happen.
    QTimer findLoading;
    QObject::connect(&findLoading, &QTimer::timeout, &app, [&] {
        runtime::Screen* loading = screens.loaded(QStringLiteral("Form5"));
        if (!loading) {
            return;
        }
        findLoading.stop();
        auto& form5 = static_cast<Form5&>(*loading);
        QObject::connect(&form5.Text1, &QLineEdit::textChanged, &app, [](const QString& text) {
            if (text == QLatin1String("10 s")) {
                note("count 10 s");
            }
        });
    });
    findLoading.start(100);

    maps.onLast = [&] {
        for (const char* name : {"Form4", "Form6", "Form5", "Form7", "Form8", "Form9"}) {
            where(name, *screens.loaded(QString::fromLatin1(name)));
        }
        const QWidget* active = QApplication::activeWindow();
        std::printf("active %s\n", active ? qPrintable(active->windowTitle()) : "none");
        QCoreApplication::quit();
    };
    return QApplication::exec();
}
