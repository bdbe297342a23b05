// The package search page's list column: result cards for the rows near the view.

#include "ui/screens/result_column.h"

#include "app/favorites_state.h"
#include "ui/screens/result_card.h"

namespace keelgate {

ResultColumn::ResultColumn(QScrollArea* scroll, std::function<void()> on_favorites_changed, QWidget* parent)
    : LazyCardColumn(scroll, parent), on_favorites_changed_(std::move(on_favorites_changed)) {}

void ResultColumn::set_rows(const QList<ResultRow>& rows, Scroll scroll) {
    // row_count() and row() prefer the favourites whenever this pointer is set, so it is cleared
    // before rows_changed() runs; otherwise the new rows would stay hidden behind the favourites.
    favorites_ = nullptr;
    rows_ = rows;
    rows_changed(rows_.size(), scroll);
}

void ResultColumn::show_favorites(const FavoritesState* favorites, Scroll scroll) {
    rows_.clear();
    favorites_ = favorites;
    // Counted only after the pointer is set, so the number comes from the favourites and not from
    // the list just emptied.
    rows_changed(row_count(), scroll);
}

qsizetype ResultColumn::row_count() const {
    if (favorites_) return favorites_->favorites().size();
    return rows_.size();
}

// Must choose its source by the same test as row_count(), or an index within the count could fall
// outside the list read here.
ResultRow ResultColumn::row(qsizetype index) const {
    if (favorites_) {
        const FavoriteApp& favorite = favorites_->favorites().by_name().at(index);
        return ResultRow{favorite.name, favorite.package_id, favorite.source};
    }
    return rows_.at(index);
}

QList<ResultCard*> ResultColumn::cards() const {
    QList<ResultCard*> shown;
    // The cast is unchecked: it holds because make_card() builds nothing but ResultCards.
    for (QWidget* card : card_widgets()) shown.append(static_cast<ResultCard*>(card));
    return shown;
}

ResultCard* ResultColumn::card_at(qsizetype index) const { return static_cast<ResultCard*>(card_widget(index)); }

ResultCard* ResultColumn::reveal(qsizetype index) { return static_cast<ResultCard*>(reveal_row(index)); }

QWidget* ResultColumn::make_card(qsizetype index) {
    const ResultRow shown = row(index);
    return new ResultCard(shown.name, shown.package_id, shown.source, this, on_favorites_changed_);
}

// Compares identity only, as the card follows its install state itself. An absent identifier and
// an empty one differ, so such a card is not reused.
bool ResultColumn::card_fits(const QWidget* card, qsizetype index) const {
    const auto* result_card = static_cast<const ResultCard*>(card);
    return ResultRow{result_card->name, result_card->package_id, result_card->source} == row(index);
}

}  // namespace keelgate
