// The dashboard and the about page of the built program on an X display, read and
// pressed through accessibility as a user (or a screen reader) would: a scan with fake
// "winget" and "choco" (5 applications, 2 with a newer version), the self-update card
// against a real HTTP server on the loopback address ending in the start of the
// installer while a scan still runs, the about page's links, and a settings file the
// program may not read, left as it is through a start and a scan. Pictures go to
// build-test/screenshots/gui_dashboard_*.png and gui_info.png.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/http_server.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::CannedServer;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::kScanCalls;
using keelgate::testing::verify_clean_exit;

namespace {

// KEELGATE_TEST_DATA_DIR has to be a string literal set by the build, as it is joined to the rest
// of the path at compile time.
const QString kData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/dashboard");

// Settings for a start with the dependency check marked as passed. Nothing here turns on a scan at
// start-up, so a test that wants one presses "Scan now".
QByteArray config_bytes() {
    return keelgate::testing::settings_file({{"startup_dependency_check_passed", "true"}});
}

// Waits for the label to show, so it doubles as the point where a test catches up with the
// program. When the wait fails the result is not valid; callers test is_valid() and print
// program.failure().
Accessible label(GuiProgram& program, const Accessible& window, const QString& name) {
    return program.wait_for({.role = QStringLiteral("label"), .name = name, .showing = true}, window);
}

// Same wait as label(), for a button. "push button" is the role name accessibility gives it, and
// the name is its visible text, so the tests depend on the English interface.
Accessible button(GuiProgram& program, const Accessible& window, const QString& name) {
    return program.wait_for({.role = QStringLiteral("push button"), .name = name, .showing = true}, window);
}

}  // namespace

