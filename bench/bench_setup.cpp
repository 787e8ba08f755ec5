// Drives the real program on real precise timers for measuring with public
// tools (/usr/bin/time -v, perf stat); it reports nothing itself.
//   brinell-bench-setup title   starts as the program does and exits once the
//                               title screen has been painted
//   brinell-bench-setup form4   clicks through to the dwell screen with every
//                               earlier screen loaded, lets the readouts run
//                               for 5 s, then exits

#include "runtime/QtClock.h"
#include "runtime/ScreenRuntime.h"
#include "screens/Assembly.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// Quits once the watched widget has finished a paint.
class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }
};

void click(QWidget& control) {
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
}

} // namespace

int main(int argc, char* argv[]) {
    const bool toForm4 = argc == 2 && std::strcmp(argv[1], "form4") == 0;
    if (argc != 2 || (!toForm4 && std::strcmp(argv[1], "title") != 0)) {
        std::fprintf(stderr, "usage: %s title|form4\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    assembly::applyLook();
    runtime::QtClock clock;
    runtime::ScreenRuntime screens(clock);
    assembly::addScreens(screens);
    screens.show<form1>();

    PaintWatch watch;
    if (!toForm4) {
        // The start button is the topmost control, painted last.
        screens.screen<form1>().Picture2.installEventFilter(&watch);
        return QApplication::exec();
    }
    click(screens.screen<form1>().Picture2);
    click(screens.screen<Form2>().Option3);
    click(screens.screen<Form2>().Picture2);
    click(screens.screen<Form3>().Option3);
    click(screens.screen<Form3>().Picture2);
    click(screens.screen<Form4>().Option1);
    QTimer::singleShot(5000, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
