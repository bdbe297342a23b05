// The start-up check for missing package managers, run as a user runs the program: the
// built program with fake "winget" and "choco" on its search path (or without one of
// them), ended with SIGTERM, judged by its log, its settings file and the tools' calls.

#include "support/data_layouts.h"
#include "support/program_harness.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <memory>

using keelgate::testing::kProgramWaitMs;
using keelgate::testing::LogRecord;
using keelgate::testing::ProgramHarness;
using keelgate::testing::ProgramRun;

namespace {

QByteArray config_with_flag(bool passed) {
    return keelgate::testing::settings_file({{"startup_dependency_check_passed", passed ? "true" : "false"}});
}

QStringList check_lines(const ProgramRun& run) {
    QStringList out;
    for (const LogRecord& r : run.log)
        if (r.message.startsWith(QStringLiteral("Controllo dipendenze all'avvio")))
            out << r.level + QLatin1Char(' ') + r.logger + QLatin1Char(' ') + r.message;
    return out;
}

const QString kClosed = QStringLiteral("Chiusura applicazione (exit code 0)");

// Runs the program until its check has spoken and expects it to have found both tools:
// its one INFO line, the flag saved, a normal end, and the tools looked up, never started.
void run_finding_both(ProgramHarness& h) {
    h.wait_for_log(QStringLiteral("^Controllo dipendenze all'avvio"));
    const ProgramRun run = h.run();
    QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
    QCOMPARE(check_lines(run),
             QStringList{QStringLiteral("INFO tarvello.ui.main_window Controllo dipendenze all'avvio: WinGet e Chocolatey "
                                        "presenti, non verrà ripetuto ai prossimi avvii")});
    QVERIFY(run.has_message(kClosed));
    QVERIFY2(h.read_data_file(QStringLiteral("config.json")).contains("\"startup_dependency_check_passed\": true"),
             h.read_data_file(QStringLiteral("config.json")).constData());
    QVERIFY(h.tool_calls().isEmpty());
}

// A harness whose program ignores the leaks of system libraries (the sandbox's long
// paths make fontconfig leak a buffer).
std::unique_ptr<ProgramHarness> harness() {
    auto h = std::make_unique<ProgramHarness>();
    h->with_env(QStringLiteral("LSAN_OPTIONS"),
                QStringLiteral("suppressions=" KEELGATE_TEST_DATA_DIR "/sanitizer/lsan_system_libraries.supp"));
    return h;
}

}  // namespace

class TestStartupDependencyCheckProgram : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void both_found_saves_the_flag() {
        auto owner = harness();
        ProgramHarness& h = *owner;
        run_finding_both(h);
        if (QTest::currentTestFailed()) return;

        // The next start checks nothing.
        h.wait_for_log(QStringLiteral("^Avvio "));
        const ProgramRun again = h.run();
        QVERIFY2(again.exit_code == 0, qPrintable(again.describe()));
        QVERIFY(check_lines(again).isEmpty());
    }

    void one_missing_warns_and_keeps_the_flag_false() {
        auto owner = harness();
        ProgramHarness& h = *owner;
        h.without_tool(QStringLiteral("choco"));
        h.wait_for_log(QStringLiteral("^Controllo dipendenze all'avvio"));
        QVERIFY(h.start());
        QVERIFY(h.wait_for_log_message(QRegularExpression(QStringLiteral("^Controllo dipendenze all'avvio")), kProgramWaitMs));
        // The warning box opens right after that line; SIGTERM closes it and the window: a
        // normal end.
        QVERIFY(h.is_running());
        h.send_signal(SIGTERM);
        const ProgramRun run = h.finish(kProgramWaitMs);
        QVERIFY2(!run.timed_out && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(check_lines(run),
                 QStringList{QStringLiteral("WARNING tarvello.ui.main_window Controllo dipendenze all'avvio: mancanti Chocolatey")});
        QVERIFY(run.has_message(kClosed));
        QVERIFY2(h.read_data_file(QStringLiteral("config.json")).contains("\"startup_dependency_check_passed\": false"),
                 h.read_data_file(QStringLiteral("config.json")).constData());
        QVERIFY(h.tool_calls().isEmpty());
    }

    void both_missing_are_named_in_order() {
        auto owner = harness();
        ProgramHarness& h = *owner;
        h.without_tool(QStringLiteral("winget")).without_tool(QStringLiteral("choco"));
        h.wait_for_log(QStringLiteral("^Controllo dipendenze all'avvio"));
        const ProgramRun run = h.run();
        QVERIFY2(run.exit_code == 0, qPrintable(run.describe()));
        QCOMPARE(check_lines(run),
                 QStringList{QStringLiteral(
                     "WARNING tarvello.ui.main_window Controllo dipendenze all'avvio: mancanti WinGet, Chocolatey")});
    }

    void a_tool_named_only_by_the_registry_search_path_is_found() {
        // The look-up rebuilds the search path from the registry: "choco" lies only in a
        // folder that the user's Path value of the registry file names.
        auto owner = harness();
        ProgramHarness& h = *owner;
        h.without_tool(QStringLiteral("choco"));
        const QString folder = QDir(h.root()).filePath(QStringLiteral("user tools"));
        QVERIFY(QDir().mkpath(folder));
        QFile tool(QDir(folder).filePath(QStringLiteral("choco")));
        QVERIFY(tool.open(QIODevice::WriteOnly));
        tool.write("#!/bin/sh\nexit 0\n");
        tool.close();
        QVERIFY(tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QFile registry(QDir(h.root()).filePath(QStringLiteral("registry.reg")));
        QVERIFY(registry.open(QIODevice::WriteOnly));
        registry.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n\"Path\"=\"" +
                       QFile::encodeName(folder) + "\"\r\n");
        registry.close();
        h.with_registry_file(registry.fileName());
        run_finding_both(h);
    }

    void flag_already_set_runs_nothing() {
        auto owner = harness();
        ProgramHarness& h = *owner;
        h.without_tool(QStringLiteral("choco"));  // would be warned about, were the check to run
        h.with_config(config_with_flag(true));
        const ProgramRun run = h.run();
        QVERIFY2(run.marker_seen && run.exit_code == 0, qPrintable(run.describe()));
        QVERIFY(check_lines(run).isEmpty());
        QVERIFY(run.has_message(kClosed));
        QVERIFY(h.tool_calls().isEmpty());
        QVERIFY(h.read_data_file(QStringLiteral("config.json")).contains("\"startup_dependency_check_passed\": true"));
    }
};

QTEST_GUILESS_MAIN(TestStartupDependencyCheckProgram)
#include "tst_startup_check_program.moc"
