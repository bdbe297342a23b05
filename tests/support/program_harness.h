#pragma once
// Runs the real, built program as a child process, the way a user starts it, in a
// throwaway environment, and hands back what it did.
//
// Each harness owns one temporary folder with:
//   LocalAppData/   LOCALAPPDATA (the data folder is LocalAppData/Tarvello/Keelgate)
//   home/ tmp/      HOME and TMPDIR
//   bin/            fake "winget" and "choco" (tests/fakes/fake_package_manager.py), first on PATH
//   fixtures/       what the fakes answer: <tool>_<arg1>[_<arg2>...].{txt,err,exit,sleep,spawn,gate}
//                   (a fake still sleeping or waiting when the harness ends is ended with it)
//   tool_calls.log  one JSON array per fake call: ["winget", "list", ...]
//   tool_times.log  when each fake call began and ended (timed_tool_calls() reads it)
//   exit_codes/     KEELGATE_TEST_EXIT_CODE_DIR: the fakes' full exit codes (3010 and the
//                   like), which a test build's runner reads beside the 8-bit status
//   shell.log       the elevation stand-in's shell calls: verb TAB file TAB parameters
//   browser.log     what the fake "xdg-open" (also in bin/) was asked to open, one line per call
// The child also gets QT_QPA_PLATFORM=offscreen, LC_ALL/LANG=C.UTF-8 and TZ=Europe/Rome
// (each can be overridden with with_env), and none of the KEELGATE_* variables of the
// test's own environment.
//
//   ProgramHarness h;
//   h.with_config(bytes).with_env("KEELGATE_FAKE_ADMIN", "1")
//    .with_tool_output("winget", "list", fixture_bytes)
//    .wait_for_log(QStringLiteral("Sistema operativo: "));
//   const ProgramRun run = h.run();          // start, wait for the marker, SIGTERM, wait
//   QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
//   QCOMPARE(run.messages("tarvello.main").last(), "Chiusura applicazione (exit code 0)");
//   h.read_data_file("config.json");
//
// run_to_exit() is for a program that ends by itself; start()/wait_*()/send_signal()/
// finish() give step-by-step control. The program takes SIGTERM from its first
// instruction on and acts on it once its event loop (or a modal box's) runs: start-up
// completes, then the window closes and it ends with exit code 0.

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace keelgate::testing {

// One record of app.log: "time | LEVEL    | logger | message"; a message that spans
// several lines keeps them, joined by "\n".
struct LogRecord {
    QString time;
    QString level;   // "INFO", "CRITICAL", ... (padding removed)
    QString logger;  // "tarvello.main"
    QString message;
};

// Parses app.log's text (CR LF line ends) into records.
QList<LogRecord> parse_log(const QByteArray& bytes);

// The command lines of a full scan as the fake tools record them, in the order the scan
// gives them: WinGet's list, then Chocolatey's list and its outdated packages.
inline const QStringList kWingetList{"winget", "list", "--accept-source-agreements", "--disable-interactivity"};
inline const QStringList kChocoList{"choco", "list", "--local-only", "--limit-output"};
inline const QStringList kChocoOutdated{"choco", "outdated", "--limit-output"};
inline const QList<QStringList> kScanCalls{kWingetList, kChocoList, kChocoOutdated};

// The limit of every wait for the program (its start, a marker, its end): five minutes, for
// a sanitizer build on a busy machine. A wait returns as soon as what it waits for happens,
// so the limit is reached only when something went wrong; it is no measure of speed.
inline constexpr int kProgramWaitMs = 300000;

// Whether a process still runs (a zombie waiting for its parent does not).
bool process_alive(qint64 pid);

// Windows: whether the console's OEM code page is one of the Western European or US ones
// (850, 858, 437), in which the tests' OEM bytes mean what they say ("\x94" is "ö", "\x85"
// is "à"). The number of the code page in `code_page`. The stand-in has none: false.
bool western_oem_code_page(unsigned* code_page = nullptr);

// One call of a fake tool with its times, in seconds since the epoch as the fake read
// its clock: `start` when it began, `end` just before it ended (none while it runs, or
// when it was killed).
struct TimedToolCall {
    QStringList argv;  // the tool name first: {"winget", "upgrade", "--id", ...}
    qint64 pid = 0;
    double start = 0;
    std::optional<double> end;

    // The subcommand: "list", "upgrade", "install", ...
    QString kind() const { return argv.value(1); }
    // An install, upgrade or uninstall: a call that changes what is installed, of which
    // the program runs one at a time.
    bool is_package_operation() const;
    // Whether the two calls ran at the same time for a while (a call without an end runs on).
    bool overlaps(const TimedToolCall& other) const;
    // `winget upgrade --id Foo.App ... [12.345 .. 13.012]`, for failure messages.
    QString describe() const;
};

// The calls of one kind ("list", "upgrade"; of any tool unless `tool` is given).
QList<TimedToolCall> calls_of_kind(const QList<TimedToolCall>& calls, const QString& kind, const QString& tool = {});
// Empty when no two package operations among the calls ran at the same time; else the
// first two that did, described.
QString overlapping_package_operations(const QList<TimedToolCall>& calls);
// Every call, one per line, for failure messages.
QString describe_calls(const QList<TimedToolCall>& calls);

struct ProgramRun {
    bool started = false;      // the program could be started
    bool marker_seen = false;  // the marker appeared before the program ended or the time ran out
    bool timed_out = false;    // it had to be killed (marker or exit not in time)
    bool crashed = false;      // it ended by a signal (QProcess::CrashExit)
    int exit_code = -1;        // the exit code when it ended normally
    QByteArray stdout_bytes;
    QByteArray stderr_bytes;
    QByteArray log_bytes;      // what this run appended to app.log
    QList<LogRecord> log;      // the records of log_bytes

    // "LEVEL message" of every record (of one logger when given), in order.
    QStringList lines(const QString& logger = {}) const;
    // The messages (of one logger when given), in order.
    QStringList messages(const QString& logger = {}) const;
    // Records whose message matches `pattern`.
    QList<LogRecord> find(const QRegularExpression& pattern) const;
    bool has_message(const QString& exact) const;
    // A summary for failure messages: how it ended, stderr's tail, the log.
    QString describe() const;
};

class ProgramHarness {
public:
    ProgramHarness();
    ~ProgramHarness();
    ProgramHarness(const ProgramHarness&) = delete;
    ProgramHarness& operator=(const ProgramHarness&) = delete;

    // ---- set-up (fluent) ----
    // Another program file (default: the built program, KEELGATE_PROGRAM_PATH).
    ProgramHarness& with_program(const QString& path);
    ProgramHarness& with_arguments(const QStringList& arguments);
    // Sets (or, with std::nullopt, removes) one variable of the child's environment.
    ProgramHarness& with_env(const QString& name, const std::optional<QString>& value);
    // KEELGATE_REGISTRY_FILE: a `reg export` file as the stand-in's registry.
    ProgramHarness& with_registry_file(const QString& path);
    // Writes a file into the data folder before the start ("config.json", "logs/app.log").
    ProgramHarness& with_data_file(const QString& relative_path, const QByteArray& bytes);
    ProgramHarness& with_config(const QByteArray& bytes) { return with_data_file(QStringLiteral("config.json"), bytes); }
    // Fixtures of the fake tools: `tool` is "winget" or "choco"; `args` the leading
    // arguments the answer is for ("list", or "show --id Foo"), split at blanks.
    ProgramHarness& with_tool_output(const QString& tool, const QString& args, const QByteArray& stdout_bytes);
    ProgramHarness& with_tool_stderr(const QString& tool, const QString& args, const QByteArray& stderr_bytes);
    ProgramHarness& with_tool_exit(const QString& tool, const QString& args, qint64 code);
    ProgramHarness& with_tool_sleep(const QString& tool, const QString& args, double seconds);
    // A tool that prints `unit` again and again without end, on standard output or on
    // standard error, after its other answers.
    ProgramHarness& with_tool_flood(const QString& tool, const QString& args, const QByteArray& unit,
                                    bool standard_error = false);
    // A closed gate: every call that picks this fixture waits until the gate is opened
    // (at most ten minutes), so that a test decides when a call ends. A gate alone makes
    // a fixture that answers nothing and exits with 0.
    ProgramHarness& with_tool_gate(const QString& tool, const QString& args);
    // Opens the gate: calls waiting there answer now, later ones at once. Closing it again
    // holds the calls that come after.
    void open_tool_gate(const QString& tool, const QString& args);
    void close_tool_gate(const QString& tool, const QString& args) { with_tool_gate(tool, args); }
    // Copies every file of a folder (e.g. tests/data/scanning/basic) into the fixtures.
    ProgramHarness& with_tool_fixtures(const QString& folder);
    // Takes a fake tool off the search path ("winget" or "choco").
    ProgramHarness& without_tool(const QString& tool);
    // The file of a fake tool in bin/: "bin/choco" on the stand-in, "bin/choco.exe" on Windows.
    QString tool_path(const QString& tool) const;
    // The marker run() waits for: a log message matching the pattern, or a file
    // (relative to the data folder) appearing. Default: the "Avvio ..." start line.
    ProgramHarness& wait_for_log(const QString& pattern);
    ProgramHarness& wait_for_file(const QString& relative_path);
    // Milliseconds for the marker, and for the exit of run_to_exit() (default kProgramWaitMs
    // each); after run()'s signal the program always gets at least the default to end.
    ProgramHarness& with_timeout(int milliseconds);
    // Starts the program without the super-user's power over permission bits (see
    // file_permissions.h): a file the test made unreadable stays so for the program also
    // when the tests run as root.
    ProgramHarness& with_permission_bits_binding();

    // ---- running ----
    ProgramRun run();          // start, marker, SIGTERM, exit
    ProgramRun run_to_exit();  // start, exit (no signal)

    bool start();
    bool wait_for_log_message(const QRegularExpression& pattern, int timeout_ms);
    bool wait_for_data_file(const QString& relative_path, int timeout_ms);
    bool is_running() const;
    // The running (or last) program's process id, 0 before the first start.
    qint64 process_id() const;
    void send_signal(int signal_number);
    // Waits for the end (killing the program after timeout_ms) and collects the run.
    ProgramRun finish(int timeout_ms);

    // ---- the sandbox ----
    QString root() const;
    QString local_appdata() const;
    QString home() const;
    QString bin_dir() const;
    QString fixtures_dir() const;
    QString data_dir() const;  // LocalAppData/Tarvello/Keelgate (not created by the harness)
    QString data_path(const QString& relative_path) const;
    QString log_path() const;  // data_dir()/logs/app.log
    QByteArray read_data_file(const QString& relative_path) const;
    QString program() const { return program_; }
    // The fake tools' calls, each as its argv (tool name first).
    QList<QStringList> tool_calls() const;
    // The same calls with their times, in the order they began.
    QList<TimedToolCall> timed_tool_calls() const;
    // The process ids of fake calls that still run, also of one that has not recorded its
    // call yet (a test that waits until there are none has every call in the logs).
    QList<qint64> running_tool_calls() const;
    // The elevation stand-in's shell calls, each as {verb, file, parameters}.
    QList<QStringList> shell_calls() const;
    // The addresses handed to the fake browser opener, one per call, in order.
    QStringList browser_calls() const;
    QString browser_log_path() const;
    QProcessEnvironment environment() const;

protected:
    // Waits up to `milliseconds` for the program to end, collecting its output meanwhile.
    void poll(int milliseconds);
    // The standard error collected so far from the running program.
    const QByteArray& stderr_so_far() const { return stderr_; }

private:
    QString fixture_base(const QString& tool, const QString& args) const;
    void write_fixture(const QString& name, const QByteArray& bytes);

    std::unique_ptr<QTemporaryDir> dir_;
    QString program_;
    QStringList arguments_;
    QList<std::pair<QString, std::optional<QString>>> env_changes_;
    std::optional<QRegularExpression> marker_log_;
    QString marker_file_;
    int timeout_ms_ = kProgramWaitMs;
    bool permission_bits_bind_ = false;

    std::unique_ptr<QProcess> process_;
    qint64 pid_ = 0;  // kept: QProcess forgets it once the program has ended
    qint64 log_offset_ = 0;
    QByteArray stdout_;
    QByteArray stderr_;
};

}  // namespace keelgate::testing
