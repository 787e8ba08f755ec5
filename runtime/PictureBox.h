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
// lets go of it, so a sequence keeps only the frame on screen decoded. A box
// given a click handler is a button for the keyboard too: Tab reaches it while
// it is shown, Space or Enter does what its click does, and while it has the
// focus by the keyboard a frame is drawn just inside its picture's edge (a
// mouse user never sees it). It does not scale, border or animate its picture.

namespace runtime {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(const QString& picturePath = {});

    // A desktop palette role (button face, window background) or a fixed colour.
    void setBackground(QPalette::ColorRole role);
    // Makes the box a button: the click, and Space or Enter while it has the focus.
    void onClick(std::function<void()> handler);
    bool isButton() const { return bool(clickHandler); }
    // What a click does, while the box is shown: a hidden box takes no clicks.
    // The keys and a screen reader's press action come through here.
    void click();
    // The resource path of its picture; empty for a box without one.
    const QString& picture() const { return path; }
    // Whether it holds its picture decoded (from its first paint until hidden).
    bool holdsPicture() const { return !decoded.isNull(); }
    // Whether it draws its focus frame now.
    bool showsFocusFrame() const { return keyboardFocus && hasFocus(); }
    // The rectangle the focus frame is drawn in: its picture where it lies in the box.
    QRect buttonFace() const;
    static constexpr int kFocusFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString path;
    QImage decoded; // null until painted, and again once hidden
    QPalette::ColorRole background = QPalette::Button;
    std::function<void()> clickHandler;
    bool pressed = false;
    bool spaceDown = false;     // Space pressed on it and not yet released
    bool keyboardFocus = false; // its focus came, or was used, by the keyboard
};

} // namespace runtime
