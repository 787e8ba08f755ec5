#include "Pictures.h"

#include <QFile>
#include <QHash>

namespace pictures {

QImage get(const QString& path) {
    static QHash<QString, QImage> decoded;
    auto it = decoded.find(path);
    if (it == decoded.end()) {
        QImage image(path);
        if (image.isNull()) {
            qFatal("missing picture %s", qPrintable(path));
        }
        it = decoded.insert(path, image.convertToFormat(QImage::Format_RGB32));
    }
    return *it;
}

void require(const QString& path) {
    if (!QFile::exists(path)) {
        qFatal("missing picture %s", qPrintable(path));
    }
}

} // namespace pictures
