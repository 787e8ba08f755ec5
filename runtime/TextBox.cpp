#include "TextBox.h"

#include "Style.h"

namespace runtime {

TextBox::TextBox(int fontPx, Qt::Alignment alignment) {
    setFrame(false);
    // Focus only from a click: a box focused when its screen comes to the
    // front would blink its cursor, repainting it twice a second.
    setFocusPolicy(Qt::ClickFocus);
    setFont(style::boldFont(fontPx));
    setAlignment(alignment);
    setTextMargins(0, 0, 0, 0);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, style::kNavy);
    colours.setColor(QPalette::Text, style::kDarkYellow);
    setPalette(colours);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { shown = now; });
}

void TextBox::rewrite(const QString& newText, QLatin1StringView suffix) {
    if (shown.size() == newText.size() + suffix.size() &&
        QStringView(shown).first(newText.size()) == newText &&
        QStringView(shown).sliced(newText.size()) == suffix) {
        return;
    }
    setText(newText + suffix);
}

} // namespace runtime
