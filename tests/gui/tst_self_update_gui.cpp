// The program's update of itself, used on an X display as a user uses it, against a real
// HTTP server on the loopback address for the feed and the installer (an installer that
// records its arguments) and fake "winget" and "choco" that record when each call began
// and ended: "Install Update" held while a package update runs or shows its outcome, a
// language change during the download, a double click on "Check for Updates", and the
// installer removed when the program ends without starting it, also during its download.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"
#include "support/http_server.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <optional>

using keelgate::testing::Accessible;
using keelgate::testing::CannedServer;
using keelgate::testing::choose_language;
using keelgate::testing::describe_calls;
using keelgate::testing::dismiss_box;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::load_catalogue;
using keelgate::testing::open_page;
using keelgate::testing::shown_button;
using keelgate::testing::shown_label;
using keelgate::testing::shown_text;
using keelgate::testing::TimedToolCall;
using keelgate::testing::verify_clean_exit;
using keelgate::testing::wait_for_box;
using keelgate::testing::wait_for_call;
using keelgate::testing::wait_for_enabled_button;

namespace {

const QString W = QStringLiteral("winget");
const QByteArray kFeedPath = "/aggiornamenti/updates.xml";
const QByteArray kInstallerPath = "/keelgate_installer.exe";
const QString kInstalledData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps");

QByteArray config() { return keelgate::testing::settings_file({{"startup_dependency_check_passed", "true"}}); }

// The feed and the installer of version 1.0.0 on `server`; the installer is a script that
// writes its arguments to `record`. `stall_after` >= 0: the installer's answer stops after
// that many bytes until the test releases it.
void publish(CannedServer& server, const QString& record, qsizetype stall_after = -1) {
    const QByteArray installer = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n";
    const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
    server.route(kFeedPath, CannedServer::ok("<updates><keelgate major=\"1\" minor=\"0\" bug=\"0\" sha256=\"" + digest + "\"/></updates>"));
    server.route(kInstallerPath, CannedServer::ok(installer, "application/octet-stream"), stall_after);
}

// The private download folders in the program's temporary folder.
QStringList download_folders(const GuiProgram& program) {
    return QDir(program.root() + QStringLiteral("/tmp")).entryList({QStringLiteral("tarvello_update_*")}, QDir::Dirs);
}

// Checks for updates on the dashboard (shown) and waits for the newer version.
bool check_finds_the_update(GuiProgram& program, const Accessible& window) {
    return program.wait_for(shown_button(QStringLiteral("Check for Updates")), window).press() &&
           program.wait_for(shown_label(QStringLiteral("Latest version: 1.0.0")), window).is_valid();
}

// The installer downloaded: "Install Update" shown.
Accessible download(GuiProgram& program, const Accessible& window) {
    if (!check_finds_the_update(program, window) || !program.wait_for(shown_button(QStringLiteral("Update Now")), window).press())
        return {};
    if (!program.wait_for(shown_label(QStringLiteral("Update downloaded and ready to install.")), window).is_valid()) return {};
    return program.wait_for(shown_button(QStringLiteral("Install Update")), window);
}

}  // namespace

class TestSelfUpdateGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // "Install Update" is no way around the one-operation rule: while an update runs, and
    // while its failure box is open, it is disabled and a press starts nothing; once the
    // update has ended, the installer starts and the program ends, with nothing left
    // running.
    void install_update_waits_for_a_package_update() {
        CannedServer server;
        QVERIFY(server.listen());
        QTemporaryDir scratch;
        const QString record = scratch.filePath(QStringLiteral("installer_args.txt"));
        publish(server, record);

        GuiProgram program;
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("upgrade"))
            .with_tool_exit(W, QStringLiteral("upgrade"), 1)
            .with_tool_output(W, QStringLiteral("upgrade"), "Installer failed with exit code: 1603\r\n")
            .with_env(QStringLiteral("KEELGATE_UPDATE_HOST_OVERRIDE"), server.base());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible install = download(program, window);
        QVERIFY2(install.is_valid() && install.is_enabled(), qPrintable(program.failure()));

        // An update of "Foo App", held at its gate.
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("5 applications found | 3 to update")), window).is_valid(),
                 qPrintable(program.failure()));
        Accessible update;
        for (const Accessible& button : window.find_all(shown_button(QStringLiteral("Update"))))
            if (button.description() == QLatin1String("Foo App")) update = button;
        QVERIFY2(update.is_valid() && update.press(), qPrintable(window.tree()));
        const std::optional<TimedToolCall> upgrade = wait_for_call(
            program, [](const TimedToolCall& c) { return c.kind() == QLatin1String("upgrade") && !c.end; },
            QStringLiteral("the running upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));

        // While it runs: disabled, and neither its action nor a click starts the installer.
        QVERIFY2(open_page(program, QStringLiteral("Dashboard"), QStringLiteral("Dashboard")).is_valid(), qPrintable(program.failure()));
        Accessible held = program.wait_for(shown_button(QStringLiteral("Install Update")), window);
        QVERIFY2(held.is_valid(), qPrintable(program.failure()));
        QVERIFY2(!held.is_enabled(), "\"Install Update\" enabled during an update");
        held.press();
        QVERIFY(program.click(held));
        QVERIFY(program.save_screenshot(QStringLiteral("gui_self_update_held"), window));

        // The update fails; while its box is open the installer is still held.
        program.open_tool_gate(W, QStringLiteral("upgrade"));
        const Accessible box = wait_for_box(program, QStringLiteral("Update failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        held = window.find(shown_button(QStringLiteral("Install Update")));
        QVERIFY2(held.is_valid() && !held.is_enabled(), "\"Install Update\" enabled while the update's box is open");
        held.press();  // the accessible action reaches a button behind a box
        QVERIFY(program.is_running());
        QVERIFY2(!QFile::exists(record), "the installer started during the update");
        QVERIFY2(dismiss_box(program, box), qPrintable(program.failure()));

        // The update has ended, and the scan after it: the installer may start now.
        const std::optional<TimedToolCall> ended = wait_for_call(
            program, [&](const TimedToolCall& c) { return c.pid == upgrade->pid && c.end; }, QStringLiteral("the upgrade's end"));
        QVERIFY2(ended, qPrintable(program.failure()));
        QVERIFY2(wait_for_call(
                     program,
                     [&](const TimedToolCall& c) { return c.kind() == QLatin1String("list") && c.start >= *ended->end && c.end; },
                     QStringLiteral("the scan after the update")),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_until([&] { return program.running_tool_calls().isEmpty(); }, QStringLiteral("every tool call ended")),
                 qPrintable(program.failure()));
        const Accessible ready = wait_for_enabled_button(program, window, QStringLiteral("Install Update"));
        QVERIFY2(ready.is_valid(), qPrintable(program.failure()));
        QVERIFY(!QFile::exists(record));
        QVERIFY(ready.press());
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QVERIFY2(program.wait_until([&] { return QFile(record).size() > 0; }, QStringLiteral("the installer's record")),
                 qPrintable(program.failure()));
        QCOMPARE(keelgate::testing::read_file(record), QByteArray("/VERYSILENT\n/NORESTART\n"));
        // One upgrade, which had ended before the installer started; nothing runs on.
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        const QList<TimedToolCall> upgrades = keelgate::testing::calls_of_kind(calls, QStringLiteral("upgrade"));
        QVERIFY2(upgrades.size() == 1 && upgrades.first().end, qPrintable(describe_calls(calls)));
        QVERIFY2(program.running_tool_calls().isEmpty(), qPrintable(describe_calls(calls)));
        QCOMPARE(server.requests, (QList<QByteArray>{kFeedPath, kInstallerPath}));
    }

    // A language change while the installer downloads rebuilds the dashboard: the new card,
    // in the new language, shows the download, then "Install Update" from that one
    // download; the installer goes when the program ends without starting it.
    void language_change_during_the_download() {
        QTranslator italian;
        QVERIFY(load_catalogue(italian, QStringLiteral("it")));
        CannedServer server;
        QVERIFY(server.listen());
        QTemporaryDir scratch;
        publish(server, scratch.filePath(QStringLiteral("installer_args.txt")), 10);

        GuiProgram program;
        program.with_config(config()).with_env(QStringLiteral("KEELGATE_UPDATE_HOST_OVERRIDE"), server.base());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(check_finds_the_update(program, window), qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Update Now")), window).press());
        QVERIFY2(program.wait_until([&] { return server.has_stalled(kInstallerPath); }, QStringLiteral("the installer's download")),
                 qPrintable(program.failure()));

        QVERIFY2(choose_language(program, QStringLiteral("Italiano"), QStringLiteral("it")), qPrintable(program.failure()));
        const auto it = [&](const char* source) { return shown_text(italian, "UpdateCheckCard", source); };
        QVERIFY2(open_page(program, shown_text(italian, "Sidebar", "Dashboard"), shown_text(italian, "DashboardScreen", "Dashboard"))
                     .is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(it("Downloading...")), window).is_valid(), qPrintable(program.failure()));
        const Accessible waiting = program.wait_for(shown_button(it("Update Now")), window);
        QVERIFY2(waiting.is_valid() && !waiting.is_enabled(), qPrintable(window.tree()));
        QVERIFY(!window.find(shown_button(it("Check for Updates"))).is_valid());
        QVERIFY(program.save_screenshot(QStringLiteral("gui_self_update_downloading_it"), window));

        server.release(kInstallerPath);
        QVERIFY2(program.wait_for(shown_label(it("Update downloaded and ready to install.")), window).is_valid(),
                 qPrintable(program.failure()));
        const Accessible install = program.wait_for(shown_button(it("Install Update")), window);
        QVERIFY2(install.is_valid() && install.is_enabled(), qPrintable(window.tree()));
        QCOMPARE(server.requests, (QList<QByteArray>{kFeedPath, kInstallerPath}));
        QCOMPARE(download_folders(program).size(), 1);

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const keelgate::testing::ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QCOMPARE(download_folders(program), QStringList());
        QCOMPARE(run.find(QRegularExpression(QStringLiteral("^Installer scaricato in "))).size(), 1);
    }

    // A double click on "Check for Updates" asks for the check alone: when the check ends
    // before the second click, that click lands on "Update Now" and must not download.
    void double_click_on_check_for_updates() {
        CannedServer server;
        QVERIFY(server.listen());
        QTemporaryDir scratch;
        publish(server, scratch.filePath(QStringLiteral("installer_args.txt")));

        GuiProgram program;
        program.with_config(config()).with_env(QStringLiteral("KEELGATE_UPDATE_HOST_OVERRIDE"), server.base());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible check = program.wait_for(shown_button(QStringLiteral("Check for Updates")), window);
        QVERIFY2(check.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.double_click(check));
        // Every click of it has been handled once a later click has: another page, and back.
        QVERIFY2(open_page(program, QStringLiteral("Info"), QStringLiteral("About")).is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Dashboard"), QStringLiteral("Dashboard")).is_valid(), qPrintable(program.failure()));
        // The check's outcome, and no download: a download would have replaced both.
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Latest version: 1.0.0")), window).is_valid(), qPrintable(program.failure()));
        const Accessible update_now = program.wait_for(shown_button(QStringLiteral("Update Now")), window);
        QVERIFY2(update_now.is_valid() && update_now.is_enabled(), qPrintable(window.tree()));
        QCOMPARE(server.requests, QList<QByteArray>{kFeedPath});

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const keelgate::testing::ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QCOMPARE(server.requests, QList<QByteArray>{kFeedPath});
        QVERIFY(run.find(QRegularExpression(QStringLiteral("installer"), QRegularExpression::CaseInsensitiveOption)).isEmpty());
    }

    // The end of the program without the installer started leaves no installer behind:
    // one downloaded is removed, one still downloading is cut short and never logged as
    // downloaded.
    void end_of_the_program_leaves_no_installer_data() {
        QTest::addColumn<bool>("during_download");
        QTest::newRow("downloaded") << false;
        QTest::newRow("during the download") << true;
    }
    void end_of_the_program_leaves_no_installer() {
        QFETCH(bool, during_download);
        CannedServer server;
        QVERIFY(server.listen());
        QTemporaryDir scratch;
        const QString record = scratch.filePath(QStringLiteral("installer_args.txt"));
        publish(server, record, during_download ? 60 : -1);

        GuiProgram program;
        program.with_config(config()).with_env(QStringLiteral("KEELGATE_UPDATE_HOST_OVERRIDE"), server.base());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        if (during_download) {
            QVERIFY2(check_finds_the_update(program, window), qPrintable(program.failure()));
            QVERIFY(program.wait_for(shown_button(QStringLiteral("Update Now")), window).press());
            QVERIFY2(program.wait_for(shown_label(QStringLiteral("Downloading...")), window).is_valid(), qPrintable(program.failure()));
            QVERIFY2(program.wait_until([&] { return server.has_stalled(kInstallerPath); }, QStringLiteral("the installer's download")),
                     qPrintable(program.failure()));
        } else {
            QVERIFY2(download(program, window).is_valid(), qPrintable(program.failure()));
        }
        const QStringList folders = download_folders(program);
        QCOMPARE(folders.size(), 1);
        const QString file = program.root() + QStringLiteral("/tmp/") + folders.first() + QStringLiteral("/TarvelloKeelgate_installer.exe");
        QVERIFY(QFileInfo::exists(file));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const keelgate::testing::ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QCOMPARE(download_folders(program), QStringList());
        QVERIFY(!QFile::exists(record));
        const qsizetype downloaded = run.find(QRegularExpression(QStringLiteral("^Installer scaricato in "))).size();
        QCOMPARE(downloaded, during_download ? 0 : 1);
        if (during_download) QVERIFY2(run.has_message(QStringLiteral("Impossibile scaricare l'installer: the transfer was interrupted")), qPrintable(run.describe()));
    }
};

QTEST_GUILESS_MAIN(TestSelfUpdateGui)
#include "tst_self_update_gui.moc"
