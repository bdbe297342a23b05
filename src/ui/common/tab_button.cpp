// The view-picking push button, its size with bold text, and its accessible interface
// as a page tab with the "Press" action.

#include "ui/common/tab_button.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace keelgate {

namespace {

class TabButtonAccessible : public QAccessibleWidget {
public:
    explicit TabButtonAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::PageTab) {}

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

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled()) names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == pressAction()) {
            // A click, as with the mouse: the button is checked and `clicked` shows its view.
            if (button()->isEnabled()) button()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override {
        return action == pressAction() ? QStringList{QStringLiteral("Space")} : QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* tab_button_accessible(const QString& class_name, QObject* object) {
    if (class_name == QLatin1String("keelgate::TabButton") && object && object->isWidgetType()) {
        return new TabButtonAccessible(static_cast<QAbstractButton*>(object));
    }
    return nullptr;
}

}  // namespace

void install_accessible_factories() {
    static const bool installed = [] {
        QAccessible::installFactory(tab_button_accessible);
        return true;
    }();
    Q_UNUSED(installed);
}

TabButton::TabButton(QWidget* parent) : QPushButton(parent) {
    // A safety net for widgets built without the program's start-up (tests): before this
    // button is named, so that its own interface is the one made.
    install_accessible_factories();
    setCheckable(true);
}

QSize TabButton::sizeHint() const {
    QSize hint = QPushButton::sizeHint();
    QString shown = text();
    shown.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QFont regular = font();
    regular.setWeight(QFont::Normal);
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const int now = fontMetrics().horizontalAdvance(shown);
    const int widest = qMax(QFontMetrics(regular).horizontalAdvance(shown), QFontMetrics(bold).horizontalAdvance(shown));
    hint.rwidth() += qMax(0, widest - now) + 1;
    return hint;
}

}  // namespace keelgate
