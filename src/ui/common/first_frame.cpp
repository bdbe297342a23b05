// Work run once a window has painted for the first time.

#include "ui/common/first_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace keelgate {

namespace {

constexpr int kFallbackDelayMs = 2000;

class FirstFrameWatcher : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> action)
        : QObject(window), window_(window), action_(std::move(action)) {
        window->installEventFilter(this);
        QTimer::singleShot(kFallbackDelayMs, this, [this] { fire(); });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The paint that is being delivered is the first frame: act once it is done.
        if (watched == window_ && event->type() == QEvent::Paint) {
            window_->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { fire(); });
        }
        return false;
    }

private:
    void fire() {
        if (fired_) return;
        fired_ = true;
        if (window_) window_->removeEventFilter(this);
        const std::function<void()> action = std::move(action_);
        // The action may run a modal loop, in which the window (our parent) can go.
        const QPointer<FirstFrameWatcher> self(this);
        if (window_ && action) action();
        if (self) self->deleteLater();
    }

    QPointer<QWidget> window_;
    std::function<void()> action_;
    bool fired_ = false;
};

}  // namespace

void call_after_first_frame(QWidget* window, std::function<void()> action) {
    if (!window) return;
    new FirstFrameWatcher(window, std::move(action));
}

}  // namespace keelgate
