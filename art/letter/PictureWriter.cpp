// Picture files: the lossless copy is named after the path with assets/ dropped and the
// folders joined by dashes (form7-picture8.png); the JPEGs are written at kJpegQuality.

#include "PictureWriter.h"

#include "ArtStyle.h"
#include "JpegWriter.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace art {

PictureWriter::PictureWriter(QString root, QString lossless)
    : root_(std::move(root))
    , lossless_(std::move(lossless)) {}

void PictureWriter::write(const QImage& image, const QString& path, QSize expected) const {
    // The lossless copy is saved before the size check, so a wrongly sized picture still leaves a
    // PNG to look at: assets/form7/picture8.jpg becomes form7-picture8.png.
    if (!lossless_.isEmpty()) {
        QString flat = path;
        flat.replace(QLatin1String("assets/"), QString())
            .replace(QLatin1Char('/'), QLatin1Char('-'));
        QDir().mkpath(lossless_);
        image.save(QDir(lossless_).filePath(QFileInfo(flat).completeBaseName() + ".png"));
    }
    if (image.size() != expected) {
        throw std::runtime_error(path.toStdString() + " has the wrong size");
    }
    const QString file = QDir(root_).filePath(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Only a .jpg ending goes through JpegWriter; any other ending is saved by Qt, and a failed Qt
    // save throws here.
    if (path.endsWith(QLatin1String(".jpg"))) {
        JpegWriter(kJpegQuality).write(image, file);
    } else if (!image.save(file)) {
        throw std::runtime_error("cannot write " + file.toStdString());
    }
    // Reading the file back catches a written file that is unreadable, which gives a null image,
    // or that has another size.
    const QImage back(file);
    if (back.size() != image.size()) {
        throw std::runtime_error(file.toStdString() + " does not read back at its size");
    }
    std::printf("wrote %-28s %4dx%-4d\n", qPrintable(path), image.width(), image.height());
}

} // namespace art
