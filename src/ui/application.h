#pragma once
// The program's application object: a QApplication whose event dispatch catches the
// errors that escape slots, timers and event handlers (logged at CRITICAL by the global
// hooks; the event loop goes on), and the end of the program. Every way out begins
// quitting in the program state first (ProgramState::begin_quit): the main window's close,
// the end of the session, SIGTERM on Linux, and whoever else calls it (the tray's "Exit",
// the installer of a newer version). Once quitting has begun, the application closes any
// open box and the main window, so the event loop ends normally with exit code 0.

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

    // The main window: its close begins quitting, and the end of the program closes it
    // (after any modal dialog above it). From the first call on, the end of the session
    // begins quitting too.
    void set_main_window(QWidget* window);

    // True once a SIGTERM was acted on. main() checks it before the event loop starts:
    // a window closed before exec() does not end a loop that has not begun.
    bool termination_handled() const { return termination_handled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void on_termination_signal();
    // Quitting has begun: the open boxes, then the main window, are closed.
    void end_program();

    QSocketNotifier* termination_notifier_ = nullptr;
    QPointer<QWidget> main_window_;
    bool termination_handled_ = false;
    bool follows_program_state_ = false;
    bool program_ending_ = false;
};

}  // namespace keelgate
