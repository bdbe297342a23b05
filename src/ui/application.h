#pragma once
// The program's application object: a QApplication whose event dispatch catches the
// errors that escape slots, timers and event handlers (logged at CRITICAL by the global
// hooks; the event loop goes on), and, on Linux, closes the main window when the
// process gets SIGTERM, so the event loop ends normally with exit code 0.

#include <QApplication>
#include <QPointer>

class QSocketNotifier;
class QWidget;

namespace keelgate {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    bool notify(QObject* receiver, QEvent* event) override;

    // Installs the SIGTERM handler. Called first thing in main(), before any other
    // start-up step: a SIGTERM that arrives before the event loop runs is kept and acted
    // on once it does. Ctrl+C (SIGINT) keeps its default action. Does nothing on Windows.
    static void install_termination_handler();

    // The window that SIGTERM closes (after any modal dialog above it).
    void set_main_window(QWidget* window);

    // True once a SIGTERM was acted on. main() checks it before the event loop starts:
    // a window closed before exec() does not end a loop that has not begun.
    bool termination_handled() const { return termination_handled_; }

private:
    void on_termination_signal();

    QSocketNotifier* termination_notifier_ = nullptr;
    QPointer<QWidget> main_window_;
    bool termination_handled_ = false;
};

}  // namespace keelgate
