// At a desktop scale of 200% every screen keeps its layout in logical pixels
// and every picture is drawn whole and in place, each picture pixel as a
// 2 x 2 block of the window. Checked on all ten screens of a whole run, with
// the result screen's exit button and imprint shown.

#include "runtime/PictureBox.h"
#include "runtime/Pictures.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "support/Harness.h"

#include <QApplication>
#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

bool near(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) <= 6 && std::abs(a.green() - b.green()) <= 6 &&
           std::abs(a.blue() - b.blue()) <= 6;
}

} // namespace

class ScaledDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureIsWholeAndInPlace();
};

void ScaledDesktopTest::everyPictureIsWholeAndInPlace() {
    testing::Harness h;
    testing::throughDwellScreen(h, 4, false, true);
    h.clock.advanceTo(schedule::kResultOpens + 5s);
    QCOMPARE(h.screens.loadedNames().size(), 10);
    int sampled = 0;
    for (const QString& name : h.screens.loadedNames()) {
        runtime::Screen& screen = *h.screens.loaded(name);
        QCOMPARE(screen.size(), QSize(992, 716));
        const QImage window = screen.grab().toImage();
        QCOMPARE(window.size(), QSize(1984, 1432));
        for (const runtime::PictureBox* box : screen.findChildren<runtime::PictureBox*>()) {
            if (!box->isVisibleTo(&screen) || box->picture().isEmpty()) {
                continue;
            }
            const QImage picture = pictures::get(box->picture());
            const QPoint corner = testing::onScreen(*box);
            // Picture pixels on a 23 px grid, where nothing else lies over the box.
            for (int y = 0; y < std::min(picture.height(), box->height()); y += 23) {
                for (int x = 0; x < std::min(picture.width(), box->width()); x += 23) {
                    const QPoint client = corner + QPoint(x, y);
                    if (!screen.rect().contains(client) || screen.childAt(client) != box ||
                        (name == QLatin1String("Form10") && client.y() > 595 && client.y() < 686 &&
                         client.x() < 448)) { // the running light's band
                        continue;
                    }
                    const QColor expected = picture.pixelColor(x, y);
                    for (const QPoint d : {QPoint(0, 0), QPoint(1, 1)}) {
                        const QColor shown = window.pixelColor(2 * client + d);
                        QVERIFY2(near(shown, expected),
                                 qPrintable(QStringLiteral("%1 %2 picture (%3, %4)")
                                                .arg(name, box->picture())
                                                .arg(x)
                                                .arg(y)));
                    }
                    ++sampled;
                }
            }
        }
    }
    QVERIFY(sampled > 10000);
}

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScaledDesktopTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaled_desktop.moc"
