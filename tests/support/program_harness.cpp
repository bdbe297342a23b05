// Runs the built program as a child process in a throwaway environment.

#include "support/program_harness.h"

#include "support/file_permissions.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <csignal>
#ifdef Q_OS_WIN
#include <windows.h>
#include <tlhelp32.h>
#else
#include <sys/types.h>
#include <unistd.h>
#endif

namespace keelgate::testing {

namespace {

// What a program gets to reach its start line when the marker did not come, and to end
// after the signal: a shortened marker time never shortens these.
constexpr int kStartLineMs = kProgramWaitMs;
constexpr int kExitMs = kProgramWaitMs;

// A file that cannot be opened reads as empty, so callers can poll for files that the program or a
// fake has not written yet.
QByteArray read_all(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Makes the missing parent folders first and replaces an existing file. A short write counts as a
// failure.
bool write_all(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

#ifdef Q_OS_WIN
// The file of a running process, empty when it cannot be asked.
QString process_image(qint64 pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return {};
    wchar_t buffer[32768];
    // Goes in as the buffer's capacity in characters and comes back as the length of the path
    // without its terminator.
    DWORD size = 32768;
    const bool ok = QueryFullProcessImageNameW(process, 0, buffer, &size);
    CloseHandle(process);
    // Forward slashes, to match the prefix that processes_of_folder() compares with.
    return ok ? QDir::fromNativeSeparators(QString::fromWCharArray(buffer, static_cast<int>(size))) : QString();
}

// The running processes whose program file is in `folder` (the fakes of one harness).
QList<qint64> processes_of_folder(const QString& folder) {
    QList<qint64> pids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return pids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is set beforehand.
    entry.dwSize = sizeof entry;
    // The closing slash keeps a sibling such as "bin2" from matching "bin".
    const QString prefix = QDir::fromNativeSeparators(folder) + QLatin1Char('/');
    for (bool more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (process_image(entry.th32ProcessID).startsWith(prefix, Qt::CaseInsensitive)) pids << entry.th32ProcessID;
    }
    CloseHandle(snapshot);
    return pids;
}

void kill_process(qint64 pid) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid))) {
        TerminateProcess(process, 1);
        CloseHandle(process);
    }
}
#else
// The running processes whose command line names a file in `folder`.
QList<qint64> processes_of_folder(const QString& folder) {
    QList<qint64> pids;
    const QByteArray prefix = folder.toLocal8Bit() + '/';
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        // Entries of /proc that are not numbers are no processes. Ended ones that their parent has
        // not collected yet are left out by process_alive().
        if (!number || !process_alive(pid)) continue;
        // The whole command line is searched, not just its first word, because a script runs as
        // its interpreter with the script's path as an argument.
        if (read_all(QStringLiteral("/proc/%1/cmdline").arg(pid)).contains(prefix)) pids << pid;
    }
    return pids;
}

void kill_process(qint64 pid) { ::kill(static_cast<pid_t>(pid), SIGKILL); }
#endif

// The fake tool's spelling of an argument in a fixture name.
QString safe_part(const QString& arg) {
    QString out;
    for (const QChar c : arg) {
        // Plain ASCII ranges, not QChar's letter test, which would also keep accented letters.
        // "--id=Foo.Bar" becomes "--id_Foo.Bar": the dashes and the dot stay, the equals sign does
        // not.
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('+') ||
                          c == QLatin1Char('-');
        out += keep ? c : QLatin1Char('_');
    }
    return out;
}

const QRegularExpression& record_start() {
    // Compiled once and shared by all calls. The level may be padded with spaces before the bar.
    // The dot matches line breaks too, so a bare "\n" inside a message does not end the match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}) \| ([A-Z]+) +\| (\S+) \| (.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

}  // namespace

// ---- log records ------------------------------------------------------------

