#include "Pictures.h"

#include "Jpeg.h"

#include <QFile>
#include <QHash>
#include <QResource>

#include <future>
#include <map>

namespace pictures {

namespace {

runtime::Edition chosen = runtime::Edition::Bulgarian;

const QString kAssets = QStringLiteral(":/assets/");
const QString kEnglishAssets = QStringLiteral(":/assets/en/");

// Every picture some holder shares; an entry nobody else holds is dropped.
QHash<QString, QImage>& decoded() {
    static QHash<QString, QImage> pictures;
    return pictures;
}

// Pictures being decoded on a worker thread, not yet taken by get().
std::map<QString, std::future<QImage>>& ahead() {
    static std::map<QString, std::future<QImage>> pictures;
    return pictures;
}

// The embedded JPEG decoded by libjpeg straight into the display format; null
// when that cannot read it. Safe on any thread, also before the application.
QImage decodeEmbedded(const QString& path) {
    const QResource resource(path);
    if (!resource.isValid()) {
        return {};
    }
    return decodeJpeg(resource.uncompressedData());
}

// The toolkit's reader, for what libjpeg alone cannot read.
QImage readWithToolkit(const QString& path) {
    QImage image(path);
    if (image.isNull()) {
        qFatal("missing picture %s", qPrintable(path));
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void useEdition(runtime::Edition edition) {
    chosen = edition;
}

QString resolved(const QString& path) {
    if (chosen == runtime::Edition::English && path.startsWith(kAssets)) {
        QString twin = path;
        twin.replace(0, kAssets.size(), kEnglishAssets);
        if (QResource(twin).isValid()) {
            return twin;
        }
    }
    return path;
}

// The caches are keyed by the path read, so the editions' pixels never mix.
QImage get(const QString& name) {
    const QString path = resolved(name);
    auto& cache = decoded();
    auto it = cache.find(path);
    if (it == cache.end()) {
        QImage image;
        if (auto pending = ahead().find(path); pending != ahead().end()) {
            image = pending->second.get();
            ahead().erase(pending);
        } else {
            image = decodeEmbedded(path);
        }
        // A picture libjpeg could not read is read once more, by the toolkit.
        it = cache.insert(path, image.isNull() ? readWithToolkit(path) : image);
    }
    return *it;
}

void decodeAhead(const QString& name) {
    const QString path = resolved(name);
    if (decoded().contains(path) || ahead().contains(path)) {
        return;
    }
    ahead().emplace(path, std::async(std::launch::async, decodeEmbedded, path));
}

void letGo(QImage& held, const QString& name) {
    held = QImage();
    auto& cache = decoded();
    // The held picture may be of the edition chosen before.
    for (const QString& path : {resolved(name), name}) {
        if (auto it = cache.find(path); it != cache.end() && it->isDetached()) {
            cache.erase(it);
        }
    }
}

void require(const QString& name) {
    const QString path = resolved(name);
    if (!QFile::exists(path)) {
        qFatal("missing picture %s", qPrintable(path));
    }
}

} // namespace pictures
