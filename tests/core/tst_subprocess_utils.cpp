// The process runner and the look-up of tools on the search path, with real child
// processes: on the stand-in the system shell and printf, and small scripts written per
// test; on Windows, which starts programs and not scripts, the fake tool
// (tests/fakes/fake_package_manager_win.cpp) on PATH as "winget", answering from the
// fixtures a case writes, and the system's command interpreter.

#include "core/subprocess_utils.h"
#include "support/fake_tools.h"
#include "support/native_forms.h"
#include "support/program_harness.h"
#include "support/test_files.h"
#include "support/time_limits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <sys/stat.h>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::missing_program_text;
using keelgate::testing::process_alive;

namespace {

void write_file(const QString& path, const QByteArray& content, bool executable) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    if (executable)
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
}

#ifdef Q_OS_WIN
// The fake tool "winget", found on the search path, with these arguments.
RunResult tool(const QStringList& arguments, int timeout_seconds = 20, bool merge = false) {
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    options.merge_error_output = merge;
    return run_command(QStringLiteral("winget"), arguments, options);
}
#else
RunResult sh(const QString& script, int timeout_seconds = 20, bool merge = false) {
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    options.merge_error_output = merge;
    return run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, options);
}
#endif

// The search path of these folders, as the system writes it.
QByteArray search_path(const QStringList& folders) { return folders.join(QDir::listSeparator()).toLocal8Bit(); }

}  // namespace

class TestSubprocessUtils : public QObject {
    Q_OBJECT

    QByteArray saved_path_;

private Q_SLOTS:
    void init() {
        saved_path_ = qgetenv("PATH");
    }
    void cleanup() {
        qputenv("PATH", saved_path_);
    }

    void hidden_start_options() {
        const platform::HiddenStartOptions a = hidden_window_start_options();
#ifdef Q_OS_WIN
        QCOMPARE(a.creation_flags, 0x08000000u);
        QVERIFY(a.has_startup_info);
        QCOMPARE(a.startup_flags, 0x1u);
        QCOMPARE(a.show_window, std::uint16_t(0));
#else
        QCOMPARE(a.creation_flags, 0u);
        QVERIFY(!a.has_startup_info);
#endif
    }

    void find_executable_searches_the_path_folders_only() {
        QTemporaryDir first, second, here;
        const testing::ScopedWorkingFolder working_folder;
#ifdef Q_OS_WIN
        // A program file is any file whose extension PATHEXT names; the name is looked up
        // with each of them.
        const QString ext = QStringLiteral(".exe");
#else
        // A program file is a file with execute permission; the name is looked up as it is.
        const QString ext;
#endif
        write_file(first.filePath(QStringLiteral("mytool") + ext), "#!/bin/sh\necho first\n", true);
        write_file(second.filePath(QStringLiteral("mytool") + ext), "#!/bin/sh\necho second\n", true);
        write_file(second.filePath(QStringLiteral("onlysecond") + ext), "#!/bin/sh\n", true);
        write_file(first.filePath(QStringLiteral("notexec")), "#!/bin/sh\n", false);
        QVERIFY(QDir(first.path()).mkdir(QStringLiteral("adir") + ext));
        write_file(here.filePath(QStringLiteral("planted") + ext), "#!/bin/sh\necho planted\n", true);
        QDir::setCurrent(here.path());

        // Empty, relative and quoted entries; the quotes are not part of the folder's name.
        qputenv("PATH", search_path({QString(), QString(), QStringLiteral("."), QStringLiteral("relative/bin"), first.path(),
                                     QLatin1Char('"') + second.path() + QLatin1Char('"')}));
        const auto found = [](const QTemporaryDir& dir, const QString& name) {
            return std::optional<QString>(QDir::toNativeSeparators(dir.filePath(name)));
        };
        QCOMPARE(find_executable(QStringLiteral("mytool")), found(first, QStringLiteral("mytool") + ext));
        QCOMPARE(find_executable(QStringLiteral("onlysecond")), found(second, QStringLiteral("onlysecond") + ext));
        QCOMPARE(find_executable(QStringLiteral("notexec")), std::nullopt);
        QCOMPARE(find_executable(QStringLiteral("adir")), std::nullopt);
        // The current folder is never searched: not implicitly, not through "." or "".
        QCOMPARE(find_executable(QStringLiteral("planted")), std::nullopt);
        QCOMPARE(find_executable(QStringLiteral("./planted")), std::nullopt);
        QCOMPARE(find_executable(QString()), std::nullopt);
        // An absolute name is taken as it is.
        QCOMPARE(find_executable(here.filePath(QStringLiteral("planted") + ext)), found(here, QStringLiteral("planted") + ext));
#ifdef Q_OS_WIN
        // A name that already ends in one of the extensions (in any case) is looked up alone;
        // otherwise each extension in PATHEXT's order is tried in a folder before the next.
        QCOMPARE(find_executable(QStringLiteral("mytool.EXE")), found(first, QStringLiteral("mytool.EXE")));
        QCOMPARE(find_executable(QStringLiteral("mytool.exe.exe")), std::nullopt);
        write_file(second.filePath(QStringLiteral("order.cmd")), "@echo off\r\n", false);
        write_file(second.filePath(QStringLiteral("order.exe")), "", false);
        {
            const testing::ScopedEnv pathext("PATHEXT", QByteArray(" .Cmd ;;.EXE"));
            QCOMPARE(find_executable(QStringLiteral("order")), found(second, QStringLiteral("order.Cmd")));
            QCOMPARE(find_executable(QStringLiteral("notexec")), std::nullopt);
        }
        {
            // Without PATHEXT: .COM, .EXE, .BAT and .CMD, in this order.
            const testing::ScopedEnv pathext("PATHEXT", std::nullopt);
            QCOMPARE(find_executable(QStringLiteral("order")), found(second, QStringLiteral("order.EXE")));
        }
#endif

        qunsetenv("PATH");
        QCOMPARE(find_executable(QStringLiteral("mytool")), std::nullopt);
    }

