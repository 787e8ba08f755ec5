// Renders a screen offscreen into a PNG, for the README and for looking at
// the artwork with the program's own controls over it:
//   brinell-screenshot OUTPUT.png [form1|Form2|Form3|Form4]
//   brinell-screenshot OUTPUT.png Form6|Form5|Form7|Form8|Form9|Form10 MS [ROW:BALL:DWELL]
// It builds the real screens on a virtual clock and clicks through them as a
// student would (load row 3 of 5, the 5 mm ball, 10 s, unless ROW:BALL:DWELL
// says otherwise, e.g. 5:10:40), so every readout shows. A screen of the test
// run is taken MS milliseconds after the dwell screen's Next click, at or after
// the moment it is shown (--schedule prints those moments).

#include "runtime/ScreenRuntime.h"
#include "runtime/VirtualClock.h"
#include "screens/Assembly.h"
#include "screens/Schedule.h"
#include "screens/setup/Form2.h"
#include "screens/setup/Form3.h"
#include "screens/setup/Form4.h"
#include "screens/setup/form1.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPixmap>
#include <QTest>

#include <cstdio>
#include <optional>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// QTest::mouseClick sends the left click straight to the control at its centre, so no window point
// has to be worked out.
void click(QWidget& control) {
    QTest::mouseClick(&control, Qt::LeftButton, {}, control.rect().center());
}

// Defaults match the choice 3:5:10, but parse sets row, smallBall and longDwell from the choice
// text every time; afterNext counts only for run screens.
struct Request {
    QString output;
    QString screen = QStringLiteral("form1");
    int afterNext = 0;
    int row = 3;
    bool smallBall = true;
    bool longDwell = false;
};

// Order matters: a screen's index is how many steps main clicks through to reach it, and index 4
// (Form6) onward are run screens that need MS.
const QStringList kScreens{"form1", "Form2", "Form3", "Form4", "Form6",
                           "Form5", "Form7", "Form8", "Form9", "Form10"};

