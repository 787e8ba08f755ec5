#pragma once

#include <QRadioButton>

#include <functional>

// The option button control: a radio button with a caption, a font and
// colours. Options are grouped by their container: the screen puts every
// option of one container into one exclusive group, and options of different
// containers never affect each other. Every option starts unselected. A click
// calls the handler with the option's index, also when it was selected already.

namespace runtime {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, int index);

    int index() const { return optionIndex; }
    void onClick(std::function<void(int)> handler) { clickHandler = std::move(handler); }

protected:
    // The whole rectangle takes the click, not only the circle and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    int optionIndex;
    std::function<void(int)> clickHandler;
};

} // namespace runtime
