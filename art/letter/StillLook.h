#pragma once

// Finishing looks laid over rendered frames: blur, colour cast, gain, lifted blacks and
// noise, as a StillLook (RunArtStyle.h) sets them. The noise comes from a fixed seed, so
// the same frame, look and seed give the same picture on every run and machine. It changes
// no sizes and adds nothing to the picture's content.

#include "RunArtStyle.h"

#include <QImage>

namespace art {

QImage finishStill(const QImage& frame, const run::StillLook& look, unsigned seed);

} // namespace art
