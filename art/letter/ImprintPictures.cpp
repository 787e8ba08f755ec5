// Drawing the measuring scales over the imprint photographs; see ImprintPictures.h.

#include "ImprintPictures.h"

#include "Photographs.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace {

const QString kFolder = QStringLiteral("result_imprints");

// Reticle ink: almost black, a little warm, as glass-etched lines look against the light.
const QColor kInk(14, 12, 10);
constexpr double kLineWidth = 1.0;
constexpr double kMmLineWidth = 1.6; // the whole-millimetre marks, the ones numbered, boldest

// Mark lengths in px: every division, every second, every tenth, every twentieth.
constexpr double kTick = 7.0;
constexpr double kTickTwo = 10.0;
constexpr double kTickHalfMm = 15.0;
constexpr double kTickMm = 21.0;
constexpr double kNumberGap = 4.0;   // from the end of a whole-mm mark to its number's ink
constexpr double kNumberSize = 15.0; // px
constexpr double kLegendSize = 11.5; // px
constexpr double kLegendLeading = 15.0;

double tickLength(int div) {
    if (div % 20 == 0) {
        return kTickMm;
    }
    if (div % 10 == 0) {
        return kTickHalfMm;
    }
    return div % 2 == 0 ? kTickTwo : kTick;
}

void fillRun(QPainter& painter, const TextRun& run) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kInk);
    painter.drawPath(run.path);
}

// A reticle is in focus with the specimen but seen through the same optics: a faint
// spread of each line over its neighbours, so the ink does not stand on the photograph
// like clip art.
QImage softened(const QImage& ink) {
    QImage out = ink;
    const int w = ink.width();
    const int h = ink.height();
    for (int y = 1; y < h - 1; ++y) {
        const auto* up = reinterpret_cast<const QRgb*>(ink.constScanLine(y - 1));
        const auto* row = reinterpret_cast<const QRgb*>(ink.constScanLine(y));
        const auto* down = reinterpret_cast<const QRgb*>(ink.constScanLine(y + 1));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 1; x < w - 1; ++x) {
            const int around =
                qAlpha(up[x]) + qAlpha(down[x]) + qAlpha(row[x - 1]) + qAlpha(row[x + 1]);
            const int a = std::min(255, (qAlpha(row[x]) * 15 + around) * 3 / 50);
            dst[x] = qPremultiply(qRgba(kInk.red(), kInk.green(), kInk.blue(), a));
        }
    }
    return out;
}

// A mark that runs along a row or a column of pixels is laid on whole pixels, `width` of
// them: between two of them a 1 px line prints as two grey half-lines beside each other, and
// a scale whose division is a round number of pixels would put every 0.5 mm mark there. It
// moves at most half a pixel, a tenth of a division at the finest scale. Returns the foot
// and the width to draw.
std::pair<QPointF, double> onPixels(QPointF foot, QPointF t, double width) {
    constexpr double kAlong = 0.9999; // within about a degree of the axis
    const double whole = std::max(1.0, std::round(width));
    const double mid = std::fmod(whole, 2.0) / 2; // odd widths centre on a pixel's middle
    if (std::abs(t.x()) > kAlong) {
        foot.setY(std::round(foot.y() - mid) + mid);
    } else if (std::abs(t.y()) > kAlong) {
        foot.setX(std::round(foot.x() - mid) + mid);
    } else {
        return {foot, width};
    }
    return {foot, whole};
}

// A thin line drawn at a slant spreads its ink over two pixels at a time, each of them half
// covered, and reads grey beside the bolder marks: the reticle's lines are etched black
// whatever their direction, so the marks' partial cover is firmed up (what is covered by
// five eighths or more prints solid). The numbers and the legend keep their own edges.
void firmed(QImage& marks) {
    for (int y = 0; y < marks.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(marks.scanLine(y));
        for (int x = 0; x < marks.width(); ++x) {
            const int a = std::min(255, qAlpha(row[x]) * 8 / 5);
            row[x] = qPremultiply(qRgba(kInk.red(), kInk.green(), kInk.blue(), a));
        }
    }
}

} // namespace

ImprintPictures::ImprintPictures(const Fonts& fonts, const QString& root, QString photoDir)
    : fonts_(fonts)
    , photoDir_(std::move(photoDir))
    , pictures_(loadImprintPictures(QDir(root).filePath(QStringLiteral("art/imprints.json")))) {}