// The tests share no state: each slot starts a GuiProgram of its own with its own settings, so
// they can run alone or in another order.
class TestDashboardGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before the first test, and a failure here skips the others, so a missing
    // session is reported once with its reason.
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void unreadable_settings_file_survives_start_and_scan() {
        // The user's settings in a file the program may not read: it runs on the defaults,
        // a scan runs as usual, and after the start, the scan and the end the file holds
        // exactly what it held.
        GuiProgram program;
        // Values are written into the file as raw JSON, hence the inner quotes around "it" and
        // none around false or true.
        const QByteArray users = keelgate::testing::settings_file(
            {{"language", "\"it\""}, {"show_notifications", "false"}, {"startup_dependency_check_passed", "true"}});
        // Root reads a file whatever its mode, so clearing the permissions below means something
        // only where the bits bind the program.
        program.with_config(users).with_tool_fixtures(kData).with_permission_bits_binding();
        const QString config = program.data_path(QStringLiteral("config.json"));
        // An empty set of permissions is mode 000: neither reading nor writing, even for the
        // owner. It has to come after with_config(), which supplies the file, and before start().
        QVERIFY(QFile::setPermissions(config, QFileDevice::Permissions()));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        // The defaults: English, although the file asks for Italian.
        const Accessible scan = button(program, window, QStringLiteral("Scan now"));
        QVERIFY2(scan.is_valid(), qPrintable(program.failure()));
        QVERIFY(scan.press());
        // The scan runs beside the interface; this label marks its end, and the list of tool calls
        // is compared after it.
        QVERIFY2(label(program, window, QStringLiteral("Overview updated.")).is_valid(), qPrintable(program.failure()));
        QCOMPARE(program.tool_calls(), kScanCalls);
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const keelgate::testing::ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);

        // The test itself needs the owner's rights back before it can read the file; without this
        // the comparison below would fail on a file that is intact.
        QVERIFY(QFile::setPermissions(config, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Compared byte by byte, so a rewrite with the same values but other spacing or key order
        // fails too.
        QCOMPARE(program.read_data_file(QStringLiteral("config.json")), users);
        // The two patterns would also catch a copy left beside the settings, such as
        // config.json.bak or a stray .tmp file.
        QCOMPARE(QDir(program.data_dir()).entryList({QStringLiteral("config*"), QStringLiteral("*.tmp")}, QDir::Files),
                 QStringList{QStringLiteral("config.json")});
        QVERIFY(run.has_message(QStringLiteral("Config non leggibile all'avvio: uso i valori di default in memoria, il file resta com'è")));
    }

    void scan_now_fills_the_overview() {
        GuiProgram program;
        program.with_config(config_bytes()).with_tool_fixtures(kData);
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible scan = button(program, window, QStringLiteral("Scan now"));
        QVERIFY2(scan.is_valid(), qPrintable(program.failure()));
        QVERIFY2(label(program, window, QStringLiteral("Press \"Scan now\" to get an overview of your system.")).is_valid(),
                 qPrintable(program.failure()));
        QCOMPARE(window.find_all({.role = QStringLiteral("label"), .name = QStringLiteral("-"), .showing = true}).size(), 3);
        // Nothing has been run yet: opening the dashboard does not scan by itself with these
        // settings.
        QCOMPARE(program.tool_calls(), QList<QStringList>());

        QVERIFY(scan.press());
        QVERIFY2(label(program, window, QStringLiteral("Overview updated.")).is_valid(), qPrintable(program.failure()));
        // The numbers belong together: 5 applications, 2 of them with a newer version, leave 5 - 2
        // = 3 up to date.
        for (const char* text : {"5", "3", "2", "Up to date: 3", "Updates available: 2", "WinGet", "Chocolatey",
                                 "System Registry"}) {
            QVERIFY2(label(program, window, QLatin1String(text)).is_valid(), qPrintable(program.failure()));
        }
        // Matched by its beginning, because the time that follows differs from run to run.
        QVERIFY2(window.find({.role = QStringLiteral("label"), .name_contains = QStringLiteral("Last scan: "),
                              .showing = true})
                     .is_valid(),
                 qPrintable(window.tree()));
        QCOMPARE(program.tool_calls(), kScanCalls);
        // Written in the background, soon after the list is shown.
        QTRY_COMPARE_WITH_TIMEOUT(program.read_data_file(QStringLiteral("installed_index.json")),
                                  QByteArray("{\"signatures\": [\"7zip2301x64\", \"git\", \"mozillafirefox\", \"notepadplusplus\", \"vlc\"]}"),
                                  kGuiTimeoutMs);
        QVERIFY(program.save_screenshot(QStringLiteral("gui_dashboard_after_scan"), window));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    void install_update_while_a_scan_runs() {
        CannedServer server;
        QVERIFY(server.listen());
        QTemporaryDir scratch;
        const QString record = scratch.filePath(QStringLiteral("installer_args.txt"));
        // A shell script stands in for the installer and writes each argument on a line of its
        // own. The path sits in single quotes, so it must not contain one.
        const QByteArray installer = "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + "'\n";
        const QByteArray digest = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex();
        // The digest is taken from the same bytes the second route serves, so the announced sha256
        // and the download agree. Version 1.0.0 is newer than the 0.9.0 the about page shows,
        // which makes it an update.
        server.route("/aggiornamenti/updates.xml",
                     CannedServer::ok("<updates><keelgate major=\"1\" minor=\"0\" bug=\"0\" build=\"0\" sha256=\"" + digest +
                                      "\"/></updates>"));
        server.route("/keelgate_installer.exe", CannedServer::ok(installer, "application/octet-stream"));

        GuiProgram program;
        program.with_config(config_bytes())
            .with_tool_fixtures(kData)
            .with_tool_sleep(QStringLiteral("winget"), QStringLiteral("list"), 30)
            .with_env(QStringLiteral("KEELGATE_UPDATE_HOST_OVERRIDE"), server.base());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        // A scan that is still running when the program ends.
        QVERIFY(button(program, window, QStringLiteral("Scan now")).press());
        // This file appears once the fake "winget list" is sleeping. Waiting for it proves that
        // the scan is under way before the update begins.
        const QString sleeping = program.fixtures_dir() + QStringLiteral("/winget_list.sleep.pid");
        QVERIFY2(program.wait_until([&] { return QFile::exists(sleeping); }, QStringLiteral("the scan's winget call")),
                 qPrintable(program.failure()));

        QVERIFY(button(program, window, QStringLiteral("Check for Updates")).press());
        QVERIFY2(label(program, window, QStringLiteral("Latest version: 1.0.0")).is_valid(), qPrintable(program.failure()));
        QVERIFY(button(program, window, QStringLiteral("Update Now")).press());
        QVERIFY2(label(program, window, QStringLiteral("Update downloaded and ready to install.")).is_valid(),
                 qPrintable(program.failure()));
        // The whole list is compared, so a repeated download or a different order fails. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(server.requests, (QList<QByteArray>{"/aggiornamenti/updates.xml", "/keelgate_installer.exe"}));
        QVERIFY(program.save_screenshot(QStringLiteral("gui_dashboard_update_downloaded"), window));

        // The installer starts with its silent switches and the program ends by itself,
        // normally, although the scan still runs.
        QVERIFY(button(program, window, QStringLiteral("Install Update")).press());
        // No close_main_window() here: the window is left alone, and finish() has to see the
        // program end after the press.
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        // The installer is a separate process and may write after the program has ended. The shell
        // creates the file empty before printf fills it, so the wait is for a size above 0, not
        // for existence.
        QVERIFY2(program.wait_until([&] { return QFile(record).size() > 0; }, QStringLiteral("the installer's record")),
                 qPrintable(program.failure()));
        QCOMPARE(keelgate::testing::read_file(record), QByteArray("/VERYSILENT\n/NORESTART\n"));
    }

    void info_page_and_its_links() {
        GuiProgram program;
        program.with_config(config_bytes());
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible info = program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Info")}, window);
        QVERIFY2(program.click(info), qPrintable(program.failure()));
        for (const char* text : {"Tarvello Keelgate", "Version 0.9.0", "About", "Links"}) {
            QVERIFY2(label(program, window, QLatin1String(text)).is_valid(), qPrintable(program.failure()));
        }
        // Gathers the address handed to the browser by each press, in order.
        QStringList expected;
        for (const char* text : {"Visit Website", "Release Notes", "Support the Project"}) {
            const Accessible link = button(program, window, QLatin1String(text));
            QVERIFY2(link.is_valid(), qPrintable(program.failure()));
            QVERIFY(link.press());
            // One call more than gathered so far: 1 for the first link, 2 for the second, 3 for
            // the third. The call arrives some time after the press; without the wait, last()
            // could return the previous link's address or be used on an empty list.
            const qsizetype count = expected.size() + 1;
            QVERIFY2(program.wait_until([&] { return program.browser_calls().size() == count; },
                                        QStringLiteral("the browser call for ") + QLatin1String(text)),
                     qPrintable(program.failure()));
            expected << program.browser_calls().last();
        }
        const QString host = QStringLiteral(KEELGATE_UPDATE_HOST);
        QCOMPARE(expected, (QStringList{host + "/keelgate/", host + "/keelgate/#release-notes", host + "/support/"}));
        QVERIFY(program.save_screenshot(QStringLiteral("gui_info"), window));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

// The test process needs no GUI application of its own, since the windows belong to the program it
// starts.
QTEST_GUILESS_MAIN(TestDashboardGui)
#include "tst_dashboard_gui.moc"
