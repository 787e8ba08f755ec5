#include "OptionButton.h"

#include "Screen.h"
#include "Style.h"

#include <QKeyEvent>
#include <QPainter>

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

// On a screen drawn smaller only into the screen's picture (see Screen), with
// its navy ground drawn here, since there it fills no background of its own.
void OptionButton::paintEvent(QPaintEvent* event) {
    if (!Screen::paintsItself(*this)) {
        return;
    }
    if (!autoFillBackground()) {
        QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    }
    QRadioButton::paintEvent(event);
}

} // namespace runtime
