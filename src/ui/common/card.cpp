// The card of the pages (the frame, its column and its optional title label) and the
// page made of a column of them.

#include "ui/common/card.h"

#include "ui/common/page_layout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace keelgate {

Card::Card(const QString& title, Padding padding, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("summaryCard"));
    const int vertical = padding == Padding::Dashboard ? 18 : 16;
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(20, vertical, 20, vertical);
    column_->setSpacing(10);
    if (!title.isEmpty()) {
        auto* title_label = new QLabel(title);
        title_label->setObjectName(QStringLiteral("columnHeader"));
        column_->addWidget(title_label);
    }
}

void Card::add_widget(QWidget* widget, int stretch) { column_->addWidget(widget, stretch); }

void Card::add_layout(QLayout* layout, int stretch) { column_->addLayout(layout, stretch); }

void lay_out_card_page(QWidget* page, const QString& title, const QList<QWidget*>& cards) {
    QVBoxLayout* layout = page_column(page, 16);
    layout->addWidget(page_title(title));
    QVBoxLayout* column = add_scrolled_column(layout, 16);
    for (QWidget* card : cards) column->addWidget(card);
    column->addStretch(1);
}

}  // namespace keelgate
