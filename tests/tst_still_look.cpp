// The finishing of rendered frames: the camera's colour noise reduction takes the
// renderer's coloured speckle out of the colour without touching brightness, and the
// sensor noise of a still is strongest in the mid-tones, fading towards black and white.

#include "StillLook.h"

#include <QTest>

#include <cmath>

namespace {

double brightness(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// Standard deviation of the brightness of a flat grey frame of the given level, finished.
double noiseAt(int grey) {
    QImage flat(64, 64, QImage::Format_RGB32);
    flat.fill(qRgb(grey, grey, grey));
    const art::run::StillLook look{1.0, 0, 1.0, 1.0, 1.0, 1.0, 0.0, 6.0, 0.0, 0};
    const QImage out = art::finishStill(flat, look, 7);
    double sum = 0.0;
    double squares = 0.0;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            const double v = brightness(out.pixel(x, y));
            sum += v;
            squares += v * v;
        }
    }
    const double n = out.width() * out.height();
    return std::sqrt(squares / n - (sum / n) * (sum / n));
}

} // namespace

class StillLookTest : public QObject {
    Q_OBJECT

private slots:
    void colourSpeckSpreadsWhileBrightnessStays();
    void noiseIsStrongestInTheMidTones();
};

void StillLookTest::colourSpeckSpreadsWhileBrightnessStays() {
    // a grey field with one magenta speck and a red half
    QImage frame(20, 20, QImage::Format_RGB32);
    frame.fill(qRgb(120, 120, 120));
    frame.setPixel(5, 5, qRgb(200, 80, 200));
    for (int y = 0; y < 20; ++y) {
        for (int x = 14; x < 20; ++x) {
            frame.setPixel(x, y, qRgb(190, 60, 50));
        }
    }
    const QImage out = art::smoothColour(frame, 2);
    QCOMPARE(out.size(), frame.size());
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            QVERIFY2(std::abs(brightness(out.pixel(x, y)) - brightness(frame.pixel(x, y))) <= 1.5,
                     qPrintable(QStringLiteral("brightness moved at %1,%2").arg(x).arg(y)));
        }
    }
    // the speck keeps a twenty-fifth of its colour, spread over its neighbours
    const QRgb speck = out.pixel(5, 5);
    QVERIFY(std::abs(qRed(speck) - qGreen(speck)) < 12);
    QVERIFY(qRed(out.pixel(7, 7)) > qGreen(out.pixel(7, 7)));
    QCOMPARE(out.pixel(9, 9), qRgb(120, 120, 120));
    // a colour wider than the square stays that colour inside it
    QCOMPARE(out.pixel(17, 10), qRgb(190, 60, 50));
    // radius 0 is no reduction
    QCOMPARE(art::smoothColour(frame, 0), frame);
}

void StillLookTest::noiseIsStrongestInTheMidTones() {
    const double black = noiseAt(0);
    const double mid = noiseAt(85);
    const double bright = noiseAt(230);
    QVERIFY2(mid > 5.0 && mid < 7.0, qPrintable(QString::number(mid)));
    QVERIFY2(bright < 0.7 * mid, qPrintable(QString::number(bright)));
    // black cannot go below 0, so its spread is smaller still; it is not zero
    QVERIFY2(black > 0.5 && black < 0.5 * mid, qPrintable(QString::number(black)));
}

QTEST_APPLESS_MAIN(StillLookTest)
#include "tst_still_look.moc"
