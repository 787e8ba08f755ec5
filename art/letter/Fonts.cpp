/*
 * Loads the four faces from fontDir, left to right in member order within the braces, so the first
 * unusable file throws.
 */
#include "Fonts.h"

#include "ArtStyle.h"

#include <QDir>

namespace art {

Fonts Fonts::load(const QString& fontDir) {
    const QDir dir(fontDir);
    auto face = [&](const char* file) {
        return Typeface::load(dir.filePath(QString::fromLatin1(file)));
    };
    return Fonts{face(kRegularFont), face(kBoldFont), face(kItalicFont), face(kBoldItalicFont)};
}

} // namespace art
