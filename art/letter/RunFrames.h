#pragma once

// The run screens' frame sequences, from the rendered frames in the photograph folder:
// the placing frames (specimen laid on the anvil) given the video-still look, and the
// loading frames, the held ones stamped with the seconds held. It neither renders nor
// invents frames: a missing one is an error. It writes no files.

#include "Lettering.h"
#include "Typeface.h"

#include <QImage>
#include <QString>

#include <vector>

namespace art {

class RunFrames {
public:
    RunFrames(const Typeface& stampFace, QString photoDir);

    // Frame n (1-based) of the placing sequence, as shown.
    QImage placing(int n) const;
    // Frame n (1-based) of the loading sequence, as shown; a stamped one's lettering is
    // added to `notes` under `picture`.
    QImage loading(int n, const QString& picture, std::vector<lettering::Placement>& notes) const;

private:
    const Typeface& stampFace_;
    QString photoDir_;
};

} // namespace art
