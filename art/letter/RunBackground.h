#pragma once

// The background shared by the run screens: the setup screens' ground, small title block
// and tester photograph, a close-up of the indenter on the specimen, and four callouts
// lettered above the places where the program shows its readouts. It also measures that
// each readout place lies on plain callout blue, clear of the lettering. It does not draw
// the readouts (the program does) and writes no files.

#include "Backdrop.h"
#include "Edition.h"
#include "Fonts.h"
#include "Lettering.h"
#include "ParameterCallouts.h"
#include "Photographs.h"

#include <QImage>
#include <QString>

#include <vector>

namespace art {

// The photographs of the run backgrounds: the setup screens' tester and the run's own
// close-up, loaded from photoDir; throws if it is missing.
Photographs runPhotographs(const Photographs& setupPhotos, const QString& photoDir);

class RunBackground {
public:
    // Loads the run's close-up from photoDir; throws if it is missing.
    RunBackground(const Fonts& fonts, const Photographs& setupPhotos, const QString& photoDir,
                  const Edition& words);

    // The picture; its lettered lines are added to `notes`.
    QImage compose(std::vector<lettering::Placement>& notes) const;

    // Throws unless every readout place lies on plain callout blue, at least the readout
    // room inside its callout and that far from its lettering; prints what it measured.
    void checkReadouts(const QImage& background) const { callouts_.checkReadouts(background); }

private:
    Photographs photos_;
    Backdrop backdrop_;
    ParameterCallouts callouts_;
};

} // namespace art
