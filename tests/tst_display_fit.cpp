// The run's one scale against desktops as window managers report them: a
// screen's window with its frame, centred as the first screen is, fits the
// work area whole, drawn as large as it can be; and a window that fits is
// never scaled at all.

#include "runtime/DisplayFit.h"
#include "runtime/Style.h"

#include <QTest>

class DisplayFitTest : public QObject {
    Q_OBJECT

private slots:
    void windowFitsTheWorkArea_data();
    void windowFitsTheWorkArea();
};

void DisplayFitTest::windowFitsTheWorkArea_data() {
    QTest::addColumn<QRect>("work");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("shrinks");
    const QMargins openbox(1, 22, 1, 5);
    QTest::newRow("1920x1080, panel") << QRect(0, 0, 1920, 1040) << openbox << 1.0 << false;
    QTest::newRow("1366x768, panel") << QRect(0, 0, 1366, 728) << openbox << 1.0 << true;
    QTest::newRow("1280x720, panel") << QRect(0, 0, 1280, 680) << openbox << 1.0 << true;
    QTest::newRow("1366x768, side panel") << QRect(60, 0, 1306, 768) << openbox << 1.0 << false;
    QTest::newRow("1280x1024, no frame") << QRect(0, 0, 1280, 1024) << QMargins() << 1.0 << false;
    QTest::newRow("just fits") << QRect(0, 0, 992 + 10, 716 + 52) << openbox << 1.0 << false;
    QTest::newRow("a pixel short") << QRect(0, 0, 992 + 10, 716 + 51) << openbox << 1.0 << true;
    QTest::newRow("1920x1080 at 144 dpi") << QRect(0, 0, 1920, 1040) << openbox << 1.5 << true;
    QTest::newRow("3840x2160 at 192 dpi") << QRect(0, 0, 3840, 2120) << openbox << 2.0 << false;
}

void DisplayFitTest::windowFitsTheWorkArea() {
    QFETCH(QRect, work);
    QFETCH(QMargins, frame);
    QFETCH(double, ratio);
    const double scale = runtime::fitScale(style::kClientSize, work, frame, ratio);
    QFETCH(bool, shrinks);
    QCOMPARE(scale < 1.0, shrinks);
    // Centred on its client area, with the frame's widest side on both sides.
    const auto needs = [&](double s) {
        return QSizeF(
            style::kClientSize.width() * ratio * s + 2 * std::max(frame.left(), frame.right()),
            style::kClientSize.height() * ratio * s + 2 * std::max(frame.top(), frame.bottom()));
    };
    // With 8 px to spare for rounding, and as large as it can be, to the hundredth.
    const QRect room = work.adjusted(0, 0, -8, -8);
    QVERIFY(needs(scale).width() <= room.width() && needs(scale).height() <= room.height());
    if (scale < 1.0) {
        const QSizeF larger = needs(scale + 0.01);
        QVERIFY(larger.width() > room.width() || larger.height() > room.height());
    }
}

QTEST_MAIN(DisplayFitTest)
#include "tst_display_fit.moc"
