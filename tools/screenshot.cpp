// Renders a screen offscreen into a PNG, for the README and for looking at
// the artwork with the program's own controls over it:
//   brinell-screenshot OUTPUT.png [form1|Form2|Form3|Form4]
//   brinell-screenshot OUTPUT.png Form6|Form5|Form7|Form8|Form9|Form10 MS [ROW:BALL:DWELL]
// It builds the real screens on a virtual clock and clicks through them as a
// student would (load row 3 of 5, the 5 mm ball, 10 s, unless ROW:BALL:DWELL
// says otherwise, e.g. 5:10:40), so every readout shows. A screen of the test
// run is taken MS milliseconds after the dwell screen's Next click (Form6 from
// 0, Form5 from 10000, Form7 from 39500, Form8 from 49520, Form9 from 56540,
// Form10 from 63540).

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"
#include "screens/result/ResultScreens.h"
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
    const QStringList names{"form1", "Form2", "Form3", "Form4", "Form6",
                            "Form5", "Form7", "Form8", "Form9", "Form10"};
    const bool run = names.indexOf(which) >= 4;
    bool timeGiven = false;
    const int afterNext = argc >= 4 ? QString::fromLatin1(argv[3]).toInt(&timeGiven) : 0;
    // ROW:BALL:DWELL, e.g. 5:10:40
    const QStringList choice =
        QString::fromLatin1(argc == 5 ? argv[4] : "3:5:10").split(QLatin1Char(':'));
    const int row = choice.value(0).toInt();
    const bool smallBall = choice.value(1) == QLatin1String("5");
    const bool longDwell = choice.value(2) == QLatin1String("40");
    const bool choiceValid = choice.size() == 3 && row >= 1 && row <= 5 &&
                             (smallBall || choice[1] == QLatin1String("10")) &&
                             (longDwell || choice[2] == QLatin1String("10"));
    if (argc < 2 || argc > 5 || !names.contains(which) || run != (argc >= 4) ||
        (run && (!timeGiven || afterNext < 0)) || !choiceValid) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT.png [form1|Form2|Form3|Form4]\n"
                     "       %s OUTPUT.png Form6|Form5|Form7|Form8|Form9|Form10 MS "
                     "[ROW:BALL:DWELL]\n",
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
    addResultScreens(screens);
    screens.show<form1>();

    const int steps = static_cast<int>(names.indexOf(which));
    if (steps >= 1) {
        click(screens.screen<form1>().Picture2);
        Form2& loads = screens.screen<Form2>();
        runtime::OptionButton* rows[] = {&loads.Option1, &loads.Option2, &loads.Option3,
                                         &loads.Option4, &loads.Option5};
        click(*rows[row - 1]);
    }
    if (steps >= 2) {
        click(screens.screen<Form2>().Picture2);
        click(smallBall ? screens.screen<Form3>().Option3 : screens.screen<Form3>().Option4);
    }
    if (steps >= 3) {
        click(screens.screen<Form3>().Picture2);
        click(longDwell ? screens.screen<Form4>().Option3 : screens.screen<Form4>().Option1);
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
