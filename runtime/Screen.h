#pragma once

#include "Clock.h"

#include <QLine>
#include <QRect>
#include <QWidget>

#include <initializer_list>
#include <map>
#include <vector>

class QButtonGroup;

// A screen: one top-level window with a fixed 992 x 716 client area, its
// controls and its variables. Subclasses build their controls in their
// constructor with place() and stack(), in the start state of their control
// table, and handle events in methods named after control and event. The base
// owns the option groups and the list of timers, paints the screen's own
// surface (button face and lines; on a small display the whole screen, made
// smaller), and hands a close through the window frame
// to the runtime, which ends the program. It never hides or resets itself.

namespace runtime {

class Line;
class OptionButton;
class ScreenRuntime;
class Timer;

class Screen : public QWidget {
    Q_OBJECT
public:
    Screen(ScreenRuntime& runtime, const QString& caption);
    ~Screen() override;

    // Whether a control paints itself now. A screen drawn smaller than 1:1
    // (a small display) draws its controls itself, through one picture of the
    // whole screen, since the toolkit paints no finer than one device pixel
    // per unit; its controls paint only into that picture.
    static bool paintsItself(const QWidget& control);

    Clock& clock() const;
    ScreenRuntime& runtime() const { return screens; }
    bool isLoaded() const { return !unloaded; }

protected:
    // Puts a control into its container (the screen or a picture box) at a
    // rectangle given in client coordinates, the one place where client
    // coordinates become container coordinates. A picture box that contains
    // controls must be declared as a member before them: placing a control
    // declared earlier than its container ends the program at once.
    void place(QWidget& control, QWidget& container, QRect clientRect);
    // An option also joins the exclusive group of its container.
    void place(OptionButton& option, QWidget& container, QRect clientRect);
    void place(Line& line, QWidget& container, QLine clientLine);
    // Sets the stacking order: the first control lies on top. Controls of
    // different containers may be listed together; each keeps to its container.
    void stack(std::initializer_list<QWidget*> topFirst);
    // Sets the order in which Tab reaches the controls that take the keyboard,
    // in reading order; hidden ones are passed over while hidden. The first
    // has the focus when the screen comes up. Call it after onClick(), which
    // lets a picture box take the focus.
    void tabOrder(std::initializer_list<QWidget*> first);

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class ScreenRuntime;
    friend class Timer;

    QPoint clientOrigin(const QWidget& container) const;
    // Draws the whole screen at 1:1 into a picture and that, filtered, smaller.
    void drawSmaller(qreal scale);
    void unload();
    void stopTimers();
    // Starts the timers that are enabled, each with a fresh interval; a screen
    // built ahead holds them until it is loaded.
    void releaseTimers();

    ScreenRuntime& screens;
    std::vector<Timer*> timers;
    std::map<const QWidget*, QButtonGroup*> groups;
    bool unloaded = false;
    bool timersHeld = false;
    bool composing = false; // drawing the 1:1 picture of a screen drawn smaller
};

} // namespace runtime