// The request, or none after printing why (usage errors) or the schedule.
std::optional<Request> parse(const QStringList& arguments, int& status) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders a screen offscreen into a PNG."));
    parser.addHelpOption();
    const QCommandLineOption printSchedule(
        QStringLiteral("schedule"),
        QStringLiteral("Print when each screen of the run is shown, in ms after the dwell "
                       "screen's Next click, and end."));
    parser.addOption(printSchedule);
    parser.addPositionalArgument(QStringLiteral("OUTPUT.png"), QStringLiteral("The picture."));
    // The third text is the syntax shown in help; its opening brackets nest the optional
    // arguments, and the last one closes them all.
    parser.addPositionalArgument(QStringLiteral("SCREEN"), kScreens.join(QLatin1Char('|')),
                                 QStringLiteral("[SCREEN"));
    parser.addPositionalArgument(QStringLiteral("MS"),
                                 QStringLiteral("For a screen of the run: ms after the dwell "
                                                "screen's Next click."),
                                 QStringLiteral("[MS"));
    parser.addPositionalArgument(QStringLiteral("ROW:BALL:DWELL"),
                                 QStringLiteral("The choice, e.g. 5:10:40 (default 3:5:10)."),
                                 QStringLiteral("[ROW:BALL:DWELL]]]"));
    // Any usage error returns 2; only --schedule or a valid request sets status to 0.
    status = 2;
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "%s\n%s", qPrintable(parser.errorText()),
                     qPrintable(parser.helpText()));
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // QCommandLineParser::showHelp prints the help and exits the process with 0.
        parser.showHelp(0);
    }
    if (parser.isSet(printSchedule)) {
        for (const schedule::HandOver& step : schedule::kRun) {
            // The name is printed with its size through %.*s, so it needs no terminating null.
            std::printf("%.*s %lld\n", static_cast<int>(step.screen.size()), step.screen.data(),
                        static_cast<long long>(step.at.count()));
        }
        status = 0;
        return std::nullopt;
    }
    const QStringList args = parser.positionalArguments();
    Request r;
    r.output = args.value(0);
    r.screen = args.value(1, r.screen);
    const bool run = kScreens.indexOf(r.screen) >= 4;
    bool timeGiven = false;
    // A missing or non-numeric MS leaves timeGiven false.
    r.afterNext = args.value(2).toInt(&timeGiven);
    const QStringList choice = args.value(3, QStringLiteral("3:5:10")).split(QLatin1Char(':'));
    r.row = choice.value(0).toInt();
    // Only the exact texts 5 and 40 pick the small ball and the long dwell; choiceValid accepts 10
    // as the other value, so 3:7:10 is rejected and a non-numeric row gives 0 and fails.
    r.smallBall = choice.value(1) == QLatin1String("5");
    r.longDwell = choice.value(2) == QLatin1String("40");
    const bool choiceValid = choice.size() == 3 && r.row >= 1 && r.row <= 5 &&
                             (r.smallBall || choice[1] == QLatin1String("10")) &&
                             (r.longDwell || choice[2] == QLatin1String("10"));
    // A setup screen with three or more arguments fails the run check, so MS and a choice are
    // accepted only for run screens.
    if (args.isEmpty() || args.size() > 4 || !kScreens.contains(r.screen) ||
        run != (args.size() >= 3) || (run && (!timeGiven || r.afterNext < 0)) || !choiceValid) {
        std::fprintf(stderr, "%s", qPrintable(parser.helpText()));
        return std::nullopt;
    }
    status = 0;
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    // Set before QApplication exists, so the offscreen platform is used and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int status = 0;
    const std::optional<Request> request = parse(QCoreApplication::arguments(), status);
    if (!request) {
        return status;
    }
    const Request& r = *request;
    assembly::applyLook();
    runtime::VirtualClock clock;
    runtime::ScreenRuntime screens(clock);
    assembly::addScreens(screens);
    screens.show<form1>();

    // Each stage clicks the previous screen's Next and then a choice, e.g. Form3 (index 2) takes
    // start, the row, the load Next and the ball.
    const int steps = static_cast<int>(kScreens.indexOf(r.screen));
    if (steps >= 1) {
        click(screens.screen<form1>().Picture2);
        Form2& loads = screens.screen<Form2>();
        runtime::OptionButton* rows[] = {&loads.Option1, &loads.Option2, &loads.Option3,
                                         &loads.Option4, &loads.Option5};
        // Rows are 1-based; parse has already limited row to 1 to 5.
        click(*rows[r.row - 1]);
    }
    if (steps >= 2) {
        click(screens.screen<Form2>().Picture2);
        click(r.smallBall ? screens.screen<Form3>().Option3 : screens.screen<Form3>().Option4);
    }
    if (steps >= 3) {
        click(screens.screen<Form3>().Picture2);
        click(r.longDwell ? screens.screen<Form4>().Option3 : screens.screen<Form4>().Option1);
    }
    // The ball readout first ticks 10 ms and the dwell readout 20 ms after its screen loads, so
    // 100 ms fills both before the grab or the dwell Next.
    clock.advance(100ms);
    if (steps >= 4) {
        click(screens.screen<Form4>().Picture2);
        // Run screens are timed from this Next click, the same origin --schedule prints.
        clock.advance(milliseconds(r.afterNext));
    }
    // A run screen asked for before its moment in --schedule is not loaded yet, so loaded gives
    // null.
    QWidget* shown = screens.loaded(r.screen);
    if (!shown) {
        std::fprintf(stderr, "%s is not on screen yet at that time\n", qPrintable(r.screen));
        return 1;
    }
    // grab renders the widget offscreen; save takes the format from the file suffix, and a failed
    // save returns 1.
    return shown->grab().save(r.output) ? 0 : 1;
}
