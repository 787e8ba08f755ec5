#include "TextBox.h"

#include "Style.h"

namespace runtime {

TextBox::TextBox(int fontPx, Qt::Alignment alignment) {
    setFrame(false);
    setFont(style::boldFont(fontPx));
    setAlignment(alignment);
    setTextMargins(0, 0, 0, 0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, style::kNavy);
    colours.setColor(QPalette::Text, style::kDarkYellow);
    setPalette(colours);
}

void TextBox::rewrite(const QString& newText) {
    if (text() != newText) {
        setText(newText);
    }
}

} // namespace runtime
