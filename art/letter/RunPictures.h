#pragma once

// Drives the test run's pictures: the shared background (its readout places checked) and
// the captions, in an edition's words, and the frame sequences, which both editions share,
// each written to its screen's folder under the edition's folder or assets/, and
// the strips the contact sheet shows them in. A sequence whose rendered frames are not all
// there is not made at all, neither from the frames that are nor from stand-ins: it is
// reported as missing, and the caller treats that as an error.

#include "ContactSheet.h"
#include "Edition.h"
#include "Fonts.h"
#include "Lettering.h"
#include "Photographs.h"
#include "PictureWriter.h"

#include <QStringList>

#include <vector>

namespace art {

class RunPictures {
public:
    RunPictures(const Fonts& fonts, const Photographs& setupPhotos, QString photoDir);

    // Writes the background and the captions in the edition's words; lettered lines go to
    // `notes`.
    void writeLettered(const PictureWriter& out, const Edition& words,
                       std::vector<lettering::Placement>& notes) const;

    // Writes every frame it can; lettered lines go to `notes`. Returns the rendered frames
    // that were missing (empty when everything was made).
    QStringList writeFrames(const PictureWriter& out, std::vector<lettering::Placement>& notes);

    // The frame sequences in playing order, one strip each; a sequence not made this run
    // is a labelled empty strip saying so.
    std::vector<ContactSheet::Sequence> sequences() const;

private:
    const Fonts& fonts_;
    const Photographs& setupPhotos_;
    QString photoDir_;
    QStringList unmade_; // screens whose sequence was not made
};

} // namespace art
