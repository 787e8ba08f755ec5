#pragma once

// The result screen's exit button: four centred lines of bold capitals on a dark field,
// at the size at which the widest Bulgarian line fills the lettering extent across, the
// four lines filling it down (ResultArtStyle.h). It knows nothing of when the button shows and
// writes no files.

#include "Edition.h"
#include "Lettering.h"
#include "Typeface.h"

#include <QImage>
#include <QString>

#include <vector>

namespace art {

// The button picture; each line is added to `notes` under `picture`. Throws if the ink
// leaves the lettering extent.
QImage exitButton(const Typeface& bold, const Edition& words, const QString& picture,
                  std::vector<lettering::Placement>& notes);

} // namespace art