    void output_is_decoded_and_line_ends_made_lf() {
#ifdef Q_OS_WIN
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("out"), "a\r\nb\rc\n\xc3\xa9 \xff end");
        const RunResult r = tool({QStringLiteral("out")});
#else
        const RunResult r = sh(QStringLiteral("printf 'a\\r\\nb\\rc\\n\\303\\251 \\377 end'"));
#endif
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.exit_code, qint64(0));
        QCOMPARE(r.output, QStringLiteral("a\nb\nc\n\u00e9 \ufffd end"));
    }

    void exit_codes_come_from_the_system() {
#ifdef Q_OS_WIN
        // All 32 bits of the code, as the system keeps them: a tool's own codes
        // (0x8A150109) and the status of a process that ended abnormally (0xC0000409).
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        for (const qint64 code : {qint64(3), qint64(255), qint64(3010), qint64(0x8A150109), qint64(0xC0000409), qint64(0xFFFFFFFF)}) {
            fakes.with_tool_exit(QStringLiteral("winget"), QStringLiteral("code"), code);
            const RunResult r = tool({QStringLiteral("code")});
            QCOMPARE(r.status, RunStatus::Ok);
            QCOMPARE(r.exit_code, code);
        }
#else
        QCOMPARE(sh(QStringLiteral("exit 3")).exit_code, qint64(3));
        QCOMPARE(sh(QStringLiteral("exit 255")).exit_code, qint64(255));
        const RunResult killed = sh(QStringLiteral("kill -TERM $$; sleep 5"));
        QCOMPARE(killed.status, RunStatus::Ok);
        QCOMPARE(killed.exit_code, qint64(-SIGTERM));
#endif
    }

    void error_output_apart_or_merged() {
#ifdef Q_OS_WIN
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        for (const QString& args : {QStringLiteral("apart"), QStringLiteral("merged")}) {
            fakes.with_tool_output(QStringLiteral("winget"), args, "out\r\n");
            fakes.with_tool_stderr(QStringLiteral("winget"), args, "err\r\n");
        }
        fakes.with_tool_exit(QStringLiteral("winget"), QStringLiteral("apart"), 1);
        const RunResult apart = tool({QStringLiteral("apart")});
        const RunResult merged = tool({QStringLiteral("merged")}, 20, true);
#else
        const RunResult apart = sh(QStringLiteral("echo out; echo err >&2; exit 1"));
        const RunResult merged = sh(QStringLiteral("echo out; echo err >&2"), 20, true);
#endif
        QCOMPARE(apart.output, QStringLiteral("out\n"));
        QCOMPARE(apart.error_output, QStringLiteral("err\n"));
        QCOMPARE(apart.exit_code, qint64(1));
        QCOMPARE(merged.output, QStringLiteral("out\nerr\n"));
        QCOMPARE(merged.error_output, QString());
    }

    void arguments_reach_the_program_unchanged() {
        // No shell between: blanks, quotes, "$", ";" and "&" are plain characters.
#ifdef Q_OS_WIN
        // The program reads its arguments back from the command line the runner wrote
        // (with the system's rules: backslashes before a quote, a trailing backslash).
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        const QStringList arguments{QStringLiteral("a b"), QStringLiteral("$HOME"), QStringLiteral("x;y & z"),
                                    QStringLiteral("'q' \"d\""), QString(), QStringLiteral("%PATH%"),
                                    QStringLiteral("C:\\Program Files\\x\\"), QStringLiteral("a\\\"b"), QStringLiteral("tab\there"),
                                    QStringLiteral("^|<>")};
        const RunResult r = tool(arguments);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(fakes.tool_calls(), QList<QStringList>{QStringList{QStringLiteral("winget")} + arguments});
#else
        RunOptions options;
        const RunResult r = run_command(QStringLiteral("printf"),
                                        {QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("$HOME"),
                                         QStringLiteral("x;y & z"), QStringLiteral("'q' \"d\""), QString()},
                                        options);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QStringLiteral("a b|$HOME|x;y & z|'q' \"d\"||"));
