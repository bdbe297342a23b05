// The black-box harness itself: the fake package-manager tools it puts on the search
// path, its markers, and its reading of app.log.

#include "support/program_harness.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using keelgate::testing::LogRecord;
using keelgate::testing::ProgramHarness;
using keelgate::testing::ProgramRun;

namespace {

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
    p.setProgram(QStringLiteral("/usr/bin/env"));
    p.setArguments(QStringList{tool} + args);
    QElapsedTimer timer;
    timer.start();
    p.start();
    ToolRun run;
    if (!p.waitForFinished(30000)) return run;
    run.elapsed_ms = timer.elapsed();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    run.exit_code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return run;
}

}  // namespace

class TestHarness : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fake_tool_prints_raw_bytes_of_the_longest_matching_fixture() {
        ProgramHarness h;
        const QByteArray list = "\r   - \r   \\ \r\r\nName    Id      Version\r\n-----------------------\r\n7-Zip   7zip.7zip  23.01\r\n";
        h.with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), list)
            .with_tool_output(QStringLiteral("winget"), QStringLiteral("show --id 7zip.7zip"), "Found 7-Zip [7zip.7zip]\r\n")
            .with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), "chocolatey|2.2.2\r\n")
            .with_tool_stderr(QStringLiteral("choco"), QStringLiteral("list"), "warning\n");

        ToolRun r = run_tool(h, QStringLiteral("winget"), {QStringLiteral("list"), QStringLiteral("--accept-source-agreements")});
        QCOMPARE(r.exit_code, 0);
        QCOMPARE(r.out, list);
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
        h.with_tool_exit(QStringLiteral("winget"), QStringLiteral("upgrade"), 0x8A150011)
            .with_tool_exit(QStringLiteral("choco"), QStringLiteral("upgrade"), 3010)
            .with_tool_sleep(QStringLiteral("choco"), QStringLiteral("outdated"), 0.3);
        // POSIX keeps the low 8 bits of an exit code.
        QCOMPARE(run_tool(h, QStringLiteral("winget"), {QStringLiteral("upgrade"), QStringLiteral("--id"), QStringLiteral("X")}).exit_code, 0x11);
        QCOMPARE(run_tool(h, QStringLiteral("choco"), {QStringLiteral("upgrade"), QStringLiteral("x")}).exit_code, 3010 & 0xFF);
        QVERIFY(run_tool(h, QStringLiteral("choco"), {QStringLiteral("outdated")}).elapsed_ms >= 300);
    }

    void fake_tool_logs_every_call_exactly() {
        ProgramHarness h;
        const QStringList odd{QStringLiteral("install"), QStringLiteral("a\tb"), QStringLiteral("\"quoted\""),
                              QStringLiteral("Ünïcödé ✓"), QString()};
        run_tool(h, QStringLiteral("winget"), odd);
        run_tool(h, QStringLiteral("choco"), {QStringLiteral("list")});
        const QList<QStringList> calls = h.tool_calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0], QStringList{QStringLiteral("winget")} + odd);
        QCOMPARE(calls[1], (QStringList{QStringLiteral("choco"), QStringLiteral("list")}));
    }

    void fixtures_from_a_folder_and_a_missing_tool() {
        ProgramHarness h;
        QTemporaryDir folder;
        QFile file(QDir(folder.path()).filePath(QStringLiteral("choco_outdated.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("git|2.40.0|2.41.0|false\r\n");
        file.close();
        h.with_tool_fixtures(folder.path()).without_tool(QStringLiteral("winget"));
        QCOMPARE(run_tool(h, QStringLiteral("choco"), {QStringLiteral("outdated")}).out, QByteArray("git|2.40.0|2.41.0|false\r\n"));
        QVERIFY(!QFileInfo::exists(QDir(h.bin_dir()).filePath(QStringLiteral("winget"))));
        QCOMPARE(run_tool(h, QStringLiteral("winget"), {QStringLiteral("list")}).exit_code, 127);  // env: not found
    }

    void environment_is_the_sandbox() {
        ProgramHarness h;
        h.with_env(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8")).with_env(QStringLiteral("TZ"), std::nullopt);
        qputenv("KEELGATE_FAKE_ADMIN", "1");  // the test's own setting does not leak into the program
        const QProcessEnvironment env = h.environment();
        qunsetenv("KEELGATE_FAKE_ADMIN");
        QCOMPARE(env.value(QStringLiteral("QT_QPA_PLATFORM")), QStringLiteral("offscreen"));
        QCOMPARE(env.value(QStringLiteral("LOCALAPPDATA")), h.local_appdata());
        QCOMPARE(env.value(QStringLiteral("HOME")), h.home());
        QCOMPARE(env.value(QStringLiteral("LC_ALL")), QStringLiteral("de_DE.UTF-8"));
        QVERIFY(!env.contains(QStringLiteral("TZ")));
        QVERIFY(!env.contains(QStringLiteral("KEELGATE_FAKE_ADMIN")));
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
        h.wait_for_log(QStringLiteral("^this line is never written$")).with_timeout(1500);
        const ProgramRun run = h.run();
        QVERIFY(!run.marker_seen);
        QVERIFY(run.timed_out);
        // It was still ended with SIGTERM, normally.
        QCOMPARE(run.exit_code, 0);
    }

    void parses_records_that_span_lines() {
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
        QCOMPARE(records[1].message, QStringLiteral("Eccezione non gestita: Traceback (most recent call first):\n"
                                                    "  #0 prog(+0x1) [0x1]\nkeelgate::OsError: a | b"));
    }
};

QTEST_GUILESS_MAIN(TestHarness)
#include "tst_harness.moc"
