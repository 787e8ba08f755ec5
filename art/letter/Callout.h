#pragma once

#include <QPointF>
#include <QRectF>

#include <optional>

class QPainter;

namespace art {

// A callout: a blue rounded box with a dark outline and, for a speech bubble, a tapering
// tail whose tip ends on a given point. It draws only the shape; its lettering is set
// separately with the lettering helpers.
class Callout {
public:
    // A rounded box without a tail.
    explicit Callout(const QRectF& body);
    // A speech bubble: the tail leaves the body between baseA and baseB (points on or
    // inside its edge) and ends at the centre of the pixel `tip`.
    Callout(const QRectF& body, QPointF baseA, QPointF baseB, QPoint tip);

    void paint(QPainter& painter) const;

    const QRectF& body() const { return body_; }

private:
    QRectF body_;
    struct Tail {
        QPointF baseA;
        QPointF baseB;
        QPointF tip;
    };
    std::optional<Tail> tail_;
};

} // namespace art
