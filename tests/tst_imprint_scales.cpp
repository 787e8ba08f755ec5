// The measuring scales of the eight imprint photographs are true scales: the imprint's
// edges, read on the scale in 0.05 mm divisions, fall where each photograph is meant to
// show them; the imprint and every numbered mark stay inside the part of the photograph
// its box shows; the rendered photographs show the dent's rim where the geometry file puts
// it, and the embedded pictures carry their marks exactly where the file says, so the
// numbers, the renders and the drawn pictures cannot drift apart.

#include "ImprintGeometry.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <cmath>
#include <numbers>

using art::ImprintPicture;

namespace {

struct Expected {
    double from; // the imprint's edges read on the scale, in divisions from the mark 0
    double to;
    double span; // divisions between them
    QSize shown; // the top-left part of the photograph its box leaves visible
};

// One row per imprint number. Vertical and tilted scales read downwards (imprint 8 and 4
// upwards), so "below the mark 2" is past it.
const Expected kExpected[8] = {
    {40.5, 78.5, 38, {520, 420}}, // just below 2 to about 1.5 short of 4
    {42, 78, 36, {521, 420}},     // 2 below 2 to 2 short of 4
    {40, 80, 40, {523, 406}},     // at 2 to at 4
    {0.5, 41.5, 42, {520, 420}},  // just past 0 to just past 2, about 42 across
    {40, 86, 46, {472, 425}},     // at 2 to 6 past 4
    {40, 88, 48, {472, 433}},     // at 2 to 8 past 4
    {41, 90, 49, {472, 427}},     // 1 below 2 to 10 past 4
    {1.5, 50, 48, {521, 421}},    // 1.5 past 0 to halfway between 2 and 3
};

// How far a whole-millimetre mark's number reaches from the scale line at most (mark,
// gap, number), and half its extent across.
constexpr double kNumberReach = 40;
constexpr double kNumberHalf = 7;

std::vector<ImprintPicture> pictures() {
    return art::loadImprintPictures(
        QDir(QStringLiteral(BRINELL_SOURCE_ROOT)).filePath(QStringLiteral("art/imprints.json")));
}

bool inside(QSize area, QPointF p, double margin = 0) {
    return p.x() >= margin && p.y() >= margin && p.x() <= area.width() - margin &&
           p.y() <= area.height() - margin;
}

int lum(const QImage& image, QPoint p) {
    return qGray(image.pixel(p));
}

// Darkest of the four pixels round a point: a 1 px line between pixel centres falls
// half on each of two.
int darkestAround(const QImage& image, QPointF p) {
    int best = 255;
    for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
            const QPoint q(static_cast<int>(std::floor(p.x() - 0.5)) + dx,
                           static_cast<int>(std::floor(p.y() - 0.5)) + dy);
            best = std::min(best, lum(image, q));
        }
    }
    return best;
}

QImage photographOf(const ImprintPicture& p) {
    return QImage(
        QDir(QStringLiteral(BRINELL_SOURCE_ROOT))
            .filePath(QStringLiteral("art/photos/result_imprints/%1.png").arg(p.photograph)));
}

// Mean luminance of a 5 px stretch of the ray from `centre` along `d`, centred `r` out.
double ringMean(const QImage& image, QPointF centre, QPointF d, double r) {
    double sum = 0;
    for (int k = -2; k <= 2; ++k) {
        const QPointF q = centre + d * (r + k);
        sum += qGray(image.pixel(static_cast<int>(q.x()), static_cast<int>(q.y())));
    }
    return sum / 5;
}

QPoint pixelAt(QPointF p) {
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

} // namespace

class ImprintScales : public QObject {
    Q_OBJECT

private slots:
    void edgesReadAsIntended_data();
    void edgesReadAsIntended();
    void imprintAndNumbersStayInView_data() { edgesReadAsIntended_data(); }
    void imprintAndNumbersStayInView();
    void oneImprintServesFiveToSeven();
    void photographsShowTheImprintWhereTheGeometrySays_data() { edgesReadAsIntended_data(); }
    void photographsShowTheImprintWhereTheGeometrySays();
    void picturesCarryTheMarksWhereTheGeometrySays_data() { edgesReadAsIntended_data(); }
    void picturesCarryTheMarksWhereTheGeometrySays();
};

void ImprintScales::edgesReadAsIntended_data() {
    QTest::addColumn<int>("number");
    for (int k = 1; k <= 8; ++k) {
        QTest::addRow("imprint %d", k) << k;
    }
}

void ImprintScales::edgesReadAsIntended() {
    QFETCH(int, number);
    const auto all = pictures();
    QCOMPARE(all.size(), 8u);
    const ImprintPicture& p = all[number - 1];
    const Expected& e = kExpected[number - 1];
    const auto [from, to] = p.edgesInDivisions();
    const QString got = QStringLiteral("edges %1 .. %2").arg(from).arg(to);
    QVERIFY2(std::abs(from - e.from) <= 1.0, qPrintable(got));
    QVERIFY2(std::abs(to - e.to) <= 1.0, qPrintable(got));
    QVERIFY2(std::abs((to - from) - e.span) <= 1.0, qPrintable(got));
    // the scale runs across the imprint: the line passes within its middle third
    const QPointF d = p.scale.direction();
    const QPointF v = p.centre - p.scale.origin;
    QVERIFY(std::abs(v.x() * d.y() - v.y() * d.x()) < p.diameter / 6);
    // and is drawn beyond both edges
    QVERIFY(p.scale.firstDiv < from && p.scale.lastDiv > to);
}

