// Caption lettering: a common cap height, made smaller only where a line would not fit the
// visible part of its picture; the lines' cap bodies are centred as a block on it, so
// descenders hang below.

#include "Captions.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace art {

using namespace run;

namespace {

// The letters thickened by the embolden outline, and the ink that makes.
TextRun heavy(const TextRun& run) {
    QPainterPathStroker stroker;
    stroker.setWidth(kCaptionEmbolden);
    stroker.setJoinStyle(Qt::RoundJoin);
    TextRun out = run;
    out.path = run.path.united(stroker.createStroke(run.path)).simplified();
    out.ink = out.path.boundingRect();
    return out;
}

// Throws if a pixel other than the field lies at or right of the ink limit, or on the
// first or last row.
void checkClear(const QImage& image, const CaptionStyle& style, const QString& picture) {
    const QRgb field = style.field.rgb();
    for (int y = 0; y < image.height(); ++y) {
        const bool edgeRow = y == 0 || y == image.height() - 1;
        for (int x = edgeRow ? 0 : style.inkLimit; x < image.width(); ++x) {
            if (image.pixel(x, y) != field) {
                throw std::runtime_error(picture.toStdString() + ": lettering reaches pixel " +
                                         std::to_string(x) + "," + std::to_string(y) +
                                         ", which must stay plain field");
            }
        }
    }
}

} // namespace

QImage caption(const Typeface& face, const QStringList& lines, const CaptionStyle& style,
               const QString& picture, std::vector<lettering::Placement>& notes) {
    const QSize size = style.size;
    // Cap height measured on a flat-topped, flat-footed capital.
    const QString cap = QStringLiteral("Н");
    double letterSize = lettering::sizeForHeight(face, cap, kCaptionCapHeight, lettering::Fit::Ink);
    const double room = style.visibleWidth - 2.0 * kCaptionSideRoom - kCaptionEmbolden;
    for (const QString& line : lines) {
        letterSize = std::min(letterSize, lettering::sizeForWidth(face, line, room));
    }
    const TextRun capRun = face.layout(cap, letterSize);
    const double capHeight = capRun.baseline - capRun.ink.top();
    const double pitch = kCaptionLinePitch * capHeight;
    const double blockHeight = capHeight + pitch * static_cast<double>(lines.size() - 1);
    double baseline = std::round(size.height() / 2.0 - blockHeight / 2.0 + capHeight);

    QImage image(size, QImage::Format_RGB32);
    image.fill(style.field);
    QPainter painter(&image);
    for (const QString& line : lines) {
        const TextRun run = face.layout(line, letterSize);
        const double left = style.visibleWidth / 2.0 - run.ink.width() / 2.0;
        const TextRun set = heavy(run.translated(left - run.ink.left(), baseline - run.baseline));
        lettering::paint(painter, set, style.ink);
        notes.push_back({picture, line, QRectF(), set.ink});
        baseline = std::round(baseline + pitch);
    }
    painter.end();
    checkClear(image, style, picture);
    return image;
}

} // namespace art
