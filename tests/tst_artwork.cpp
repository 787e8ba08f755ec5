// The embedded artwork: every picture decodes at its exact size, every
// lettered picture has an English twin of its size, on the rendered load
// screen the two patches turn face 2's printed "9 8067" into "9 807" followed
// by a blank, and every readout box of the test run lies on the blue of its
// callout in its screen's background; the last two in both editions.

#include "runtime/Pictures.h"
#include "screens/Schedule.h"
#include "screens/result/Form10.h"
#include "screens/run/Form5.h"
#include "screens/run/Form6.h"
#include "screens/run/Form7.h"
#include "screens/run/Form8.h"
#include "screens/run/Form9.h"
#include "screens/setup/Form2.h"
#include "screens/setup/form1.h"
#include "support/Harness.h"

#include <QDirIterator>
#include <QTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

using runtime::Edition;
Q_DECLARE_METATYPE(runtime::Edition)

namespace {

// The pictures with words on them: each has an English twin under en/.
const QStringList kLettered{
    "form1/picture1", "form1/picture2", "form2/picture1",   "form2/picture2",  "form3/picture1",
    "form4/picture1", "form6/picture1", "form6/picture8",   "form5/picture7",  "form5/picture8",
    "form7/picture8", "form8/picture8", "form10/picture10", "form10/picture9",
};

QString original(const QString& picture) {
    return QStringLiteral(":/assets/%1.jpg").arg(picture);
}

QString twin(const QString& picture) {
    return QStringLiteral(":/assets/en/%1.jpg").arg(picture);
}

void editionRows() {
    QTest::addColumn<Edition>("edition");
    QTest::newRow("Bulgarian") << Edition::Bulgarian;
    QTest::newRow("English") << Edition::English;
}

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
    void cleanup() { pictures::useEdition(Edition::Bulgarian); }
    void everyPictureDecodesAtItsSize();
    void everyLetteredPictureHasAnEnglishTwinOfItsSize();
    void patchesMakeFace2Read9807_data() { editionRows(); }
    void patchesMakeFace2Read9807();
    void titleScreenShowsItsPictures();
    void readoutBoxesLieOnTheirCallouts_data() { editionRows(); }
    void readoutBoxesLieOnTheirCallouts();
};

void ArtworkTest::everyPictureDecodesAtItsSize() {
    const QMap<QString, QSize> expected{
        {":/assets/form1/picture1.jpg", {945, 709}},  {":/assets/form1/picture2.jpg", {150, 30}},
        {":/assets/form2/picture1.jpg", {945, 709}},  {":/assets/form2/picture2.jpg", {203, 30}},
        {":/assets/form2/image1.jpg", {13, 21}},      {":/assets/form2/image2.jpg", {11, 17}},
        {":/assets/form3/picture1.jpg", {945, 709}},  {":/assets/form4/picture1.jpg", {945, 709}},
        {":/assets/form6/picture1.jpg", {945, 709}},  {":/assets/form6/picture8.jpg", {210, 57}},
        {":/assets/form5/picture7.jpg", {231, 33}},   {":/assets/form5/picture8.jpg", {214, 34}},
        {":/assets/form5/picture2.jpg", {339, 259}},  {":/assets/form5/picture3.jpg", {340, 255}},
        {":/assets/form5/picture4.jpg", {338, 254}},  {":/assets/form5/picture5.jpg", {341, 254}},
        {":/assets/form5/picture6.jpg", {339, 254}},  {":/assets/form7/picture8.jpg", {218, 54}},
        {":/assets/form8/picture8.jpg", {207, 62}},   {":/assets/form10/picture10.jpg", {945, 709}},
        {":/assets/form10/picture9.jpg", {249, 79}},  {":/assets/form10/picture1.jpg", {567, 420}},
        {":/assets/form10/picture2.jpg", {567, 436}}, {":/assets/form10/picture3.jpg", {567, 406}},
        {":/assets/form10/picture4.jpg", {530, 420}}, {":/assets/form10/picture5.jpg", {472, 425}},
        {":/assets/form10/picture6.jpg", {472, 435}}, {":/assets/form10/picture7.jpg", {472, 427}},
        {":/assets/form10/picture8.jpg", {567, 452}},
    };
    QMap<QString, QSize> sizes = expected;
    for (const char* form : {"form6", "form7"}) {
        for (int frame : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12}) {
            sizes.insert(QStringLiteral(":/assets/%1/picture%2.jpg").arg(form).arg(frame),
                         {320, 240});
        }
    }
    for (const char* form : {"form8", "form9"}) {
        for (int frame : {2, 4, 5, 6, 7, 9, 12}) {
            sizes.insert(QStringLiteral(":/assets/%1/picture%2.jpg").arg(form).arg(frame),
                         {320, 240});
        }
    }
    for (const QString& picture : kLettered) {
        sizes.insert(twin(picture), sizes.value(original(picture)));
    }
    QStringList embedded;
    QDirIterator it(":/assets", {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        embedded << it.next();
    }
    embedded.sort();
    QCOMPARE(embedded, QStringList(sizes.keys()));
    for (const QString& path : embedded) {
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), qPrintable(path));
        QCOMPARE(picture.size(), sizes.value(path));
        // The program's own decoding gives the toolkit's pixels, channel for channel.
        QImage held = pictures::get(path);
        QCOMPARE(held.format(), QImage::Format_RGB32);
        QVERIFY2(held == picture.convertToFormat(QImage::Format_RGB32), qPrintable(path));
        pictures::letGo(held, path);
    }
}