QList<LogRecord> parse_log(const QByteArray& bytes) {
    QList<LogRecord> records;
    // Records end in "\r\n", and only that splits them. The end of the last record leaves an empty
    // piece, which is dropped so that it does not become an extra line of the last message.
    QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = record_start().match(line);
        if (match.hasMatch()) {
            records.append({match.captured(1), match.captured(2), match.captured(3), match.captured(4)});
        } else if (!records.isEmpty()) {
            // A line without the record head continues the message above it. "... | ERROR | a |
            // failed" followed by "detail" gives one record whose message is "failed", a line
            // break and "detail".
            records.last().message += QLatin1Char('\n') + line;
        } else {
            // Text before the first head, as when reading began in the middle of a record, is kept
            // as a record with only a message.
            records.append({QString(), QString(), QString(), line});
        }
    }
    return records;
}

// Gives each message with its level in front; an empty `logger` takes the records of every logger.
// The order is that of the log.
QStringList ProgramRun::lines(const QString& logger) const {
    QStringList out;
    for (const LogRecord& r : log) {
        if (logger.isEmpty() || r.logger == logger) out << r.level + QLatin1Char(' ') + r.message;
    }
    return out;
}

QStringList ProgramRun::messages(const QString& logger) const {
    QStringList out;
    for (const LogRecord& r : log) {
        if (logger.isEmpty() || r.logger == logger) out << r.message;
    }
    return out;
}

// The pattern may match anywhere in a message, so a caller who wants the whole message must anchor
// it.
QList<LogRecord> ProgramRun::find(const QRegularExpression& pattern) const {
    QList<LogRecord> out;
    for (const LogRecord& r : log) {
        if (pattern.match(r.message).hasMatch()) out << r;
    }
    return out;
}

bool ProgramRun::has_message(const QString& exact) const {
    for (const LogRecord& r : log) {
        if (r.message == exact) return true;
    }
    return false;
}

// Meant for a failed test's output: how the run ended, whether the marker came, the last 4000
// bytes of standard error and the whole of this run's log. The time limit is named apart from the
// ending, because a run killed at the limit also counts as crashed.
QString ProgramRun::describe() const {
    QString text;
    if (!started) {
        text += QStringLiteral("the program did not start\n");
    } else if (crashed) {
        text += QStringLiteral("ended by a signal (crash)");
    } else {
        text += QStringLiteral("exit code %1").arg(exit_code);
    }
    if (timed_out) text += QStringLiteral(", killed after the time limit");
    text += marker_seen ? QStringLiteral(", marker seen\n") : QStringLiteral(", marker not seen\n");
    const QByteArray err_tail = stderr_bytes.right(4000);
    text += QStringLiteral("--- stderr (tail) ---\n") + QString::fromUtf8(err_tail) + QLatin1Char('\n');
    text += QStringLiteral("--- app.log ---\n") + QString::fromUtf8(log_bytes);
    return text;
}

// ---- the harness ------------------------------------------------------------

