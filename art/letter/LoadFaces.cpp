/*
 * Paints the five load faces and measures their lettering. Each face is filled blue, ringed by a
 * two-pixel bevel and lettered in gold. Four faces get one line centred on the visible face, while
 * face 2 is assembled from pieces pinned to fixed ink positions for its 6 and last 7. paint, the
 * ink queries and check each rebuild the runs from the fonts and edition on every call, keeping no
 * state between calls.
 */
#include "LoadFaces.h"

#include "ArtStyle.h"
#include "Lettering.h"

#include <QPainter>

#include <array>
#include <stdexcept>
#include <string>

namespace art {

namespace {

// extent is the whole face, bevel included, as filled and ringed by paintBevelledFace.
struct FaceRow {
    QRectF extent;
    double visibleLeft; // first column right of the program's option strip
};

// The option strips cover picture columns 113..129 (130 for face 2).
const std::array<FaceRow, 5> kFaces{{
    {span(126, 312, 316, 362), 130},
    {span(128, 312, 390, 436), 131},
    {span(126, 313, 465, 511), 130},
    {span(125, 312, 539, 585), 130},
    {span(125, 312, 614, 659), 130},
}};

// Index into kFaces of face 2, the face whose figure is set in pieces.
constexpr int kFace2 = 1;
// The two one-pixel bevel rings that the lettering must stay inside.
constexpr double kBevel = 2.0;

// Centre of the lettering area: the visible face inside its bevel.
QPointF letteringCentre(const FaceRow& row) {
    // The left bound is visibleLeft rather than the face's edge, because the option strip hides
    // that end; the right bound lies inside the bevel.
    return QPointF((row.visibleLeft + row.extent.right() - kBevel) / 2.0, row.extent.center().y());
}

void paintBevelledFace(QPainter& painter, const QRect& r) {
    painter.fillRect(r, kFaceBlue);
    // Outer ring, then inner ring; dark sides painted last so they own the corners.
    for (int ring = 0; ring < 2; ++ring) {
        const QRect q = r.adjusted(ring, ring, -ring, -ring);
        const QColor& light = ring == 0 ? kBevelLightOuter : kBevelLightInner;
        const QColor& dark = ring == 0 ? kBevelDarkOuter : kBevelDarkInner;
        // The light top row and left column stop one pixel short, while the dark bottom row and
        // right column run full length. The second ring sits one pixel inside the first.
        painter.fillRect(QRect(q.left(), q.top(), q.width() - 1, 1), light);
        painter.fillRect(QRect(q.left(), q.top(), 1, q.height() - 1), light);
        painter.fillRect(QRect(q.left(), q.bottom(), q.width(), 1), dark);
        painter.fillRect(QRect(q.right(), q.top(), 1, q.height()), dark);
    }
}

} // namespace

LoadFaces::LoadFaces(const Fonts& fonts, const Edition& words)
    : fonts_(fonts)
    , words_(words) {}

TextRun LoadFaces::ordinaryLine(int face) const {
    const FaceRow& row = kFaces[static_cast<std::size_t>(face)];
    const TextRun run =
        fonts_.bold.layout(words_.faces[static_cast<std::size_t>(face)], kFaceLetterSize);
    const QPointF c = letteringCentre(row);
    // Fit::Body centres the body without descenders, and the default snap rounds the baseline.
    return lettering::centred(run, c.x(), c.y(), lettering::Fit::Body);
}

LoadFaces::Face2Pieces LoadFaces::face2Pieces() const {
    const Typeface& bold = fonts_.bold;
    const double size = kFaceLetterSize;
    // The baseline the whole line would have if set normally.
    const double baseline = ordinaryLine(kFace2).baseline;

    // Set piece by piece; together the pieces must spell the face's lettering.
    const QString& headText = words_.face2Head;
    const QString tailText = QStringLiteral(" N )");
    // This compares text only; the gap between the 6 and the 7 comes from the fixed ink columns,
    // not from advances.
    if (headText + QStringLiteral("67") + tailText != words_.faces[kFace2]) {
        throw std::logic_error("face 2 pieces do not spell its lettering");
    }
    const TextRun six = bold.layout(QStringLiteral("6"), size);
    const TextRun seven = bold.layout(QStringLiteral("7"), size);
    const TextRun head = bold.layout(headText, size);
    const TextRun tail = bold.layout(tailText, size);

    // Each pen is chosen so that the digit's ink left edge lands on its fixed column, whatever the
    // digit's side bearing.
    const double sixPen = kSixInkLeft - six.ink.left();
    const double sevenPen = kLastSevenInkLeft - seven.ink.left();

    Face2Pieces pieces;
    // The head ends where the 6's pen starts, and the tail starts after the 7's advance, so both
    // keep natural spacing around their digits.
    pieces.head = head.translated(sixPen - head.advance, baseline);
    pieces.six = six.translated(sixPen, baseline);
    pieces.sevenForSix = seven.translated(sixPen, baseline);
    pieces.seven = seven.translated(sevenPen, baseline);
    pieces.tail = tail.translated(sevenPen + seven.advance, baseline);
    return pieces;
}

void LoadFaces::paint(QPainter& painter, Face2 variant) const {
    for (std::size_t i = 0; i < kFaces.size(); ++i) {
        paintBevelledFace(painter, kFaces[i].extent.toRect());
        if (static_cast<int>(i) != kFace2) {
            lettering::paint(painter, ordinaryLine(static_cast<int>(i)), kGold);
            continue;
        }
        const Face2Pieces p = face2Pieces();
        switch (variant) {
        case Face2::AsPrinted:
            lettering::paint(painter, {p.head, p.six, p.seven, p.tail}, kGold);
            break;
        case Face2::Patched:
            lettering::paint(painter, {p.head, p.sevenForSix, p.tail}, kGold);
            break;
        case Face2::Bare:
            break;
        }
    }
}

QRectF LoadFaces::sixInk() const {
    return face2Pieces().six.ink;
}

QRectF LoadFaces::lastSevenInk() const {
    return face2Pieces().seven.ink;
}

void LoadFaces::check() const {
    const std::vector<QRectF> inks = letteringInk();
    for (std::size_t i = 0; i < kFaces.size(); ++i) {
        const FaceRow& row = kFaces[i];
        // contains() requires the whole ink box to lie inside the visible part.
        const QRectF visible(QPointF(row.visibleLeft, row.extent.top() + kBevel),
                             QPointF(row.extent.right() - kBevel, row.extent.bottom() - kBevel));
        if (!visible.contains(inks[i])) {
            throw std::runtime_error("load face " + std::to_string(i + 1) +
                                     ": lettering leaves the visible face");
        }
    }
}

std::vector<QRectF> LoadFaces::letteringInk() const {
    std::vector<QRectF> inks;
    for (std::size_t i = 0; i < kFaces.size(); ++i) {
        if (static_cast<int>(i) == kFace2) {
            const Face2Pieces p = face2Pieces();
            // Face 2's ink is the union of its printed pieces; sevenForSix is left out.
            inks.push_back(lettering::inkOf({p.head, p.six, p.seven, p.tail}));
        } else {
            inks.push_back(ordinaryLine(static_cast<int>(i)).ink);
        }
    }
    return inks;
}

} // namespace art
