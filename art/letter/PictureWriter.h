#pragma once

// Writes a finished picture under the repository root: JPEG through JpegWriter, PNG
// through Qt, checked for its size before and after; with a lossless folder, also a PNG
// copy of what was meant, for looking at without JPEG's blocks. It composes nothing.

#include <QImage>
#include <QSize>
#include <QString>

namespace art {

class PictureWriter {
public:
    // `lossless` empty: no copies.
    PictureWriter(QString root, QString lossless);

    // `path` is relative to the root. Throws if the picture is not `expected` in size or
    // does not read back at its size.
    void write(const QImage& image, const QString& path, QSize expected) const;

    const QString& root() const { return root_; }
    const QString& lossless() const { return lossless_; }

private:
    QString root_;
    QString lossless_;
};

} // namespace art