ProgramHarness::ProgramHarness()
    : dir_(std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("keelgate-run-XXXXXX")))),
      program_(QStringLiteral(KEELGATE_PROGRAM_PATH)) {
    // The folders must exist before the first start(): environment() points the program at them,
    // and the fakes are copied into bin/ below.
    const QDir root(dir_->path());
    for (const char* sub : {"LocalAppData", "home", "tmp", "bin", "fixtures", "runtime", "exit_codes"}) root.mkpath(QString::fromLatin1(sub));
    // Qt expects XDG_RUNTIME_DIR to be open to its owner alone and otherwise prints a warning,
    // which would end up in the captured standard error.
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const auto install = [this](const QString& source, const char* name) {
        const QString target = QDir(bin_dir()).filePath(QString::fromLatin1(name));
        QFile::copy(source, target);
        // The copy needs the execute bits to be started as a program, whatever the source file's
        // own permissions are.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    };
#ifdef Q_OS_WIN
    // Windows starts programs, not scripts: the fakes are one small Windows program.
    for (const char* tool : {"winget.exe", "choco.exe"}) install(QStringLiteral(KEELGATE_FAKE_TOOL_EXE), tool);
#else
    const QString fake = QDir(QStringLiteral(KEELGATE_TEST_FAKES_DIR)).filePath(QStringLiteral("fake_package_manager.py"));
    for (const char* tool : {"winget", "choco"}) install(fake, tool);
    install(QDir(QStringLiteral(KEELGATE_TEST_FAKES_DIR)).filePath(QStringLiteral("fake_xdg_open.sh")), "xdg-open");
#endif
}

// The program is killed and awaited first, so that it cannot start another tool while the fakes
// are being collected. Both come before the members are destroyed, since the temporary folder goes
// with `dir_` and the fakes run from its bin/.
ProgramHarness::~ProgramHarness() {
    if (process_ && process_->state() != QProcess::NotRunning) {
        process_->kill();
        process_->waitForFinished(5000);
    }
    // A fake tool still sleeping or waiting at a gate (its program ended without waiting
    // for it) ends too.
    for (const qint64 pid : running_tool_calls()) kill_process(pid);
}

ProgramHarness& ProgramHarness::with_program(const QString& path) {
    program_ = path;
    return *this;
}

ProgramHarness& ProgramHarness::with_arguments(const QStringList& arguments) {
    arguments_ = arguments;
    return *this;
}

// Changes are kept in order and applied last in environment(), so a later one for the same name
// wins and each can override the harness's own values. An empty optional removes the variable.
ProgramHarness& ProgramHarness::with_env(const QString& name, const std::optional<QString>& value) {
    env_changes_.append({name, value});
    return *this;
}

// Passing through with_env() matters: environment() strips inherited KEELGATE_ variables, and only
// changes applied after that remain.
ProgramHarness& ProgramHarness::with_registry_file(const QString& path) {
    return with_env(QStringLiteral("KEELGATE_REGISTRY_FILE"), path);
}

// Written at once, not at start(), so it also works on the data folder of a program that is
// already running.
ProgramHarness& ProgramHarness::with_data_file(const QString& relative_path, const QByteArray& bytes) {
    write_all(data_path(relative_path), bytes);
    return *this;
}

// Builds the name under which a fixture for this call is stored: the tool, then each argument in
// safe form, joined by underscores. "winget" with "list --id=Foo" gives "winget_list_--id_Foo".
// Arguments are split at spaces, so one that contains a space counts as several; the result is the
// same, as the joint is an underscore as well.
QString ProgramHarness::fixture_base(const QString& tool, const QString& args) const {
    QStringList parts{tool};
    for (const QString& arg : args.split(QLatin1Char(' '), Qt::SkipEmptyParts)) parts << safe_part(arg);
    return parts.join(QLatin1Char('_'));
}

void ProgramHarness::write_fixture(const QString& name, const QByteArray& bytes) {
    write_all(QDir(fixtures_dir()).filePath(name), bytes);
}

// Each kind of behaviour is a file of its own with the same base name and another ending, so
// output, exit code, sleep and gate for one call can be combined in any order. Setting the same
// kind again replaces the earlier file.
ProgramHarness& ProgramHarness::with_tool_output(const QString& tool, const QString& args, const QByteArray& stdout_bytes) {
    write_fixture(fixture_base(tool, args) + QStringLiteral(".txt"), stdout_bytes);
    return *this;
}

ProgramHarness& ProgramHarness::with_tool_stderr(const QString& tool, const QString& args, const QByteArray& stderr_bytes) {
    write_fixture(fixture_base(tool, args) + QStringLiteral(".err"), stderr_bytes);
    return *this;
}

ProgramHarness& ProgramHarness::with_tool_exit(const QString& tool, const QString& args, qint64 code) {
    write_fixture(fixture_base(tool, args) + QStringLiteral(".exit"), QByteArray::number(code));
    return *this;
}

ProgramHarness& ProgramHarness::with_tool_sleep(const QString& tool, const QString& args, double seconds) {
    // The number is written in short general form: 1.5 seconds gives "1.5".
    write_fixture(fixture_base(tool, args) + QStringLiteral(".sleep"), QByteArray::number(seconds));
    return *this;
}

// `unit` goes into the fixture as it is; the ending alone tells the two streams apart, so one call
// can have a flood on each.
ProgramHarness& ProgramHarness::with_tool_flood(const QString& tool, const QString& args, const QByteArray& unit,
                                                bool standard_error) {
    write_fixture(fixture_base(tool, args) + (standard_error ? QStringLiteral(".errflood") : QStringLiteral(".flood")), unit);
    return *this;
}

// The gate is the mere presence of the file, whose content is empty. It stands until
// open_tool_gate() removes it, which must be given the same tool and arguments to arrive at the
// same name.
ProgramHarness& ProgramHarness::with_tool_gate(const QString& tool, const QString& args) {
    write_fixture(fixture_base(tool, args) + QStringLiteral(".gate"), QByteArray());
    return *this;
}

void ProgramHarness::open_tool_gate(const QString& tool, const QString& args) {
    QFile::remove(QDir(fixtures_dir()).filePath(fixture_base(tool, args) + QStringLiteral(".gate")));
}

// Copies the files directly in `folder`, not those of its subfolders. Their names are kept, so
// they must already have the form that fixture_base() and the endings produce; a fixture of the
// same name is replaced.
ProgramHarness& ProgramHarness::with_tool_fixtures(const QString& folder) {
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        write_fixture(QFileInfo(path).fileName(), read_all(path));
    }
    return *this;
}

