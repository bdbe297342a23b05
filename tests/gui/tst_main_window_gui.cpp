// The main window of the built program on an X display, as a user sees it and as a
// screen reader reads it: its title and size, and closing it while a scan still runs.

#include "support/data_layouts.h"
#include "support/gui_program.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::ProgramRun;

namespace {

const QString kClosed = QStringLiteral("Chiusura applicazione (exit code 0)");

// The settings of a second start (the start-up check has passed), with or without a
// scan at start-up.
QByteArray config_bytes(bool scan_on_startup) {
    return keelgate::testing::settings_file(
        {{"scan_on_startup", scan_on_startup ? "true" : "false"}, {"startup_dependency_check_passed", "true"}});
}

// What must never reach standard error when the program ends.
void verify_clean_end(const ProgramRun& run) {
    QVERIFY2(run.started && !run.timed_out && !run.crashed && run.exit_code == 0, qPrintable(run.describe()));
    for (const char* sign : {"QThread: Destroyed while thread is still running", "ERROR: AddressSanitizer",
                             "runtime error:", "Aborted"}) {
        QVERIFY2(!run.stderr_bytes.contains(sign), qPrintable(run.describe()));
    }
    QVERIFY2(run.has_message(kClosed), qPrintable(run.describe()));
}

}  // namespace

class TestMainWindowGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void title_and_size() {
        GuiProgram program;
        program.with_config(config_bytes(false));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        // The title carries the version and is not translated; the requested width is
        // below the minimum, so the window opens at the minimum width.
        QCOMPARE(window.name(), QStringLiteral("Tarvello Keelgate v0.9.0"));
        QCOMPARE(window.extents().size(), QSize(1200, 700));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_end(program.finish(kGuiTimeoutMs));
    }

    void closing_the_window_during_a_long_scan() {
        // A scan at start-up whose "winget list" answers only after 30 seconds: closing
        // the window meanwhile ends the program at once, normally, without the scan.
        GuiProgram program;
        program.with_config(config_bytes(true)).with_tool_sleep(QStringLiteral("winget"), QStringLiteral("list"), 30);
        QVERIFY(program.start());
        QVERIFY2(program.main_window().is_valid(), qPrintable(program.failure()));
        const QString sleeping = program.fixtures_dir() + QStringLiteral("/winget_list.sleep.pid");
        QVERIFY2(program.wait_until([&] { return QFile::exists(sleeping); }, QStringLiteral("the scan's winget call")),
                 qPrintable(program.failure()));

        QElapsedTimer closing;
        closing.start();
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const ProgramRun run = program.finish(kGuiTimeoutMs);
        const qint64 took_ms = closing.elapsed();
        verify_clean_end(run);
        // It ended well before the fake tool would have answered: the scan never finished.
        QVERIFY2(took_ms < 25000, qPrintable(QStringLiteral("ended %1 ms after the close\n").arg(took_ms) + run.describe()));
        QVERIFY(!QFile::exists(program.data_path(QStringLiteral("installed_index.json"))));
    }
};

QTEST_GUILESS_MAIN(TestMainWindowGui)
#include "tst_main_window_gui.moc"
