// The application object: event dispatch that catches what escapes a handler, and on
// Linux the SIGTERM handler that closes the main window through the event loop.

#include "ui/application.h"

#include "core/exception_hooks.h"
#include "ui/program_state.h"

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

void Application::set_main_window(QWidget* window) { main_window_ = window; }

void Application::on_termination_signal() {
#if defined(Q_OS_UNIX)
    char buffer[64];
    while (::read(g_termination_pipe[0], buffer, sizeof buffer) > 0) {
    }
#endif
    termination_handled_ = true;
    // The boxes closed below must not start what would follow them (the next update of a
    // queue, a scan).
    get_program_state()->begin_quit();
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
