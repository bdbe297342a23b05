// The program's accessible interfaces (page tabs, scroll areas, link labels, line edits) and the
// factory that gives them to Qt.

#include "ui/common/accessible_factory.h"

#include "ui/common/line_edit_accessible.h"
#include "ui/common/link_label.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QScrollBar>

#include <utility>

namespace keelgate {

namespace {

// An interface whose first action, "Press" (on the key `key`), does what a click does.
class PressableAccessible : public QAccessibleWidget {
public:
    PressableAccessible(QWidget* widget, QAccessible::Role role, QString key)
        : QAccessibleWidget(widget, role), key_(std::move(key)) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (can_press()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            if (can_press()) press();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{key_} : QAccessibleWidget::keyBindingsForAction(action);
    }

protected:
    virtual bool can_press() const = 0;
    virtual void press() = 0;

private:
    const QString key_;
};

// ---- page tab ---------------------------------------------------------------------

class TabButtonAccessible : public PressableAccessible {
public:
    explicit TabButtonAccessible(QAbstractButton* button)
        : PressableAccessible(button, QAccessible::PageTab, QStringLiteral("Space")) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // The name falls back on the button's text, without the blanks before the icon
        // and without the doubled "&" that shows one ampersand.
        if (t == QAccessible::Name && text.isEmpty()) {
            text = button()->text().trimmed();
            text.replace(QStringLiteral("&&"), QStringLiteral("&"));
        }
        return text;
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const bool checked = button()->isChecked();
        state.checkable = true;
        state.checked = checked;
        state.selectable = true;
        state.selected = checked;
        return state;
    }

protected:
    bool can_press() const override { return button()->isEnabled(); }
    // A click, as with the mouse: the button is checked and `clicked` shows its view.
    void press() override { button()->click(); }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// ---- scroll area ------------------------------------------------------------------

class ScrollAreaAccessible : public QAccessibleWidget {
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area) : QAccessibleWidget(area, QAccessible::Client) {}

    int childCount() const override { return kChildCount; }

    QAccessibleInterface* child(int index) const override {
        QWidget* child = child_widget(index);
        return child ? QAccessible::queryAccessibleInterface(child) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object()) return -1;
        for (int i = 0; i < kChildCount; ++i) {
            if (child->object() == child_widget(i)) return i;
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override {
        // A hidden scroll bar keeps a place of its own that may lie over the viewport.
        for (int i = kChildCount - 1; i >= 0; --i) {
            QWidget* child = child_widget(i);
            if (!child || !child->isVisible()) continue;
            if (QRect(child->mapToGlobal(QPoint(0, 0)), child->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(child);
        }
        return nullptr;
    }

private:
    // The viewport, the horizontal scroll bar's holder, the vertical one's.
    static constexpr int kChildCount = 3;

    QWidget* child_widget(int index) const {
        const auto* area = static_cast<const QAbstractScrollArea*>(widget());
        if (!area) return nullptr;
        switch (index) {
            case 0: return area->viewport();
            case 1: return area->horizontalScrollBar() ? area->horizontalScrollBar()->parentWidget() : nullptr;
            case 2: return area->verticalScrollBar() ? area->verticalScrollBar()->parentWidget() : nullptr;
            default: return nullptr;
        }
    }
};

// ---- link label -------------------------------------------------------------------

class LinkLabelAccessible : public PressableAccessible {
public:
    explicit LinkLabelAccessible(LinkLabel* label)
        : PressableAccessible(label, QAccessible::StaticText, QStringLiteral("Return")) {}

    QAccessible::Role role() const override { return label()->has_link() ? QAccessible::Link : QAccessible::StaticText; }

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        // The whole text as plain text, also where the label shows its start only.
        if (t == QAccessible::Name && text.isEmpty()) text = label()->full_text();
        return text;
    }

protected:
    bool can_press() const override { return label()->has_link(); }
    void press() override { label()->activate_link(); }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

// Qt asks with each class name of an object in turn, the most derived first.
QAccessibleInterface* program_accessible(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (class_name == QLatin1String("keelgate::TabButton")) return new TabButtonAccessible(static_cast<QAbstractButton*>(object));
    if (class_name == QLatin1String("keelgate::LinkLabel")) return new LinkLabelAccessible(static_cast<LinkLabel*>(object));
    // A spin box's field has no interface of its own: the spin box reads as the text.
    if (class_name == QLatin1String("QLineEdit"))
        return object->objectName() == QLatin1String("qt_spinbox_lineedit")
                   ? nullptr
                   : make_line_edit_accessible(static_cast<QLineEdit*>(object));
    // Item views, text edits and the other scroll areas with an interface of their own are
    // answered by Qt under their own class names before these come.
    if (class_name == QLatin1String("QScrollArea") || class_name == QLatin1String("QAbstractScrollArea"))
        return new ScrollAreaAccessible(static_cast<QAbstractScrollArea*>(object));
    return nullptr;
}

}  // namespace

void install_accessible_factories() {
    static const bool installed = [] {
        QAccessible::installFactory(program_accessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace keelgate
