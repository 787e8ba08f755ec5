#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace art {

// Encodes pictures as baseline JPEG with full colour resolution (4:4:4) and the standard
// tables scaled to a quality. Qt's own writer always halves the colour resolution, which
// smears golden lettering on blue and makes a small patch picture differ from the picture it
// is laid on, depending on where its 2x2 colour cells fall. It writes nothing else: no
// progressive mode, no metadata beyond the JFIF header.
class JpegWriter {
public:
    explicit JpegWriter(int quality);

    QByteArray encode(const QImage& image) const;
    // Throws std::runtime_error if the file cannot be written.
    void write(const QImage& image, const QString& fileName) const;

private:
    unsigned char lumaTable_[64];   // natural order
    unsigned char chromaTable_[64]; // natural order
};

} // namespace art
