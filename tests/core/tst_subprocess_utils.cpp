// The process runner and the look-up of tools on the search path, with real child
// processes (the system shell and printf, and small scripts written per test).

#include "core/subprocess_utils.h"
#include "support/program_harness.h"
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

RunResult sh(const QString& script, int timeout_seconds = 20, bool merge = false) {
    RunOptions options;
    options.timeout_seconds = timeout_seconds;
    options.merge_error_output = merge;
    return run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, options);
}

}  // namespace

class TestSubprocessUtils : public QObject {
    Q_OBJECT

    QByteArray saved_path_;
    QString saved_cwd_;

private Q_SLOTS:
    void init() {
        saved_path_ = qgetenv("PATH");
        saved_cwd_ = QDir::currentPath();
    }
    void cleanup() {
        qputenv("PATH", saved_path_);
        QDir::setCurrent(saved_cwd_);
    }

    void hidden_start_options() {
        const platform::HiddenStartOptions a = hidden_subprocess_kwargs();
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
        write_file(first.filePath(QStringLiteral("mytool")), "#!/bin/sh\necho first\n", true);
        write_file(second.filePath(QStringLiteral("mytool")), "#!/bin/sh\necho second\n", true);
        write_file(second.filePath(QStringLiteral("onlysecond")), "#!/bin/sh\n", true);
        write_file(first.filePath(QStringLiteral("notexec")), "#!/bin/sh\n", false);
        QVERIFY(QDir(first.path()).mkdir(QStringLiteral("adir")));
        write_file(here.filePath(QStringLiteral("planted")), "#!/bin/sh\necho planted\n", true);
        QDir::setCurrent(here.path());

        qputenv("PATH", (QStringLiteral("::.:relative/bin:") + first.path() + QLatin1Char(':') + second.path()).toLocal8Bit());
        QCOMPARE(find_executable(QStringLiteral("mytool")), std::optional<QString>(first.filePath(QStringLiteral("mytool"))));
        QCOMPARE(find_executable(QStringLiteral("onlysecond")), std::optional<QString>(second.filePath(QStringLiteral("onlysecond"))));
        QCOMPARE(find_executable(QStringLiteral("notexec")), std::nullopt);
        QCOMPARE(find_executable(QStringLiteral("adir")), std::nullopt);
        // The current folder is never searched: not implicitly, not through "." or "".
        QCOMPARE(find_executable(QStringLiteral("planted")), std::nullopt);
        QCOMPARE(find_executable(QStringLiteral("./planted")), std::nullopt);
        QCOMPARE(find_executable(QString()), std::nullopt);
        // An absolute name is taken as it is.
        QCOMPARE(find_executable(here.filePath(QStringLiteral("planted"))), std::optional<QString>(here.filePath(QStringLiteral("planted"))));

        qunsetenv("PATH");
        QCOMPARE(find_executable(QStringLiteral("mytool")), std::nullopt);
    }

