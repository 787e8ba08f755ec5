// The embedded artwork: every picture decodes at its exact size, and on the
// rendered load screen the two patches turn face 2's printed "9 8067" into
// "9 807" followed by a blank.

#include "runtime/Pictures.h"
#include "screens/setup/Form2.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QDirIterator>
#include <QTest>

namespace {

// Golden yellow lettering on the blue faces, with room for JPEG noise.
bool golden(QColor c) {
    return c.red() > 170 && c.green() > 140 && c.blue() < 140;
}

// The golden pixels of a rectangle of an image, as a set of points relative
// to the rectangle's top-left corner.
QList<QPoint> ink(const QImage& image, QRect area) {
    QList<QPoint> points;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (golden(image.pixelColor(x, y))) {
                points << QPoint(x - area.left(), y - area.top());
            }
        }
    }
    return points;
}

// How well two ink shapes agree when the second is moved by the offset that
// fits best within a few pixels: shared points over all points.
double bestOverlap(const QList<QPoint>& a, const QList<QPoint>& b) {
    double best = 0;
    for (int dx = -4; dx <= 4; ++dx) {
        for (int dy = -3; dy <= 3; ++dy) {
            int shared = 0;
            for (const QPoint& p : b) {
                shared += a.contains(p + QPoint(dx, dy)) ? 1 : 0;
            }
            const auto all = static_cast<double>(a.size() + b.size() - shared);
            best = std::max(best, all > 0 ? shared / all : 0.0);
        }
    }
    return best;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT

private slots:
    void everyPictureDecodesAtItsSize();
    void patchesMakeFace2Read9807();
    void titleScreenShowsItsPictures();
};

void ArtworkTest::everyPictureDecodesAtItsSize() {
    const QMap<QString, QSize> expected{
        {":/assets/form1/picture1.jpg", {945, 709}}, {":/assets/form1/picture2.jpg", {150, 30}},
        {":/assets/form2/picture1.jpg", {945, 709}}, {":/assets/form2/picture2.jpg", {203, 30}},
        {":/assets/form2/image1.jpg", {13, 21}},     {":/assets/form2/image2.jpg", {11, 17}},
        {":/assets/form3/picture1.jpg", {945, 709}}, {":/assets/form4/picture1.jpg", {945, 709}},
    };
    QStringList embedded;
    QDirIterator it(":/assets", {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        embedded << it.next();
    }
    embedded.sort();
    QCOMPARE(embedded, QStringList(expected.keys()));
    for (const QString& path : embedded) {
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), expected.value(path));
    }
}

void ArtworkTest::patchesMakeFace2Read9807() {
    testing::Harness h;
    h.startOnTitle();
    testing::clickOn(h.screens.screen<form1>().Picture2);
    Form2& form2 = h.screens.screen<Form2>();
    const QImage screen = form2.grab().toImage();
    const QImage background = pictures::get(":/assets/form2/picture1.jpg");

    // Background picture pixel (x, y) lies at client (x - 1, y - 1) on this screen.
    const QRect printedSix(262, 405, 9, 17);   // picture px
    const QRect printedSeven(272, 405, 8, 17); // picture px
    const auto onScreen = [](QRect picture) { return picture.translated(-1, -1); };

    // The artwork prints two digits there: 6 and 7.
    const auto six = ink(background, printedSix);
    const auto seven = ink(background, printedSeven);
    QVERIFY2(six.size() > 20 && seven.size() > 20, "face 2 prints its digits 6 and 7");
    QVERIFY2(bestOverlap(six, seven) < 0.7, "the printed 6 and 7 differ");

    // On screen the 6 has become the face's own 7, and the last 7 is gone.
    const auto shownAtSix = ink(screen, onScreen(printedSix));
    const double likeSeven = bestOverlap(seven, shownAtSix);
    const double likeSix = bestOverlap(six, shownAtSix);
    qDebug("shown at the 6: like the 7 %.2f, like the 6 %.2f", likeSeven, likeSix);
    QVERIFY2(likeSeven > 0.5 && likeSeven > likeSix + 0.2,
             "a 7 like the face's stands where the 6 was");
    QVERIFY2(ink(screen, onScreen(QRect(272, 404, 11, 21))).isEmpty(),
             "a blank stands where the last 7 was");
    // The digits before and the N after are untouched.
    QCOMPARE(ink(screen, onScreen(QRect(230, 405, 30, 17))).size(),
             ink(background, QRect(230, 405, 30, 17)).size());
}

void ArtworkTest::titleScreenShowsItsPictures() {
    testing::Harness h;
    h.startOnTitle();
    const QImage screen = h.screens.screen<form1>().grab().toImage();
    const QImage background = pictures::get(":/assets/form1/picture1.jpg");
    const QImage start = pictures::get(":/assets/form1/picture2.jpg");
    QCOMPARE(screen.pixel(500, 300), background.pixel(500, 300));
    QCOMPARE(screen.pixel(272 + 70, 583 + 12), start.pixel(70, 12));
    // Right of the 945 px background the button face shows.
    QCOMPARE(screen.pixelColor(960, 300),
             h.screens.screen<form1>().palette().color(QPalette::Button));
}

QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
