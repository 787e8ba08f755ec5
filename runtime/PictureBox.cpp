#include "PictureBox.h"

#include "Line.h"
#include "Pictures.h"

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

void PictureBox::setBackground(QPalette::ColorRole role) {
    background = role;
    update();
}

void PictureBox::paintEvent(QPaintEvent* event) {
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

} // namespace runtime
