#include "OptionButton.h"

#include "Style.h"

#include <QKeyEvent>

namespace runtime {

OptionButton::OptionButton(const QString& caption)
    : QRadioButton(caption) {
    // Grouping is the container's exclusive button group, not Qt's
    // auto-exclusivity, which would reach into nested boxes of the same parent;
    // the screen turns it on only once the option is in its group.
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

void OptionButton::keyPressEvent(QKeyEvent* event) {
    if (!isVisible()) {
        event->ignore();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !event->isAutoRepeat()) {
        event->accept();
        click(); // the clicked signal, so the same handler as a mouse click
        return;
    }
    QRadioButton::keyPressEvent(event);
}

void OptionButton::keyReleaseEvent(QKeyEvent* event) {
    if (!isVisible()) {
        event->ignore();
        return;
    }
    QRadioButton::keyReleaseEvent(event);
}

} // namespace runtime
