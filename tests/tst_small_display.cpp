// At the scale a small display gets (0.88 on 1280 x 720 with a panel) a
// screen is drawn whole, smaller alike across and down, and filtered, not
// thinned out: the window matches the 1:1 screen scaled smoothly. (The
// toolkit alone would draw every picture at 1:1 into the smaller window,
// cropped.) Real clicks on the scaled windows are tests/x11/small-display.sh.

#include "runtime/Pictures.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {

constexpr double kScale = 0.88;

// The mean difference, per channel, of two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                   std::abs(p.blue() - q.blue());
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

class SmallDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void screenIsWholeAndSmooth();
};

// The title screen is its two pictures on the button face; drawn smaller it
// must match that 1:1 screen scaled smoothly, far better than thinned out.
void SmallDisplayTest::screenIsWholeAndSmooth() {
    testing::Harness h;
    h.startOnTitle();
    form1& title = h.screens.screen<form1>();
    QImage screen(title.size(), QImage::Format_RGB32);
    screen.fill(title.palette().color(QPalette::Button));
    {
        QPainter painter(&screen);
        painter.drawImage(0, 0, pictures::get(title.Picture1.picture()));
        painter.drawImage(272, 583, pictures::get(title.Picture2.picture()));
    }
    const QImage drawn = title.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(drawn.size(), (QSizeF(992, 716) * kScale).toSize());
    const QImage smooth =
        screen.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage thinned =
        screen.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const double toSmooth = meanDifference(drawn, smooth);
    const double toThinned = meanDifference(drawn, thinned);
    QVERIFY2(
        toSmooth < 2.0 && toSmooth < toThinned / 2,
        qPrintable(QStringLiteral("%1 from smooth, %2 from thinned").arg(toSmooth).arg(toThinned)));
}

int main(int argc, char* argv[]) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    QApplication app(argc, argv);
    SmallDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_small_display.moc"
