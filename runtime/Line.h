#pragma once

#include <QColor>
#include <QLine>
#include <QObject>

class QPainter;
class QWidget;

// The line control: a straight line with a colour and a width, drawn on its
// container's own surface, so it always lies below the container's child
// controls. It takes no clicks. The container (a screen or a picture box)
// draws its lines in its paintEvent through paintLines().

namespace runtime {

class Line : public QObject {
    Q_OBJECT
public:
    Line(QColor colour, int width);

    bool isVisible() const { return visible; }
    void setVisible(bool on);

    // Called by Screen::place(): the end points in the container's coordinates.
    void attach(QWidget& container, QLine containerLine);

private:
    QColor colour;
    int width;
    QLine line;
    bool visible = true;

    friend void paintLines(QPainter& painter, const QWidget& container);
};

// Draws the visible lines that belong to a container.
void paintLines(QPainter& painter, const QWidget& container);

} // namespace runtime
