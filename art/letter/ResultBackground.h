#pragma once

// The result screen's background: the run background's ground, title block and two
// photographs, the parameter callouts at this screen's places, the imprint label above the
// bare imprint area and the four-line instruction that the running light frames. It checks
// what the program lays over it: the readout places lie on plain callout blue under the
// lettering, the imprint area and the exit button's place are bare ground, and the
// instruction keeps inside the running light. It draws neither the imprints, the readouts
// nor the running light (the program does) and writes no files.

#include "Backdrop.h"
#include "Edition.h"
#include "Fonts.h"
#include "Lettering.h"
#include "ParameterCallouts.h"
#include "Photographs.h"

#include <QImage>

#include <vector>

namespace art {

class ResultBackground {
public:
    // `runPhotos` are the run background's photographs (runPhotographs()).
    ResultBackground(const Fonts& fonts, const Photographs& runPhotos, const Edition& words);

    // The picture; its lettered lines are added to `notes`.
    QImage compose(std::vector<lettering::Placement>& notes) const;

    // Throws unless the picture leaves the program's places as described above; prints what
    // it measured.
    void check(const QImage& background) const;

private:
    std::vector<TextRun> instruction() const;

    const Fonts& fonts_;
    const Edition& words_;
    Backdrop backdrop_;
    ParameterCallouts callouts_;
};

} // namespace art
