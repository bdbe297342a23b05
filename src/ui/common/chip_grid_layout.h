#pragma once
// A grid for a set of small buttons (the category chips), filled row by row: as many
// columns as fit the width, up to a maximum, each column as wide as its widest item needs,
// the width left over shared by the columns. A translation that makes the items wider
// gives fewer columns and more rows instead of cut texts.

#include <QLayout>
#include <QList>

namespace keelgate {

class ChipGridLayout : public QLayout {
    Q_OBJECT
public:
    ChipGridLayout(int max_columns, int spacing, QWidget* parent = nullptr);
    ~ChipGridLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override { return items_.value(index); }
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

    // The number of columns that a width holds.
    int columns_for(int width) const;

private:
    QList<QLayoutItem*> shown_items() const;
    QList<int> column_widths(int columns) const;
    int row_height() const;
    int layout_items(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> items_;
    int max_columns_;
    int gap_;
};

}  // namespace keelgate
