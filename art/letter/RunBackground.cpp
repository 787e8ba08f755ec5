// The run screens' shared background: the setup backdrop with the run's close-up, and the
// parameter callouts at the run's places (RunArtStyle.h).

#include "RunBackground.h"

#include "RunArtStyle.h"

#include <QPainter>

namespace art {

using namespace run;

namespace {

const QString kPicture = QStringLiteral("form6/picture1");

} // namespace

Photographs runPhotographs(const Photographs& setupPhotos, const QString& photoDir) {
    return {setupPhotos.tester,
            Photographs::loadOne(photoDir, QString::fromLatin1(kRunCloseupPhotoFile),
                                 kCloseupPhotoSize)};
}

RunBackground::RunBackground(const Fonts& fonts, const Photographs& setupPhotos,
                             const QString& photoDir, const Edition& words)
    : photos_(runPhotographs(setupPhotos, photoDir))
    , backdrop_(fonts, photos_, *words.titleBlock)
    , callouts_(fonts.bold, kRunCallouts, kPicture, words) {}

QImage RunBackground::compose(std::vector<lettering::Placement>& notes) const {
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Small, kPicture, notes);
    QPainter painter(&image);
    callouts_.paint(painter, notes);
    return image;
}

} // namespace art
