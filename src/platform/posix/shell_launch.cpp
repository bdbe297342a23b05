// The Linux stand-in for the launch layer. Nothing is elevated and nothing is signed
// here: the elevated launch and the signature test answer what the environment asks
// (see platform/shell_launch.h); the console child is a plain child process.

#include "platform/shell_launch.h"

#include "platform/platform.h"
#include "platform/posix/errno_text.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>

// Simulates elevation, the file manager and signature checks from environment variables read anew
// at each call, while console children are real processes. Elevated launches and folder openings
// share one log writer, so a test can see what would have been launched. A console child passes
// through two calls: start_in_new_console spawns it and stores its pid, then wait_for_child reaps
// it and clears that pid.
extern char** environ;

namespace keelgate::platform {

namespace {

constexpr long kCancelled = 1223;                  // ERROR_CANCELLED: the prompt was declined
// Where long has 64 bits these codes stay positive (0x800B0100 is 2148204800), so they do not
// equal the same code sign-extended from 32 bits.
constexpr long kTrustNoSignature = 0x800B0100L;    // TRUST_E_NOSIGNATURE
constexpr long kTrustBadDigest = 0x80096010L;      // TRUST_E_BAD_DIGEST
constexpr long kTrustSubjectNotTrusted = 0x800B0004L;  // TRUST_E_SUBJECT_NOT_TRUSTED

// Logging is best effort: with no log named, or one that cannot be opened, the caller's simulated
// result stays the same.
void record_shell_call(const std::u16string& verb, const std::u16string& file, const std::u16string& parameters) {
    const QByteArray log_path = qgetenv("KEELGATE_FAKE_SHELL_LOG");
    if (log_path.isEmpty()) return;
    QFile log(QString::fromLocal8Bit(log_path));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    const QString line = QString::fromStdU16String(verb) + QLatin1Char('\t') + QString::fromStdU16String(file) +
                         QLatin1Char('\t') + QString::fromStdU16String(parameters) + QLatin1Char('\n');
    log.write(line.toUtf8());
}

}  // namespace

// "error" returns before the call is recorded, since the shell was never reached; every later
// outcome, a declined prompt included, leaves a log line. An unset variable counts as declined.
ElevatedRun run_elevated_and_wait(const std::u16string& file, const std::u16string& parameters) {
    ElevatedRun run;
    const QByteArray wanted = qgetenv("KEELGATE_FAKE_ELEVATED_RESULT").trimmed();
    if (wanted == "error") {
        run.status = ElevatedRun::Status::Error;
        run.error = u"shell32.ShellExecuteExW is not available";
        return run;
    }
    record_shell_call(u"runas", file, parameters);
    if (wanted.isEmpty() || wanted == "declined") {
        run.status = ElevatedRun::Status::LaunchFailed;
        run.error_code = kCancelled;
        return run;
    }
    if (wanted == "nohandle") {
        run.status = ElevatedRun::Status::NoProcessHandle;
        return run;
    }
    run.status = ElevatedRun::Status::Ran;
    if (wanted == "noexitcode") {
        run.exit_code = 1;
        return run;
    }
    // The remaining values are read as a decimal exit code: "3" gives 3, and text that is no
    // number gives 1, the same as "noexitcode".
    bool ok = false;
    const qulonglong code = wanted.toULongLong(&ok);
    run.exit_code = ok ? static_cast<std::uint32_t>(code) : 1u;
    return run;
}

ChildStart start_in_new_console(const std::vector<std::u16string>& argv) {
    ChildStart start;
    if (argv.empty()) {
        start.error = errno_text(EINVAL);
        return start;
    }
    std::vector<QByteArray> encoded;
    encoded.reserve(argv.size());
    for (const std::u16string& arg : argv) encoded.push_back(QString::fromStdU16String(arg).toLocal8Bit());
    // These pointers lead into the buffers of `encoded`, so it must stay alive and unchanged until
    // the spawn returns. The closing null marks the end of the argument list.
    std::vector<char*> pointers;
    for (QByteArray& arg : encoded) pointers.push_back(arg.data());
    pointers.push_back(nullptr);

    // posix_spawn does not search PATH and would take a relative name from the current directory,
    // so a program without a leading slash is reported as not found. The empty test comes first
    // because it guards the index.
    if (encoded[0].isEmpty() || encoded[0][0] != '/') {
        start.error = errno_text(ENOENT, argv[0]);
        return start;
    }
    pid_t pid = 0;
    // The error number is the return value, not errno. Null actions and attributes let the child
    // inherit this process's standard streams.
    const int rc = ::posix_spawn(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ);
    if (rc != 0) {
        start.error = errno_text(rc, argv[0]);
        return start;
    }
    start.ok = true;
    start.child.pid = static_cast<std::uint32_t>(pid);
    return start;
}

LaunchResult open_in_file_manager(const std::u16string& folder) {
    LaunchResult result;
    if (qEnvironmentVariableIsEmpty("KEELGATE_FAKE_SHELL_LOG")) {
        result.error = u"No file manager on this system";
        return result;
    }
    record_shell_call(u"explore", u"C:\\Windows\\explorer.exe", folder);
    result.ok = true;
    return result;
}

ChildExit wait_for_child(ConsoleChild& child) {
    ChildExit result;
    // A pid of 0 means there is no child to wait for; waitpid would take 0 as "any child in this
    // process group" and could reap another one.
    if (child.pid == 0) {
        result.error = errno_text(ECHILD);
        return result;
    }
    int status = 0;
    pid_t done = -1;
    do {
        // A signal handler can interrupt the wait while the child still runs, so EINTR starts it
        // again.
        done = ::waitpid(static_cast<pid_t>(child.pid), &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done < 0) {
        result.error = errno_text(errno);
    } else if (WIFEXITED(status)) {
        result.ok = true;
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.ok = true;
        // Death by a signal becomes a negative code, -9 for signal 9, which cannot be confused
        // with normal exits of 0 to 255.
        result.exit_code = -static_cast<std::int64_t>(WTERMSIG(status));
    } else {
        result.error = errno_text(ECHILD);
    }
    // Cleared on failure too, so a second call gives ECHILD instead of waiting on a pid the system
    // may have reused.
    child.pid = 0;
    return result;
}

SignatureCheck verify_file_signature(const std::u16string& path, const std::u16string& expected_signer) {
    (void)path;
    SignatureCheck check;
    const QByteArray wanted = qgetenv("KEELGATE_FAKE_SIGNATURE").trimmed();
    if (wanted == "unsigned") {
        check.code = kTrustNoSignature;
        check.error = u"the file has no digital signature (0x800B0100)";
        return check;
    }
    if (wanted == "bad") {
        check.code = kTrustBadDigest;
        check.error = u"the digital signature does not match the file's content (0x80096010)";
        return check;
    }
    const QByteArray prefix = "signer:";
    const std::u16string signer =
        wanted.startsWith(prefix) ? QString::fromUtf8(wanted.mid(prefix.size())).toStdU16String() : std::u16string();
    // An empty expected signer skips the comparison. With "signer:A" set, expecting "A" passes and
    // "B" fails; with the variable unset the signer is empty, so a named one fails.
    if (!expected_signer.empty() && signer != expected_signer) {
        check.code = kTrustSubjectNotTrusted;
        check.error = u"the file is signed by '" + signer + u"', not by '" + expected_signer + u"' (0x800B0004)";
        return check;
    }
    check.trusted = true;
    return check;
}

}  // namespace keelgate::platform
