#include "PictureBox.h"

#include "Line.h"
#include "Pictures.h"
#include "Screen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace runtime {

PictureBox::PictureBox(const QString& picturePath)
    : path(picturePath) {
    if (!path.isEmpty()) {
        pictures::require(path);
    }
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::onClick(std::function<void()> handler) {
    clickHandler = std::move(handler);
    // Tab only: a mouse click must not take the focus from an option.
    setFocusPolicy(clickHandler ? Qt::TabFocus : Qt::NoFocus);
}

void PictureBox::click() {
    if (clickHandler && isVisible()) {
        clickHandler();
    }
}

QRect PictureBox::buttonFace() const {
    return decoded.isNull() ? rect() : decoded.rect() & rect();
}

void PictureBox::setBackground(QPalette::ColorRole role) {
    background = role;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
    if (!Screen::paintsItself(*this)) {
        return;
    }
    QPainter painter(this);
    const QColor fill = palette().color(background);
    if (path.isEmpty()) {
        painter.fillRect(rect(), fill);
    } else {
        if (decoded.isNull()) {
            decoded = pictures::get(path);
        }
        // The background only where the picture does not reach.
        const QRect covered = decoded.rect() & rect();
        if (covered != rect()) {
            for (const QRect& part : QRegion(rect()) - covered) {
                painter.fillRect(part, fill);
            }
        }
        // One plain copy per rectangle of the region to paint: a region that
        // goes round opaque children, drawn in one call, would go through the
        // toolkit's span blending, pixel by pixel and on helper threads.
        for (const QRect& part : event->region()) {
            painter.setClipRect(part);
            painter.drawImage(0, 0, decoded);
        }
        painter.setClipping(false);
    }
    paintLines(painter, *this);
    if (showsFocusFrame()) {
        // Inside the picture's edge, where the button pictures keep a margin
        // of plain ground: black on a light ground, white on a dark one.
        const QRect face = buttonFace();
        const QColor ground = decoded.isNull() ? fill : decoded.pixelColor(0, 0);
        const QColor ink = ground.lightness() > 127 ? Qt::black : Qt::white;
        const int w = kFocusFrameWidth;
        painter.fillRect(face.left(), face.top(), face.width(), w, ink);
        painter.fillRect(face.left(), face.bottom() - w + 1, face.width(), w, ink);
        painter.fillRect(face.left(), face.top() + w, w, face.height() - 2 * w, ink);
        painter.fillRect(face.right() - w + 1, face.top() + w, w, face.height() - 2 * w, ink);
    }
}

void PictureBox::hideEvent(QHideEvent* event) {
    if (!decoded.isNull()) {
        pictures::letGo(decoded, path);
    }
    QWidget::hideEvent(event);
}

// A click is a press and a release of the left button on the same box.
void PictureBox::mousePressEvent(QMouseEvent* event) {
    pressed = event->button() == Qt::LeftButton;
    if (keyboardFocus) {
        keyboardFocus = false;
        update();
    }
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click && clickHandler) {
        clickHandler();
    }
}

// Any key while it has the focus, Tab included (which the toolkit handles
// before keyPressEvent and which may leave the focus where it is), shows that
// the student works from the keyboard.
bool PictureBox::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && hasFocus() && !keyboardFocus) {
        keyboardFocus = true;
        update();
    }
    return QWidget::event(event);
}

// Space acts when it is released, as on a push button; Enter when pressed.
// A hidden box, or one without a click, lets every key pass.
void PictureBox::keyPressEvent(QKeyEvent* event) {
    if (!clickHandler || !isVisible() || event->isAutoRepeat()) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
        spaceDown = true;
        event->accept();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void PictureBox::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !spaceDown) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    spaceDown = false;
    event->accept();
    click();
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    // A window coming back to the front restores the focus as it was shown.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        keyboardFocus =
            event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    }
    update();
    QWidget::focusInEvent(event);
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    spaceDown = false;
    update();
    QWidget::focusOutEvent(event);
}

} // namespace runtime
