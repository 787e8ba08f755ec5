#pragma once

#include <QRadioButton>

#include <functional>

// The option button control: a radio button with a caption, a font and
// colours. Options are grouped by their container: the screen puts every
// option of one container into one exclusive group, and options of different
// containers never affect each other. Every option starts unselected. A click
// calls the handler, also when it was selected already. From the keyboard,
// Space or Enter is that click, and the arrow keys move within the group by the
// toolkit's radio rules (the selection follows the focus once one is
// selected); Tab enters a group once. It does not react to keys while hidden.

namespace runtime {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    explicit OptionButton(const QString& caption = {});

    void onClick(std::function<void()> handler) { clickHandler = std::move(handler); }

protected:
    // The whole rectangle takes the click, not only the circle and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> clickHandler;
};

} // namespace runtime
