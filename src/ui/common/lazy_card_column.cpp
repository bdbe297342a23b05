// The card column that builds cards only for the rows in and near the visible part of its
// scroll area, and keeps the cards that still fit their rows across changes.

#include "ui/common/lazy_card_column.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimerEvent>

#include <utility>

namespace keelgate {

namespace {

// The height taken for the view while the list is not on screen yet: about a window's.
constexpr int kUnshownViewHeight = 700;

// A card that leaves the list: gone from view now, deleted once control is back in the
// event loop (it may be running one of its own handlers).
void discard(QWidget* card) {
    card->hide();
    card->deleteLater();
}

// Gives the keyboard focus to a card: to its first control that takes the focus from the
// keyboard, or else to the card itself (it has none while its row's action runs).
void focus_card(QWidget* card) {
    for (QWidget* child : card->findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(card)) {
            child->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    card->setFocus(Qt::OtherFocusReason);
}

}  // namespace

LazyCardColumn::LazyCardColumn(QScrollArea* scroll, QWidget* parent) : QWidget(parent), scroll_(scroll) {
    scrolled_ = connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { sync(); });
}

LazyCardColumn::~LazyCardColumn() {
    // The subclass is gone already: no scrolling may ask it for cards any more.
    disconnect(scrolled_);
}

void LazyCardColumn::rows_changed(qsizetype count, Scroll scroll) {
    row_count_ = count;
    updateGeometry();
    setMinimumHeight(total_height());
    if (scroll == Scroll::ToTop) scroll_->verticalScrollBar()->setValue(0);
    sync();
}

QWidget* LazyCardColumn::reveal_row(qsizetype index) {
    if (index < 0 || index >= row_count_) return nullptr;
    if (row_height_ > 0) {
        const int top = static_cast<int>(index) * (row_height_ + kSpacing);
        scroll_->ensureVisible(0, top + row_height_ / 2, 0, row_height_ / 2 + kSpacing);
    }
    sync();
    return cards_.value(index);
}

int LazyCardColumn::total_height() const {
    if (row_count_ == 0 || row_height_ == 0) return 0;
    return static_cast<int>(row_count_) * (row_height_ + kSpacing) - kSpacing;
}

QSize LazyCardColumn::sizeHint() const { return {0, total_height()}; }
QSize LazyCardColumn::minimumSizeHint() const { return {0, total_height()}; }

void LazyCardColumn::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sync();
}

void LazyCardColumn::timerEvent(QTimerEvent* event) {
    if (event->timerId() != margin_timer_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    margin_timer_.stop();
    sync(Build::WithMargin);
}

QWidget* LazyCardColumn::take_fitting(qsizetype index, QList<QWidget*>& pool) const {
    // The first card that fits, so that cards of equal rows keep their order.
    for (QWidget*& card : pool) {
        if (card && card_fits(card, index)) return std::exchange(card, nullptr);
    }
    return nullptr;
}

QWidget* LazyCardColumn::take_or_make(qsizetype index, QList<QWidget*>& pool) {
    if (QWidget* card = take_fitting(index, pool)) return card;
    QWidget* card = make_card(index);
    if (!card) return nullptr;
    card->ensurePolished();
    const int height = card->sizeHint().height();
    if (height > row_height_) {
        row_height_ = height;
        setMinimumHeight(total_height());
    }
    return card;
}

void LazyCardColumn::sync(Build build) {
    if (syncing_) return;
    syncing_ = true;
    // The row whose card holds the keyboard focus (a button pressed from the keyboard).
    qsizetype focus_row = -1;
    QWidget* focus_card_now = nullptr;
    if (QWidget* focused = QApplication::focusWidget()) {
        for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
            if (it.value() == focused || it.value()->isAncestorOf(focused)) {
                focus_row = it.key();
                focus_card_now = it.value();
            }
        }
    }
    // The cards that exist, top to bottom, to be taken for the rows shown now.
    QList<QWidget*> pool = cards_.values();
    cards_.clear();

    bool margin_missing = false;

    // The first card tells the height of every row; it is kept below only if its row is
    // among those shown.
    if (row_height_ == 0 && row_count_ > 0) {
        if (QWidget* probe = take_or_make(0, pool)) pool.prepend(probe);
    }
    if (row_height_ > 0 && row_count_ > 0) {
        // The rows within one view height above and below the visible part.
        const int view_height = scroll_->isVisible() ? qMax(scroll_->viewport()->height(), 1) : kUnshownViewHeight;
        // Fewer rows than before: the scroll bar takes its new range only later.
        const int view_top = qMin(scroll_->verticalScrollBar()->value(), qMax(total_height() - view_height, 0));
        const int pitch = row_height_ + kSpacing;
        const auto row_at = [&](int y) { return qBound<qsizetype>(0, qsizetype(y / pitch), row_count_ - 1); };
        const qsizetype first = row_at(view_top - view_height);
        const qsizetype last = row_at(view_top + 2 * view_height);
        const qsizetype first_in_view = row_at(view_top);
        const qsizetype last_in_view = row_at(view_top + view_height - 1);
        for (qsizetype i = first; i <= last; ++i) {
            const bool build_now = (i >= first_in_view && i <= last_in_view) || build == Build::WithMargin;
            // A row in the margin keeps a card that fits it; a new one waits for a later turn.
            if (QWidget* card = build_now ? take_or_make(i, pool) : take_fitting(i, pool)) {
                cards_.insert(i, card);
            } else if (!build_now) {
                margin_missing = true;
            }
        }
    }
    if (margin_missing) {
        if (!margin_timer_.isActive()) margin_timer_.start(0, this);
    } else {
        margin_timer_.stop();
    }

    // Placed with the final pitch: a card taller than the first one raises it.
    const int pitch = row_height_ + kSpacing;
    const int width = qMax(this->width() - kRightMargin, 0);
    for (auto it = cards_.cbegin(); it != cards_.cend(); ++it) {
        it.value()->setGeometry(0, static_cast<int>(it.key()) * pitch, width, row_height_);
        if (it.value()->isHidden()) it.value()->show();
    }
    // A focused card that goes hands the focus to the card of its row, or of the nearest
    // row, before it is hidden: otherwise the focus would leave the list along the focus
    // chain, out to the next control that takes it (the sidebar).
    if (focus_card_now && pool.contains(focus_card_now)) {
        auto heir = cards_.lowerBound(focus_row);
        if (heir == cards_.end() && !cards_.isEmpty()) --heir;
        if (heir != cards_.end())
            focus_card(heir.value());
        else
            scroll_->setFocus(Qt::OtherFocusReason);
    }
    for (QWidget* card : std::as_const(pool)) {
        if (card) discard(card);
    }
    syncing_ = false;
}

}  // namespace keelgate
