// The card of the pages (the frame, its column and its optional title label) and the
// page made of a column of them.

#include "ui/common/card.h"

#include "ui/common/page_layout.h"

#include <QLabel>
#include <QScrollArea>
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

    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    content_layout->setContentsMargins(0, 0, 2, 0);
    content_layout->setSpacing(16);
    for (QWidget* card : cards) content_layout->addWidget(card);
    content_layout->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
}

}  // namespace keelgate
