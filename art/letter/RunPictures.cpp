// The run pictures in the order they are written: background and captions (once for each
// edition), the finished frame sequences, the loading frames. Which caption and frames go to which
// screen is decided here; how they look, in the files named after them.

#include "RunPictures.h"

#include "Captions.h"
#include "RunArtStyle.h"
#include "RunBackground.h"
#include "RunFrames.h"

#include <array>
#include <cstdio>

namespace art {

using namespace run;

namespace {

// The four sequences writeFrames makes, in this order; the loading frames are written separately.
const std::array<const FrameSequence*, 4> kSequences{&kPlacingFrames, &kRemovalFrames,
                                                     &kMicroscopeFrames, &kEyepieceFrames};

// The output number is the shown picture number, not the frame number.
QString picturePath(const FrameSequence& sequence, int picture) {
    return QStringLiteral("assets/%1/picture%2.jpg")
        .arg(QLatin1String(sequence.screen))
        .arg(picture);
}

} // namespace

// fonts and setupPhotos are held by reference and must outlive this object.
RunPictures::RunPictures(const Fonts& fonts, const Photographs& setupPhotos, QString photoDir)
    : fonts_(fonts)
    , setupPhotos_(setupPhotos)
    , photoDir_(std::move(photoDir)) {}

void RunPictures::writeLettered(const PictureWriter& out, const Edition& words,
                                std::vector<lettering::Placement>& notes) const {
    // A background is built on each call, so the close-up is loaded again for each edition, and a
    // missing one throws here.
    const RunBackground background(fonts_, setupPhotos_, photoDir_, words);
    const QImage picture = background.compose(notes);
    // checkReadouts throws before the write, so a background that fails the measurement is never
    // written.
    background.checkReadouts(picture);
    out.write(picture, words.path(QStringLiteral("form6/picture1.jpg")), kBackgroundSize);

    // Caption holds references; the braced temporaries and the edition's lines outlive the loop.
    struct Caption {
        const char* picture;
        const QStringList& lines;
        const CaptionStyle& style;
    };
    for (const Caption& c : {Caption{"form6/picture8", words.placing, kPlacingCaption},
                             Caption{"form5/picture7", words.loading, kLoadingCaption},
                             Caption{"form5/picture8", words.holding, kDwellCaption},
                             Caption{"form7/picture8", words.removing, kRemovalCaption},
                             Caption{"form8/picture8", words.measuring, kMeasuringCaption}}) {
        const QString name = QString::fromLatin1(c.picture);
        // Each caption's lettered lines are noted under its picture name and written at its
        // style's size.
        out.write(caption(fonts_.bold, c.lines, c.style, name, notes),
                  words.path(name + QStringLiteral(".jpg")), c.style.size);
    }
}

QStringList RunPictures::writeFrames(const PictureWriter& out,
                                     std::vector<lettering::Placement>& notes) {
    const RunFrames frames(fonts_.bold, photoDir_);
    QStringList missing;
    // unmade_ is cleared so that sequences() reports only this call; writeFrames must run before
    // sequences() for unmade strips to show.
    unmade_.clear();
    for (const FrameSequence* sequence : kSequences) {
        const QStringList absent = frames.missing(*sequence);
        // A sequence with any render missing is skipped whole, so no partial sequence is written;
        // its paths are returned and its screen goes into unmade_.
        if (!absent.isEmpty()) {
            std::fprintf(stderr, "not made: the %s frames (assets/%s); %lld renders missing\n",
                         sequence->label, sequence->screen, static_cast<long long>(absent.size()));
            missing << absent;
            unmade_ << QLatin1String(sequence->screen);
            continue;
        }
        for (int n = 1; n <= static_cast<int>(sequence->pictures.size()); ++n) {
            // pictures maps playing order to picture numbers: with pictures {3, 1, 2}, frame 1 is
            // written as picture3.
            const int shown = sequence->pictures[static_cast<std::size_t>(n - 1)];
            out.write(frames.frame(*sequence, n), picturePath(*sequence, shown),
                      kSequenceFrameSize);
        }
    }
    // The loading frames are not checked with missing(), so an absent one never appears in the
    // returned list; loading() raises the error instead.
    for (int n = 1; n <= kLoadingFrameCount; ++n) {
        // Loading frame n becomes picture n + 1 of form5, the same numbering sequences() lists.
        const QString name = QStringLiteral("form5/picture%1").arg(n + 1);
        out.write(frames.loading(n, name, notes), QStringLiteral("assets/%1.jpg").arg(name),
                  kLoadingFrameSizes[static_cast<std::size_t>(n - 1)]);
    }
    // Empty only when all four sequences were complete.
    return missing;
}

std::vector<ContactSheet::Sequence> RunPictures::sequences() const {
    // The strips read unmade_ as the last writeFrames call left it.
    auto strip = [this](const FrameSequence& sequence) {
        const QString screen = QLatin1String(sequence.screen);
        const QString label = QLatin1String(sequence.label);
        if (unmade_.contains(screen)) {
            // An unmade sequence gets its label and no paths.
            return ContactSheet::Sequence{
                QStringLiteral("%1: assets/%2 NOT MADE, its renders are missing")
                    .arg(label, screen),
                {}};
        }
        ContactSheet::Sequence made{
            QStringLiteral("%1: assets/%2, frames in playing order").arg(label, screen), {}};
        // Paths follow pictures, frame 1 first, matching the order writeFrames wrote them.
        for (const int picture : sequence.pictures) {
            made.paths << picturePath(sequence, picture);
        }
        return made;
    };
    ContactSheet::Sequence loading{
        QStringLiteral("loading and holding: assets/form5, frames in playing order"), {}};
    // The loading strip is always listed in full, as writeFrames always writes those frames.
    for (int n = 1; n <= kLoadingFrameCount; ++n) {
        loading.paths << QStringLiteral("assets/form5/picture%1.jpg").arg(n + 1);
    }
    // In the order the test shows them.
    return {strip(kPlacingFrames), loading, strip(kRemovalFrames), strip(kMicroscopeFrames),
            strip(kEyepieceFrames)};
}

} // namespace art
