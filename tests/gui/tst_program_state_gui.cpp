// Package operations and scans of the built program across its pages, used on an X
// display as a user uses them, against fake "winget" and "choco" that record when each
// call began and ended and that wait at a gate until the test lets them answer: one
// package operation at a time on every page, a page built during an operation (a
// language change, a first show) showing it, every outcome box shown, one scan at a time
// with the rescan after an operation, an application ignored during "Update All" left out
// of it, and no new operation once the program is ending (SIGTERM, the tray's "Exit" or
// the window's close while a box is open; the window's close is refused while a box
// blocks the window).

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"
#include "support/test_files.h"

#include <QTest>
#include <QTranslator>

#include <csignal>
#include <functional>
#include <optional>

using keelgate::testing::Accessible;
using keelgate::testing::box_text;
using keelgate::testing::calls_of_kind;
using keelgate::testing::choose_language;
using keelgate::testing::describe_calls;
using keelgate::testing::dismiss_box;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::kScanCalls;
using keelgate::testing::load_catalogue;
using keelgate::testing::open_page;
using keelgate::testing::overlapping_package_operations;
using keelgate::testing::shown_button;
using keelgate::testing::shown_label;
using keelgate::testing::shown_text;
using keelgate::testing::TimedToolCall;
using keelgate::testing::verify_clean_exit;
using keelgate::testing::wait_for_call;
using keelgate::testing::wait_for_enabled_button;
using keelgate::testing::wait_for_box;
using keelgate::testing::wait_for_in_popup;
using keelgate::testing::XDisplay;

namespace {

const QString W = QStringLiteral("winget");
const QString C = QStringLiteral("choco");
const QString kInstalledData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps");
const QString kCounts = QStringLiteral("5 applications found | 3 to update");

// The settings of a later start (the start-up check has passed), with `changes`.
QByteArray config(QList<std::pair<QByteArray, QByteArray>> changes = {}) {
    changes.append(std::pair<QByteArray, QByteArray>("startup_dependency_check_passed", "true"));
    return keelgate::testing::settings_file(changes);
}

// The shown "Update" buttons of the installed applications page; of one application's
// card when `app` is given (each carries its application's name as its description).
QList<Accessible> update_buttons(const Accessible& window, const QString& app = {},
                                 const QString& text = QStringLiteral("Update")) {
    QList<Accessible> out;
    for (const Accessible& button : window.find_all(shown_button(text))) {
        if (app.isEmpty() || button.description() == app) out << button;
    }
    return out;
}

// A call of `kind` that has begun and not ended: one waiting at its gate.
std::optional<TimedToolCall> wait_for_running(GuiProgram& program, const QString& kind, const QString& tool = W) {
    return wait_for_call(
        program, [&](const TimedToolCall& c) { return c.kind() == kind && c.argv.value(0) == tool && !c.end; },
        QStringLiteral("a running %1 %2 call").arg(tool, kind));
}

// A winget list that began after `moment` and has ended: a scan's list after it.
std::optional<TimedToolCall> wait_for_list_after(GuiProgram& program, double moment) {
    return wait_for_call(
        program,
        [&](const TimedToolCall& c) { return c.kind() == QLatin1String("list") && c.argv.value(0) == W && c.start >= moment && c.end; },
        QStringLiteral("a winget list begun after %1").arg(moment, 0, 'f', 3));
}

// Waits until no fake call runs any more.
bool wait_for_quiet_tools(GuiProgram& program) {
    return program.wait_until([&] { return program.running_tool_calls().isEmpty(); }, QStringLiteral("every tool call ended"));
}

// A display of the test's own with a notification area; null (with `error` set) without.
std::unique_ptr<XDisplay> display_with_tray(QString* error) {
    std::unique_ptr<XDisplay> display = XDisplay::start_private(error);
    if (!display || !display->start_tray(error)) return nullptr;
    return display;
}

// Starts the program (set to scan at start) and opens the installed applications page
// once the scan's list is shown there: the main window, or the invalid object.
Accessible start_on_the_scanned_list(GuiProgram& program) {
    if (!program.start()) return {};
    const Accessible window = program.main_window();
    if (!window.is_valid() || !open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid() ||
        !program.wait_for(shown_label(kCounts), window).is_valid())
        return {};
    return window;
}

// The program's tray menu, opened with a right click on its icon in the notification area.
Accessible open_tray_menu(GuiProgram& program) {
    const std::optional<XDisplay::Window> icon = program.wait_for_tray_icon();
    if (!icon || !program.display().click(icon->geometry.center(), 3)) return {};
    return program.wait_for_popup();
}

// The upgrades started, by the package named.
QStringList upgraded(const QList<TimedToolCall>& calls) {
    QStringList out;
    for (const TimedToolCall& call : calls_of_kind(calls, QStringLiteral("upgrade")))
        out << (call.argv.value(0) == QLatin1String("winget") ? call.argv.value(3) : call.argv.value(2));
    return out;
}

}  // namespace

class TestProgramStateGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // While an update runs, the search page (built meanwhile) offers no "Install" and the
    // settings page no package-manager installer; a click on a card's "Install" starts
    // nothing. Once the update has ended an install runs, after it, and while it runs the
    // installed applications page offers no update.
    void an_update_holds_every_other_operation() {
        GuiProgram program;
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .without_tool(C)  // the settings page then offers Chocolatey's installer
            .with_tool_gate(W, QStringLiteral("upgrade"))
            .with_tool_gate(W, QStringLiteral("install"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("4 applications found | 2 to update")), window).is_valid(),
                 qPrintable(program.failure()));

        const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
        QVERIFY2(update.size() == 1 && update.first().press(), qPrintable(window.tree()));
        const std::optional<TimedToolCall> upgrade = wait_for_running(program, QStringLiteral("upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Installing...")), window).is_valid(), qPrintable(program.failure()));
        for (const Accessible& button : update_buttons(window))
            QVERIFY2(!button.is_enabled(), qPrintable(button.description() + QStringLiteral(": \"Update\" enabled during an update")));

        // The search page, first shown now: every card's "Install" is disabled.
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible browsers = program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Browsers")}, window);
        QVERIFY2(program.click(browsers), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("13 recommended applications in this category.")), window).is_valid(),
                 qPrintable(program.failure()));
        const QList<Accessible> installs = window.find_all(shown_button(QStringLiteral("Install")));
        QVERIFY2(!installs.isEmpty(), qPrintable(window.tree()));
        qsizetype enabled = 0;
        for (const Accessible& button : installs) enabled += button.is_enabled() ? 1 : 0;
        // A click as a user clicks, disabled or not.
        QVERIFY(program.click(installs.first()));

        // The settings page: Chocolatey's installer is disabled too.
        QVERIFY2(open_page(program, QStringLiteral("Settings"), QStringLiteral("Settings")).is_valid(), qPrintable(program.failure()));
        Accessible choco_installer;
        for (const Accessible& button : window.find_all(shown_button(QStringLiteral("Install"))))
            if (button.description() == QLatin1String("Chocolatey")) choco_installer = button;
        QVERIFY2(choco_installer.is_valid(), qPrintable(window.tree()));
        const bool installer_enabled = choco_installer.is_enabled();

        // The update ends; its rescan follows.
        program.open_tool_gate(W, QStringLiteral("upgrade"));
        const std::optional<TimedToolCall> ended =
            wait_for_call(program, [&](const TimedToolCall& c) { return c.pid == upgrade->pid && c.end; }, QStringLiteral("the upgrade's end"));
        QVERIFY2(ended, qPrintable(program.failure()));
        const double upgrade_end = *ended->end;
        QVERIFY2(wait_for_list_after(program, upgrade_end), qPrintable(program.failure()));
        QVERIFY2(overlapping_package_operations(program.timed_tool_calls()).isEmpty(),
                 qPrintable(overlapping_package_operations(program.timed_tool_calls())));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(enabled == 0, qPrintable(QStringLiteral("%1 of %2 cards offered \"Install\" during an update").arg(enabled).arg(installs.size())));
        QVERIFY2(!installer_enabled, "Chocolatey's installer enabled during an update");

        // Now an install is taken, and runs after the update; while it runs, the installed
        // applications page offers no update.
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible install = wait_for_enabled_button(program, window, QStringLiteral("Install"));
        QVERIFY2(install.is_valid(), qPrintable(program.failure()));
        QVERIFY(install.press());
        QVERIFY2(wait_for_running(program, QStringLiteral("install")), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("4 applications found | 2 to update")), window).is_valid(),
                 qPrintable(program.failure()));
        QStringList offered;
        for (const Accessible& button : update_buttons(window)) {
            if (!button.is_enabled()) continue;
            offered << button.description();
            button.press();
        }
        const Accessible update_all = window.find(shown_button(QStringLiteral("Update All")));
        if (update_all.is_valid() && update_all.is_enabled()) offered << QStringLiteral("Update All");
        program.open_tool_gate(W, QStringLiteral("install"));
        QVERIFY2(wait_for_call(program, [](const TimedToolCall& c) { return c.kind() == QLatin1String("install") && c.end; },
                               QStringLiteral("the install's end"))
                     .has_value(),
                 qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(offered.isEmpty(), qPrintable(QStringLiteral("offered during an install: ") + offered.join(QStringLiteral(", "))));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Installed")), window).is_valid(), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(overlapping_package_operations(calls).isEmpty(), qPrintable(overlapping_package_operations(calls)));
        const QList<TimedToolCall> done = calls_of_kind(calls, QStringLiteral("install"));
        QVERIFY2(done.size() == 1 && done.first().start >= upgrade_end, qPrintable(describe_calls(calls)));
        QCOMPARE(calls_of_kind(calls, QStringLiteral("upgrade")).size(), 1);
    }

    // A language change rebuilds every page while an update runs: the new installed
    // applications page shows it running and takes no second update of it, and the
    // update's failure box appears in the new language when it ends.
    void language_change_during_an_update() {
        QTranslator italian;
        QVERIFY(load_catalogue(italian, QStringLiteral("it")));
        GuiProgram program;
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("upgrade"))
            .with_tool_exit(W, QStringLiteral("upgrade"), 1)
            .with_tool_output(W, QStringLiteral("upgrade"), "Installer failed with exit code: 1603\r\n");
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
        QVERIFY2(update.size() == 1 && update.first().press(), qPrintable(window.tree()));
        const std::optional<TimedToolCall> upgrade = wait_for_running(program, QStringLiteral("upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));

        // Italian, picked from the settings page's list of languages.
        QVERIFY2(choose_language(program, QStringLiteral("Italiano"), QStringLiteral("it")), qPrintable(program.failure()));

        // The rebuilt page, in Italian: the card runs, no "Update" is offered.
        const QString page_title = shown_text(italian, "InstalledAppsScreen", "Installed Apps");
        QVERIFY2(open_page(program, shown_text(italian, "Sidebar", "Installed Apps"), page_title).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(shown_text(italian, "AppCard", "Installing...")), window).is_valid(),
                 qPrintable(program.failure()));
        const QString update_text = shown_text(italian, "AppCard", "Update");
        QStringList offered;
        for (const Accessible& button : update_buttons(window, {}, update_text)) {
            if (!button.is_enabled()) continue;
            offered << button.description();
            // The same update again, as a user would try it.
            if (button.description() == QLatin1String("Foo App")) button.press();
        }
        const Accessible update_all = window.find(shown_button(shown_text(italian, "InstalledAppsScreen", "Update All")));
        const bool update_all_offered = update_all.is_valid() && update_all.is_enabled();

        // The update fails: its box, in Italian.
        program.open_tool_gate(W, QStringLiteral("upgrade"));
        const Accessible box = wait_for_box(program, shown_text(italian, "InstalledAppsScreen", "Update failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(box_text(box).contains(QStringLiteral("\"Foo App\"")) && box_text(box).contains(QStringLiteral("1603")),
                 qPrintable(box_text(box)));
        QVERIFY2(dismiss_box(program, box), qPrintable(program.failure()));
        const std::optional<TimedToolCall> ended =
            wait_for_call(program, [&](const TimedToolCall& c) { return c.pid == upgrade->pid && c.end; }, QStringLiteral("the upgrade's end"));
        QVERIFY2(ended, qPrintable(program.failure()));
        QVERIFY2(wait_for_list_after(program, *ended->end), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(calls_of_kind(calls, QStringLiteral("upgrade")).size() == 1, qPrintable(describe_calls(calls)));
        QVERIFY2(offered.isEmpty(), qPrintable(QStringLiteral("\"Update\" offered during the update on: ") + offered.join(", ")));
        QVERIFY2(!update_all_offered, "\"Update All\" offered during the update");
    }

    // A failed install whose card went away (the list drawn again) still says so.
    void failed_install_after_the_list_was_redrawn_data() {
        QTest::addColumn<QString>("redraw");
        QTest::newRow("another category") << QStringLiteral("chip");
        QTest::newRow("a search") << QStringLiteral("search");
    }
    void failed_install_after_the_list_was_redrawn() {
        QFETCH(QString, redraw);
        GuiProgram program;
        program.with_config(config())
            .with_tool_gate(W, QStringLiteral("install"))
            .with_tool_exit(W, QStringLiteral("install"), 1)
            .with_tool_output(W, QStringLiteral("install"), "Installer failed with exit code: 1618\r\n")
            .with_tool_output(W, QStringLiteral("search vlc"), keelgate::testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")))
            .with_tool_output(C, QStringLiteral("search vlc"), "vlc|3.0.21\n");
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.click(program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Browsers")}, window)));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("13 recommended applications in this category.")), window).is_valid(),
                 qPrintable(program.failure()));
        const Accessible install = window.find(shown_button(QStringLiteral("Install")));
        QVERIFY2(install.press(), qPrintable(window.tree()));
        QVERIFY2(wait_for_running(program, QStringLiteral("install")), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Installing...")), window).is_valid(), qPrintable(program.failure()));

        if (redraw == QLatin1String("chip")) {
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Graphics & Design")})));
            QVERIFY2(program.wait_for(shown_label(QStringLiteral("12 recommended applications in this category.")), window).is_valid(),
                     qPrintable(program.failure()));
        } else {
            QVERIFY(program.click(program.wait_for({.role = QStringLiteral("text"), .showing = true}, window)));
            QVERIFY(program.type(QStringLiteral("vlc")));
            QVERIFY(program.key({QStringLiteral("Return")}));
            QVERIFY2(program.wait_for(shown_label(QStringLiteral("7 results found.")), window).is_valid(), qPrintable(program.failure()));
        }

        program.open_tool_gate(W, QStringLiteral("install"));
        const Accessible box = wait_for_box(program, QStringLiteral("Install failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(box_text(box).contains(QStringLiteral("The installation could not be completed for")) &&
                     box_text(box).contains(QStringLiteral("1618")),
                 qPrintable(box_text(box)));
        QVERIFY2(dismiss_box(program, box), qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QCOMPARE(calls_of_kind(program.timed_tool_calls(), QStringLiteral("install")).size(), 1);
    }

    // An update taken while a scan runs is followed by a scan whose list is taken after
    // the update ended.
    void update_during_a_scan_is_followed_by_a_rescan() {
        GuiProgram program;
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("list"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible scan = program.wait_for(shown_button(QStringLiteral("Scan now")), window);
        QVERIFY(scan.press());
        QVERIFY2(wait_for_running(program, QStringLiteral("list")), qPrintable(program.failure()));
        program.open_tool_gate(W, QStringLiteral("list"));
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));

        // A second scan, held at its list; the update meanwhile.
        program.close_tool_gate(W, QStringLiteral("list"));
        const Accessible scan_now = wait_for_enabled_button(program, window, QStringLiteral("Scan now"));
        QVERIFY2(scan_now.is_valid(), qPrintable(program.failure()));
        QVERIFY(scan_now.press());
        const std::optional<TimedToolCall> held = wait_for_running(program, QStringLiteral("list"));
        QVERIFY2(held, qPrintable(program.failure()));
        const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
        QVERIFY2(update.size() == 1 && update.first().is_enabled() && update.first().press(), qPrintable(window.tree()));
        program.open_tool_gate(W, QStringLiteral("list"));
        const std::optional<TimedToolCall> upgrade = wait_for_call(
            program, [](const TimedToolCall& c) { return c.kind() == QLatin1String("upgrade") && c.end; }, QStringLiteral("the upgrade"));
        QVERIFY2(upgrade, qPrintable(program.failure()));
        QVERIFY2(wait_for_list_after(program, *upgrade->end), qPrintable(program.failure() + QLatin1Char('\n') +
                                                                          describe_calls(program.timed_tool_calls())));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        QVERIFY2(overlapping_package_operations(program.timed_tool_calls()).isEmpty(),
                 qPrintable(overlapping_package_operations(program.timed_tool_calls())));
    }

    // A second "Scan now" while the dashboard's scan runs (the tray's: the pages show the
    // scan running and offer none) joins that scan: one winget list, and both pages show
    // its result.
    void scan_now_twice_runs_one_scan() {
        QString error;
        const std::unique_ptr<XDisplay> display = display_with_tray(&error);
        QVERIFY2(display, qPrintable(error));
        GuiProgram program(display.get());
        program.with_config(config())
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("list"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Scan now")), window).press());
        QVERIFY2(wait_for_running(program, QStringLiteral("list")), qPrintable(program.failure()));

        // The installed applications page shows the scan running.
        QVERIFY2(open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        const Accessible busy = program.wait_for(shown_button(QStringLiteral("Scanning...")), window);
        QVERIFY2(busy.is_valid() && !busy.is_enabled(), qPrintable(window.tree()));
        QVERIFY(!window.find(shown_button(QStringLiteral("Scan now"))).is_valid());
        // The tray's "Scan now", pressed while the scan runs.
        const Accessible menu = open_tray_menu(program);
        QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
        const Accessible scan = menu.find({.role = QStringLiteral("menu item"), .name = QStringLiteral("Scan now")});
        QVERIFY2(scan.is_valid() && scan.is_enabled(), qPrintable(menu.tree()));
        QVERIFY(program.click(scan));
        QVERIFY2(program.wait_until([&] { return !menu.is_showing(); }, QStringLiteral("the tray menu closed")),
                 qPrintable(program.failure()));
        program.open_tool_gate(W, QStringLiteral("list"));

        QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
        // The page's scan ended.
        QVERIFY2(wait_for_enabled_button(program, window, QStringLiteral("Scan now")).is_valid(), qPrintable(program.failure()));
        QVERIFY2(open_page(program, QStringLiteral("Dashboard"), QStringLiteral("Dashboard")).is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Overview updated.")), window).is_valid(), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(calls_of_kind(calls, QStringLiteral("list"), W).size() == 1, qPrintable(describe_calls(calls)));
        QCOMPARE(program.tool_calls(), kScanCalls);
    }

    // An application ignored while "Update All" runs (hidden for good, from its card's
    // menu) leaves the queue: its upgrade never runs, the others do, one scan follows.
    void ignored_during_update_all_is_not_updated() {
        GuiProgram program;
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .with_tool_gate(W, QStringLiteral("upgrade"));
        const Accessible window = start_on_the_scanned_list(program);
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Update All")), window).press());
        // The first item (a WinGet package) waits at its gate; chocoonly is queued.
        const std::optional<TimedToolCall> first = wait_for_running(program, QStringLiteral("upgrade"));
        QVERIFY2(first, qPrintable(program.failure()));

        const Accessible card_name = program.wait_for(shown_label(QStringLiteral("chocoonly")), window);
        QVERIFY2(card_name.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(card_name, 3));
        const Accessible menu = program.wait_for_popup();
        QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(menu.find({.role = QStringLiteral("menu item"), .name = QStringLiteral("Ignore")})));
        const Accessible forever = wait_for_in_popup(program, {.role = QStringLiteral("menu item"), .name = QStringLiteral("Ignore forever")});
        QVERIFY2(forever.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(forever));
        QVERIFY2(program.wait_until([&] { return !window.find(shown_label(QStringLiteral("chocoonly"))).is_valid(); },
                                    QStringLiteral("chocoonly's card gone")),
                 qPrintable(program.failure()));

        program.open_tool_gate(W, QStringLiteral("upgrade"));
        QVERIFY2(program.wait_until([&] { return calls_of_kind(program.timed_tool_calls(), QStringLiteral("list"), W).size() == 2; },
                                    QStringLiteral("the scan after the run")),
                 qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("4 applications found | 2 to update")), window).is_valid(),
                 qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QStringList upgrades = upgraded(calls);
        upgrades.sort();
        QVERIFY2(upgrades == (QStringList{QStringLiteral("Bar.Tool"), QStringLiteral("Foo.App")}), qPrintable(describe_calls(calls)));
        QVERIFY2(overlapping_package_operations(calls).isEmpty(), qPrintable(overlapping_package_operations(calls)));
    }

    // The tray's "Exit" or the main window's close (the window manager's request) while
    // the "Update failed" box of "Update All" or of one update is open. The tray menu's
    // "Exit" (found before and pressed through accessibility while the box is up, as a click
    // in the menu does on Windows): the box goes, the program ends, and neither the next
    // queued update nor the rescan starts after the box appeared. The window's close: the
    // window is blocked by the box, so the request is refused and the box stays; once it
    // is answered, the run goes on as without the request (the other updates of "Update
    // All", each failing with a box of its own, then the rescan), and a close afterwards
    // ends the program. Either way no tool outlives the program.
    void exit_with_an_update_box_open_data() {
        QTest::addColumn<bool>("update_all");
        QTest::addColumn<bool>("from_tray");
        QTest::newRow("Update All, the tray's Exit") << true << true;
        QTest::newRow("one update, the tray's Exit") << false << true;
        QTest::newRow("Update All, the window's close") << true << false;
        QTest::newRow("one update, the window's close") << false << false;
    }
    void exit_with_an_update_box_open() {
        QFETCH(bool, update_all);
        QFETCH(bool, from_tray);
        QString error;
        const std::unique_ptr<XDisplay> display = display_with_tray(&error);
        QVERIFY2(display, qPrintable(error));
        GuiProgram program(display.get());
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .with_tool_exit(W, QStringLiteral("upgrade"), 1)
            .with_tool_exit(C, QStringLiteral("upgrade"), 1);
        const Accessible window = start_on_the_scanned_list(program);
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        Accessible exit;
        if (from_tray) {
            // The menu's "Exit", found while the menu is open; the menu then closed.
            const Accessible menu = open_tray_menu(program);
            QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
            exit = menu.find({.role = QStringLiteral("menu item"), .name = QStringLiteral("Exit")});
            QVERIFY2(exit.is_valid(), qPrintable(menu.tree()));
            QVERIFY(program.key({QStringLiteral("Escape")}));
            QVERIFY2(program.wait_until([&] { return !menu.is_showing(); }, QStringLiteral("the tray menu closed")),
                     qPrintable(program.failure()));
        }

        if (update_all) {
            QVERIFY(program.wait_for(shown_button(QStringLiteral("Update All")), window).press());
        } else {
            const QList<Accessible> update = update_buttons(window, QStringLiteral("Foo App"));
            QVERIFY2(update.size() == 1 && update.first().press(), qPrintable(window.tree()));
        }
        const Accessible box = wait_for_box(program, QStringLiteral("Update failed"));
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QVERIFY2(wait_for_quiet_tools(program), qPrintable(program.failure()));
        const qsizetype before = program.tool_calls().size();
        QCOMPARE(before, kScanCalls.size() + 1);

        qsizetype upgrades = 1;
        if (from_tray) {
            QVERIFY(exit.press());
        } else {
            QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
            // Answered with a click: the window manager's request, sent and received by the
            // display before, reaches the program before the click does.
            QVERIFY(program.click(box.find({.role = QStringLiteral("push button")})));
            QVERIFY2(program.wait_until([&] { return !box.exists() || !box.is_showing(); }, QStringLiteral("the box closed")),
                     qPrintable(program.failure()));
            const Accessible application = program.application();
            for (;;) {
                Accessible next;
                bool rescanned = false;
                QVERIFY2(program.wait_until(
                             [&] {
                                 next = application.find({.role = QStringLiteral("alert message"), .showing = true});
                                 rescanned = calls_of_kind(program.timed_tool_calls(), QStringLiteral("list"), W).size() == 2 &&
                                             program.running_tool_calls().isEmpty();
                                 return next.is_valid() || rescanned;
                             },
                             QStringLiteral("the next box or the rescan")),
                         qPrintable(program.failure() + QLatin1Char('\n') + describe_calls(program.timed_tool_calls())));
                if (!next.is_valid()) break;
                QVERIFY2(next.name() == QLatin1String("Update failed"), qPrintable(next.tree()));
                QVERIFY2(dismiss_box(program, next), qPrintable(program.failure()));
                ++upgrades;
            }
            QVERIFY2(program.wait_for(shown_label(kCounts), window).is_valid(), qPrintable(program.failure()));
            QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        }
        verify_clean_exit(program.finish(kGuiTimeoutMs));

        // Nothing the program started runs on after it: every call has ended, and no fake runs.
        const QList<TimedToolCall> calls = program.timed_tool_calls();
        QVERIFY2(program.running_tool_calls().isEmpty(), qPrintable(describe_calls(calls)));
        for (const TimedToolCall& call : calls) QVERIFY2(call.end.has_value(), qPrintable(describe_calls(calls)));
        QVERIFY2(overlapping_package_operations(calls).isEmpty(), qPrintable(overlapping_package_operations(calls)));
        if (from_tray) {
            QVERIFY2(program.tool_calls().size() == before, qPrintable(describe_calls(calls)));
            return;
        }
        QVERIFY2(upgraded(calls).size() == (update_all ? 3 : 1) && upgrades == upgraded(calls).size(), qPrintable(describe_calls(calls)));
        QVERIFY2(program.tool_calls() == kScanCalls + program.tool_calls().mid(kScanCalls.size(), upgrades) + kScanCalls,
                 qPrintable(describe_calls(calls)));
    }

    // The end of the program (SIGTERM) while an Update All item's box is open starts no
    // further update and no scan.
    void termination_with_a_box_open_during_update_all_data() {
        QTest::addColumn<int>("exit_code");
        QTest::addColumn<QString>("title");
        QTest::newRow("update failed") << 1 << QStringLiteral("Update failed");
        QTest::newRow("restart required") << 3010 << QStringLiteral("Restart required");
    }
    void termination_with_a_box_open_during_update_all() {
        QFETCH(int, exit_code);
        QFETCH(QString, title);
        GuiProgram program;
        program.with_config(config({{"scan_on_startup", "true"}}))
            .with_tool_fixtures(kInstalledData)
            .with_tool_exit(W, QStringLiteral("upgrade"), exit_code)
            .with_tool_exit(C, QStringLiteral("upgrade"), exit_code);
        const Accessible window = start_on_the_scanned_list(program);
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.wait_for(shown_button(QStringLiteral("Update All")), window).press());
        QVERIFY2(wait_for_box(program, title).is_valid(), qPrintable(program.failure()));

        program.send_signal(SIGTERM);
        verify_clean_exit(program.finish(kGuiTimeoutMs));
        // Whatever the program started before it ended has recorded its call once it has
        // ended too (the harness's waits end with the program: Qt's own wait here).
        QVERIFY2(QTest::qWaitFor([&] { return program.running_tool_calls().isEmpty(); }, kGuiTimeoutMs),
                 qPrintable(describe_calls(program.timed_tool_calls())));
        const QList<QStringList> calls = program.tool_calls();
        QVERIFY2(calls.size() == kScanCalls.size() + 1 && calls.mid(0, kScanCalls.size()) == kScanCalls &&
                     calls.last().value(1) == QLatin1String("upgrade"),
                 qPrintable(describe_calls(program.timed_tool_calls())));
    }

};

QTEST_GUILESS_MAIN(TestProgramStateGui)
#include "tst_program_state_gui.moc"
