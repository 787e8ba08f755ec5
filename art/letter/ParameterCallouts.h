#pragma once

// The four callouts that name the test parameters next to the tester photographs (load,
// force, dwell time, ball diameter), lettered at the places a CalloutLayout gives, and the
// measurement that each readout place lies on plain callout blue, clear of the lettering.
// The texts come from the edition; places and sizes from the layout and RunArtStyle.h,
// the same for both editions. It draws
// neither the ground nor the readouts (the program does) and writes no files.

#include "Edition.h"
#include "Lettering.h"
#include "RunArtStyle.h"
#include "Typeface.h"

#include <QImage>
#include <QString>

#include <vector>

class QPainter;

namespace art {

class ParameterCallouts {
public:
    // `picture` names the background in notes and measurements.
    ParameterCallouts(const Typeface& bold, const run::CalloutLayout& layout, QString picture,
                      const Edition& words);

    // Paints the four callouts and their lines; each line goes to `notes`.
    void paint(QPainter& painter, std::vector<lettering::Placement>& notes) const;

    // Throws unless every readout place of `background` lies on plain callout blue, at least
    // the readout room inside its callout and that far below its lettering; prints what it
    // measured.
    void checkReadouts(const QImage& background) const;

private:
    const Typeface& bold_;
    const run::CalloutLayout& layout_;
    QString picture_;
    const Edition& words_;
};

} // namespace art
