// The package search page's list column: result cards for the rows near the view.

#include "ui/screens/result_column.h"

#include "ui/screens/result_card.h"

namespace keelgate {

ResultColumn::ResultColumn(QScrollArea* scroll, std::function<void()> on_favorites_changed, QWidget* parent)
    : LazyCardColumn(scroll, parent), on_favorites_changed_(std::move(on_favorites_changed)) {}

void ResultColumn::set_rows(const QList<ResultRow>& rows, Scroll scroll) {
    rows_ = rows;
    rows_changed(rows_.size(), scroll);
}

void ResultColumn::remove_rows(const std::function<bool(const ResultRow&)>& drop) {
    if (rows_.removeIf(drop) > 0) rows_changed(rows_.size(), Scroll::Keep);
}

void ResultColumn::remove_rows_at(const QList<qsizetype>& indices) {
    if (indices.isEmpty()) return;
    // From the back, so that the rows still to go stay where they are.
    for (qsizetype i = indices.size() - 1; i >= 0; --i) rows_.remove(indices.at(i));
    rows_changed(rows_.size(), Scroll::Keep);
}

QList<ResultCard*> ResultColumn::cards() const {
    QList<ResultCard*> shown;
    for (QWidget* card : card_widgets()) shown.append(static_cast<ResultCard*>(card));
    return shown;
}

ResultCard* ResultColumn::card_at(qsizetype index) const { return static_cast<ResultCard*>(card_widget(index)); }

ResultCard* ResultColumn::reveal(qsizetype index) { return static_cast<ResultCard*>(reveal_row(index)); }

QWidget* ResultColumn::make_card(qsizetype index) {
    const ResultRow& row = rows_.at(index);
    return new ResultCard(row.name, row.package_id, row.source, this, on_favorites_changed_);
}

bool ResultColumn::card_fits(const QWidget* card, qsizetype index) const {
    const auto* result_card = static_cast<const ResultCard*>(card);
    const ResultRow& row = rows_.at(index);
    return result_card->name == row.name && result_card->package_id == row.package_id && result_card->source == row.source;
}

}  // namespace keelgate
