#include "Accessible.h"

#include "OptionButton.h"
#include "PictureBox.h"
#include "TextBox.h"

#include <QAccessibleWidget>

#include <algorithm>
#include <utility>

namespace runtime {

namespace {

// A container's controls in reading order, top to bottom, then left to
// right, instead of the toolkit's child order, which follows the stacking.
class InReadingOrder : public QAccessibleWidget {
public:
    InReadingOrder(QWidget* container, QAccessible::Role role)
        : QAccessibleWidget(container, role) {}

    int childCount() const override { return int(controls().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> all = controls();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all[index])
                                                : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return child ? int(controls().indexOf(child->object())) : -1;
    }

private:
    QList<QWidget*> controls() const {
        QList<QWidget*> all = widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        all.removeIf([](const QWidget* control) { return control->isWindow(); });
        std::ranges::stable_sort(all, [](const QWidget* a, const QWidget* b) {
            return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
        });
        return all;
    }
};

class PictureBoxInterface : public InReadingOrder {
public:
    explicit PictureBoxInterface(PictureBox* box)
        : InReadingOrder(box, roleOf(*box)) {}

    QStringList actionNames() const override {
        QStringList names = InReadingOrder::actionNames();
        if (box().isButton()) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            box().click();
        } else {
            InReadingOrder::doAction(action);
        }
    }

private:
    static QAccessible::Role roleOf(const PictureBox& box) {
        if (box.isButton()) {
            return QAccessible::Button;
        }
        return box.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly)
                   ? QAccessible::Pane
                   : QAccessible::Graphic;
    }
    PictureBox& box() const { return *static_cast<PictureBox*>(widget()); }
};

// A radio button whose press and toggle actions are its click, so that the
// screen's handler runs as for a mouse click (the toolkit's own interface
// toggles the state without a click).
class OptionButtonInterface : public QAccessibleWidget {
public:
    explicit OptionButtonInterface(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = option().isChecked();
        return s;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && option().accessibleName().isEmpty()) {
            return option().text();
        }
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            if (option().isVisible()) {
                option().click();
            }
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    OptionButton& option() const { return *static_cast<OptionButton*>(widget()); }
};

// Read-only text with the box's current text; the toolkit's edit-field
// interface would offer the student a field to type in.
class TextBoxInterface : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TextBoxInterface(TextBox* box)
        : QAccessibleWidget(box, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        return s;
    }

    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? shown() : QAccessibleWidget::text(t);
    }

    // The text interface, over what the box shows; no selection, no caret.
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    QString shown() const { return static_cast<TextBox*>(widget())->text(); }
};

QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    if (className == QLatin1String("runtime::Screen")) {
        return new InReadingOrder(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (className == QLatin1String("runtime::PictureBox")) {
        return new PictureBoxInterface(static_cast<PictureBox*>(object));
    }
    if (className == QLatin1String("runtime::OptionButton")) {
        return new OptionButtonInterface(static_cast<OptionButton*>(object));
    }
    if (className == QLatin1String("runtime::TextBox")) {
        return new TextBoxInterface(static_cast<TextBox*>(object));
    }
    return nullptr;
}

} // namespace

void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace runtime
