#include "ImageBox.h"

#include "Pictures.h"
#include "Screen.h"

#include <QMouseEvent>
#include <QPainter>

namespace runtime {

ImageBox::ImageBox(const QString& picturePath)
    : picture(pictures::get(picturePath)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageBox::paintEvent(QPaintEvent*) {
    if (!Screen::paintsItself(*this)) {
        return;
    }
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void ImageBox::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ImageBox::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace runtime