QStringList ImprintPictures::write(const PictureWriter& out) const {
    QStringList missing;
    for (const ImprintPicture& p : pictures_) {
        const QString name = kFolder + QLatin1Char('/') + p.photograph + QStringLiteral(".png");
        if (!QFileInfo::exists(QDir(photoDir_).filePath(name)) && !missing.contains(name)) {
            missing.append(QDir(photoDir_).filePath(name));
        }
    }
    if (!missing.isEmpty()) {
        return missing;
    }
    for (const ImprintPicture& p : pictures_) {
        const QImage photo = Photographs::loadOne(
            photoDir_, kFolder + QLatin1Char('/') + p.photograph + QStringLiteral(".png"),
            p.photoSize);
        out.write(compose(p, photo), QStringLiteral("assets/form10/picture%1.jpg").arg(p.number),
                  p.size);
    }
    return {};
}

QImage ImprintPictures::compose(const ImprintPicture& picture, const QImage& photo) const {
    QImage ink(picture.size, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    drawScale(ink, picture.scale);
    drawLegend(ink, picture.legend);
    QImage out =
        photo.copy(QRect(QPoint(0, 0), picture.size)).convertToFormat(QImage::Format_RGB32);
    QPainter painter(&out);
    painter.drawImage(0, 0, softened(ink));
    return out;
}

void ImprintPictures::drawScale(QImage& ink, const ScaleGeometry& scale) const {
    const QPointF t = scale.tickDirection();
    {
        QImage marks(ink.size(), QImage::Format_ARGB32_Premultiplied);
        marks.fill(Qt::transparent);
        QPainter painter(&marks);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(kInk, kLineWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        // the line runs under the marks from the first to the last
        painter.drawLine(scale.at(scale.firstDiv) - t * (kLineWidth / 2),
                         scale.at(scale.lastDiv) - t * (kLineWidth / 2));
        for (int div = scale.firstDiv; div <= scale.lastDiv; ++div) {
            const auto [foot, width] =
                onPixels(scale.at(div), t, div % 20 == 0 ? kMmLineWidth : kLineWidth);
            pen.setWidthF(width);
            painter.setPen(pen);
            painter.drawLine(foot, foot + t * tickLength(div));
        }
        painter.end();
        firmed(marks);
        QPainter(&ink).drawImage(0, 0, marks);
    }
    QPainter painter(&ink);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const int mm : scale.numbered) {
        const TextRun run = fonts_.regular.layout(QString::number(mm), kNumberSize);
        // the number stands upright beyond the end of its mark, its ink box just clear of it
        const double reach = std::abs(t.x()) * run.ink.width() + std::abs(t.y()) * run.ink.height();
        const QPointF centre = scale.at(mm * 20) + t * (kTickMm + kNumberGap + reach / 2);
        fillRun(painter, run.translated(centre - run.ink.center()));
    }
}

void ImprintPictures::drawLegend(QImage& ink, const LegendGeometry& legend) const {
    const Typeface& face = fonts_.regular;
    const TextRun magnification = face.layout(QStringLiteral("MAGNIT 24"), kLegendSize);
    const TextRun times = face.layout(QStringLiteral("x"), kLegendSize * 0.72);
    const TextRun division = face.layout(QStringLiteral("DIV VAL 0.05MM"), kLegendSize);
    // the x stands raised like an exponent, its top level with the digits' tops
    const double gap = kLegendSize * 0.06;
    const TextRun raised = times.translated(magnification.ink.right() + gap - times.ink.left(),
                                            magnification.ink.top() - times.ink.top());
    const double firstWidth = raised.ink.right() - magnification.ink.left();
    const double width = std::max(firstWidth, division.ink.width());
    const double capHeight = division.ink.height();
    // both lines centred on the legend's middle, in its own turned frame
    const double firstBaseline = -(kLegendLeading - capHeight) / 2;
    const double secondBaseline = firstBaseline + kLegendLeading;
    QPainter painter(&ink);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(legend.centre);
    painter.rotate(legend.angle);
    const double left = -width / 2;
    fillRun(painter,
            magnification.translated(left + (width - firstWidth) / 2 - magnification.ink.left(),
                                     firstBaseline));
    fillRun(painter, raised.translated(left + (width - firstWidth) / 2 - magnification.ink.left(),
                                       firstBaseline));
    fillRun(painter,
            division.translated(left + (width - division.ink.width()) / 2 - division.ink.left(),
                                secondBaseline));
}

} // namespace art
