#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

// The picture box control: draws its picture at natural size from its
// top-left corner, clipped to its rectangle, with its background colour where
// the picture does not reach (the desktop's button face unless set). It may
// contain other controls and lines. A hidden box hides its contents and takes
// no clicks (the toolkit routes clicks only to visible widgets). Its picture
// is decoded when it is painted and held while the box is shown; a hidden box
// lets go of it, so a sequence keeps only the frame on screen decoded. It
// does not scale, border or animate its picture.

namespace runtime {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& picturePath = {});

    // A desktop palette role (button face, window background) or a fixed colour.
    void setBackground(QPalette::ColorRole role);
    void onClick(std::function<void()> handler) { clickHandler = std::move(handler); }
    // The resource path of its picture; empty for a box without one.
    const QString& picture() const { return path; }
    // Whether it holds its picture decoded (from its first paint until hidden).
    bool holdsPicture() const { return !decoded.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString path;
    QImage decoded; // null until painted, and again once hidden
    QPalette::ColorRole background = QPalette::Button;
    std::function<void()> clickHandler;
    bool pressed = false;
};

} // namespace runtime
