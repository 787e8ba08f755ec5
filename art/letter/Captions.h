#pragma once

// The run screens' captions: heavy dark indigo capitals centred on a golden field that
// fills the picture. It sets the lines and notes their ink; it knows nothing of which
// screen shows which caption and writes no files.

#include "Lettering.h"
#include "Typeface.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <vector>

namespace art {

// A caption of one or two lines; each lettered line is added to `notes` under `picture`.
QImage caption(const Typeface& face, const QStringList& lines, QSize size, const QString& picture,
               std::vector<lettering::Placement>& notes);

} // namespace art
