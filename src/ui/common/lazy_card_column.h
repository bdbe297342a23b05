#pragma once
// A column of cards of one height, one under another at a fixed pitch inside a scroll
// area, of which only the rows in and near the visible part exist as widgets: a long list
// costs what a short one does, whether it is drawn anew, scrolled or filtered. The rows
// themselves and their cards belong to a subclass (the installed applications, the
// packages of the search page). GUI thread only.

#include <QBasicTimer>
#include <QMap>
#include <QMetaObject>
#include <QWidget>

class QScrollArea;

namespace keelgate {

// Whenever the rows change, the view scrolls or the column is resized, the cards that
// exist are matched to the rows now in and near the view, in row order: a card that
// still fits a row (card_fits) is kept for it, with its state (an open menu, a running
// handler); a row without one gets a new card (make_card); the cards left over are
// hidden at once and deleted later, never while one of their own handlers may run.
//
// Only the rows in view get their new cards at once, so that a change is drawn after
// building no more cards than the view shows. The rows in the margin above and below the
// view get theirs on a later turn of the event loop, after that drawing (a timer, not a
// posted event: the posted events are all handled before the window is drawn). That turn
// builds for the rows as they are then: a list replaced in between gets no card of the
// old one.
class LazyCardColumn : public QWidget {
    Q_OBJECT
public:
    ~LazyCardColumn() override;

    // Rows in the margin still wait for their cards, to be built on a later turn of the
    // event loop.
    bool margin_cards_pending() const { return margin_timer_.isActive(); }

    // Where the view stands once new rows are shown.
    enum class Scroll { Keep, ToTop };

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Pixels between two cards, and kept free on the right beside the scroll bar.
    static constexpr int kSpacing = 8;
    static constexpr int kRightMargin = 2;

protected:
    // `scroll` is the scroll area that will show the column.
    explicit LazyCardColumn(QScrollArea* scroll, QWidget* parent = nullptr);

    // The subclass's rows changed: there are `count` now.
    void rows_changed(qsizetype count, Scroll scroll);
    // A new card for row `index`, a child of this column; null for none.
    virtual QWidget* make_card(qsizetype index) = 0;
    // Whether `card`, built for some row before, shows row `index` as it is now.
    virtual bool card_fits(const QWidget* card, qsizetype index) const = 0;

    // The card of row `index`, or null while that row has none.
    QWidget* card_widget(qsizetype index) const { return cards_.value(index); }
    // The cards that exist, top to bottom.
    QList<QWidget*> card_widgets() const { return cards_.values(); }
    // Scrolls row `index` into view, so that its card exists; null for no such row.
    QWidget* reveal_row(qsizetype index);

    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    // Which rows get a new card now: those in view only, or those in the margin too.
    enum class Build { InView, WithMargin };
    void sync(Build build = Build::InView);
    int total_height() const;
    QWidget* take_or_make(qsizetype index, QList<QWidget*>& pool);
    QWidget* take_fitting(qsizetype index, QList<QWidget*>& pool) const;

    QScrollArea* scroll_;
    QMetaObject::Connection scrolled_;
    qsizetype row_count_ = 0;
    // The cards by row.
    QMap<qsizetype, QWidget*> cards_;
    int row_height_ = 0;
    bool syncing_ = false;
    // Runs while rows in the margin wait for their cards.
    QBasicTimer margin_timer_;
};

}  // namespace keelgate
