#pragma once

// The run screens' captions: heavy dark capitals centred on a golden field that fills the
// picture, in the colours of a CaptionStyle (RunArtStyle.h). It sets the lines, notes
// their ink and checks that they keep clear of what the screen clips; it knows nothing of
// which screen shows which caption and writes no files.

#include "Lettering.h"
#include "RunArtStyle.h"
#include "Typeface.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <vector>

namespace art {

// A caption of one or two lines; each lettered line is added to `notes` under `picture`.
// Throws if any ink lands at or right of the style's ink limit, or on the outermost rows.
QImage caption(const Typeface& face, const QStringList& lines, const run::CaptionStyle& style,
               const QString& picture, std::vector<lettering::Placement>& notes);

} // namespace art
