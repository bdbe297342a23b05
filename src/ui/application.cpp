// The application object: event dispatch that catches what escapes a handler, the ways
// out of the program (the main window's close, the end of the session, SIGTERM on Linux),
// each beginning quitting first, and the end of the program once it has begun.

#include "ui/application.h"

#include "app/program_state.h"
#include "core/exception_hooks.h"

#include <QEvent>
#include <QSocketNotifier>
#include <QWidget>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace keelgate {

namespace {

#if defined(Q_OS_UNIX)
// The self-pipe: the signal handler writes one byte, the event loop reads it.
int g_termination_pipe[2] = {-1, -1};

extern "C" void on_sigterm(int) {
    const int saved_errno = errno;
    const char byte = 'T';
    [[maybe_unused]] const ssize_t written = ::write(g_termination_pipe[1], &byte, 1);
    errno = saved_errno;
}
#endif

}  // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
#if defined(Q_OS_UNIX)
    if (g_termination_pipe[0] >= 0) {
        termination_notifier_ = new QSocketNotifier(g_termination_pipe[0], QSocketNotifier::Read, this);
        connect(termination_notifier_, &QSocketNotifier::activated, this, &Application::on_termination_signal);
    }
#endif
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handle_exception(std::current_exception());
        return false;
    }
}

void Application::install_termination_handler() {
#if defined(Q_OS_UNIX)
    if (g_termination_pipe[0] >= 0) return;
    if (::pipe2(g_termination_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_termination_pipe[0] = g_termination_pipe[1] = -1;
        return;
    }
    struct sigaction action {};
    action.sa_handler = &on_sigterm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

void Application::set_main_window(QWidget* window) {
    if (main_window_) main_window_->removeEventFilter(this);
    main_window_ = window;
    if (window) window->installEventFilter(this);
    if (follows_program_state_) return;
    follows_program_state_ = true;
    ProgramState* state = get_program_state();
    // On the next turn of the event loop: never inside the caller's own steps (a close
    // under way, the session manager's request, an installer being started).
    connect(state, &ProgramState::quitting_begun, this, &Application::end_program, Qt::QueuedConnection);
    // The session ends (Windows asks every program before it logs off or shuts down).
    connect(this, &QGuiApplication::commitDataRequest, state, [state] { state->begin_quit(); });
}

bool Application::eventFilter(QObject* watched, QEvent* event) {
    // The main window closes (its close button, or close() from anywhere): quitting begins
    // before the close goes on, so the boxes it takes along start nothing after them.
    if (event->type() == QEvent::Close && watched == main_window_) get_program_state()->begin_quit();
    return QApplication::eventFilter(watched, event);
}

void Application::on_termination_signal() {
#if defined(Q_OS_UNIX)
    char buffer[64];
    while (::read(g_termination_pipe[0], buffer, sizeof buffer) > 0) {
    }
#endif
    termination_handled_ = true;
    // The boxes closed below must not start what would follow them (the next update of a
    // queue, a scan). Before the main window exists (a box that says why the start cannot
    // go on) there is no program state to tell, and none is made: it needs the data folder.
    if (follows_program_state_) get_program_state()->begin_quit();
    end_program();
}

void Application::end_program() {
    // Once: SIGTERM ends the program at once and through the program state's signal.
    if (program_ending_) return;
    program_ending_ = true;
    // A modal dialog runs its own loop and keeps the window from closing: close it first.
    // A box that refuses to close (a question without an escape button) is hidden, which
    // ends its loop as well.
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == main_window_) break;
        modal->close();
        if (modal->isVisible()) modal->hide();
        if (QApplication::activeModalWidget() == modal) break;
    }
    if (main_window_) {
        main_window_->close();
    } else {
        QApplication::closeAllWindows();
    }
}

}  // namespace keelgate
