// Renders a setup screen offscreen into a PNG, for the README and for looking
// at the artwork with the program's own controls over it:
//   brinell-screenshot OUTPUT.png [form1|Form2|Form3|Form4]
// It builds the real screens on a virtual clock and clicks through them as a
// student would (load row 3, the 5 mm ball, 10 s), so every readout shows.

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"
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
    const QString which = argc == 3 ? QString::fromLatin1(argv[2]) : QStringLiteral("form1");
    const QStringList names{"form1", "Form2", "Form3", "Form4"};
    if (argc < 2 || argc > 3 || !names.contains(which)) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [form1|Form2|Form3|Form4]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    runtime::VirtualClock clock;
    runtime::ScreenRuntime screens(clock);
    addSetupScreens(screens);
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
    QWidget* shown = screens.loaded(which);
    return shown->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
