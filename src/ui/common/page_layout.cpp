// The page frame: the page's column with its margins, and the title label.

#include "ui/common/page_layout.h"

#include <QLabel>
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

}  // namespace keelgate
