#include "TextBox.h"

#include "Screen.h"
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

// On a screen drawn smaller only into the screen's picture (see Screen).
void TextBox::paintEvent(QPaintEvent* event) {
    if (Screen::paintsItself(*this)) {
        QLineEdit::paintEvent(event);
    }
}

} // namespace runtime
