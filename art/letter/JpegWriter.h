#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace art {

// Writes pictures as baseline JPEG through libjpeg, with full colour
// resolution (4:4:4). Qt's own writer always halves the colour resolution,
// which smears golden lettering on blue and makes a small patch picture
// differ from the picture it is laid on, depending on where its 2x2 colour
// cells fall. No progressive mode, no metadata beyond the JFIF header.
class JpegWriter {
public:
    explicit JpegWriter(int quality);

    QByteArray encode(const QImage& image) const;
    // Throws std::runtime_error if the file cannot be written.
    void write(const QImage& image, const QString& fileName) const;

private:
    int quality_;
};

} // namespace art
