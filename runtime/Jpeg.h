#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a JPEG held in memory straight into a 32-bit picture with
// libjpeg-turbo: the decoder writes the display format itself, so there is no
// second pass converting its rows, and no image plugin is looked up or loaded.
// That also makes it safe before the application object exists (the title
// photograph decodes while the toolkit starts). It reads baseline and
// progressive JPEGs in colour or grey; anything else (and any damaged file)
// gives a null picture, for the caller to fall back on the toolkit's reader.

namespace pictures {

QImage decodeJpeg(QByteArrayView data);

} // namespace pictures
