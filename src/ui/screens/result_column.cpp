// The package search page's list column: result cards for the rows in and near the
// visible part of the scroll area, kept across new lists while their row is unchanged.

#include "ui/screens/result_column.h"

#include "ui/screens/result_card.h"

#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace keelgate {

namespace {

// The height taken for the view while the list is not on screen yet: about a window's.
constexpr int kUnshownViewHeight = 700;

// A card that leaves the list: gone from view now, deleted once control is back in the
// event loop (it may be running one of its own handlers).
void discard(ResultCard* card) {
    card->hide();
    card->deleteLater();
}

}  // namespace

ResultColumn::ResultColumn(QScrollArea* scroll, std::function<void()> on_favorites_changed, QWidget* parent)
    : QWidget(parent), scroll_(scroll), on_favorites_changed_(std::move(on_favorites_changed)) {
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ResultColumn::sync);
}

void ResultColumn::set_rows(const QList<ResultRow>& rows, Scroll scroll) {
    // The cards of the old list wait for the rows of the new one by content; sync() takes
    // those it needs and deletes the rest. Duplicate rows keep their order.
    QList<qsizetype> indexes = cards_.keys();
    std::sort(indexes.begin(), indexes.end());
    for (qsizetype index : std::as_const(indexes)) spare_[rows_.at(index)].append(cards_.value(index));
    cards_.clear();

    rows_ = rows;
    updateGeometry();
    setMinimumHeight(total_height());
    if (scroll == Scroll::ToTop) scroll_->verticalScrollBar()->setValue(0);
    sync();
}

QList<ResultCard*> ResultColumn::cards() const {
    QList<qsizetype> indexes = cards_.keys();
    std::sort(indexes.begin(), indexes.end());
    QList<ResultCard*> shown;
    shown.reserve(indexes.size());
    for (qsizetype index : std::as_const(indexes)) shown.append(cards_.value(index));
    return shown;
}

ResultCard* ResultColumn::reveal(qsizetype index) {
    if (index < 0 || index >= rows_.size()) return nullptr;
    if (row_height_ > 0) {
        const int top = static_cast<int>(index) * (row_height_ + kSpacing);
        scroll_->ensureVisible(0, top + row_height_ / 2, 0, row_height_ / 2 + kSpacing);
    }
    sync();
    return cards_.value(index);
}

int ResultColumn::total_height() const {
    if (rows_.isEmpty() || row_height_ == 0) return 0;
    return static_cast<int>(rows_.size()) * (row_height_ + kSpacing) - kSpacing;
}

QSize ResultColumn::sizeHint() const { return {0, total_height()}; }
QSize ResultColumn::minimumSizeHint() const { return {0, total_height()}; }

void ResultColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sync();
}

ResultCard* ResultColumn::take_or_make(qsizetype index, QHash<qsizetype, ResultCard*>& previous) {
    if (ResultCard* card = previous.take(index)) return card;
    const ResultRow& row = rows_.at(index);
    const auto spare = spare_.find(row);
    if (spare != spare_.end() && !spare->isEmpty()) return spare->takeFirst();

    auto* card = new ResultCard(row.name, row.package_id, row.source, this, on_favorites_changed_);
    card->ensurePolished();
    const int height = card->sizeHint().height();
    if (height > row_height_) {
        row_height_ = height;
        setMinimumHeight(total_height());
    }
    return card;
}

void ResultColumn::sync() {
    if (syncing_) return;
    syncing_ = true;
    QHash<qsizetype, ResultCard*> previous;
    previous.swap(cards_);

    // The rows within one view height above and below the visible part.
    const int view_height = scroll_->isVisible() ? qMax(scroll_->viewport()->height(), 1) : kUnshownViewHeight;
    // A shorter list than before: the scroll bar takes its new range only later.
    const int view_top = qMin(scroll_->verticalScrollBar()->value(), qMax(total_height() - view_height, 0));

    // The first card tells the height of every row; it is kept below only if its row is
    // among those shown.
    if (row_height_ == 0 && !rows_.isEmpty()) previous.insert(0, take_or_make(0, previous));
    if (row_height_ > 0 && !rows_.isEmpty()) {
        const int pitch = row_height_ + kSpacing;
        const qsizetype first = qBound<qsizetype>(0, qsizetype((view_top - view_height) / pitch), rows_.size() - 1);
        const qsizetype last = qBound<qsizetype>(0, qsizetype((view_top + 2 * view_height) / pitch), rows_.size() - 1);
        for (qsizetype i = first; i <= last; ++i) cards_.insert(i, take_or_make(i, previous));
    }
    // A card out of range whose install runs stays, so that its outcome is still shown;
    // so does one of the old list whose row is still in the new one.
    for (auto it = previous.begin(); it != previous.end();) {
        if (it.value()->is_installing()) {
            cards_.insert(it.key(), it.value());
            it = previous.erase(it);
        } else {
            ++it;
        }
    }
    const bool spare_installing = std::any_of(spare_.cbegin(), spare_.cend(), [](const QList<ResultCard*>& cards) {
        return std::any_of(cards.cbegin(), cards.cend(), [](const ResultCard* card) { return card->is_installing(); });
    });
    for (qsizetype i = 0; spare_installing && i < rows_.size(); ++i) {
        if (cards_.contains(i)) continue;
        const auto spare = spare_.find(rows_.at(i));
        if (spare == spare_.end()) continue;
        const auto installing = std::find_if(spare->begin(), spare->end(), [](const ResultCard* card) { return card->is_installing(); });
        if (installing == spare->end()) continue;
        cards_.insert(i, *installing);
        spare->erase(installing);
    }

    // Placed with the final pitch: a card taller than the first one raises it.
    const int pitch = row_height_ + kSpacing;
    const int width = qMax(this->width() - kRightMargin, 0);
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        it.value()->setGeometry(0, static_cast<int>(it.key()) * pitch, width, row_height_);
        if (it.value()->isHidden()) it.value()->show();
    }

    for (ResultCard* card : std::as_const(previous)) discard(card);
    for (const QList<ResultCard*>& cards : std::as_const(spare_)) {
        for (ResultCard* card : cards) discard(card);
    }
    spare_.clear();
    syncing_ = false;
}

}  // namespace keelgate