    void output_is_decoded_and_line_ends_made_lf() {
        const RunResult r = sh(QStringLiteral("printf 'a\\r\\nb\\rc\\n\\303\\251 \\377 end'"));
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.exit_code, qint64(0));
        QCOMPARE(r.output, QStringLiteral("a\nb\nc\n\u00e9 \ufffd end"));
    }

    void exit_codes_come_from_the_system() {
        QCOMPARE(sh(QStringLiteral("exit 3")).exit_code, qint64(3));
        QCOMPARE(sh(QStringLiteral("exit 255")).exit_code, qint64(255));
        const RunResult killed = sh(QStringLiteral("kill -TERM $$; sleep 5"));
        QCOMPARE(killed.status, RunStatus::Ok);
        QCOMPARE(killed.exit_code, qint64(-SIGTERM));
    }

    void error_output_apart_or_merged() {
        const RunResult apart = sh(QStringLiteral("echo out; echo err >&2; exit 1"));
        QCOMPARE(apart.output, QStringLiteral("out\n"));
        QCOMPARE(apart.error_output, QStringLiteral("err\n"));
        QCOMPARE(apart.exit_code, qint64(1));
        const RunResult merged = sh(QStringLiteral("echo out; echo err >&2"), 20, true);
        QCOMPARE(merged.output, QStringLiteral("out\nerr\n"));
        QCOMPARE(merged.error_output, QString());
    }

    void arguments_reach_the_program_unchanged() {
        // No shell between: blanks, quotes, "$", ";" and "&" are plain characters.
        RunOptions options;
        const RunResult r = run_command(QStringLiteral("printf"),
                                        {QStringLiteral("%s|"), QStringLiteral("a b"), QStringLiteral("$HOME"),
                                         QStringLiteral("x;y & z"), QStringLiteral("'q' \"d\""), QString()},
                                        options);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QStringLiteral("a b|$HOME|x;y & z|'q' \"d\"||"));
    }

    void standard_input_is_closed() {
        // A tool that waits for an answer reads end-of-file at once.
        const RunResult r = sh(QStringLiteral("read answer; echo \"got:$answer:$?\""), 20);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QStringLiteral("got::1\n"));
    }

    void large_output_is_read_whole() {
        const RunResult r = sh(QStringLiteral("head -c 3000000 /dev/zero | tr '\\000' a; head -c 300000 /dev/zero | tr '\\000' b >&2"));
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output.size(), qsizetype(3000000));
        QCOMPARE(r.error_output.size(), qsizetype(300000));
    }

    void time_limit_ends_the_whole_process_tree() {
        // The limit grows until the shell got as far as starting its child before it was ended.
        QTemporaryDir dir;
        const QString pid_file = dir.filePath(QStringLiteral("child.pid"));
        RunResult r;
        qint64 overrun_ms = 0;  // how long past its limit the slowest attempt ran
        const int limit = keelgate::testing::run_until_started(
            1,
            [&](int seconds) {
                QElapsedTimer clock;
                clock.start();
                r = sh(QStringLiteral("sleep 60 & echo $! > '%1'; echo started; wait").arg(pid_file), seconds);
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
    }

    void missing_program_is_not_found() {
        QTemporaryDir dir;
        const RunResult absent = run_command(dir.filePath(QStringLiteral("nothing-here")), {}, RunOptions{});
        QCOMPARE(absent.status, RunStatus::NotFound);
        QVERIFY(absent.error.contains(QStringLiteral("No such file or directory")));
        qputenv("PATH", dir.path().toLocal8Bit());
        QCOMPARE(run_command(QStringLiteral("nothing-here"), {}, RunOptions{}).status, RunStatus::NotFound);
    }

    void other_start_failures_are_told_apart() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("not-executable"));
        write_file(path, "#!/bin/sh\necho hi\n", false);
        const RunResult r = run_command(path, {}, RunOptions{});
        QCOMPARE(r.status, RunStatus::StartError);
        QCOMPARE(r.error, QStringLiteral("[Errno 13] Permission denied: '%1'").arg(path));

        const QString folder = dir.filePath(QStringLiteral("a-folder"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(run_command(folder, {}, RunOptions{}).status, RunStatus::StartError);
    }

    void command_lines_run_without_a_shell() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Program Files")));
        const QString tool = dir.filePath(QStringLiteral("Program Files/uninst"));
        write_file(tool, "#!/bin/sh\nprintf '%s|' \"$@\"\n", true);
        RunOptions options;
        options.oem_output = true;
        const RunResult r = run_command_line(QStringLiteral("\"%1\" /S \"a b\" $HOME;x").arg(tool), options);
        QCOMPARE(r.status, RunStatus::Ok);
        QCOMPARE(r.output, QStringLiteral("/S|a b|$HOME;x|"));

        QCOMPARE(run_command_line(QString(), RunOptions{}).status, RunStatus::StartError);
        QCOMPARE(run_command_line(QStringLiteral("\"%1\" /S").arg(dir.filePath(QStringLiteral("gone"))), RunOptions{}).status,
                 RunStatus::NotFound);
    }

    void console_code_page_output() {
        // The stand-in's console code page is UTF-8; line ends become LF as for UTF-8 output.
        RunOptions options;
        options.oem_output = true;
        options.hide_window = false;
        const RunResult r = run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf 'Gel\\303\\266scht\\r\\nok\\r'")}, options);
        QCOMPARE(r.output, QStringLiteral("Gel\u00f6scht\nok\n"));
        // A U+FEFF or U+FFFE at the start is text like any other, no byte-order mark.
        const RunResult feff = run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '\\357\\273\\277ab'")}, options);
        QCOMPARE(feff.output, QString(QChar(0xFEFF)) + QStringLiteral("ab"));
        const RunResult fffe = run_command(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("printf '\\357\\277\\276ab'")}, options);
        QCOMPARE(fffe.output, QString(QChar(0xFFFE)) + QStringLiteral("ab"));
    }

    void runs_on_a_worker_thread() {
        RunResult r;
        QThread* thread = QThread::create([&r] { r = sh(QStringLiteral("echo from-worker; exit 7")); });
        thread->start();
        QVERIFY(thread->wait(30000));
        delete thread;
        QCOMPARE(r.output, QStringLiteral("from-worker\n"));
        QCOMPARE(r.exit_code, qint64(7));
    }
};

QTEST_GUILESS_MAIN(TestSubprocessUtils)
#include "tst_subprocess_utils.moc"