// Removes the copy in bin/ only; the folders that follow it on PATH stay as they are.
ProgramHarness& ProgramHarness::without_tool(const QString& tool) {
    QFile::remove(tool_path(tool));
    return *this;
}

QString ProgramHarness::tool_path(const QString& tool) const {
#ifdef Q_OS_WIN
    return QDir(bin_dir()).filePath(tool + QStringLiteral(".exe"));
#else
    return QDir(bin_dir()).filePath(tool);
#endif
}

ProgramHarness& ProgramHarness::wait_for_log(const QString& pattern) {
    marker_log_ = QRegularExpression(pattern);
    // run() looks at the file marker first, so an earlier one must be cleared for the log pattern
    // to count. Of the two kinds of marker, the one set last holds.
    marker_file_.clear();
    return *this;
}

ProgramHarness& ProgramHarness::wait_for_file(const QString& relative_path) {
    marker_file_ = relative_path;
    marker_log_.reset();
    return *this;
}

ProgramHarness& ProgramHarness::with_timeout(int milliseconds) {
    timeout_ms_ = milliseconds;
    return *this;
}

// Only recorded here; start() applies it to the child, and on Windows it has no effect.
ProgramHarness& ProgramHarness::with_permission_bits_binding() {
    permission_bits_bind_ = true;
    return *this;
}

