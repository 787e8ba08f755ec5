// The result background, composed over the run background's backdrop with its credit lines
// kept left of the exit button, and checked pixel by pixel against the bare ground wherever
// the program lays something over it. Texts are here; places and colours in
// ResultArtStyle.h.

#include "ResultBackground.h"

#include "Callout.h"
#include "ResultArtStyle.h"

#include <QPainter>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace art {

using namespace result;
using lettering::Fit;

namespace {

const QString kPicture = QStringLiteral("form10/picture10");

// Both editions letter at the sizes of the Bulgarian words.
const Edition& original() {
    return Edition::bulgarian();
}

// The picture's pixel rows and columns a place covers.
QRect pixelsOf(const QRectF& place) {
    return place.toAlignedRect();
}

// Throws unless every pixel of `region` outside `except` is bare ground.
void checkBare(const QImage& image, const QImage& ground, const QRect& region, const char* what,
               const QRect& except = QRect()) {
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            if (!except.contains(x, y) && image.pixel(x, y) != ground.pixel(x, y)) {
                throw std::runtime_error(kPicture.toStdString() + ": " + what + ": pixel (" +
                                         std::to_string(x) + "," + std::to_string(y) +
                                         ") is not bare ground");
            }
        }
    }
    std::printf("%s: %s: x %d..%d y %d..%d bare ground\n", qPrintable(kPicture), what,
                region.left(), region.right(), region.top(), region.bottom());
}

} // namespace

ResultBackground::ResultBackground(const Fonts& fonts, const Photographs& runPhotos,
                                   const Edition& words)
    : fonts_(fonts)
    , words_(words)
    , backdrop_(fonts, runPhotos, *words.titleBlock)
    , callouts_(fonts.bold, kCallouts, kPicture, words) {}

std::vector<TextRun> ResultBackground::instruction() const {
    // The lines' baselines are rounded to whole pixels, which moves them by up to half a
    // pixel: the block is set that much inside the place at the top and the bottom.
    const QRectF place = kInstruction.adjusted(0, 0.5, 0, -0.5);
    return lettering::block(
        fonts_.bold, words_.resultInstruction, place, lettering::Align::Centre,
        lettering::sizeForWidest(fonts_.bold, original().resultInstruction, place.width()));
}

QImage ResultBackground::compose(std::vector<lettering::Placement>& notes) const {
    QImage image = backdrop_.compose(Backdrop::TitleBlock::Small, kPicture, notes,
                                     kExitButtonPlace.left() - kCreditsButtonRoom);
    QPainter painter(&image);
    callouts_.paint(painter, notes);

    Callout(kImprintLabel).paint(painter);
    const double size = lettering::sizeForWidth(
        fonts_.bold, original().imprint, kImprintLabel.width() - 2.0 * kImprintLabelSideRoom);
    const TextRun word =
        lettering::centred(fonts_.bold.layout(words_.imprint, size), kImprintLabel.center().x(),
                           kImprintLabel.center().y(), Fit::Ink);
    lettering::paint(painter, word, kImprintLabelInk);
    notes.push_back({kPicture, words_.imprint, QRectF(), word.ink});

    const auto lines = instruction();
    lettering::paint(painter, lines, kInstructionInk);
    for (qsizetype i = 0; i < words_.resultInstruction.size(); ++i) {
        notes.push_back({kPicture, words_.resultInstruction[i], kInstruction,
                         lines[static_cast<std::size_t>(i)].ink});
    }
    return image;
}

void ResultBackground::check(const QImage& background) const {
    callouts_.checkReadouts(background);
    const QImage ground = Backdrop::ground();
    checkBare(background, ground, pixelsOf(kImprintArea), "imprint area");
    checkBare(background, ground, pixelsOf(kExitButtonPlace), "under the exit button");

    const QRectF ink = lettering::inkOf(instruction());
    const QRectF onClient = ink.translated(kPictureToClient);
    std::printf("%s: instruction ink edges x %.1f..%.1f y %.1f..%.1f, on the client "
                "x %.1f..%.1f y %.1f..%.1f\n",
                qPrintable(kPicture), ink.left(), ink.right(), ink.top(), ink.bottom(),
                onClient.left(), onClient.right(), onClient.top(), onClient.bottom());
    if (!kInstruction.contains(ink)) {
        throw std::runtime_error(kPicture.toStdString() +
                                 ": instruction ink outside its place in the running light");
    }
    checkBare(background, ground, pixelsOf(kRunningLight),
              "running light's frame around the instruction", pixelsOf(kInstruction));
}

} // namespace art
