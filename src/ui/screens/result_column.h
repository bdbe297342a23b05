#pragma once
// The list of the package search page: its rows as plain records (a search's results, a
// catalogue category, the favourites) and the column that shows them as result cards,
// one under another at a fixed pitch inside a scroll area. Only the rows in and near the
// visible part have a card, so a list of ten thousand favourites costs what a short one
// does. GUI thread only.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace keelgate {

class ResultCard;

// One package of the list, as its card shows it.
struct ResultRow {
    QString name;
    std::optional<QString> package_id;  // absent: the card offers no install and no favourite toggle
    QString source;

    bool operator==(const ResultRow&) const = default;
};

inline size_t qHash(const ResultRow& row, size_t seed = 0) {
    return qHashMulti(seed, row.name, row.package_id.has_value(), row.package_id.value_or(QString()), row.source);
}

// A card is made when its row comes near the visible part and deleted (later) when it
// leaves it. A new list keeps the card of every row that is in it unchanged, with its
// state (an install that runs, an open menu); the cards of rows that are gone are
// deleted later, never at once, so a card may replace the list from inside its own
// handlers.
class ResultColumn : public QWidget {
    Q_OBJECT
public:
    // `on_favorites_changed` goes to every card: it is called after a favourite change
    // made from the card's menu.
    ResultColumn(QScrollArea* scroll, std::function<void()> on_favorites_changed, QWidget* parent = nullptr);

    // Where the view stands once a new list is shown.
    enum class Scroll { Keep, ToTop };

    // The rows to show, in order.
    void set_rows(const QList<ResultRow>& rows, Scroll scroll = Scroll::Keep);
    const QList<ResultRow>& rows() const { return rows_; }
    // The cards that exist, top to bottom.
    QList<ResultCard*> cards() const;
    // The card of row `index`, or null while that row has none.
    ResultCard* card_at(qsizetype index) const { return cards_.value(index); }
    // Scrolls row `index` into view, so that its card exists; null for no such row.
    ResultCard* reveal(qsizetype index);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Pixels between two cards, and kept free on the right beside the scroll bar.
    static constexpr int kSpacing = 8;
    static constexpr int kRightMargin = 2;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();
    int total_height() const;
    ResultCard* take_or_make(qsizetype index, QHash<qsizetype, ResultCard*>& previous);

    QScrollArea* scroll_;
    std::function<void()> on_favorites_changed_;
    QList<ResultRow> rows_;
    // The cards by row index.
    QHash<qsizetype, ResultCard*> cards_;
    // The cards of the list before the last set_rows, by their row, until sync() takes
    // them for the same rows of the new list or deletes them.
    QHash<ResultRow, QList<ResultCard*>> spare_;
    int row_height_ = 0;
    bool syncing_ = false;
};

}  // namespace keelgate
