// The floor of the full-run benchmark: the least any program showing this
// run can spend on the same display. Ten top-level 992 x 716 windows, each
// painting one 945 x 709 background JPEG decoded for it alone, opened at the
// moments given on the command line, each built half a second ahead, and the
// timers the run has enabled, at their intervals and over the same spans, with
// empty handlers. Windows open where the run opens its windows (centred, on
// top of each other) and nothing else happens: no controls, no clicks, no
// frames, no text. It ends at the moment given last.
//   brinell-bench-floor MS1 ... MS10 END_MS
// where MSk is when window k opens and END_MS when the program ends, both in
// ms after the floor's exec (the benchmark's watcher passes that moment in
// BRINELL_BENCH_EXEC_NS; without it, after main() starts) and the moments are
// those it measured for the real program after its own exec.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace {

// One timer of the run: its interval, and when it is enabled and disabled,
// in ms after its screen opened (-1: never disabled).
struct Span {
    int interval;
    int from;
    int to;
};

struct Window {
    const char* background;
    std::vector<Span> timers;
};

// The run's screens in the order they open, with the timers each one has
// enabled and the spans over which they are enabled.
const std::array<Window, 10> kRun{{
    {":/assets/form1/picture1.jpg", {}},
    {":/assets/form2/picture1.jpg", {}},
    {":/assets/form3/picture1.jpg", {{10, 0, -1}}},
    {":/assets/form4/picture1.jpg", {{20, 0, -1}}},
    // Placing: frame chain and readout, both for ever.
    {":/assets/form6/picture1.jpg", {{1000, 0, -1}, {200, 0, -1}}},
    // Loading: five frames at 1.5 s, readout, then eleven counts of 2 s.
    {":/assets/form6/picture1.jpg", {{1500, 0, 7500}, {20, 0, -1}, {2000, 7500, 29500}}},
    // Removal: ten frames at 1 s, readout, then the hand-off timer for ever.
    {":/assets/form6/picture1.jpg", {{1000, 0, 10000}, {200, 0, -1}, {20, 10000, -1}}},
    // Microscope placement: seven frames, readout, then the hand-off timer.
    {":/assets/form6/picture1.jpg", {{1000, 0, 7000}, {20, 0, -1}, {20, 7000, -1}}},
    // Microscope view: frame chain and readout, both for ever.
    {":/assets/form6/picture1.jpg", {{1000, 0, -1}, {20, 0, -1}}},
    // Result: imprint lookup, readout, running light, exit delay.
    {":/assets/form10/picture10.jpg", {{20, 0, -1}, {20, 0, -1}, {200, 0, -1}, {4000, 0, -1}}},
}};

class Background : public QWidget {
public:
    explicit Background(const char* path)
        : picture(QImage(QString::fromLatin1(path)).convertToFormat(QImage::Format_RGB32)) {
        setFixedSize(992, 716);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.drawImage(0, 0, picture);
    }

private:
    QImage picture;
};

void idle() {}

constexpr int kBuildAheadMs = 500;

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int argc, char* argv[]) {
    // Milliseconds since the exec, on the monotonic clock the watcher uses.
    const long long execNs = qEnvironmentVariableIsSet("BRINELL_BENCH_EXEC_NS")
                                 ? qgetenv("BRINELL_BENCH_EXEC_NS").toLongLong()
                                 : monotonicNs();
    const auto sinceExec = [execNs] {
        return static_cast<int>((monotonicNs() - execNs) / 1000000);
    };
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc != 12) {
        std::fprintf(stderr, "usage: brinell-bench-floor MS1 ... MS10 END_MS\n");
        return 2;
    }
    const auto at = [&](int k) {
        return std::max(0, QString::fromLatin1(argv[k]).toInt() - sinceExec());
    };

    // Each window is built half a second before its moment (its picture
    // decoded, its native window made), as the program builds its next screen
    // ahead, so that at the moment only showing it is left: the least any
    // program needs to have a screen appear on time.
    std::array<std::unique_ptr<Background>, kRun.size()> windows;
    std::vector<std::unique_ptr<QTimer>> timers;
    const auto build = [&](std::size_t k) {
        if (windows[k]) {
            return;
        }
        auto& window = windows[k];
        window = std::make_unique<Background>(kRun[k].background);
        window->setWindowTitle(QStringLiteral("floor %1").arg(k + 1));
        if (k == 0) {
            const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
            window->move(area.center() - window->rect().center());
        }
        window->winId();
    };
    for (std::size_t k = 0; k < kRun.size(); ++k) {
        const int moment = at(static_cast<int>(k) + 1);
        if (moment > kBuildAheadMs) {
            QTimer::singleShot(moment - kBuildAheadMs, Qt::PreciseTimer, &app,
                               [&, k] { build(k); });
        }
        QTimer::singleShot(moment, Qt::PreciseTimer, &app, [&, k] {
            build(k);
            Background& window = *windows[k];
            if (k > 0) {
                // The first one's client area: a window made ahead does not
                // know its frame yet.
                window.setGeometry(QRect(windows.front()->geometry().topLeft(), window.size()));
            }
            window.show();
            window.raise();
            window.activateWindow();
            for (const Span& span : kRun[k].timers) {
                QTimer* timer = timers.emplace_back(std::make_unique<QTimer>()).get();
                timer->setTimerType(Qt::PreciseTimer);
                QObject::connect(timer, &QTimer::timeout, &idle);
                QTimer::singleShot(span.from, Qt::PreciseTimer, timer,
                                   [timer, span] { timer->start(span.interval); });
                if (span.to >= 0) {
                    QTimer::singleShot(span.to, Qt::PreciseTimer, timer,
                                       [timer] { timer->stop(); });
                }
            }
        });
    }
    QTimer::singleShot(at(11), Qt::PreciseTimer, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
