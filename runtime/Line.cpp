#include "Line.h"

#include <QPainter>
#include <QWidget>

namespace runtime {

Line::Line(QColor lineColour, int lineWidth)
    : colour(lineColour)
    , width(lineWidth) {}

void Line::attach(QWidget& container, QLine containerLine) {
    setParent(&container);
    line = containerLine;
    container.update();
}

void Line::setVisible(bool on) {
    if (visible == on) {
        return;
    }
    visible = on;
    if (auto* container = qobject_cast<QWidget*>(parent())) {
        container->update();
    }
}

void paintLines(QPainter& painter, const QWidget& container) {
    for (const Line* line : container.findChildren<Line*>(Qt::FindDirectChildrenOnly)) {
        if (line->visible) {
            painter.setPen(QPen(line->colour, line->width, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(line->line);
        }
    }
}

} // namespace runtime
