/*
 * Builds the result screen's background from the run photographs and checks it before any write,
 * so a failed check writes nothing. It then writes the background and the exit button under the
 * edition's paths.
 */
#include "ResultPictures.h"

#include "ExitButton.h"
#include "ResultArtStyle.h"
#include "ResultBackground.h"
#include "RunBackground.h"

namespace art {

void writeResultPictures(const Fonts& fonts, const Photographs& setupPhotos,
                         const QString& photoDir, const PictureWriter& out, const Edition& words,
                         std::vector<lettering::Placement>& notes) {
    const Photographs photos = runPhotographs(setupPhotos, photoDir);
    const ResultBackground background(fonts, photos, words);
    const QImage picture = background.compose(notes);
    background.check(picture);
    out.write(picture, words.path(QStringLiteral("form10/picture10.jpg")), kBackgroundSize);
    // The exit button's lettered lines join `notes` after the background's.
    out.write(exitButton(fonts.bold, words, QStringLiteral("form10/picture9"), notes),
              words.path(QStringLiteral("form10/picture9.jpg")), result::kExitButtonSize);
}

} // namespace art
