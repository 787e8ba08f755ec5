// Loading and finishing the two frame sequences. Sizes, seconds and stamp places are in
// RunArtStyle.h; the video-still look is VideoStill's.

#include "RunFrames.h"

#include "Photographs.h"
#include "RunArtStyle.h"
#include "VideoStill.h"

#include <QPainter>

#include <stdexcept>

namespace art {

using namespace run;

RunFrames::RunFrames(const Typeface& stampFace, QString photoDir)
    : stampFace_(stampFace)
    , photoDir_(std::move(photoDir)) {}

QImage RunFrames::placing(int n) const {
    if (n < 1 || n > kPlacingFrameCount) {
        throw std::out_of_range("no placing frame " + std::to_string(n));
    }
    const QString name =
        QStringLiteral("form6_placing/frame%1.png").arg(n, 2, 10, QLatin1Char('0'));
    return videoStill(Photographs::loadOne(photoDir_, name, kPlacingFrameSize),
                      kStillSeed + static_cast<unsigned>(n));
}

QImage RunFrames::loading(int n, const QString& picture,
                          std::vector<lettering::Placement>& notes) const {
    if (n < 1 || n > kLoadingFrameCount) {
        throw std::out_of_range("no loading frame " + std::to_string(n));
    }
    const auto i = static_cast<std::size_t>(n - 1);
    QImage frame = Photographs::loadOne(
        photoDir_, QStringLiteral("form5_loading/frame%1.png").arg(n), kLoadingFrameSizes[i]);
    if (kLoadingSeconds[i] > 0) {
        const QString stamp = QStringLiteral("%1 s").arg(kLoadingSeconds[i]);
        const double size = lettering::sizeForHeight(stampFace_, QStringLiteral("1"),
                                                     kSecondsCapHeight, lettering::Fit::Ink);
        const TextRun run = stampFace_.layout(stamp, size);
        const double right = frame.width() - kSecondsRightRoom;
        const TextRun set = lettering::placed(run, right - run.ink.width(), kSecondsTop);
        QPainter painter(&frame);
        lettering::paint(painter, set, kSecondsInk);
        notes.push_back({picture, stamp, QRectF(), set.ink});
    }
    return frame;
}

} // namespace art
