/*
 * Paints the shared setup-screen background. compose starts from the static gradient ground, draws
 * the two framed photographs, then letters the title block over them and records each lettered
 * line as a Placement in the caller's notes. The block's places come from one of two fixed tables
 * chosen by TitleBlock. Title and subtitle are fitted in bold. The italic credits are set by
 * height, then set again smaller if their ink passes creditsRight. Fonts, photographs and words
 * are held by reference, so they must outlive the Backdrop.
 */
#include "Backdrop.h"

#include "ArtStyle.h"
#include "Credits.h"
#include "Lettering.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

namespace art {

namespace {

// Places of the title block's three parts.
struct TitleBlockPlaces {
    QRectF title; // x0 and the ink rows; the right edge is left to the text
    QRectF subtitle;
    QRectF credits;
};

// span(42, 600, 50, 71) is QRectF(42, 50, 559, 22). target() keeps only its left edge 42 and its
// rows 50 to 71 for the notes.
constexpr double kOpenRight = 600.0; // lines run as long as their text

constexpr TitleBlockPlaces kLargeBlock{span(42, kOpenRight, 50, 71), span(42, kOpenRight, 77, 92),
                                       span(42, kOpenRight, 121, 172)};
constexpr TitleBlockPlaces kSmallBlock{span(10, kOpenRight, 9, 23), span(10, kOpenRight, 26, 37),
                                       span(10, kOpenRight, 57, 92)};

} // namespace

Backdrop::Backdrop(const Fonts& fonts, const Photographs& photos, const credits::TitleBlock& words)
    : fonts_(fonts)
    , photos_(photos)
    , words_(words) {}

QImage Backdrop::ground() {
    // RGB32 has no alpha, and the gradient runs from corner to corner, so every pixel is filled
    // opaquely.
    QImage image(kBackgroundSize, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(QPointF(0, 0),
                             QPointF(kBackgroundSize.width(), kBackgroundSize.height()));
    gradient.setColorAt(0.0, kGroundTopLeft);
    gradient.setColorAt(0.5, kGroundMiddle);
    gradient.setColorAt(1.0, kGroundBottomRight);
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage Backdrop::compose(TitleBlock block, const QString& picture,
                         std::vector<lettering::Placement>& notes, double creditsRight) const {
    QImage image = ground();
    QPainter painter(&image);
    paintPhotographs(painter);
    paintTitleBlock(painter, block, picture, notes, creditsRight);
    return image;
}

void Backdrop::paintPhotographs(QPainter& painter) const {
    painter.save();
    // With antialiasing off, the one-pixel pen lands on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kPhotoFrame, 1.0));
    painter.setBrush(Qt::NoBrush);
    for (const auto& [photo, place] :
         {std::pair{&photos_.tester, kTesterPhoto}, std::pair{&photos_.closeup, kCloseupPhoto}}) {
        // kTesterPhoto covers columns 538..912 and rows 25..393, which is 375 by 369, the tester
        // picture's size. So toRect gives a whole-pixel origin of (538, 25).
        const QRect r = place.toRect();
        painter.drawImage(r.topLeft(), *photo);
        // A one-pixel frame on the photograph's own border pixels.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void Backdrop::paintTitleBlock(QPainter& painter, TitleBlock block, const QString& picture,
                               std::vector<lettering::Placement>& notes,
                               double creditsRight) const {
    using namespace lettering;
    // Large selects the title-screen table; Small selects the higher, tighter one used on the
    // other screens.
    const TitleBlockPlaces& at = block == TitleBlock::Large ? kLargeBlock : kSmallBlock;
    // Targets name the left edge and the rows; each line runs as long as its text.
    auto target = [](const QRectF& r) { return QRectF(r.left(), r.top(), 0, r.height()); };

    struct Line {
        const char* text;
        const char* original;
        QRectF place;
    };
    for (const Line& l : {Line{words_.title, credits::kBulgarian.title, at.title},
                          Line{words_.subtitle, credits::kBulgarian.subtitle, at.subtitle}}) {
        const QString line = QString::fromUtf8(l.text);
        const TextRun run =
            fittedLike(fonts_.bold, line, QString::fromUtf8(l.original), l.place, Fit::Ink, false);
        paint(painter, run, kInk);
        notes.push_back({picture, line, target(l.place), run.ink});
    }
    QStringList lines;
    for (const char* line : words_.lines) {
        lines << QString::fromUtf8(line);
    }
    QRectF creditsAt = at.credits;
    auto credits = blockByHeight(fonts_.italic, lines, creditsAt, kCreditPitch);
    const QRectF natural = inkOf(credits);
    // With the default infinite creditsRight this never triggers, and the credits keep their
    // natural size.
    if (natural.right() > creditsRight) {
        // Size and pitch follow the block's height, and the width follows the size.
        const double scale = (creditsRight - natural.left()) / natural.width();
        creditsAt.setHeight(std::floor(creditsAt.height() * scale));
        credits = blockByHeight(fonts_.italic, lines, creditsAt, kCreditPitch);
    }
    paint(painter, credits, kInk);
    // The credit lines are joined with " / " into one note, with the possibly reduced target and
    // the final ink.
    notes.push_back(
        {picture, lines.join(QStringLiteral(" / ")), target(creditsAt), inkOf(credits)});
}

} // namespace art
