// Renders the title screen offscreen into a PNG, for the README:
//   brinell-screenshot docs/title-screen.png
// It builds the real screen on a virtual clock and grabs its client area.

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"
#include "screens/setup/SetupScreens.h"
#include "screens/setup/form1.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    runtime::VirtualClock clock;
    runtime::ScreenRuntime screens(clock);
    addSetupScreens(screens);
    screens.show<form1>();
    const bool saved = screens.screen<form1>().grab().save(QString::fromLocal8Bit(argv[1]));
    return saved ? 0 : 1;
}
