// Loading and finishing the frame sequences. Sizes, seconds, stamp places and the looks'
// settings are in RunArtStyle.h; the looks themselves are StillLook's.

#include "RunFrames.h"

#include "Photographs.h"
#include "RunArtStyle.h"
#include "StillLook.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>

#include <stdexcept>

namespace art {

using namespace run;

// stampFace_ is a reference member, so the typeface passed in must outlive this object.
RunFrames::RunFrames(const Typeface& stampFace, QString photoDir)
    : stampFace_(stampFace)
    , photoDir_(std::move(photoDir)) {}

namespace {

// Path relative to the photograph folder, with n zero-padded to sequence.digits: folder "x", n 7,
// digits 3 gives "x/frame007.png". The width is only a minimum, so longer numbers are not cut.
QString frameName(const FrameSequence& sequence, int n) {
    return QStringLiteral("%1/frame%2.png")
        .arg(QLatin1String(sequence.folder))
        .arg(n, sequence.digits, 10, QLatin1Char('0'));
}

} // namespace

QStringList RunFrames::missing(const FrameSequence& sequence) const {
    QStringList paths;
    // Checks frames 1 to pictures.size(), the same range frame() accepts.
    for (int n = 1; n <= static_cast<int>(sequence.pictures.size()); ++n) {
        const QString path = QDir(photoDir_).filePath(frameName(sequence, n));
        if (!QFileInfo::exists(path)) {
            paths << path;
        }
    }
    return paths;
}

QImage RunFrames::frame(const FrameSequence& sequence, int n) const {
    if (n < 1 || n > static_cast<int>(sequence.pictures.size())) {
        throw std::out_of_range("no frame " + std::to_string(n) + " in " + sequence.folder);
    }
    const QImage rendered =
        Photographs::loadOne(photoDir_, frameName(sequence, n), kSequenceFrameSize);
    // Each frame gets the sequence seed plus its number, so frames differ in grain yet repeat
    // exactly between runs; unsigned addition wraps rather than overflowing.
    const unsigned seed = sequence.seed + static_cast<unsigned>(n);
    switch (sequence.finish) {
    case FrameFinish::Photograph:
        return smoothColour(rendered, kPhotographColourRadius);
    case FrameFinish::VideoStill:
        return finishStill(rendered, kVideoStillLook, seed);
    case FrameFinish::DimCloseup:
        return finishStill(rendered, kDimCloseupLook, seed);
    }
    // Reached only when finish holds a value outside the three cases, since each case returns.
    throw std::logic_error("unknown frame finish");
}

QImage RunFrames::loading(int n, const QString& picture,
                          std::vector<lettering::Placement>& notes) const {
    if (n < 1 || n > kLoadingFrameCount) {
        throw std::out_of_range("no loading frame " + std::to_string(n));
    }
    // Loading frame n reads index n - 1 of both kLoadingFrameSizes and kLoadingSeconds.
    const auto i = static_cast<std::size_t>(n - 1);
    QImage frame = smoothColour(
        Photographs::loadOne(photoDir_, QStringLiteral("form5_loading/frame%1.png").arg(n),
                             kLoadingFrameSizes[i]),
        kPhotographColourRadius);
    // Only frames with a positive seconds value are stamped; any other frame gets no lettering and
    // no note.
    if (kLoadingSeconds[i] > 0) {
        const QString stamp = QStringLiteral("%1 s").arg(kLoadingSeconds[i]);
        // The size makes the ink of "1" kSecondsCapHeight tall, so the stamp's height does not
        // depend on which digits it shows.
        const double size = lettering::sizeForHeight(stampFace_, QStringLiteral("1"),
                                                     kSecondsCapHeight, lettering::Fit::Ink);
        const TextRun run = stampFace_.layout(stamp, size);
        const double right = frame.width() - kSecondsRightRoom;
        // The left position is the right limit minus the ink width, so the stamp ends
        // kSecondsRightRoom from the frame's right edge: width 640, room 20, ink 50 gives 570.
        const TextRun set = lettering::placed(run, right - run.ink.width(), kSecondsTop);
        QPainter painter(&frame);
        lettering::paint(painter, set, kSecondsInk);
        // The stamp has no extent it was meant to fill, so only its ink is noted, with an empty
        // target.
        notes.push_back({picture, stamp, QRectF(), set.ink});
    }
    return frame;
}

} // namespace art
