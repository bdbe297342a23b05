#pragma once
// Launching programs the way the package-manager installers and the self-update need it:
// an elevated launch that is waited for ("runas"), a child in a console window of its own
// that is waited for without a time limit, and the Authenticode test of a downloaded file.
//
// Standard C++ only in this header (no Qt): the Windows side compiles without Qt.
// src/platform/win implements it with the Win32 API; src/platform/posix is the stand-in
// for Linux, driven by environment variables so tests can take every road:
//   KEELGATE_FAKE_ELEVATED_RESULT  "declined" (error 1223, the default), "error",
//                                  "nohandle", "noexitcode", or the exit code of the run
//   KEELGATE_FAKE_SHELL_LOG        a file that gets one line per elevated launch or
//                                  file-manager start: verb TAB file TAB parameters
//   KEELGATE_FAKE_SIGNATURE        "unsigned" or "bad" make the signature test refuse a
//                                  file (unset: every file passes, as Linux has no such test)

#include <cstdint>
#include <string>
#include <vector>

namespace keelgate::platform {

// ---- elevated launch ------------------------------------------------------

struct ElevatedRun {
    enum class Status {
        Ran,              // started, waited for; exit_code holds its code
        LaunchFailed,     // ShellExecuteExW returned false (declined prompt, no such file, ...)
        NoProcessHandle,  // started, but no process handle came back to wait on
        Error,            // anything else went wrong; error holds the text
    };
    Status status = Status::Error;
    std::uint32_t exit_code = 0;  // Ran: the process's exit code, 1 when it could not be read
    long error_code = 0;          // LaunchFailed: the last Win32 error of the launch
    std::u16string error;         // Error: what went wrong
};

// ShellExecuteExW with the verb "runas", SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC,
// no owner window, no working folder, SW_SHOWNORMAL; then WaitForSingleObject(INFINITE)
// and GetExitCodeProcess. The process handle is always closed before returning. `file`
// is a full path: any other fails to launch as not found (error 2) on Windows, where the
// shell would look for it, the current folder included.
ElevatedRun run_elevated_and_wait(const std::u16string& file, const std::u16string& parameters);

// ---- a child in a console of its own --------------------------------------

struct ConsoleChild {
    std::uint32_t pid = 0;
    std::uintptr_t handle = 0;  // the process handle (Windows) or 0
};

struct ChildStart {
    bool ok = false;
    ConsoleChild child;
    std::u16string error;  // when !ok
};

// Starts argv[0], a full path, with the rest of argv (joined by the usual Windows quoting
// rules) in a new console window (CREATE_NEW_CONSOLE), inheriting no handles, with the
// user's own rights and no shell in between. On Linux: a plain child process. A program
// named any other way is not found: nothing is looked for (a search would look in the
// current folder too).
ChildStart start_in_new_console(const std::vector<std::u16string>& argv);

struct ChildExit {
    bool ok = false;
    std::int64_t exit_code = 0;  // on Linux a child ended by signal N gives -N
    std::u16string error;        // when !ok
};

// Waits for the child without a time limit and releases its handle.
ChildExit wait_for_child(ConsoleChild& child);

// ---- the file manager -----------------------------------------------------

struct LaunchResult {
    bool ok = false;
    std::u16string error;  // when !ok
};

// Shows a folder in the file manager, not waited for: %SystemRoot%\explorer.exe, by its
// full path (never a bare name that the current folder could satisfy), with the folder
// as its one argument, no shell in between. The stand-in records the call in
// KEELGATE_FAKE_SHELL_LOG ("explore", the program, the folder) and starts nothing;
// without that log it reports that there is no file manager.
LaunchResult open_in_file_manager(const std::u16string& folder);

// ---- signature of a file ---------------------------------------------------

struct SignatureCheck {
    bool trusted = false;
    long code = 0;          // the WinVerifyTrust result when not trusted
    std::u16string error;   // why not, in words
};

// WinVerifyTrust with WINTRUST_ACTION_GENERIC_VERIFY_V2, no user interface:
// trusted only for a file with a valid Authenticode signature of a trusted publisher and,
// when `expected_signer` is given, signed by that publisher: the signer's certificate
// name as Windows shows it (its simple display name, as a rule the common name), exactly.
// The Linux stand-in answers after KEELGATE_FAKE_SIGNATURE: "unsigned", "bad",
// "signer:<name>" (validly signed by <name>), anything else or unset: validly signed by
// no name in particular, which an expected signer refuses.
SignatureCheck verify_file_signature(const std::u16string& path, const std::u16string& expected_signer = {});

// ---- command lines --------------------------------------------------------

// The arguments joined into one command line by the rules the Microsoft C run-time uses
// to split it again: arguments with blanks or tabs (or empty ones) in double quotes,
// double quotes and the backslashes before them escaped.
std::u16string join_command_line(const std::vector<std::u16string>& argv);

}  // namespace keelgate::platform
