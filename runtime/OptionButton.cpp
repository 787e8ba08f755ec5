#include "OptionButton.h"

#include "Style.h"

namespace runtime {

OptionButton::OptionButton(const QString& caption)
    : QRadioButton(caption) {
    // Grouping is the container's exclusive button group, not Qt's
    // auto-exclusivity, which would reach into nested boxes of the same parent.
    setAutoExclusive(false);
    setFont(style::boldFont(style::kOptionFontPx));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, style::kNavy);
    colours.setColor(QPalette::Button, style::kNavy);
    colours.setColor(QPalette::WindowText, style::kDarkYellow);
    colours.setColor(QPalette::ButtonText, style::kDarkYellow);
    setPalette(colours);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (clickHandler) {
            clickHandler();
        }
    });
}

} // namespace runtime
