#include "Callout.h"

#include "ArtStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace art {

Callout::Callout(const QRectF& body)
    : body_(body) {}

Callout::Callout(const QRectF& body, QPointF baseA, QPointF baseB, QPoint tip)
    : body_(body)
    , tail_(Tail{baseA, baseB, QPointF(tip) + QPointF(0.5, 0.5)}) {}

void Callout::paint(QPainter& painter) const {
    // The outline is centred on the shape's edge, so the shape is inset by half its width:
    // the outline's outer edge then stays within the body's pixels.
    const double inset = kCalloutOutlineWidth / 2.0;
    QPainterPath shape;
    shape.addRoundedRect(body_.adjusted(inset, inset, -inset, -inset), kCalloutCornerRadius,
                         kCalloutCornerRadius);
    if (tail_) {
        // Slightly bowed sides read as a drawn speech bubble rather than a wedge.
        QPainterPath tail;
        tail.moveTo(tail_->baseA);
        tail.quadTo((tail_->baseA + tail_->tip) / 2.0 + (tail_->baseB - tail_->baseA) * 0.18,
                    tail_->tip);
        tail.quadTo((tail_->baseB + tail_->tip) / 2.0 + (tail_->baseA - tail_->baseB) * 0.05,
                    tail_->baseB);
        tail.closeSubpath();
        shape = shape.united(tail).simplified();
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPen outline(kCalloutOutline, kCalloutOutlineWidth);
    outline.setJoinStyle(Qt::RoundJoin);
    painter.setPen(outline);
    painter.setBrush(kCalloutBlue);
    painter.drawPath(shape);
    painter.restore();
}

} // namespace art