void ImprintScales::imprintAndNumbersStayInView() {
    QFETCH(int, number);
    const ImprintPicture p = pictures()[number - 1];
    const QSize shown = kExpected[number - 1].shown;
    QVERIFY(p.size.width() >= shown.width() && p.size.height() >= shown.height());
    const double r = p.diameter / 2;
    QVERIFY2(inside(shown, p.centre, r), "the imprint is clipped");
    const QPointF t = p.scale.tickDirection();
    const QPointF across = p.scale.direction() * kNumberHalf;
    for (const int mm : p.scale.numbered) {
        const QPointF foot = p.scale.at(mm * 20);
        const QPointF far = foot + t * kNumberReach;
        for (const QPointF& corner : {foot - across, foot + across, far - across, far + across}) {
            QVERIFY2(inside(shown, corner), qPrintable(QStringLiteral("mark %1 clipped").arg(mm)));
        }
    }
}

void ImprintScales::oneImprintServesFiveToSeven() {
    const auto all = pictures();
    for (const int k : {6, 7}) {
        QCOMPARE(all[k - 1].photograph, all[4].photograph);
    }
    // 6 shows its photograph whole (but for the box's clip), 5 and 7 shorter cuts of it
    QCOMPARE(all[5].size, all[4].photoSize);
    QCOMPARE(all[4].size, QSize(472, 425));
    QCOMPARE(all[6].size, QSize(472, 427));
}

void ImprintScales::photographsShowTheImprintWhereTheGeometrySays() {
    QFETCH(int, number);
    const ImprintPicture p = pictures()[number - 1];
    const QImage photo = photographOf(p);
    QVERIFY2(!photo.isNull(), "rendered photograph missing");
    QCOMPARE(photo.size(), p.photoSize);
    // Out from the centre both ways along the scale, where the student reads the edges, the
    // dent's rim (the steepest change of tone) lies within 2.5 px of the diameter the scale
    // is read against.
    const double r = p.diameter / 2;
    for (const double sign : {-1.0, 1.0}) {
        const QPointF d = p.scale.direction() * sign;
        double steepest = 0;
        double rim = 0;
        for (double s = r - 14; s <= r + 14; s += 0.5) {
            const double step =
                std::abs(ringMean(photo, p.centre, d, s + 3) - ringMean(photo, p.centre, d, s - 3));
            if (step > steepest) {
                steepest = step;
                rim = s;
            }
        }
        QVERIFY2(
            std::abs(rim - r) <= 2.5,
            qPrintable(QStringLiteral("rim at %1 px from the centre, not %2").arg(rim).arg(r)));
    }
}

void ImprintScales::picturesCarryTheMarksWhereTheGeometrySays() {
    QFETCH(int, number);
    const ImprintPicture p = pictures()[number - 1];
    const QImage picture(QStringLiteral(":/assets/form10/picture%1.jpg").arg(number));
    QVERIFY2(!picture.isNull(), "picture not embedded");
    QCOMPARE(picture.size(), p.size);
    const QImage photo = photographOf(p);
    QVERIFY2(!photo.isNull(), "rendered photograph missing");
    // Along each whole-millimetre mark, past the ends of the shorter marks beside it, the
    // picture is ink-dark where the photograph under it is light; half a division to either
    // side it is the photograph.
    const QPointF t = p.scale.tickDirection();
    int checked = 0;
    for (const int mm : p.scale.numbered) {
        const QPointF probe = p.scale.at(mm * 20) + t * 13;
        if (lum(photo, pixelAt(probe)) < 60) {
            continue; // black ink on a dark imprint or rim shows too little to test
        }
        ++checked;
        const int under = darkestAround(photo, probe);
        QVERIFY2(
            darkestAround(picture, probe) < under * 0.55,
            qPrintable(
                QStringLiteral("no mark %1 at (%2, %3)").arg(mm).arg(probe.x()).arg(probe.y())));
        for (const double side : {-0.5, 0.5}) {
            const QPoint q = pixelAt(p.scale.at(mm * 20 + side) + t * 13);
            QVERIFY2(std::abs(lum(picture, q) - lum(photo, q)) < 35,
                     qPrintable(QStringLiteral("ink beside mark %1 at (%2, %3)")
                                    .arg(mm)
                                    .arg(q.x())
                                    .arg(q.y())));
        }
    }
    QVERIFY2(checked >= 2, "fewer than two numbered marks on light ground");
}

QTEST_MAIN(ImprintScales)
#include "tst_imprint_scales.moc"
