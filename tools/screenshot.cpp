// Renders a screen offscreen into a PNG, for the README and for looking at
// the artwork with the program's own controls over it:
//   brinell-screenshot OUTPUT.png [form1|Form2|Form3|Form4]
//   brinell-screenshot OUTPUT.png Form6|Form5 MS
// It builds the real screens on a virtual clock and clicks through them as a
// student would (load row 3, the 5 mm ball, 10 s), so every readout shows. A
// screen of the test run is taken MS milliseconds after the dwell screen's
// Next click (Form6 from 0, Form5 from 10000).

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"
#include "screens/run/RunScreens.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/SetupScreens.h"
#include "screens/setup/form1.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <cstdio>

namespace {

void click(QWidget& control) {
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
}

} // namespace

int main(int argc, char* argv[]) {
    const QString which = argc >= 3 ? QString::fromLatin1(argv[2]) : QStringLiteral("form1");
    const QStringList names{"form1", "Form2", "Form3", "Form4", "Form6", "Form5"};
    const bool run = which == QLatin1String("Form6") || which == QLatin1String("Form5");
    bool timeGiven = false;
    const int afterNext = argc == 4 ? QString::fromLatin1(argv[3]).toInt(&timeGiven) : 0;
    if (argc < 2 || argc > 4 || !names.contains(which) || run != (argc == 4) ||
        (run && (!timeGiven || afterNext < 0))) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT.png [form1|Form2|Form3|Form4]\n"
                     "       %s OUTPUT.png Form6|Form5 MS\n",
                     argv[0], argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    runtime::VirtualClock clock;
    runtime::ScreenRuntime screens(clock);
    addSetupScreens(screens);
    addRunScreens(screens);
    screens.show<form1>();

    const int steps = static_cast<int>(names.indexOf(which));
    if (steps >= 1) {
        click(screens.screen<form1>().Picture2);
        click(screens.screen<Form2>().Option3);
    }
    if (steps >= 2) {
        click(screens.screen<Form2>().Picture2);
        click(screens.screen<Form3>().Option3);
    }
    if (steps >= 3) {
        click(screens.screen<Form3>().Picture2);
        click(screens.screen<Form4>().Option1);
    }
    clock.advance(100);
    if (run) {
        click(screens.screen<Form4>().Picture2);
        clock.advance(afterNext);
    }
    QWidget* shown = screens.loaded(which);
    if (!shown) {
        std::fprintf(stderr, "%s is not on screen yet at that time\n", qPrintable(which));
        return 1;
    }
    return shown->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
