/*
 * Registers the embedded bold face once and makes bold fonts of it at a given pixel size.
 */
#include "Style.h"

#include <QFontDatabase>

namespace style {

void loadFonts() {
    // A function-local static, so the face is registered on the first call only.
    static const int id = QFontDatabase::addApplicationFont(":/fonts/LiberationSans-Bold.ttf");
    Q_ASSERT(id >= 0);
}

QFont boldFont(int pixelSize) {
    loadFonts();
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

} // namespace style
