#pragma once

#include <QImage>
#include <QWidget>

// The image control: a small static picture drawn at its place. It reacts to
// nothing; a click on it goes nowhere, not to the box it lies in.

namespace runtime {

class ImageBox : public QWidget {
    Q_OBJECT
public:
    explicit ImageBox(const QString& picturePath);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture;
};

} // namespace runtime
