/*
 * Loads rendered photographs from a folder, throwing on a missing or unreadable file, scaling any
 * off-size one to its place and returning it as RGB32. load() reads the tester photograph before
 * the close-up, so when both are missing the tester's error is the one thrown.
 */
#include "Photographs.h"

#include "ArtStyle.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace art {

QImage Photographs::loadOne(const QString& photoDir, const QString& name, QSize size) {
    const QString path = QDir(photoDir).filePath(name);
    if (!QFileInfo::exists(path)) {
        throw std::runtime_error("photograph missing: " + path.toStdString() +
                                 " (render it with art/render-photos.sh)");
    }
    QImage image(path);
    if (image.isNull()) {
        throw std::runtime_error("photograph unreadable: " + path.toStdString());
    }
    // Scaling ignores the aspect ratio, so a photograph of other proportions is stretched to fill
    // its place; the note on standard error is the only sign of it.
    if (image.size() != size) {
        std::fprintf(stderr, "note: %s is %dx%d, scaled to %dx%d\n", qPrintable(path),
                     image.width(), image.height(), size.width(), size.height());
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

Photographs Photographs::load(const QString& photoDir) {
    return Photographs{
        loadOne(photoDir, QString::fromLatin1(kTesterPhotoFile), kTesterPhotoSize),
        loadOne(photoDir, QString::fromLatin1(kCloseupPhotoFile), kCloseupPhotoSize)};
}

} // namespace art
