#pragma once
// The list of the package search page: its rows as plain records (a search's results, a
// catalogue category, the favourites) and the column that shows them as result cards,
// built only for the rows in and near the visible part (see LazyCardColumn), so a list of
// ten thousand favourites costs what a short one does. GUI thread only.

#include "ui/common/lazy_card_column.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace keelgate {

class FavoritesState;
class ResultCard;

// One package of the list, as its card shows it.
struct ResultRow {
    QString name;
    std::optional<QString> package_id;  // absent: the card offers no install and no favourite toggle
    QString source;

    bool operator==(const ResultRow&) const = default;
};

// A new list keeps the card of every row that is in it unchanged (equal rows keep their
// order); the cards of rows that are gone are deleted later, never at once, so a card may
// replace the list from inside its own handlers. A card shows the program state's install
// of its package, so a card dropped and built anew while the install runs shows it too.
class ResultColumn : public LazyCardColumn {
    Q_OBJECT
public:
    // `on_favorites_changed` goes to every card: it is called after a favourite change
    // made from the card's menu.
    ResultColumn(QScrollArea* scroll, std::function<void()> on_favorites_changed, QWidget* parent = nullptr);

    // The rows to show, in order: a list of the column's own.
    void set_rows(const QList<ResultRow>& rows, Scroll scroll = Scroll::Keep);
    // The favourites by name, read where `favorites` (which outlives the column) keeps
    // them rather than copied, so that showing a long list costs what a short one does;
    // called again after each of their changes.
    void show_favorites(const FavoritesState* favorites, Scroll scroll = Scroll::Keep);
    // The rows shown: their number and each one.
    qsizetype row_count() const;
    ResultRow row(qsizetype index) const;
    // The cards that exist, top to bottom.
    QList<ResultCard*> cards() const;
    // The card of row `index`, or null while that row has none.
    ResultCard* card_at(qsizetype index) const;
    // Scrolls row `index` into view, so that its card exists; null for no such row.
    ResultCard* reveal(qsizetype index);

protected:
    QWidget* make_card(qsizetype index) override;
    bool card_fits(const QWidget* card, qsizetype index) const override;

private:
    std::function<void()> on_favorites_changed_;
    QList<ResultRow> rows_;
    // While set, the rows are these favourites by name and rows_ is empty.
    const FavoritesState* favorites_ = nullptr;
};

}  // namespace keelgate
