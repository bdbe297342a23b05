// The column captions kept in line with the cards below them as the scroll bar comes
// and goes.

#include "ui/common/column_alignment.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace keelgate {

namespace {

class HeaderAligner : public QObject {
public:
    HeaderAligner(QWidget* header, QScrollArea* scroll, int card_margin, int card_frame, int list_right_margin)
        : QObject(header), header_(header), scroll_(scroll), card_margin_(card_margin), card_frame_(card_frame),
          list_right_margin_(list_right_margin) {
        // The area's frame and the scroll bar's width are known only once the style sheet
        // applies and the area is laid out.
        scroll->verticalScrollBar()->installEventFilter(this);
        scroll->viewport()->installEventFilter(this);
        header->installEventFilter(this);
        update();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (scroll_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Resize ||
                        event->type() == QEvent::Move)) {
            if (watched == scroll_->verticalScrollBar() || watched == scroll_->viewport() || watched == header_) update();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update() {
        if (!header_ || !header_->layout()) return;
        int left = card_margin_ + card_frame_;
        int right = card_margin_ + card_frame_ + list_right_margin_;
        if (scroll_) {
            // What the area takes left and right of its viewport: its frame, and the
            // scroll bar while it shows.
            left += scroll_->frameWidth();
            right += scroll_->frameWidth();
            QScrollBar* bar = scroll_->verticalScrollBar();
            if (bar->isVisibleTo(scroll_)) right += bar->width();
        }
        const QMargins old = header_->layout()->contentsMargins();
        if (old.left() != left || old.right() != right) header_->layout()->setContentsMargins(left, old.top(), right, old.bottom());
    }

    QPointer<QWidget> header_;
    QPointer<QScrollArea> scroll_;
    int card_margin_;
    int card_frame_;
    int list_right_margin_;
};

}  // namespace

void align_header_with_cards(QWidget* header, QScrollArea* scroll, int card_margin, int card_frame,
                             int list_right_margin) {
    if (!header || !scroll) return;
    new HeaderAligner(header, scroll, card_margin, card_frame, list_right_margin);
}

}  // namespace keelgate
