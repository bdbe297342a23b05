// One fixed height, the tallest one's, for the controls of a row.

#include "ui/common/even_heights.h"

#include <QWidget>

namespace keelgate {

void even_heights(std::initializer_list<QWidget*> widgets) {
    int height = 0;
    for (QWidget* widget : widgets) {
        if (!widget) continue;
        widget->ensurePolished();
        height = qMax(height, widget->sizeHint().height());
    }
    for (QWidget* widget : widgets) {
        if (widget) widget->setFixedHeight(height);
    }
}

}  // namespace keelgate
