#pragma once
// Answers the modal windows (message boxes, file dialogs, menus) that the widget under test
// opens from inside its own event handling, as a user would: a check runs on the event
// loop until the window shows, then `answer` reads and closes it.
//
//   ModalAnswers answers;
//   answers.next<QMessageBox>([&](QMessageBox* box) { text = box->text(); box->accept(); });
//   card->findChild<QPushButton*>()->click();     // the box opens and is answered
//   QTRY_VERIFY(answers.all_answered());

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace keelgate::testing {

class ModalAnswers {
public:
    ModalAnswers() {
        timer_ = std::make_unique<QTimer>();
        timer_->setInterval(5);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { poll(); });
    }

    // Queues an answer for the next window of type T (a QMenu is looked for among the
    // popups, anything else among the modal windows). Answers are given in queue order.
    template <class T>
    void next(std::function<void(T*)> answer) {
        answers_.append([answer](QWidget* widget) {
            T* typed = qobject_cast<T*>(widget);
            if (!typed) return false;
            answer(typed);
            return true;
        });
        popup_.append(std::is_base_of_v<QMenu, T>);
        timer_->start();
    }

    bool all_answered() const { return answers_.isEmpty(); }
    int answered() const { return answered_; }

private:
    void poll() {
        if (answers_.isEmpty()) {
            timer_->stop();
            return;
        }
        QWidget* widget = popup_.first() ? QApplication::activePopupWidget() : QApplication::activeModalWidget();
        if (!widget || !widget->isVisible()) return;
        if (answers_.first()(widget)) {
            answers_.removeFirst();
            popup_.removeFirst();
            ++answered_;
        }
    }

    std::unique_ptr<QTimer> timer_;
    QList<std::function<bool(QWidget*)>> answers_;
    QList<bool> popup_;
    int answered_ = 0;
};

// The text and title of a message box, then closes it with its default button.
struct BoxSeen {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString parent_class;
};

inline std::function<void(QMessageBox*)> record_box(BoxSeen* seen) {
    return [seen](QMessageBox* box) {
        seen->title = box->windowTitle();
        // Without the zero-width spaces that let a long word wrap: the text as written.
        seen->text = QString(box->text()).remove(QChar(0x200B));
        seen->format = box->textFormat();
        seen->icon = box->icon();
        seen->parent_class = box->parentWidget() ? QString::fromLatin1(box->parentWidget()->metaObject()->className()) : QString();
        box->accept();
    };
}

}  // namespace keelgate::testing
