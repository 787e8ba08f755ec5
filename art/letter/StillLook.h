#pragma once

// Finishing looks laid over rendered frames: colour noise reduction, blur, colour cast,
// gain, lifted blacks and noise, as a StillLook (RunArtStyle.h) sets them. The noise comes from a
// fixed seed, so the same frame, look and seed give the same picture on every run and machine. It
// changes no sizes and adds nothing to the picture's content.

#include "RunArtStyle.h"

#include <QImage>

namespace art {

QImage finishStill(const QImage& frame, const run::StillLook& look, unsigned seed);

// A camera's colour noise reduction: the colour (not the brightness) of each pixel
// averaged over a square of 2 * radius + 1 pixels, so the renderer's coloured speckle
// becomes the brightness grain a camera leaves. radius 0 returns the frame unchanged.
QImage smoothColour(const QImage& frame, int radius);

} // namespace art