QProcessEnvironment ProgramHarness::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing entries inside the loop is fine. The inherited
    // variables go before the harness adds its own of the same prefix, so that settings of the
    // developer's shell do not reach the program under test.
    for (const QString& key : env.keys()) {
        if (key.startsWith(QLatin1String("KEELGATE_"))) env.remove(key);
    }
    // The XDG folders would lead the program out of the temporary home, LANGUAGE can outrank the
    // locale set below, and the display variables point to a real screen.
    for (const char* key : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "LANGUAGE", "DISPLAY",
                            "WAYLAND_DISPLAY"}) {
        env.remove(QString::fromLatin1(key));
    }
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LOCALAPPDATA"), local_appdata());
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("TMPDIR"), QDir(root()).filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QDir(root()).filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    // A fixed zone makes the local times in logs and files the same on every machine.
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Rome"));
    const QString path = env.value(QStringLiteral("PATH"));
    // bin/ comes first, so the fakes are found before tools of the same name on the machine. An
    // empty PATH gets no trailing separator, since an empty entry can mean the current folder.
    env.insert(QStringLiteral("PATH"), path.isEmpty() ? bin_dir() : bin_dir() + QDir::listSeparator() + path);
    env.insert(QStringLiteral("KEELGATE_FAKE_TOOL_LOG"), QDir(root()).filePath(QStringLiteral("tool_calls.log")));
    env.insert(QStringLiteral("KEELGATE_FAKE_TOOL_TIMES"), QDir(root()).filePath(QStringLiteral("tool_times.log")));
    env.insert(QStringLiteral("KEELGATE_FAKE_TOOL_FIXTURES"), fixtures_dir());
    env.insert(QStringLiteral("KEELGATE_FAKE_SHELL_LOG"), QDir(root()).filePath(QStringLiteral("shell.log")));
    env.insert(QStringLiteral("KEELGATE_FAKE_BROWSER_LOG"), browser_log_path());
    env.insert(QStringLiteral("KEELGATE_TEST_EXIT_CODE_DIR"), QDir(root()).filePath(QStringLiteral("exit_codes")));
    // Last of all, so that a test can replace or remove anything set above.
    for (const auto& [name, value] : env_changes_) {
        if (value) {
            env.insert(name, *value);
        } else {
            env.remove(name);
        }
    }
    return env;
}

bool ProgramHarness::start() {
    // One program at a time: a second start while the first still runs is refused and leaves that
    // one untouched.
    if (process_ && process_->state() != QProcess::NotRunning) return false;
    // Where this run's records will begin. A harness can be started again on the same data folder;
    // with 5000 bytes in the log from before, reading starts at byte 5000. Must be taken before
    // the process starts.
    log_offset_ = QFileInfo(log_path()).exists() ? QFileInfo(log_path()).size() : 0;
    stdout_.clear();
    stderr_.clear();
    process_ = std::make_unique<QProcess>();
    process_->setProgram(program_);
    process_->setArguments(arguments_);
    process_->setProcessEnvironment(environment());
    process_->setWorkingDirectory(home());
#ifndef Q_OS_WIN
    // The modifier runs in the child between fork and exec, so the test process itself keeps its
    // rights.
    if (permission_bits_bind_) process_->setChildProcessModifier(drop_permission_override_for_exec);
#endif
    process_->start();
    const bool started = process_->waitForStarted(kProgramWaitMs);
    // Stored because QProcess reports 0 once the process has ended, while tests may still need the
    // id to look for it.
    pid_ = started ? process_->processId() : 0;
    return started;
}

bool ProgramHarness::is_running() const { return process_ && process_->state() == QProcess::Running; }

// Still gives the id after the program has ended; 0 before the first start and after one that
// failed.
qint64 ProgramHarness::process_id() const { return process_ ? pid_ : 0; }

// Passes the time between two looks at the log or a file. waitForFinished() serves the process
// without an event loop and empties its pipes, so a program that writes much does not block on a
// full one; it also returns early when the program ends. What arrived is added to the buffers that
// finish() hands out.
void ProgramHarness::poll(int milliseconds) {
    if (is_running()) {
        process_->waitForFinished(milliseconds);
    } else {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
    if (process_) {
        stdout_ += process_->readAllStandardOutput();
        stderr_ += process_->readAllStandardError();
    }
}

// Reads the log again from this run's offset on each round and tests every message, until one
// matches, the program has ended or the time is up. The log is read at least once, even with a
// limit of 0, and a message logged before the call counts too.
bool ProgramHarness::wait_for_log_message(const QRegularExpression& pattern, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Asked before the log is read: a program that logs its last line and ends in between is
        // still seen as running, so one more round finds that line. The other order could miss it.
        const bool running = is_running();
        QByteArray bytes = read_all(log_path());
        // A log shorter than the offset was replaced since the start, so all of it belongs to this
        // run: offset 5000 and 1200 bytes mean reading the 1200.
        if (bytes.size() >= log_offset_) bytes = bytes.mid(log_offset_);
        for (const LogRecord& r : parse_log(bytes)) {
            if (pattern.match(r.message).hasMatch()) return true;
        }
        if (!running || timer.elapsed() > timeout_ms) return false;
        poll(20);
    }
}