// Every twin stands beside an original of its size, and no twin without one;
// the store gives the twin in the English edition and the original otherwise.
void ArtworkTest::everyLetteredPictureHasAnEnglishTwinOfItsSize() {
    QStringList twins;
    QDirIterator it(":/assets/en", {"*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        twins << it.next();
    }
    twins.sort();
    QStringList expected;
    for (const QString& picture : kLettered) {
        expected << twin(picture);
    }
    expected.sort();
    QCOMPARE(twins, expected);
    for (const QString& picture : kLettered) {
        const QImage english(twin(picture));
        const QImage bulgarian(original(picture));
        QVERIFY2(!bulgarian.isNull(), qPrintable(original(picture)));
        QCOMPARE(english.size(), bulgarian.size());
        QVERIFY2(english != bulgarian, qPrintable(picture + " is lettered anew"));
        QCOMPARE(pictures::resolved(original(picture)), original(picture));
        pictures::useEdition(Edition::English);
        QCOMPARE(pictures::resolved(original(picture)), twin(picture));
        pictures::useEdition(Edition::Bulgarian);
    }
    // Pictures without words are the same in both editions.
    pictures::useEdition(Edition::English);
    for (const char* shared : {":/assets/form2/image2.jpg", ":/assets/form6/picture2.jpg",
                               ":/assets/form10/picture1.jpg"}) {
        QCOMPARE(pictures::resolved(shared), QString::fromLatin1(shared));
    }
}

// The English face 2 carries the same misprint at the same pixels, so the
// same two patches mend it.
void ArtworkTest::patchesMakeFace2Read9807() {
    QFETCH(Edition, edition);
    pictures::useEdition(edition);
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
    // The background shows all round the start button: above, beside and below it.
    for (const QPoint at :
         {QPoint(500, 300), QPoint(100, 595), QPoint(600, 595), QPoint(500, 700)}) {
        QCOMPARE(screen.pixel(at), background.pixel(at));
    }
    QCOMPARE(screen.pixel(272 + 70, 583 + 12), start.pixel(70, 12));
    // Right of the 945 px background the button face shows.
    QCOMPARE(screen.pixelColor(960, 300),
             h.screens.screen<form1>().palette().color(QPalette::Button));
}

namespace {

// The callouts' dark blue fill, with room for JPEG noise.
bool calloutBlue(QColor c) {
    return std::abs(c.red() - 51) < 24 && std::abs(c.green() - 51) < 24 &&
           std::abs(c.blue() - 153) < 30;
}

// A readout box as its screen's background picture sees it.
struct BoxOnPicture {
    QString name;
    QString picture;
    QRect rect; // picture px
};

const QString kRunBackground = QStringLiteral(":/assets/form6/picture1.jpg");

void addBoxes(QList<BoxOnPicture>& boxes, const QString& screen, const QWidget& background,
              std::initializer_list<std::pair<const char*, const QWidget*>> texts,
              const QString& picture = kRunBackground) {
    for (const auto& [name, box] : texts) {
        const QPoint corner = box->mapTo(box->window(), QPoint(0, 0)) -
                              background.mapTo(background.window(), QPoint(0, 0));
        boxes.append(
            {screen + QLatin1Char('.') + QLatin1String(name), picture, QRect(corner, box->size())});
    }
}

} // namespace

// Each box covers nothing but the blue fill of its callout:
// no lettering, no outline, no ground.
void ArtworkTest::readoutBoxesLieOnTheirCallouts() {
    QFETCH(Edition, edition);
    pictures::useEdition(edition);
    testing::Harness h;
    testing::throughDwellScreen(h, 1, true, false);
    h.clock.advanceTo(10000ms);
    const Form6& form6 = h.screens.screen<Form6>();
    const Form5& form5 = h.screens.screen<Form5>();
    QList<BoxOnPicture> boxes;
    addBoxes(boxes, "Form6", form6.Picture1,
             {{"Text2", &form6.Text2}, {"Text4", &form6.Text4}, {"Text3", &form6.Text3}});
    addBoxes(boxes, "Form5", form5.Picture1,
             {{"Text2", &form5.Text2},
              {"Text4", &form5.Text4},
              {"Text3", &form5.Text3},
              {"Text1", &form5.Text1}});
    // The screens after the dwell draw the same picture from their own
    // corners, the microscope placement screen from (-10, -6).
    h.clock.advanceTo(schedule::shownAt("Form9"));
    const Form7& form7 = h.screens.screen<Form7>();
    const Form8& form8 = h.screens.screen<Form8>();
    const Form9& form9 = h.screens.screen<Form9>();
    addBoxes(boxes, "Form7", form7.Picture1,
             {{"Text2", &form7.Text2},
              {"Text4", &form7.Text4},
              {"Text3", &form7.Text3},
              {"Text1", &form7.Text1}});
    addBoxes(boxes, "Form8", form8.Picture1,
             {{"Text2", &form8.Text2},
              {"Text4", &form8.Text4},
              {"Text3", &form8.Text3},
              {"Text1", &form8.Text1}});
    addBoxes(boxes, "Form9", form9.Picture1,
             {{"Text2", &form9.Text2},
              {"Text4", &form9.Text4},
              {"Text3", &form9.Text3},
              {"Text1", &form9.Text1}});
    // The result screen has callouts of its own, at other places.
    h.clock.advanceTo(schedule::shownAt("Form10"));
    const Form10& form10 = h.screens.screen<Form10>();
    addBoxes(boxes, "Form10", form10.Picture10,
             {{"Text2", &form10.Text2},
              {"Text4", &form10.Text4},
              {"Text3", &form10.Text3},
              {"Text1", &form10.Text1}},
             QStringLiteral(":/assets/form10/picture10.jpg"));

    for (const BoxOnPicture& box : boxes) {
        QCOMPARE(pictures::resolved(box.picture) != box.picture, edition == Edition::English);
        const QImage background = pictures::get(box.picture);
        int off = 0;
        for (int y = box.rect.top(); y <= box.rect.bottom(); ++y) {
            for (int x = box.rect.left(); x <= box.rect.right(); ++x) {
                off += calloutBlue(background.pixelColor(x, y)) ? 0 : 1;
            }
        }
        QVERIFY2(off == 0, qPrintable(QStringLiteral("%1 at (%2, %3): %4 px off the callout")
                                          .arg(box.name)
                                          .arg(box.rect.x())
                                          .arg(box.rect.y())
                                          .arg(off)));
    }
}

QTEST_MAIN(ArtworkTest)
#include "tst_artwork.moc"
