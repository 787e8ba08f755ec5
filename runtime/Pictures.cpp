#include "Pictures.h"

#include <QFile>
#include <QHash>

namespace pictures {

namespace {

// Every picture some holder shares; an entry nobody else holds is dropped.
QHash<QString, QImage>& decoded() {
    static QHash<QString, QImage> pictures;
    return pictures;
}

} // namespace

QImage get(const QString& path) {
    auto& cache = decoded();
    auto it = cache.find(path);
    if (it == cache.end()) {
        QImage image(path);
        if (image.isNull()) {
            qFatal("missing picture %s", qPrintable(path));
        }
        it = cache.insert(path, image.convertToFormat(QImage::Format_RGB32));
    }
    return *it;
}

void letGo(QImage& held, const QString& path) {
    held = QImage();
    auto& cache = decoded();
    if (auto it = cache.find(path); it != cache.end() && it->isDetached()) {
        cache.erase(it);
    }
}

void require(const QString& path) {
    if (!QFile::exists(path)) {
        qFatal("missing picture %s", qPrintable(path));
    }
}

} // namespace pictures
