// The page frame: the page's column with its margins, the title label, and the
// scrolled column below.

#include "ui/common/page_layout.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace keelgate {

QVBoxLayout* page_column(QWidget* page, int spacing) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(24, 28, 32, 28);
    column->setSpacing(spacing);
    return column;
}

QLabel* page_title(const QString& text) {
    auto* title = new QLabel(text);
    title->setObjectName(QStringLiteral("screenTitle"));
    return title;
}

QVBoxLayout* add_scrolled_column(QVBoxLayout* layout, int spacing) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 2, 0);
    column->setSpacing(spacing);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    return column;
}

}  // namespace keelgate