// Same order of steps as the wait for a log message. Existence is enough: a file left from before
// the start ends the wait at once, and its content may still be in the course of being written.
bool ProgramHarness::wait_for_data_file(const QString& relative_path, int timeout_ms) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        const bool running = is_running();
        if (QFileInfo::exists(data_path(relative_path))) return true;
        if (!running || timer.elapsed() > timeout_ms) return false;
        poll(20);
    }
}

void ProgramHarness::send_signal(int signal_number) {
#ifdef Q_OS_WIN
    // Windows has no signals: a request to end is a close of the program's windows.
    Q_UNUSED(signal_number);
    if (is_running()) process_->terminate();
#else
    // The running check matters beyond tidiness: without a process the id is 0, and kill() with 0
    // would signal the test's own process group.
    if (is_running()) ::kill(static_cast<pid_t>(process_->processId()), signal_number);
#endif
}

// Waits for the end, kills the program at the limit and collects what it left. The result says
// `started` whenever a process object exists, also after a failed start, which is why run() and
// run_to_exit() correct that field themselves.
ProgramRun ProgramHarness::finish(int timeout_ms) {
    ProgramRun run;
    if (!process_) return run;
    run.started = true;
    if (is_running() && !process_->waitForFinished(timeout_ms)) {
        run.timed_out = true;
        process_->kill();
        process_->waitForFinished(10000);
    }
    // poll() has already moved earlier output into the buffers; only the rest is still in the
    // process object.
    stdout_ += process_->readAllStandardOutput();
    stderr_ += process_->readAllStandardError();
    run.crashed = process_->exitStatus() == QProcess::CrashExit;
    // A crashed process has no meaningful exit code, so it gets -1. A program killed at the limit
    // above ends up here as well.
    run.exit_code = run.crashed ? -1 : process_->exitCode();
    run.stdout_bytes = stdout_;
    run.stderr_bytes = stderr_;
    QByteArray bytes = read_all(log_path());
    run.log_bytes = bytes.size() >= log_offset_ ? bytes.mid(log_offset_) : bytes;
    run.log = parse_log(run.log_bytes);
    return run;
}

// Starts the program, waits for the marker, asks it to end and collects the result. Without a
// marker of its own, a test waits for the start line, a message that begins with "Avvio ". A
// program that ends by itself before the marker comes gets no signal and is not marked as timed
// out.
ProgramRun ProgramHarness::run() {
    if (!start()) {
        ProgramRun failed = finish(0);
        failed.started = false;
        return failed;
    }
    bool seen = false;
    if (!marker_file_.isEmpty()) {
        seen = wait_for_data_file(marker_file_, timeout_ms_);
    } else {
        const QRegularExpression pattern = marker_log_.value_or(QRegularExpression(QStringLiteral("^Avvio ")));
        seen = wait_for_log_message(pattern, timeout_ms_);
    }
    // The program handles SIGTERM from its start line on; a slow start (a busy machine)
    // may not have got that far when the marker's time ran out, and the signal would
    // kill it instead of ending it. The start line gets the usual time of its own.
    if (!seen && is_running()) wait_for_log_message(QRegularExpression(QStringLiteral("^Avvio ")), kStartLineMs);
    // Noted before the signal, since afterwards the state no longer tells whether the program had
    // ended by itself.
    const bool was_running = is_running();
    if (was_running) send_signal(SIGTERM);
    // The longer of the two limits: with_timeout(500) shortens the wait for the marker but not the
    // time the program has to shut down.
    ProgramRun result = finish(std::max(timeout_ms_, kExitMs));
    result.marker_seen = seen;
    // finish() knows only its own limit. A marker that never came while the program was running is
    // a timeout too, even when the program then ended properly.
    if (!seen && was_running) result.timed_out = true;
    return result;
}

