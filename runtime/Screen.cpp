#include "Screen.h"

#include "Line.h"
#include "OptionButton.h"
#include "ScreenRuntime.h"
#include "Style.h"
#include "Timer.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPainter>

#include <functional>
#include <ranges>

namespace runtime {

Screen::Screen(ScreenRuntime& runtime, const QString& caption)
    : screens(runtime)
    , timersHeld(runtime.holdingTimers) {
    setWindowTitle(caption);
    setFixedSize(style::kClientSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Screen::~Screen() = default;

Clock& Screen::clock() const {
    return screens.clock();
}

QPoint Screen::clientOrigin(const QWidget& container) const {
    return &container == this ? QPoint(0, 0) : container.mapTo(this, QPoint(0, 0));
}

void Screen::place(QWidget& control, QWidget& container, QRect clientRect) {
    // Members are destroyed in the reverse order of their declaration, and a
    // widget deletes the children it still has. A control declared before its
    // container would still be the container's child when the container goes,
    // and be deleted twice. Members lie in memory in declaration order, so the
    // order is checked where it is made, on every build.
    if (&container != this && std::less<const void*>()(&control, &container)) {
        qFatal("%s: a control is declared before the container it is placed in",
               qPrintable(windowTitle()));
    }
    control.setParent(&container);
    control.setGeometry(clientRect.translated(-clientOrigin(container)));
    if (devicePixelRatioF() < 1.0) {
        // Drawn smaller, the screen paints under every control: none may
        // claim its rectangle as its own.
        control.setAttribute(Qt::WA_OpaquePaintEvent, false);
        control.setAutoFillBackground(false);
    }
}

void Screen::place(OptionButton& option, QWidget& container, QRect clientRect) {
    place(static_cast<QWidget&>(option), container, clientRect);
    auto& group = groups[&container];
    if (!group) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
    }
    group->addButton(&option);
    // Exclusivity is the group's once an option is in one; auto-exclusive
    // only lets the arrow keys reach the group's other options, which Qt
    // otherwise passes over once the group has had the focus.
    option.setAutoExclusive(true);
}

void Screen::place(Line& line, QWidget& container, QLine clientLine) {
    line.attach(container, clientLine.translated(-clientOrigin(container)));
}

void Screen::stack(std::initializer_list<QWidget*> topFirst) {
    for (QWidget* control : std::ranges::reverse_view(topFirst)) {
        control->raise();
    }
}

void Screen::tabOrder(std::initializer_list<QWidget*> first) {
    QWidget* previous = nullptr;
    for (QWidget* control : first) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
    // The window's own place in the ring decides where Tab starts; the first
    // control is given the focus the window will have when it comes up.
    if (first.size() > 0) {
        (*first.begin())->setFocus(Qt::OtherFocusReason);
    }
}

bool Screen::paintsItself(const QWidget& control) {
    const auto* screen = qobject_cast<const Screen*>(control.window());
    return !screen || screen->composing || screen->devicePixelRatioF() >= 1.0;
}

// Its own surface, then each control with what it contains, bottom first (a
// widget may not render itself from its own paint event).
void Screen::drawSmaller(qreal scale) {
    QImage whole(size(), QImage::Format_RGB32);
    composing = true;
    {
        QPainter surface(&whole);
        surface.fillRect(rect(), palette().color(QPalette::Button));
        paintLines(surface, *this);
    }
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && !control->isHidden()) {
            control->render(&whole, control->pos(), QRegion(), DrawChildren);
        }
    }
    composing = false;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(size()) * scale), whole);
}

void Screen::paintEvent(QPaintEvent*) {
    if (const qreal scale = devicePixelRatioF(); scale < 1.0 && !composing) {
        drawSmaller(scale);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    paintLines(painter, *this);
}

// Closing any window through its frame ends the program as the exit does.
void Screen::closeEvent(QCloseEvent* event) {
    if (!unloaded) {
        screens.unloadAll();
    }
    event->accept();
}

void Screen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        screens.noteInFront(*this);
    }
    QWidget::changeEvent(event);
}

void Screen::stopTimers() {
    for (Timer* timer : timers) {
        timer->setEnabled(false);
    }
}

void Screen::releaseTimers() {
    timersHeld = false;
    for (Timer* timer : timers) {
        if (timer->isEnabled()) {
            timer->setEnabled(true);
        }
    }
}

void Screen::unload() {
    unloaded = true;
    stopTimers();
    close();
}

} // namespace runtime
