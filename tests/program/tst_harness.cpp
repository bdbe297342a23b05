// The black-box harness itself: the fake package-manager tools it puts on the search
// path, its markers, and its reading of app.log; and the other helpers of tests/support
// (the fakes in this process, the log readers, the environment guard, the layouts).

#include "support/data_layouts.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/program_harness.h"
#include "support/test_files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using keelgate::testing::FakeTools;
using keelgate::testing::kProgramWaitMs;
using keelgate::testing::LogRecord;
using keelgate::testing::LogTail;
using keelgate::testing::LogWatch;
using keelgate::testing::ProgramHarness;
using keelgate::testing::ProgramRun;
using keelgate::testing::ScopedEnv;

namespace {

// What one fake tool call gave back. The defaults stand for a call with no usable result: a normal
// POSIX exit status lies between 0 and 255, so -1 cannot be mistaken for one, and a test that
// expects any real code fails.
struct ToolRun {
    QByteArray out;
    QByteArray err;
    int exit_code = -1;
    qint64 elapsed_ms = 0;
};

// Starts a fake tool by name through the search path, as the program does.
ToolRun run_tool(const ProgramHarness& h, const QString& tool, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(h.environment());
    // env looks the tool up in the PATH of the environment set above, the harness's, and not in
    // the PATH of this test process. It also turns a name it cannot find into exit code 127
    // instead of a failed start.
    p.setProgram(QStringLiteral("/usr/bin/env"));
    p.setArguments(QStringList{tool} + args);
    QElapsedTimer timer;
    timer.start();
    p.start();
    ToolRun run;
    // A call that could not start or outlasted the limit returns the defaults, without any output
    // it had already written. The QProcess destructor kills a tool that still runs.
    if (!p.waitForFinished(kProgramWaitMs)) return run;
    // Includes the start of env and of the tool, so it can only serve as a lower bound for a
    // configured delay.
    run.elapsed_ms = timer.elapsed();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    // exitCode() has no meaning after a crash, so a tool ended by a signal is reported as -1.
    run.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

}  // namespace

// Each test builds its own harness or temporary folder, so the tests share no fixtures or logs and
// can run alone or in any order. Those that change this process's environment put it back, since
// the later tests run in the same process. The first half drives the fake tools and the program as
// child processes; the rest calls the support helpers directly.
class TestHarness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fake_tool_prints_raw_bytes_of_the_longest_matching_fixture() {
        ProgramHarness h;
        // Bare CRs mixed with CR LF: a fake that printed in text mode or tidied line ends would
        // change these bytes.
        const QByteArray list = "\r   - \r   \\ \r\r\nName    Id      Version\r\n-----------------------\r\n7-Zip   7zip.7zip  23.01\r\n";
        // A fixture is keyed by the tool and the leading arguments of the call. Standard output
        // and standard error are set separately for the same key, as for choco list.
        h.with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), list)
            .with_tool_output(QStringLiteral("winget"), QStringLiteral("show --id 7zip.7zip"), "Found 7-Zip [7zip.7zip]\r\n")
            .with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), "chocolatey|2.2.2\r\n")
            .with_tool_stderr(QStringLiteral("choco"), QStringLiteral("list"), "warning\n");

        ToolRun r = run_tool(h, QStringLiteral("winget"), {QStringLiteral("list"), QStringLiteral("--accept-source-agreements")});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(r.out, list);
        // The key covers the first three of the four arguments; the trailing --exact does not stop
        // the match.
        r = run_tool(h, QStringLiteral("winget"), {QStringLiteral("show"), QStringLiteral("--id"), QStringLiteral("7zip.7zip"), QStringLiteral("--exact")});
        QCOMPARE(r.out, QByteArray("Found 7-Zip [7zip.7zip]\r\n"));
        // No fixture for "show" with another id: nothing printed, success.
        r = run_tool(h, QStringLiteral("winget"), {QStringLiteral("show"), QStringLiteral("--id"), QStringLiteral("Other")});
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(r.exit_code, 0);
        r = run_tool(h, QStringLiteral("choco"), {QStringLiteral("list"), QStringLiteral("--limit-output")});
        QCOMPARE(r.out, QByteArray("chocolatey|2.2.2\r\n"));
        QCOMPARE(r.err, QByteArray("warning\n"));
    }

    void fake_tool_exit_code_and_delay() {
        ProgramHarness h;
        // Neither code fits in a byte: 0x8A150011 ends in 0x11, which is 17, and 3010 is 11 * 256
        // + 194, so the caller sees 194.
        h.with_tool_exit(QStringLiteral("winget"), QStringLiteral("upgrade"), 0x8A150011)
            .with_tool_exit(QStringLiteral("choco"), QStringLiteral("upgrade"), 3010)
            .with_tool_sleep(QStringLiteral("choco"), QStringLiteral("outdated"), 0.3);
        // POSIX keeps the low 8 bits of an exit code.
        QCOMPARE(run_tool(h, QStringLiteral("winget"), {QStringLiteral("upgrade"), QStringLiteral("--id"), QStringLiteral("X")}).exit_code, 0x11);
        QCOMPARE(run_tool(h, QStringLiteral("choco"), {QStringLiteral("upgrade"), QStringLiteral("x")}).exit_code, 3010 & 0xFF);
        // No upper bound, as a busy machine may take longer. A call that timed out has 0 here and
        // fails too.
        QVERIFY(run_tool(h, QStringLiteral("choco"), {QStringLiteral("outdated")}).elapsed_ms >= 300);
    }

    void fake_tool_logs_every_call_exactly() {
        ProgramHarness h;
        // Each argument would break a simpler log: a tab or a quote could be taken for a
        // separator, the accents and the tick need UTF-8, and an empty last argument is easily
        // dropped.
        const QStringList odd{QStringLiteral("install"), QStringLiteral("a\tb"), QStringLiteral("\"quoted\""),
                              QStringLiteral("Ünïcödé ✓"), QString()};
        run_tool(h, QStringLiteral("winget"), odd);
        run_tool(h, QStringLiteral("choco"), {QStringLiteral("list")});
        const QList<QStringList> calls = h.tool_calls();
        // QCOMPARE leaves the test on failure, so the indexing below never runs on a shorter list.
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0], QStringList{QStringLiteral("winget")} + odd);
        QCOMPARE(calls[1], (QStringList{QStringLiteral("choco"), QStringLiteral("list")}));
    }

    // Each call records when it began and ended; a call at a closed gate runs until the
    // gate opens, so that a test sees two calls at the same time, and which still runs.
    void fake_tool_times_and_gate() {
        ProgramHarness h;
        const QString w = QStringLiteral("winget");
        // Gate and exit code share one key, so the held call must still give its own code, 1,
        // after it was let go.
        h.with_tool_gate(w, QStringLiteral("upgrade --id Held.App")).with_tool_exit(w, QStringLiteral("upgrade --id Held.App"), 1);
        // Started by hand because run_tool would block until the call ends, and this one ends only
        // once the gate opens.
        QProcess held;
        held.setProcessEnvironment(h.environment());
        held.start(QStringLiteral("/usr/bin/env"), {w, QStringLiteral("upgrade"), QStringLiteral("--id"), QStringLiteral("Held.App")});
        // The file name is the tool and the key with blanks turned into underscores. The file
        // appears once the tool has reached its gate.
        const QString at_gate = QDir(h.fixtures_dir()).filePath(QStringLiteral("winget_upgrade_--id_Held.App.gate.pid"));
        // Without this wait the next call could be logged before the held one, and the indexes
        // below would be wrong.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(at_gate), 30000);
        // env replaces itself with the tool, so the process id that QProcess knows is the tool's
        // own.
        QCOMPARE(h.running_tool_calls(), QList<qint64>{held.processId()});

        // Another upgrade and a list, while the first waits.
        QCOMPARE(run_tool(h, w, {QStringLiteral("upgrade"), QStringLiteral("--id"), QStringLiteral("Other.App")}).exit_code, 0);
        QCOMPARE(run_tool(h, w, {QStringLiteral("list")}).exit_code, 0);
        // In order of start: 0 is the held upgrade, 1 the other upgrade, 2 the list.
        QList<keelgate::testing::TimedToolCall> calls = h.timed_tool_calls();
        QCOMPARE(calls.size(), 3);
        QVERIFY(!calls[0].end);
        // The ends are optional and are tested before they are read. Equal times are accepted,
        // because two events can fall on the same clock reading.
        QVERIFY(calls[1].end && calls[2].end && calls[1].start >= calls[0].start && *calls[1].end <= calls[2].start);
        // A call without an end overlaps what starts after it, seen from either side; two calls
        // one after the other do not overlap.
        QVERIFY(calls[0].overlaps(calls[1]) && calls[1].overlaps(calls[0]) && !calls[1].overlaps(calls[2]));
        const QString overlap = keelgate::testing::overlapping_package_operations(calls);
        QVERIFY2(overlap.contains(QStringLiteral("Held.App")) && overlap.contains(QStringLiteral("Other.App")), qPrintable(overlap));

        h.open_tool_gate(w, QStringLiteral("upgrade --id Held.App"));
        QVERIFY(held.waitForFinished(30000));
        QCOMPARE(held.exitCode(), 1);
        // The earlier list is a snapshot; the end of the held call shows only in a fresh reading.
        calls = h.timed_tool_calls();
        QVERIFY(calls[0].end && *calls[0].end >= *calls[1].end);
        QVERIFY(h.running_tool_calls().isEmpty());
        QCOMPARE(keelgate::testing::calls_of_kind(calls, QStringLiteral("upgrade")).size(), 2);
        // The third argument narrows the count to one tool: the only list call was made by winget,
        // so choco has none.
        QCOMPARE(keelgate::testing::calls_of_kind(calls, QStringLiteral("list"), QStringLiteral("choco")).size(), 0);
        // The open gate lets the next call through at once; only package operations count.
        run_tool(h, w, {QStringLiteral("upgrade"), QStringLiteral("--id"), QStringLiteral("Held.App")});
        // mid(2) drops the two upgrades that did overlap and leaves the list and the upgrade just
        // made.
        QVERIFY(keelgate::testing::overlapping_package_operations(h.timed_tool_calls().mid(2)).isEmpty());
        QCOMPARE(h.tool_calls().size(), 4);
    }

    // A program run with the file rights of a user: a file it may not read stays closed
    // to it, also when the tests run as root.
    void file_permissions_enforced() {
        ProgramHarness h;
        const QString secret = QDir(h.root()).filePath(QStringLiteral("secret.txt"));
        QVERIFY(keelgate::testing::write_file(secret, "closed\n"));
        // No permission bits at all, not even for the owner. It has to follow the write, which
        // would be refused otherwise.
        QVERIFY(QFile::setPermissions(secret, QFileDevice::Permissions()));
        // Root reads a file whatever its bits say, so the harness has to be told to make them
        // count.
        h.with_program(QStringLiteral("/bin/cat")).with_arguments({secret}).with_permission_bits_binding();
        const ProgramRun run = h.run_to_exit();
        // The text tells a refused read from other failures of cat, such as a missing file.
        QVERIFY2(run.started && run.exit_code != 0 && run.stderr_bytes.contains("Permission denied"), qPrintable(run.describe()));
        QCOMPARE(run.stdout_bytes, QByteArray());
    }

    void fixtures_from_a_folder_and_a_missing_tool() {
        ProgramHarness h;
        QTemporaryDir folder;
        // In a fixture folder the file name carries the key: tool, underscore, arguments.
        QFile file(QDir(folder.path()).filePath(QStringLiteral("choco_outdated.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("git|2.40.0|2.41.0|false\r\n");
        // Closing flushes the buffer; until then the file on disk may still be empty.
        file.close();
        h.with_tool_fixtures(folder.path()).without_tool(QStringLiteral("winget"));
        QCOMPARE(run_tool(h, QStringLiteral("choco"), {QStringLiteral("outdated")}).out, QByteArray("git|2.40.0|2.41.0|false\r\n"));
        QVERIFY(!QFileInfo::exists(QDir(h.bin_dir()).filePath(QStringLiteral("winget"))));
        QCOMPARE(run_tool(h, QStringLiteral("winget"), {QStringLiteral("list")}).exit_code, 127);  // env: not found
    }

    void environment_is_the_sandbox() {
        ProgramHarness h;
        // A value replaces the variable, std::nullopt takes it out of the program's environment.
        h.with_env(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8")).with_env(QStringLiteral("TZ"), std::nullopt);
        qputenv("KEELGATE_FAKE_ADMIN", "1");  // the test's own setting does not leak into the program
        const QProcessEnvironment env = h.environment();
        // Unset before the first check, because a failing QCOMPARE returns at once and would leave
        // the variable to the later tests.
        qunsetenv("KEELGATE_FAKE_ADMIN");
        QCOMPARE(env.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("offscreen"));
        QCOMPARE(env.value(QStringLiteral("LOCALAPPDATA")), h.local_appdata());
        QCOMPARE(env.value(QStringLiteral("HOME")), h.home());
        QCOMPARE(env.value(QStringLiteral("LC_ALL")), QStringLiteral("de_DE.UTF-8"));
        QVERIFY(!env.contains(QStringLiteral("TZ")));
        QVERIFY(!env.contains(QStringLiteral("KEELGATE_FAKE_ADMIN")));
        // The fakes come first so that they win over real tools of the same name. The colon makes
        // sure the whole entry matches, not just the start of a longer folder name.
        QVERIFY(env.value(QStringLiteral("PATH")).startsWith(h.bin_dir() + QLatin1Char(':')));
        QCOMPARE(h.data_dir(), QDir(h.local_appdata()).filePath(QStringLiteral("Tarvello/Keelgate")));
    }

    void waits_for_a_file_marker() {
        ProgramHarness h;
        h.wait_for_file(QStringLiteral("config.json"));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(!h.read_data_file(QStringLiteral("config.json")).isEmpty());
    }

    void marker_that_never_comes_is_reported() {
        ProgramHarness h;
        // The limit is short because this test waits it out in full.
        h.wait_for_log(QStringLiteral("^this line is never written$")).with_timeout(1500);
        const ProgramRun run = h.run();
        QVERIFY(!run.marker_seen);
        QVERIFY(run.timed_out);
        // It was still ended with SIGTERM, normally.
        QCOMPARE(run.exit_code, 0);
    }

    void parses_records_that_span_lines() {
        // Four lines but two records: a line that does not begin with a time stamp and the other
        // fields continues the record above it.
        const QByteArray bytes =
            "2026-01-02 03:04:05 | INFO     | tarvello | Logging inizializzato (debug=False)\r\n"
            "2026-01-02 03:04:06 | CRITICAL | tarvello.main | Eccezione non gestita: Traceback (most recent call first):\r\n"
            "  #0 prog(+0x1) [0x1]\r\n"
            "keelgate::OsError: a | b\r\n";
        const QList<LogRecord> records = keelgate::testing::parse_log(bytes);
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].time, QStringLiteral("2026-01-02 03:04:05"));
        QCOMPARE(records[0].level, QStringLiteral("INFO"));
        QCOMPARE(records[0].logger, QStringLiteral("tarvello"));
        QCOMPARE(records[1].level, QStringLiteral("CRITICAL"));
        // Line ends inside a message become LF and the last one is dropped. Only the first three
        // separators split a record, so the one in "a | b" stays in the message.
        QCOMPARE(records[1].message, QStringLiteral("Eccezione non gestita: Traceback (most recent call first):\n"
                                                    "  #0 prog(+0x1) [0x1]\nkeelgate::OsError: a | b"));
    }
    // ---- the helpers of tests/support ------------------------------------------------

    void log_tail_and_log_watch() {
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("app.log"));
        // Opens and closes the file on each call, so the bytes are on disk before a reader looks.
        // A failed check in here is recorded but returns from the lambda only.
        auto append = [&log](const QByteArray& bytes) {
            QFile f(log);
            QVERIFY(f.open(QIODevice::Append));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        // Written before the readers exist: they begin at the end of the file at that moment, so
        // this record must not turn up in any of them.
        append("2026-01-02 03:04:05 | INFO     | tarvello.a | before\r\n");
        const QString a = QStringLiteral("tarvello.a");
        LogTail tail(a, log);
        const LogWatch watch(a, log);
        // An empty logger name takes the records of all loggers.
        const LogWatch every(QString(), log);
        QVERIFY(tail.lines().isEmpty());

        append("2026-01-02 03:04:06 | WARNING  | tarvello.a | first\r\n  second line\r\n"
               "2026-01-02 03:04:06 | DEBUG    | tarvello.b | other | logger\r\n");
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("WARNING first\n  second line")});
        QVERIFY(tail.lines().isEmpty());  // the tail moved on
        append("2026-01-02 03:04:07 | ERROR    | tarvello.a | third\r\n");
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("ERROR third")});
        // The watch gives everything since it began, every time.
        const QStringList all{QStringLiteral("WARNING first\n  second line"), QStringLiteral("ERROR third")};
        QCOMPARE(watch.lines(), all);
        QCOMPARE(watch.lines(), all);
        QCOMPARE(every.lines(), (QStringList{QStringLiteral("WARNING first\n  second line"), QStringLiteral("DEBUG other | logger"),
                                             QStringLiteral("ERROR third")}));
        QCOMPARE(every.records().at(1).logger, QStringLiteral("tarvello.b"));

        // A shorter file (rotated meanwhile) gives nothing; so does a missing one.
        QVERIFY(QFile::resize(log, 10));
        // The watch began at byte 54, the length of the first record with its CR LF; the file now
        // has 10 bytes, so its start lies beyond the end.
        QVERIFY(watch.lines().isEmpty());
        QVERIFY(keelgate::testing::read_log_records(dir.filePath(QStringLiteral("missing.log")), 0).isEmpty());
    }

    void scoped_env_brings_back_value_and_absence() {
        qputenv("KEELGATE_TST_SET", "before");
        qunsetenv("KEELGATE_TST_UNSET");
        {
            // The guards nest: this one saves "before", and the third, on the same variable, saves
            // "during". Destruction in reverse order puts back "during" first and "before" last.
            const ScopedEnv set("KEELGATE_TST_SET", QByteArray("during"));
            // An empty value still counts as set, unlike std::nullopt, which removes the variable.
            const ScopedEnv unset("KEELGATE_TST_UNSET", QByteArray(""));
            const ScopedEnv removed("KEELGATE_TST_SET", std::nullopt);  // inner guards end first
            QVERIFY(!qEnvironmentVariableIsSet("KEELGATE_TST_SET"));
            QVERIFY(qEnvironmentVariableIsSet("KEELGATE_TST_UNSET"));
            QCOMPARE(set.saved(), std::optional<QByteArray>("before"));
            QCOMPARE(unset.saved(), std::nullopt);
        }
        QCOMPARE(qgetenv("KEELGATE_TST_SET"), QByteArray("before"));
        QVERIFY(!qEnvironmentVariableIsSet("KEELGATE_TST_UNSET"));
        {
            const ScopedEnv kept("KEELGATE_TST_SET");  // the name alone changes nothing
            QCOMPARE(qgetenv("KEELGATE_TST_SET"), QByteArray("before"));
            // The guard restores the value it saved when it was made, whoever changed the variable
            // since.
            qputenv("KEELGATE_TST_SET", "changed by the test");
        }
        QCOMPARE(qgetenv("KEELGATE_TST_SET"), QByteArray("before"));
        qunsetenv("KEELGATE_TST_SET");
    }

    void temp_local_appdata_is_a_folder_of_its_own() {
        const QByteArray before = qgetenv("LOCALAPPDATA");
        QString path;
        {
            const keelgate::testing::TempLocalAppData data;
            QVERIFY(data.isValid());
            // Copied out because the checks after the block need the path when the object is gone.
            path = data.path();
            QCOMPARE(qgetenv("LOCALAPPDATA"), QFile::encodeName(path));
            QVERIFY(QFileInfo(path).isDir());
        }
        QCOMPARE(qgetenv("LOCALAPPDATA"), before);
        QVERIFY(!QFileInfo::exists(path));
    }

    void fake_tools_in_this_process_data() {
        QTest::addColumn<bool>("full_exit_codes");
        QTest::newRow("full exit codes") << true;
        QTest::newRow("8-bit statuses") << false;
    }
    void fake_tools_in_this_process() {
        QFETCH(bool, full_exit_codes);
        // Taken before the fakes exist, to compare with once their destructor has run.
        const QByteArray path = qgetenv("PATH");
        const QString cwd = QDir::currentPath();
        {
            FakeTools fakes(full_exit_codes ? FakeTools::ExitCodes::Full : FakeTools::ExitCodes::LowByte);
            QCOMPARE(fakes.saved_path(), path);
            QVERIFY(qgetenv("PATH").startsWith(QFile::encodeName(fakes.bin_dir()) + ':'));
            QCOMPARE(qEnvironmentVariable("KEELGATE_FAKE_TOOL_FIXTURES"), fakes.fixtures_dir());
            QCOMPARE(qEnvironmentVariableIsSet("KEELGATE_TEST_EXIT_CODE_DIR"), full_exit_codes);
            fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), "rows\r\n");
            QProcess p;
            // Started by its bare name, without env: FakeTools changes the PATH of this very
            // process, so the usual lookup finds the fake.
            p.start(QStringLiteral("winget"), {QStringLiteral("list")});
            QVERIFY(p.waitForFinished(kProgramWaitMs));
            QCOMPARE(p.readAllStandardOutput(), QByteArray("rows\r\n"));
            QCOMPARE(fakes.tool_calls(), (QList<QStringList>{{QStringLiteral("winget"), QStringLiteral("list")}}));
            // Moves into the folder of the fakes, so that their destructor has a changed working
            // folder to bring back.
            QDir::setCurrent(fakes.root());
        }
        QCOMPARE(qgetenv("PATH"), path);
        QCOMPARE(QDir::currentPath(), cwd);
        QVERIFY(!qEnvironmentVariableIsSet("KEELGATE_FAKE_TOOL_LOG"));
        QVERIFY(!qEnvironmentVariableIsSet("KEELGATE_FAKE_TOOL_FIXTURES"));
        QVERIFY(!qEnvironmentVariableIsSet("KEELGATE_TEST_EXIT_CODE_DIR"));
    }

    void settings_file_layout() {
        const QByteArray defaults = keelgate::testing::settings_file();
        QVERIFY(defaults.startsWith("{\r\n  \"theme\": \"dark\",\r\n  \"language\": \"auto\",\r\n"));
        QVERIFY(defaults.endsWith(",\r\n  \"schema_version\": 1\r\n}"));
        QByteArray expected = defaults;
        expected.replace("\"debug_logging\": false", "\"debug_logging\": true");
        expected.replace("\"language\": \"auto\"", "\"language\": \"it\"");
        // Overrides are raw JSON text, so a string brings its own quotes. Each value changes in
        // place: the order of the overrides does not move the keys.
        QCOMPARE(keelgate::testing::settings_file({{"debug_logging", "true"}, {"language", "\"it\""}}), expected);
        // An extra member goes after schema_version, before the closing brace, which has no line
        // end after it.
        expected.replace("\r\n}", ",\r\n  \"legacy_option\": 1\r\n}");
        QCOMPARE(keelgate::testing::settings_file({{"debug_logging", "true"}, {"language", "\"it\""}}, "\"legacy_option\": 1"),
                 expected);
        // The rule's value is raw JSON as well: null comes out without quotes, while kind and name
        // are given plain and come out quoted.
        QCOMPARE(keelgate::testing::ignore_rules_file({keelgate::testing::ignore_rule("git", "duration", "null", "Git")}),
                 QByteArray("{\r\n  \"git\": {\r\n    \"kind\": \"duration\",\r\n    \"value\": null,\r\n    \"name\": \"Git\"\r\n  }\r\n}"));
        QCOMPARE(keelgate::testing::indented_json("{\"a\": [1]}"), QByteArray("{\r\n  \"a\": [\r\n    1\r\n  ]\r\n}"));
    }
};

// Runs the tests under a QCoreApplication, so this test process needs no display.
QTEST_GUILESS_MAIN(TestHarness)
#include "tst_harness.moc"