// For programs that end by themselves: no marker and no signal, and the time limit covers the
// whole run. `marker_seen` stays as a new result has it.
ProgramRun ProgramHarness::run_to_exit() {
    if (!start()) {
        ProgramRun failed = finish(0);
        failed.started = false;
        return failed;
    }
    return finish(timeout_ms_);
}

QString ProgramHarness::root() const { return dir_->path(); }
QString ProgramHarness::local_appdata() const { return QDir(root()).filePath(QStringLiteral("LocalAppData")); }
QString ProgramHarness::home() const { return QDir(root()).filePath(QStringLiteral("home")); }
QString ProgramHarness::bin_dir() const { return QDir(root()).filePath(QStringLiteral("bin")); }
QString ProgramHarness::fixtures_dir() const { return QDir(root()).filePath(QStringLiteral("fixtures")); }
QString ProgramHarness::data_dir() const { return QDir(local_appdata()).filePath(QStringLiteral("Tarvello/Keelgate")); }
QString ProgramHarness::data_path(const QString& relative_path) const { return QDir(data_dir()).filePath(relative_path); }
QString ProgramHarness::log_path() const { return data_path(QStringLiteral("logs/app.log")); }
QByteArray ProgramHarness::read_data_file(const QString& relative_path) const { return read_all(data_path(relative_path)); }

// One JSON array per line, the tool and its arguments, in the order recorded. No log yet means no
// calls.
QList<QStringList> ProgramHarness::tool_calls() const {
    QList<QStringList> calls;
    const QByteArray bytes = read_all(QDir(root()).filePath(QStringLiteral("tool_calls.log")));
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty()) continue;
        QStringList argv;
        for (const QJsonValue& v : QJsonDocument::fromJson(line).array()) argv << v.toString();
        calls << argv;
    }
    return calls;
}

// Joins two kinds of record into calls: a "start" line with the arguments opens one, an "end" line
// with the same process id closes it. A call whose end was never written, because the tool still
// runs or was killed, keeps an empty `end`.
QList<TimedToolCall> ProgramHarness::timed_tool_calls() const {
    QList<TimedToolCall> calls;
    const QByteArray bytes = read_all(QDir(root()).filePath(QStringLiteral("tool_times.log")));
    for (const QByteArray& line : bytes.split('\n')) {
        const QJsonObject record = QJsonDocument::fromJson(line).object();
        // Skips the empty piece after the last line break, and a line still being written, which
        // does not parse yet.
        if (record.isEmpty()) continue;
        const qint64 pid = record.value(QStringLiteral("pid")).toInteger();
        if (record.contains(QStringLiteral("start"))) {
            TimedToolCall call;
            for (const QJsonValue& v : record.value(QStringLiteral("argv")).toArray()) call.argv << v.toString();
            call.pid = pid;
            call.start = record.value(QStringLiteral("start")).toDouble();
            calls << call;
        } else if (record.contains(QStringLiteral("end"))) {
            // The latest call of that process id without an end (ids come back in time).
            for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
                // Searching backwards keeps reused ids apart: for process 40 with start 1.0, end
                // 2.0, start 5.0 and end 6.5, the second end goes to the call begun at 5.0.
                if (it->pid == pid && !it->end) {
                    it->end = record.value(QStringLiteral("end")).toDouble();
                    break;
                }
            }
        }
    }
    return calls;
}

QList<qint64> ProgramHarness::running_tool_calls() const {
    // Every process that runs a fake of this harness, also one that has not recorded its
    // start yet: it runs a file of bin/.
    return processes_of_folder(bin_dir());
}

QList<QStringList> ProgramHarness::shell_calls() const {
    QList<QStringList> calls;
    const QString text = QString::fromUtf8(read_all(QDir(root()).filePath(QStringLiteral("shell.log"))));
    // Fields are separated by tabs. Empty lines are dropped, but an empty field inside a line
    // stays, so positions hold.
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) calls << line.split(QLatin1Char('\t'));
    return calls;
}