#endif
    }

    void standard_input_is_closed() {
        // A tool that waits for an answer reads end-of-file at once.
#ifdef Q_OS_WIN
        // The command interpreter asks for a line and reads end-of-file: it ends at once
        // (with an open input it would wait until the limit ended it).
        RunOptions options;
        options.timeout_seconds = 120;
        const RunResult r = run_command(qEnvironmentVariable("ComSpec"),
                                        {QStringLiteral("/d"), QStringLiteral("/c"), QStringLiteral("set /p answer=")}, options);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QString());
#else
        const RunResult r = sh(QStringLiteral("read answer; echo \"got:$answer:$?\""), 20);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QStringLiteral("got::1\n"));
#endif
    }

    void large_output_is_read_whole() {
#ifdef Q_OS_WIN
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("large"), QByteArray(3000000, 'a'));
        fakes.with_tool_stderr(QStringLiteral("winget"), QStringLiteral("large"), QByteArray(300000, 'b'));
        const RunResult r = tool({QStringLiteral("large")});
#else
        const RunResult r = sh(QStringLiteral("head -c 3000000 /dev/zero | tr '\\000' a; head -c 300000 /dev/zero | tr '\\000' b >&2"));
#endif
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output.size(), qsizetype(3000000));
        QCOMPARE(r.error_output.size(), qsizetype(300000));
    }

    void time_limit_ends_the_whole_process_tree() {
        // The limit grows until the tool got as far as starting its child before it was ended.
#ifdef Q_OS_WIN
        // The fake starts a child of its own (which sleeps two minutes), writes its process
        // id, then sleeps two minutes itself.
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        const QString base = QDir(fakes.fixtures_dir()).filePath(QStringLiteral("winget_hang"));
        write_file(base + QStringLiteral(".spawn"), "120", false);
        fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("hang"), 120);
        const QString pid_file = base + QStringLiteral(".spawn.pid");
        const auto run_once = [](int seconds) { return tool({QStringLiteral("hang")}, seconds); };
#else
        QTemporaryDir dir;
        const QString pid_file = dir.filePath(QStringLiteral("child.pid"));
        const auto run_once = [&pid_file](int seconds) {
            return sh(QStringLiteral("sleep 60 & echo $! > '%1'; echo started; wait").arg(pid_file), seconds);
        };
