// One fixed height, the tallest one's, for the controls of a row, kept up to date with
// their fonts.

#include "ui/common/even_heights.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace keelgate {

namespace {

// Watches the row's widgets and fixes their height again when what decides it changes.
// Owned by the row's first widget.
class EvenHeights : public QObject {
public:
    EvenHeights(std::initializer_list<QWidget*> widgets, QObject* owner) : QObject(owner) {
        for (QWidget* widget : widgets) {
            if (!widget) continue;
            widgets_ << widget;
            widget->installEventFilter(this);
        }
        apply();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::Show:
            apply();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void apply() {
        if (applying_) return;
        applying_ = true;
        int height = 0;
        for (const QPointer<QWidget>& widget : std::as_const(widgets_)) {
            if (!widget) continue;
            widget->ensurePolished();
            height = qMax(height, widget->sizeHint().height());
        }
        for (const QPointer<QWidget>& widget : std::as_const(widgets_)) {
            if (widget && (widget->minimumHeight() != height || widget->maximumHeight() != height))
                widget->setFixedHeight(height);
        }
        applying_ = false;
    }

    QList<QPointer<QWidget>> widgets_;
    bool applying_ = false;
};

}  // namespace

void even_heights(std::initializer_list<QWidget*> widgets) {
    QWidget* owner = nullptr;
    for (QWidget* widget : widgets) {
        if (widget) {
            owner = widget;
            break;
        }
    }
    if (!owner) return;
    new EvenHeights(widgets, owner);
}

}  // namespace keelgate