QString ProgramHarness::browser_log_path() const { return QDir(root()).filePath(QStringLiteral("browser.log")); }

QStringList ProgramHarness::browser_calls() const {
    QStringList calls;
    if (!QFileInfo::exists(browser_log_path())) return calls;
    const QString text = QString::fromUtf8(read_all(browser_log_path()));
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) calls << line;
    return calls;
}

// These three kinds are the ones that overlapping_package_operations() compares; other calls may
// run side by side without being reported.
bool TimedToolCall::is_package_operation() const {
    const QString k = kind();
    return k == QLatin1String("install") || k == QLatin1String("upgrade") || k == QLatin1String("uninstall");
}

bool TimedToolCall::overlaps(const TimedToolCall& other) const {
    const bool this_before = end && *end <= other.start;
    const bool other_before = other.end && *other.end <= start;
    return !this_before && !other_before;
}

QString TimedToolCall::describe() const {
    return QStringLiteral("%1 [%2 .. %3]")
        .arg(argv.join(QLatin1Char(' ')), QString::number(start, 'f', 3),
             end ? QString::number(*end, 'f', 3) : QStringLiteral("still running or killed"));
}

// An empty `tool` takes the calls of both tools. value(0) gives an empty text for a call without
// arguments, where an index would fail.
QList<TimedToolCall> calls_of_kind(const QList<TimedToolCall>& calls, const QString& kind, const QString& tool) {
    QList<TimedToolCall> out;
    for (const TimedToolCall& call : calls) {
        if (call.kind() == kind && (tool.isEmpty() || call.argv.value(0) == tool)) out << call;
    }
    return out;
}

// Compares each pair of package operations once and describes the first that overlaps; an empty
// text means none did. The pairs need no sorting, since overlaps() works in both directions.
QString overlapping_package_operations(const QList<TimedToolCall>& calls) {
    for (qsizetype i = 0; i < calls.size(); ++i) {
        if (!calls[i].is_package_operation()) continue;
        for (qsizetype j = i + 1; j < calls.size(); ++j) {
            if (calls[j].is_package_operation() && calls[i].overlaps(calls[j])) {
                return QStringLiteral("%1\n  ran at the same time as\n%2").arg(calls[i].describe(), calls[j].describe());
            }
        }
    }
    return {};
}

QString describe_calls(const QList<TimedToolCall>& calls) {
    QString out;
    for (const TimedToolCall& call : calls) out += call.describe() + QLatin1Char('\n');
    // Says so in words when there were none, so that a failure message is never blank at this
    // place.
    return out.isEmpty() ? QStringLiteral("(no tool calls)\n") : out;
}

// Tells whether the system's OEM code page is one of the three listed. The number is stored
// whatever the answer, so a test can name it when it skips; the pointer may be null. Off Windows
// it is 0 and the answer false.
bool western_oem_code_page(unsigned* code_page) {
#ifdef Q_OS_WIN
    const UINT number = GetOEMCP();
    if (code_page) *code_page = number;
    return number == 437 || number == 850 || number == 858;
#else
    if (code_page) *code_page = 0;
    return false;
#endif
}

#ifdef Q_OS_WIN
bool process_alive(qint64 pid) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (!process) return false;
    DWORD code = 0;
    // An ended process can still be opened while someone holds a handle to it, so the exit code
    // decides, not the successful opening.
    const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}
#else
bool process_alive(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    // The line reads "id (name) state ...", and the name may itself contain spaces and brackets,
    // so the last closing bracket is the one to count from.
    const qsizetype paren = line.lastIndexOf(')');
    // The state letter stands two places after the bracket: in "42 (winget) Z 1" the bracket is at
    // 10 and the Z at 12. Z is a process that has ended but was not collected by its parent, X a
    // dead one; neither counts as alive. A line too short to hold the letter does not either.
    return paren > 0 && paren + 2 < line.size() && line.at(paren + 2) != 'Z' && line.at(paren + 2) != 'X';
}
#endif

}  // namespace keelgate::testing
