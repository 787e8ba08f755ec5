#include "Pictures.h"

#include <QFile>
#include <QHash>

#include <future>

namespace pictures {

namespace {

// Every picture some holder shares; an entry nobody else holds is dropped.
QHash<QString, QImage>& decoded() {
    static QHash<QString, QImage> pictures;
    return pictures;
}

// Pictures being decoded on a worker thread, not yet taken by get().
QHash<QString, std::shared_future<QImage>>& ahead() {
    static QHash<QString, std::shared_future<QImage>> pictures;
    return pictures;
}

QImage decode(const QString& path) {
    QImage image(path);
    if (image.isNull()) {
        qFatal("missing picture %s", qPrintable(path));
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

QImage get(const QString& path) {
    auto& cache = decoded();
    auto it = cache.find(path);
    if (it == cache.end()) {
        if (auto pending = ahead().find(path); pending != ahead().end()) {
            it = cache.insert(path, pending->get());
            ahead().erase(pending);
        } else {
            it = cache.insert(path, decode(path));
        }
    }
    return *it;
}

void decodeAhead(const QString& path) {
    if (decoded().contains(path) || ahead().contains(path)) {
        return;
    }
    ahead().insert(path, std::async(std::launch::async, decode, path).share());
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
