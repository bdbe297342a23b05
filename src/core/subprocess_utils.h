#pragma once
// Starting console tools: the hidden-window options, the look-up of a tool on the search
// path, and the one runner through which every package-manager command of the program
// goes (argument list, no shell, hidden window, standard input closed, time limit with
// the whole process tree ended, a cap on what is kept of its output, UTF-8 output with CR LF
// and lone CR turned into LF).
// Nothing here writes to the log: the callers say what a failure means to them.

#include "platform/platform.h"

#include <QString>
#include <QStringList>

#include <optional>

class QProcess;

namespace keelgate {

// The process start options that start a console tool without a console window and with
// its window hidden (the platform's creation and start-up flags); a new record on every
// call. Empty (no flags) where the platform has none.
platform::HiddenStartOptions hidden_window_start_options();

// Hands the options to a process that is about to start (on Windows through the
// CreateProcess arguments; elsewhere there is nothing to do).
void apply_hidden_start_options(QProcess& process, const platform::HiddenStartOptions& options);

// The absolute path of the command `name` as found in the folders of the search path
// (PATH), in their order; on Windows with the extensions of PATHEXT. The current folder
// is never searched, nor are relative or empty entries of PATH. Absent when not found.
std::optional<QString> find_executable(const QString& name);

// The most bytes of one output stream (standard output or standard error) a command may
// print. Far above what any package manager prints (a "winget list" of thousands of
// packages is well under a megabyte); a tool that prints more is taken as running away.
inline constexpr qint64 kMaxCapturedOutputBytes = qint64(64) * 1024 * 1024;

enum class RunStatus {
    Ok,              // the command ran to its end (whatever its exit code)
    NotFound,        // the executable was not there when it was to start
    TimedOut,        // the time limit passed; the process tree was ended
    StartError,      // any other failure to start or to talk to the process
    OutputTooLarge,  // a stream passed kMaxCapturedOutputBytes; the process tree was ended
};

struct RunResult {
    RunStatus status = RunStatus::StartError;
    // The exit code as the system gives it: on Windows the 32-bit DWORD (0..4294967295);
    // elsewhere the 8-bit status, or minus the signal number for a process ended by a signal
    // (test builds also take a full code that a fake tool reports, see KEELGATE_TEST_EXIT_CODE_DIR).
    qint64 exit_code = 0;
    QString output;        // standard output, decoded (empty unless Ok)
    QString error_output;  // standard error, decoded (empty unless Ok)
    QString error;         // what went wrong, when status is not Ok

    bool ok() const { return status == RunStatus::Ok; }
};

struct RunOptions {
    int timeout_seconds = 60;
    // Standard error joined to standard output (in the order written) instead of apart.
    bool merge_error_output = false;
    // Windows the child opens start hidden. Either way the child gets no console window.
    bool hide_window = true;
    // The output is in the console's OEM code page (programs that registered an
    // uninstall command line write in it), not UTF-8.
    bool oem_output = false;
};

// Runs `program` with `arguments` and waits for it to end, for at most the time limit; a
// command whose output passes the cap is ended as at the time limit, and its output dropped.
// `program` is an absolute path (as find_executable gives it) or a bare name, which is
// looked up with find_executable first. Never throws for a failure of the process.
RunResult run_command(const QString& program, const QStringList& arguments, const RunOptions& options);

// Runs one command-line text without a shell (a command line that a program registered,
// such as its uninstall command). Its first word, in the usual quoting, names the
// program, which is found as run_command finds it; on Windows the text reaches the
// program exactly as written, elsewhere it is split into arguments at blanks outside
// double quotes.
RunResult run_command_line(const QString& command_line, const RunOptions& options);

}  // namespace keelgate