#endif
        RunResult r;
        qint64 overrun_ms = 0;  // how long past its limit the slowest attempt ran
        const int limit = keelgate::testing::run_until_started(
            1,
            [&](int seconds) {
                QElapsedTimer clock;
                clock.start();
                r = run_once(seconds);
                overrun_ms = qMax(overrun_ms, clock.elapsed() - seconds * 1000);
            },
            [&] { return QFile(pid_file).size() > 0; });
        QVERIFY(limit > 0);
        QCOMPARE(r.status, RunStatus::TimedOut);
        QVERIFY(overrun_ms < 30000);  // ended at the limit, not after the child's minute
        QFile file(pid_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 grandchild = file.readAll().trimmed().toLongLong();
        QVERIFY(grandchild > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(grandchild), 30000);
#ifdef Q_OS_WIN
        // The tool itself, which recorded its start before it started its child.
        const QList<testing::TimedToolCall> calls = fakes.timed_tool_calls();
        QVERIFY(!calls.isEmpty());
        QVERIFY(calls.last().pid > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(calls.last().pid), 30000);
#endif
    }

    // A tool that prints without end is ended at the cap, with what it started, long
    // before its time limit; nothing of what it printed is kept.
    void endless_output_is_cut_at_the_cap_data() {
        QTest::addColumn<bool>("standard_error");
        QTest::addColumn<bool>("merge");
        QTest::newRow("standard output") << false << false;
        QTest::newRow("standard error") << true << false;
        QTest::newRow("standard error joined to the output") << true << true;
    }
    void endless_output_is_cut_at_the_cap() {
        QFETCH(bool, standard_error);
        QFETCH(bool, merge);
        constexpr int kNeverReached = 3600;  // the cap ends the tool, never the time limit
#ifdef Q_OS_WIN
        // The fake starts a child of its own (which sleeps an hour), writes its process id,
        // then prints without end.
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        const QString base = QDir(fakes.fixtures_dir()).filePath(QStringLiteral("winget_flood"));
        write_file(base + QStringLiteral(".spawn"), "3600", false);
        fakes.with_tool_flood(QStringLiteral("winget"), QStringLiteral("flood"), "progress \xe2\x96\x88\r", standard_error);
        const QString pid_file = base + QStringLiteral(".spawn.pid");
        const RunResult r = tool({QStringLiteral("flood")}, kNeverReached, merge);
#else
        QTemporaryDir dir;
        const QString pid_file = dir.filePath(QStringLiteral("child.pid"));
        const RunResult r = sh(QStringLiteral("sleep 3600 & echo $! > '%1'; yes 'progress' %2")
                                   .arg(pid_file, standard_error ? QStringLiteral(">&2") : QString()),
                               kNeverReached, merge);
#endif
        QCOMPARE(r.status, RunStatus::OutputTooLarge);
        QCOMPARE(r.error, QStringLiteral("output over 64 MiB, stopped"));
        QVERIFY(r.output.isEmpty());
        QVERIFY(r.error_output.isEmpty());
        QFile file(pid_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 grandchild = file.readAll().trimmed().toLongLong();
        QVERIFY(grandchild > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!process_alive(grandchild), 30000);
    }

    void missing_program_is_not_found() {
        QTemporaryDir dir;
        const RunResult absent = run_command(dir.filePath(QStringLiteral("nothing-here")), {}, RunOptions{});
        QCOMPARE(absent.status, RunStatus::NotFound);
        QCOMPARE(absent.error, missing_program_text(dir.filePath(QStringLiteral("nothing-here"))));
        qputenv("PATH", dir.path().toLocal8Bit());
        QCOMPARE(run_command(QStringLiteral("nothing-here"), {}, RunOptions{}).status, RunStatus::NotFound);
    }

    void other_start_failures_are_told_apart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("not-executable"));
        write_file(path, "#!/bin/sh\necho hi\n", false);
        const RunResult r = run_command(path, {}, RunOptions{});
        QCOMPARE(r.status, RunStatus::StartError);
#ifdef Q_OS_WIN
        // Any file counts as a program file; the system refuses one that is no program image.
        QCOMPARE(r.error, QStringLiteral("%1: '%2'").arg(testing::windows_error_text(193), path));
#else
        QCOMPARE(r.error, QStringLiteral("[Errno 13] Permission denied: '%1'").arg(path));
#endif

        const QString folder = dir.filePath(QStringLiteral("a-folder"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(run_command(folder, {}, RunOptions{}).status, RunStatus::StartError);
    }

    void command_lines_run_without_a_shell() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Program Files")));
        RunOptions options;
        options.oem_output = true;
#ifdef Q_OS_WIN
        // The line goes to the program as written, which reads its arguments from it by the
        // system's rules: "%PATH%", "^" and "&" are no shell's, a trailing backslash stays.
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        const QString tool = QDir::toNativeSeparators(dir.filePath(QStringLiteral("Program Files/uninst.exe")));
        QVERIFY(fakes.install_fake_as(tool));
        const RunResult r = run_command_line(
            QStringLiteral("\"%1\" /S \"a b\" $HOME;x %PATH% ^& \"/LOG=C:\\a b\\x.log\" /D=C:\\Temp\\ \"q\\\"d\"").arg(tool), options);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(fakes.tool_calls(),
                 (QList<QStringList>{{QStringLiteral("uninst"), QStringLiteral("/S"), QStringLiteral("a b"), QStringLiteral("$HOME;x"),
                                      QStringLiteral("%PATH%"), QStringLiteral("^&"), QStringLiteral("/LOG=C:\\a b\\x.log"),
                                      QStringLiteral("/D=C:\\Temp\\"), QStringLiteral("q\"d")}}));
#else
        const QString tool = dir.filePath(QStringLiteral("Program Files/uninst"));
        write_file(tool, "#!/bin/sh\nprintf '%s|' \"$@\"\n", true);
        const RunResult r = run_command_line(QStringLiteral("\"%1\" /S \"a b\" $HOME;x").arg(tool), options);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QStringLiteral("/S|a b|$HOME;x|"));
