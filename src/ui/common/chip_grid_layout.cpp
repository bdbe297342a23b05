// The chip grid: how many columns fit, their widths, and the items placed row by row.

#include "ui/common/chip_grid_layout.h"

#include <QWidget>

namespace keelgate {

// At least one column is kept whatever the caller passes, because the layout divides by the column
// count.
ChipGridLayout::ChipGridLayout(int max_columns, int spacing, QWidget* parent)
    : QLayout(parent), max_columns_(qMax(1, max_columns)), gap_(spacing) {}

// The layout owns its items until takeAt() hands one over, so those still listed are deleted here.
ChipGridLayout::~ChipGridLayout() {
    while (!items_.isEmpty()) delete items_.takeFirst();
}

void ChipGridLayout::addItem(QLayoutItem* item) { items_.append(item); }

// The caller owns the item it gets; an index out of range gives null, which ends the usual loop of
// taking item 0.
QLayoutItem* ChipGridLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    return items_.takeAt(index);
}

// Items of hidden widgets count as empty and get no cell, so the later ones move up.
QList<QLayoutItem*> ChipGridLayout::shown_items() const {
    QList<QLayoutItem*> shown;
    for (QLayoutItem* item : items_) {
        if (!item->isEmpty()) shown << item;
    }
    return shown;
}

// Item i belongs to column i % columns, the same rule by which layout_items() places it; the two
// must agree.
QList<int> ChipGridLayout::column_widths(int columns) const {
    QList<int> widths(columns, 0);
    const QList<QLayoutItem*> shown = shown_items();
    for (qsizetype i = 0; i < shown.size(); ++i) {
        int& width = widths[i % columns];
        width = qMax(width, shown[i]->sizeHint().width());
    }
    return widths;
}

int ChipGridLayout::row_height() const {
    int height = 0;
    for (const QLayoutItem* item : shown_items()) height = qMax(height, item->sizeHint().height());
    return height;
}

// Widths are worked out afresh for each count, since regrouping changes them. With hints 50, 80,
// 60, 40 and a gap of 10, three columns need 210 and two need 150, so a width of 200 gives two.
// One column is the answer even when it does not fit.
int ChipGridLayout::columns_for(int width) const {
    for (int columns = max_columns_; columns > 1; --columns) {
        int total = (columns - 1) * gap_;
        for (const int column : column_widths(columns)) total += column;
        if (total <= width) return columns;
    }
    return 1;
}

// Measuring and placing share this arithmetic, so the height reported is the height used; `apply`
// false moves nothing.
int ChipGridLayout::layout_items(const QRect& rect, bool apply) const {
    const QMargins margins = contentsMargins();
    const QRect area = rect.marginsRemoved(margins);
    const QList<QLayoutItem*> shown = shown_items();
    const int columns = columns_for(area.width());
    const QList<int> widths = column_widths(columns);
    const int height = row_height();
    int used = (columns - 1) * gap_;
    for (const int width : widths) used += width;
    // Width 200 with 150 used gives two columns 25 more each; a remainder of the division stays
    // free at the right.
    const int extra = qMax(0, area.width() - used) / columns;
    if (apply) {
        QList<int> lefts(columns, area.x());
        for (int column = 1; column < columns; ++column) lefts[column] = lefts[column - 1] + widths[column - 1] + extra + gap_;
        for (qsizetype i = 0; i < shown.size(); ++i) {
            const int row = static_cast<int>(i / columns);
            const int column = static_cast<int>(i % columns);
            shown[i]->setGeometry(QRect(lefts[column], area.y() + row * (height + gap_), widths[column] + extra, height));
        }
    }
    // Rounded up, so a part-filled last row counts: 5 items in 3 columns make 2 rows.
    const int rows = shown.isEmpty() ? 0 : static_cast<int>((shown.size() + columns - 1) / columns);
    return margins.top() + margins.bottom() + (rows == 0 ? 0 : rows * height + (rows - 1) * gap_);
}

int ChipGridLayout::heightForWidth(int width) const { return layout_items(QRect(0, 0, width, 0), false); }

QSize ChipGridLayout::sizeHint() const {
    const QMargins margins = contentsMargins();
    int width = (max_columns_ - 1) * gap_ + margins.left() + margins.right();
    for (const int column : column_widths(max_columns_)) width += column;
    return {width, heightForWidth(width)};
}

QSize ChipGridLayout::minimumSize() const {
    // One column at least: the widest item, whole.
    const QMargins margins = contentsMargins();
    const int width = column_widths(1).value(0) + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void ChipGridLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    layout_items(rect, true);
}

}  // namespace keelgate
