#include "Photographs.h"

#include "ArtStyle.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <stdexcept>

namespace art {

namespace {

QImage loadPhoto(const QDir& dir, const char* name, QSize size) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    if (!QFileInfo::exists(path)) {
        throw std::runtime_error("photograph missing: " + path.toStdString() +
                                 " (render it with art/render-photos.sh)");
    }
    QImage image(path);
    if (image.isNull()) {
        throw std::runtime_error("photograph unreadable: " + path.toStdString());
    }
    if (image.size() != size) {
        std::fprintf(stderr, "note: %s is %dx%d, scaled to %dx%d\n", qPrintable(path),
                     image.width(), image.height(), size.width(), size.height());
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

Photographs Photographs::load(const QString& photoDir) {
    const QDir dir(photoDir);
    return Photographs{loadPhoto(dir, kTesterPhotoFile, kTesterPhotoSize),
                       loadPhoto(dir, kCloseupPhotoFile, kCloseupPhotoSize)};
}

} // namespace art
