/*
 * Letters one edition's exit lines as a centred block and paints them on a filled field. It
 * records each line's ink in `notes`, then checks the block's extent and the gaps between lines,
 * throwing on the first failure.
 */
#include "ExitButton.h"

#include "ResultArtStyle.h"

#include <QPainter>

#include <stdexcept>
#include <string>

namespace art {

using namespace result;

QImage exitButton(const Typeface& bold, const Edition& words, const QString& picture,
                  std::vector<lettering::Placement>& notes) {
    const QStringList& lines = words.exit;
    // Sized by the Bulgarian lines in both editions, so the English button is lettered at the same
    // size.
    const double size =
        lettering::sizeForWidest(bold, Edition::bulgarian().exit, kExitButtonLettering.width());
    const auto runs =
        lettering::block(bold, lines, kExitButtonLettering, lettering::Align::Centre, size);
    QImage image(kExitButtonSize, QImage::Format_RGB32);
    image.fill(kExitButtonField);
    QPainter painter(&image);
    lettering::paint(painter, runs, kExitButtonInk);
    // Notes are appended before the checks, so a throw leaves them already added.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        notes.push_back(
            {picture, lines[i], kExitButtonLettering, runs[static_cast<std::size_t>(i)].ink});
    }
    // Half a pixel of slack on every side lets antialiased ink that just touches the edge pass.
    if (!kExitButtonLettering.adjusted(-0.5, -0.5, 0.5, 0.5).contains(lettering::inkOf(runs))) {
        throw std::runtime_error(picture.toStdString() + ": lettering leaves its extent");
    }
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        if (runs[i + 1].ink.top() - runs[i].ink.bottom() < kExitButtonLineGap) {
            throw std::runtime_error(picture.toStdString() + ": lines " + std::to_string(i + 1) +
                                     " and " + std::to_string(i + 2) + " come too close");
        }
    }
    return image;
}

} // namespace art
