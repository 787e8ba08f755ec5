/*
 * Builds one image for looking over a folder's pictures. Files are gathered by walking the folder,
 * those that belong to a sequence are set aside, and the rest are sorted so that each assets/en
 * twin follows its original. Each picture becomes a Tile holding its label, its resized image and
 * its top-left corner, and the tiles are packed into shelves. Each sequence then adds a heading
 * tile and a row of frames scaled to fit the sheet width. Only after every position is known is
 * the sheet allocated, at the height the layout reached, and the tiles are painted in order with
 * their labels beneath.
 */
#include "ContactSheet.h"

#include "ArtStyle.h"
#include "Lettering.h"

#include <QDir>
#include <QDirIterator>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace art {

namespace {

// One thing to paint. A null `shown` marks a label with no picture, which is how the sequence
// headings are set.
struct Tile {
    QString label;
    QImage shown;
    QPoint at;
};

constexpr int kLabelGap = 6;
constexpr int kLabelHeight = 18;
constexpr int kSmallTarget = 120; // small pictures are enlarged to about this height
constexpr int kSmallWidthLimit = 450;
constexpr int kLargeLimit = 400; // pictures wider than this are shown at half size

// Wider than kLargeLimit halves both sides with smoothing. Otherwise the factor is whole, from
// integer division: 40x30 gives min(120/30, 450/40) = min(4, 11) = 4 and shows at 160x120, while
// 300x200 gives 0, which is clamped up to 1 and leaves the picture as it is.
QImage shownSize(const QImage& image) {
    if (image.width() > kLargeLimit) {
        return image.scaled(image.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const int factor = std::clamp(std::min(kSmallTarget / std::max(image.height(), 1),
                                           kSmallWidthLimit / std::max(image.width(), 1)),
                                  1, 8);
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// A sequence's frames scaled alike, no larger than they are, so the strip fits the sheet.
std::vector<QImage> stripFrames(const QDir& rootDir, const QStringList& paths) {
    std::vector<QImage> frames;
    int total = 0;
    for (const QString& path : paths) {
        QImage frame(rootDir.filePath(path));
        if (frame.isNull()) {
            throw std::runtime_error("contact sheet: frame missing: " + path.toStdString());
        }
        total += frame.width();
        frames.push_back(std::move(frame));
    }
    const int gaps = kSheetStripGap * static_cast<int>(frames.size() - 1);
    // One scale for all frames keeps their relative sizes. It is capped at 1 so short strips are
    // never enlarged; if the frames' widths add up to twice the room left after margins and gaps,
    // each frame is halved.
    const double scale =
        std::min(1.0, static_cast<double>(kSheetWidth - 2 * kSheetMargin - gaps) / total);
    for (QImage& frame : frames) {
        frame = frame.scaled(frame.size() * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return frames;
}

} // namespace

ContactSheet::ContactSheet(const Typeface& labelFace, QString root)
    : labelFace_(labelFace)
    , root_(std::move(root)) {}

QImage ContactSheet::compose(const QString& folder, const std::vector<Sequence>& sequences) const {
    const QDir rootDir(root_);
    // Frames named by a sequence are left out of the loose tiles, so each one shows only once, in
    // its strip.
    QStringList inSequences;
    for (const Sequence& sequence : sequences) {
        inSequences << sequence.paths;
    }
    QStringList paths;
    QDirIterator it(rootDir.filePath(folder), {QStringLiteral("*.jpg"), QStringLiteral("*.png")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = rootDir.relativeFilePath(it.next());
        if (!inSequences.contains(path)) {
            paths << path;
        }
    }
    // A twin in assets/en/ stands right after its original.
    const auto original = [](const QString& path) {
        return QString(path).replace(QLatin1String("/en/"), QLatin1String("/"));
    };
    // Twins compare equal through `original`, and then the shorter path, the one without /en/,
    // comes first.
    std::sort(paths.begin(), paths.end(), [&original](const QString& a, const QString& b) {
        const QString oa = original(a);
        const QString ob = original(b);
        return oa != ob ? oa < ob : a.size() < b.size();
    });

    // Shelf packing, left to right, rows as high as their highest tile.
    std::vector<Tile> tiles;
    int x = kSheetMargin;
    int y = kSheetMargin;
    int shelf = 0;
    for (const QString& path : paths) {
        const QImage image(rootDir.filePath(path));
        if (image.isNull()) {
            continue;
        }
        Tile tile{QStringLiteral("%1  %2x%3").arg(path).arg(image.width()).arg(image.height()),
                  shownSize(image),
                  {}};
        const int labelWidth =
            static_cast<int>(std::ceil(labelFace_.layout(tile.label, kSheetLabelSize).advance));
        const int width = std::max(tile.shown.width(), labelWidth);
        // The x > kSheetMargin test keeps a tile wider than the sheet on a row of its own, instead
        // of opening an empty row before it.
        if (x > kSheetMargin && x + width > kSheetWidth - kSheetMargin) {
            x = kSheetMargin;
            y += shelf + kSheetMargin;
            shelf = 0;
        }
        tile.at = QPoint(x, y);
        x += width + kSheetMargin;
        shelf = std::max(shelf, tile.shown.height() + kLabelGap + kLabelHeight);
        tiles.push_back(std::move(tile));
    }

    // Each strip on a row of its own: its label above, each frame's number and name below.
    for (const Sequence& sequence : sequences) {
        // Strips start below the last shelf. The heading tile has no picture and is placed
        // kLabelGap higher, so its label, drawn kLabelGap plus the label size below `at`, has its
        // baseline kSheetLabelSize below y.
        y += shelf + kSheetMargin;
        tiles.push_back({sequence.label, QImage(), QPoint(kSheetMargin, y - kLabelGap)});
        y += kLabelHeight;
        x = kSheetMargin;
        shelf = 0;
        const std::vector<QImage> frames = stripFrames(rootDir, sequence.paths);
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const QString name = QFileInfo(sequence.paths[static_cast<qsizetype>(i)]).baseName();
            tiles.push_back(
                {QStringLiteral("%1  %2").arg(i + 1).arg(name), frames[i], QPoint(x, y)});
            x += frames[i].width() + kSheetStripGap;
            shelf = std::max(shelf, frames[i].height() + kLabelGap + kLabelHeight);
        }
    }

    // The sheet's height is known only here: the last row's top, plus its shelf, plus a bottom
    // margin.
    QImage sheet(kSheetWidth, y + shelf + kSheetMargin, QImage::Format_RGB32);
    sheet.fill(kSheetGround);
    QPainter painter(&sheet);
    for (const Tile& tile : tiles) {
        if (!tile.shown.isNull()) {
            painter.drawImage(tile.at, tile.shown);
            painter.setPen(QPen(kSheetLabel, 1.0));
            // The outline is widened by a pixel up and to the left, so on those sides it sits just
            // outside the picture.
            painter.drawRect(QRect(tile.at, tile.shown.size()).adjusted(-1, -1, 0, 0));
        }
        const TextRun label = labelFace_.layout(tile.label, kSheetLabelSize);
        // Labels sit kLabelGap below the picture, with kSheetLabelSize added to reach the
        // baseline; the shelf height reserves kLabelHeight for them.
        lettering::paint(
            painter,
            label.translated(tile.at.x(), std::round(tile.at.y() + tile.shown.height() + kLabelGap +
                                                     kSheetLabelSize)),
            kSheetLabel);
    }
    return sheet;
}

} // namespace art
