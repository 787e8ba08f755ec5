#pragma once

// The run screens' frame sequences, from the rendered frames in the photograph folder:
// each sequence's frames finished as its FrameSequence says (RunArtStyle.h), and the
// loading frames, the held ones stamped with the seconds held. It neither renders nor
// invents frames: a missing one is an error. It writes no files.

#include "Lettering.h"
#include "RunArtStyle.h"
#include "Typeface.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace art {

class RunFrames {
public:
    RunFrames(const Typeface& stampFace, QString photoDir);

    // The rendered frames of a sequence that are not in the photograph folder, as paths.
    QStringList missing(const run::FrameSequence& sequence) const;
    // Frame n (1-based) of a sequence, as shown.
    QImage frame(const run::FrameSequence& sequence, int n) const;
    // Frame n (1-based) of the loading sequence, as shown; a stamped one's lettering is
    // added to `notes` under `picture`.
    QImage loading(int n, const QString& picture, std::vector<lettering::Placement>& notes) const;

private:
    const Typeface& stampFace_;
    QString photoDir_;
};

} // namespace art
