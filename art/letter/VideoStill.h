#pragma once

// The look of a still from a small video camera, laid over a rendered frame: slightly
// soft, a green cast, lifted blacks and a little sensor noise. The noise comes from a fixed
// seed, so the same frame and seed give the same picture on every run and machine. It
// changes no sizes and adds nothing to the picture's content.

#include <QImage>

namespace art {

QImage videoStill(const QImage& frame, unsigned seed);

} // namespace art
