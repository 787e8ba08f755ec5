#pragma once

#include <QLineEdit>

// The text box control: a flat single-line edit field without border, with
// its font, colours and alignment. The student may click into it and type
// (only a click gives it the keyboard focus, never a screen coming up);
// the screen's readout replaces the text at its next tick. rewrite() leaves a
// box alone when it already shows the text, so the readout timers of every
// loaded screen do not repaint them 50 to 100 times a second.

namespace runtime {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    TextBox(int fontPx, Qt::Alignment alignment);

    // Replaces the text with text and suffix unless the box already shows
    // exactly that; the comparison builds no string, so a readout tick that
    // changes nothing allocates nothing.
    void rewrite(const QString& text, QLatin1StringView suffix = {});

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What the box shows, kept up to date on every change (typed or set), so
    // that a tick compares against it without asking the edit field.
    QString shown;
};

} // namespace runtime