#endif

        QCOMPARE(run_command_line(QString(), RunOptions{}).status, RunStatus::StartError);
        QCOMPARE(run_command_line(QStringLiteral("\"%1\" /S").arg(dir.filePath(QStringLiteral("gone"))), RunOptions{}).status,
                 RunStatus::NotFound);
    }

    void console_code_page_output() {
        RunOptions options;
        options.oem_output = true;
        options.hide_window = false;
#ifdef Q_OS_WIN
        // The console's OEM code page; in the Western European and US ones (850, 858, 437)
        // byte 0x94 is "ö". Line ends become LF as for UTF-8 output.
        unsigned code_page = 0;
        if (!testing::western_oem_code_page(&code_page))
            QSKIP(qPrintable(QStringLiteral("the console code page %1 of this machine has no \"\u00f6\" at 0x94").arg(code_page)));
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("oem"), "Gel\x94scht\r\nok\r");
        const RunResult r = run_command(QStringLiteral("winget"), {QStringLiteral("oem")}, options);
        QCOMPARE(r.output, QStringLiteral("Gel\u00f6scht\nok\n"));
#else
        // The stand-in's console code page is UTF-8; line ends become LF as for UTF-8 output.
        const RunResult r = run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf 'Gel\\303\\266scht\\r\\nok\\r'")}, options);
        QCOMPARE(r.output, QStringLiteral("Gel\u00f6scht\nok\n"));
        // A U+FEFF or U+FFFE at the start is text like any other, no byte-order mark.
        const RunResult feff = run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '\\357\\273\\277ab'")}, options);
        QCOMPARE(feff.output, QString(QChar(0xFEFF)) + QStringLiteral("ab"));
        const RunResult fffe = run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '\\357\\277\\276ab'")}, options);
        QCOMPARE(fffe.output, QString(QChar(0xFFFE)) + QStringLiteral("ab"));
#endif
    }

    // The windows of a child: hidden unless a person must see them, as the system was told
    // when it started the child.
    void child_windows() {
#ifdef Q_OS_WIN
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        const QString report = QDir(fakes.fixtures_dir()).filePath(QStringLiteral("winget_window.window"));
        for (const bool hide : {true, false}) {
            write_file(report, QByteArray(), false);
            RunOptions options;
            options.hide_window = hide;
            QCOMPARE(run_command(QStringLiteral("winget"), {QStringLiteral("window")}, options).status, RunStatus::Ok);
            // "<show-window flag set> <show state>": SW_HIDE is 0.
            QCOMPARE(testing::read_file(report).left(1), hide ? QByteArray("1") : QByteArray("0"));
            if (hide) QCOMPARE(testing::read_file(report), QByteArray("1 0"));
        }
#else
        QSKIP("the stand-in's children have no windows");
#endif
    }

    void runs_on_a_worker_thread() {
        RunResult r;
#ifdef Q_OS_WIN
        FakeTools fakes(FakeTools::ExitCodes::LowByte);
        fakes.with_tool_output(QStringLiteral("winget"), QStringLiteral("worker"), "from-worker\r\n");
        fakes.with_tool_exit(QStringLiteral("winget"), QStringLiteral("worker"), 7);
        QThread* thread = QThread::create([&r] { r = tool({QStringLiteral("worker")}); });
#else
        QThread* thread = QThread::create([&r] { r = sh(QStringLiteral("echo from-worker; exit 7")); });
#endif
        thread->start();
        QVERIFY(thread->wait(30000));
        delete thread;
        QCOMPARE(r.output, QStringLiteral("from-worker\n"));
        QCOMPARE(r.exit_code, qint64(7));
    }
};

QTEST_GUILESS_MAIN(TestSubprocessUtils)
#include "tst_subprocess_utils.moc"
