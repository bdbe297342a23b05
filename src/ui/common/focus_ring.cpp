// The focus ring: one ring widget, moved to whichever control has the keyboard focus.

#include "ui/common/focus_ring.h"

#include "ui/theme.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace keelgate {

namespace {

constexpr int kGap = 1;    // between the control's edge and the ring
constexpr int kLine = 2;   // the ring's width
constexpr int kMargin = kGap + kLine;
constexpr qreal kCornerRadius = 6 + kMargin;  // the controls' 6 px corners, grown by the margin

// A QFocusFrame only for what that class means to Qt: screen readers never see it among the
// window's children. It takes none of the base's geometry or painting; it is placed by hand
// in the control's parent, above its siblings, and lets every click through.
class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget* parent) : QFocusFrame(parent) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    QWidget* target() const { return isVisible() ? target_.data() : nullptr; }

    void attach(QWidget* target) {
        if (target_ != target) {
            if (target_) target_->removeEventFilter(this);
            target_ = target;
            if (target_) target_->installEventFilter(this);
        }
        place();
    }

    void detach() { attach(nullptr); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == target_) {
            switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
            case QEvent::ZOrderChange:
                place();
                break;
            default:
                break;
            }
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        if (!target_) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(COLORS.color("accent"), kLine);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRectF ring = QRectF(rect()).adjusted(kLine / 2.0, kLine / 2.0, -kLine / 2.0, -kLine / 2.0);
        // The chips are pills: their ring is one too.
        const bool pill = target_->objectName() == QLatin1String("categoryChip");
        const qreal radius = qMin(pill ? ring.height() / 2 : kCornerRadius, qMin(ring.width(), ring.height()) / 2);
        painter.drawRoundedRect(ring, radius, radius);
    }

private:
    // Around the control, inside its parent; along the control's own edge where the parent
    // leaves no room outside it (a sidebar entry as wide as the sidebar).
    void place() {
        QWidget* parent = target_ ? target_->parentWidget() : nullptr;
        if (!target_ || !parent || target_->isWindow() || !target_->isVisible()) {
            hide();
            return;
        }
        if (parentWidget() != parent) setParent(parent);
        const QRect around = target_->geometry().adjusted(-kMargin, -kMargin, kMargin, kMargin) & parent->rect();
        if (around.width() <= 2 * kLine || around.height() <= 2 * kLine) {
            hide();
            return;
        }
        setGeometry(around);
        raise();
        show();
        update();
    }

    QPointer<QWidget> target_;
};

// Follows the focus through the whole application and keeps the one ring on it.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(QApplication& app) : QObject(&app) {
        setObjectName(QStringLiteral("focusRingWatcher"));
        app.installEventFilter(this);
    }

    QWidget* target() const { return ring_ ? ring_->target() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        try {
            switch (event->type()) {
            case QEvent::FocusIn:
                if (watched->isWidgetType()) focus_in(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::FocusOut:
                if (watched->isWidgetType()) focus_out(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event)->reason());
                break;
            case QEvent::KeyPress:
                if (watched->isWidgetType()) key_pressed(static_cast<QKeyEvent*>(event)->key());
                break;
            default:
                break;
            }
        } catch (...) {
            // Only a drawing aid: the event goes on as it came.
        }
        return false;
    }

private:
    static bool ringable(const QWidget* widget) {
        if (!widget || widget->isWindow() || !widget->parentWidget()) return false;
        // Menus and a combo box's open list mark their current row themselves.
        const Qt::WindowType window = widget->window()->windowType();
        return window != Qt::Popup && window != Qt::ToolTip;
    }

    void focus_in(QWidget* widget, Qt::FocusReason reason) {
        if (widget != QApplication::focusWidget()) return;
        switch (reason) {
        case Qt::MouseFocusReason:
            keyboard_ = false;
            break;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::MenuBarFocusReason:
        case Qt::OtherFocusReason:
            keyboard_ = true;
            break;
        default:  // back from a menu or another window: as it was
            break;
        }
        show_on(widget);
    }

    void focus_out(QWidget* widget, Qt::FocusReason reason) {
        // A menu over the control or another window in front of it: the focus comes back.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) return;
        if (ring_ && ring_->target() == widget) ring_->detach();
    }

    void key_pressed(int key) {
        switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!keyboard_) {
                keyboard_ = true;
                show_on(QApplication::focusWidget());
            }
            break;
        default:
            break;
        }
    }

    void show_on(QWidget* widget) {
        if (!keyboard_ || !ringable(widget)) {
            if (ring_) ring_->detach();
            return;
        }
        // The ring lives in the control's parent and goes with it when that parent goes.
        if (!ring_) ring_ = new FocusRing(widget->parentWidget());
        ring_->attach(widget);
    }

    QPointer<FocusRing> ring_;
    bool keyboard_ = false;
};

QPointer<FocusWatcher>& watcher() {
    static QPointer<FocusWatcher> instance;
    return instance;
}

}  // namespace

void install_focus_ring(QApplication& app) {
    if (watcher()) return;
    watcher() = new FocusWatcher(app);
}

QWidget* focus_ring_target() { return watcher() ? watcher()->target() : nullptr; }

}  // namespace keelgate
