// The settings page of the built program on an X display, as a screen reader reads and
// drives it: its switches found by their row's label and saved at once, the log buttons
// with the desktop's opener and the confirmation box, and a picture of the page.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/test_files.h"

#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::verify_clean_exit;

namespace {

// The settings of a second start (the start-up check has passed).
QByteArray config_bytes() { return keelgate::testing::settings_file({{"startup_dependency_check_passed", "true"}}); }

// Opens the settings page through the sidebar; its title label once shown.
Accessible open_settings(GuiProgram& program, const Accessible& window) {
    const Accessible button = window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Settings")});
    if (!button.is_valid() || !button.press()) return {};
    return program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("Settings"), .showing = true}, window);
}

}  // namespace

class TestSettingsGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void switches_save_and_log_buttons() {
        GuiProgram program;
        program.with_config(config_bytes());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_settings(program, window).is_valid(), qPrintable(program.failure()));

        // A switch without text of its own carries its row's label.
        const Accessible notifications = program.wait_for(
            {.role = QStringLiteral("check box"), .name = QStringLiteral("Show notifications"), .checked = true}, window);
        QVERIFY2(notifications.is_valid(), qPrintable(program.failure()));
        // Below the fold of the scrolled page: switched through its accessible action.
        QVERIFY(notifications.do_action(QStringLiteral("Toggle")));
        QVERIFY2(program.wait_until(
                     [&] { return program.read_data_file(QStringLiteral("config.json")).contains("\"show_notifications\": false"); },
                     QStringLiteral("the switch saved")),
                 qPrintable(program.failure()));
        QCOMPARE(program.read_data_file(QStringLiteral("config.json")),
                 keelgate::testing::settings_file({{"show_notifications", "false"}, {"startup_dependency_check_passed", "true"}}));
        for (const char* name : {"Scan for updates on startup", "Enable debug logging", "WinGet", "Chocolatey"}) {
            QVERIFY2(window.find({.role = QStringLiteral("check box"), .name = QString::fromUtf8(name)}).is_valid(), name);
        }
        // A combo box is read on Linux by its current entry (its label is a relation there).
        for (const char* name : {"Auto (system language)", "Silent", "WinGet"}) {
            QVERIFY2(window.find({.role = QStringLiteral("combo box"), .name = QString::fromUtf8(name)}).is_valid(), name);
        }

        // "Show Log" hands the log file itself, by its path, to the desktop's opener (the
        // harness's fake "xdg-open", which records what it was asked to open).
        const Accessible show_log = window.find({.role = QStringLiteral("push button"), .name = QStringLiteral("Show Log")});
        QVERIFY(show_log.press());
        const QString log_path = program.data_path(QStringLiteral("logs/app.log"));
        QVERIFY2(program.wait_until([&] { return !program.browser_calls().isEmpty(); }, QStringLiteral("the opener's call")),
                 qPrintable(program.failure()));
        QCOMPARE(program.browser_calls(), QStringList{log_path});

        // "Clear Log" empties the file and says so.
        QVERIFY(window.find({.role = QStringLiteral("push button"), .name = QStringLiteral("Clear Log")}).press());
        const Accessible box = program.wait_for({.role = QStringLiteral("alert message"), .name = QStringLiteral("Clear Log")});
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QCOMPARE(box.find({.role = QStringLiteral("label"), .name = QStringLiteral("Log cleared.")}).is_valid(), true);
        QVERIFY(program.save_screenshot(QStringLiteral("gui_settings_clear_log"), window));
        QVERIFY(box.find({.role = QStringLiteral("push button"), .name = QStringLiteral("OK")}).press());
        QVERIFY2(program.wait_until([&] { return !box.exists(); }, QStringLiteral("the box to close")),
                 qPrintable(program.failure()));
        const QByteArray log = keelgate::testing::read_file(log_path);
        QVERIFY2(log.contains("Log cancellato dall'utente") && log.count('\n') == 1, log.constData());

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_MAIN(TestSettingsGui)
#include "tst_settings_gui.moc"
