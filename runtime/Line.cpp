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
    // Only the strip the line covers, round caps included: a running light
    // would otherwise repaint its whole container five times a second.
    if (auto* container = qobject_cast<QWidget*>(parent())) {
        const int margin = width / 2 + 1;
        container->update(
            QRect(line.p1(), line.p2()).normalized().adjusted(-margin, -margin, margin, margin));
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
