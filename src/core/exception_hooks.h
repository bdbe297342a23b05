#pragma once
// The last line of defence against errors that no other code handles. Once the hooks
// are installed every such error is logged at CRITICAL with its report (the trace of
// the throw where the platform gives one, then the error's kind and message):
//  - on the GUI thread, an error escaping a slot, timer or event handler is caught at
//    event dispatch (Application::notify, src/ui/application.h), logged, and the event
//    loop goes on; one escaping main() is logged and the process ends with exit code 1;
//  - on a worker thread, the thread's body runs inside run_guarded(), which logs the
//    error naming the thread and lets only that thread end;
//  - anything that still reaches std::terminate (a noexcept function, a destructor, a
//    thread started without run_guarded) is logged before the process aborts.
// A user interrupt (Ctrl+C, SIGINT) is no exception in C++: its default action stays,
// and nothing is logged for it.

#include "core/logger.h"

#include <QString>

#include <exception>
#include <functional>

namespace keelgate {

// Makes `logger` the hooks' logger and installs the terminate handler. Called once by
// main(), right after logging is set up. Before it, the hooks write to the "main" logger.
void install_global_exception_hooks(const Logger& logger);

// CRITICAL "Eccezione non gestita: %s" with the error's report, on the hooks' logger.
// Never throws.
void handle_exception(const std::exception_ptr& error) noexcept;

// CRITICAL "Eccezione non gestita nel thread '%s': %s" with the thread's name and the
// error's report. An empty name takes the current QThread's object name, and
// "sconosciuto" when that is empty too. Never throws.
void handle_thread_exception(const std::exception_ptr& error, const QString& thread_name) noexcept;

// The entry wrapper of every worker thread's body: runs `body`, and when an error
// escapes it, logs it through handle_thread_exception() and returns false; the thread
// then ends normally, the rest of the program goes on. True when `body` returned.
bool run_guarded(const QString& thread_name, const std::function<void()>& body) noexcept;

// The full report of an error: the lines of its trace (where the platform records one),
// then one line "<kind>: <message>" (only "<kind>" when the message is empty).
QString exception_report(const std::exception_ptr& error);

// The message of an error: what() for std::exception (OsError's own message), else empty.
QString exception_message(const std::exception_ptr& error);

namespace exception_hooks {

// The text for a missing thread name.
inline constexpr char kUnknownName[] = "sconosciuto";

}  // namespace exception_hooks

}  // namespace keelgate
