// The installed applications page of the built program on a display of the test's own,
// used as a user uses it and read as a screen reader reads it: the list of a scan at
// start-up, "Update" on a card, an uninstall from a card's menu with its question, the
// command lines the fake package managers were given, and the keyboard's place after an
// "Update" pressed from the keyboard.

#include "support/data_layouts.h"
#include "support/gui_program.h"

#include <QDir>
#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::kScanCalls;
using keelgate::testing::verify_clean_exit;
using keelgate::testing::XDisplay;

namespace {

const QString kCounts = QStringLiteral("5 applications found | 3 to update");
const QStringList kNames{"bar tool", "chocoonly", "Foo App", "<b>Bold</b> App", "Alpha Editor"};

// Presses a key and waits until the focus has moved (a new focus event of the program).
bool key_and_focus_event(GuiProgram& program, const QString& key) {
    const QString service = program.application().service();
    const qsizetype events = program.bus().focused_objects(service).size();
    return program.key({key}) &&
           program.wait_until([&] { return program.bus().focused_objects(service).size() > events; }, QStringLiteral("the focus to move"));
}

}  // namespace

class TestInstalledAppsGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void scan_update_and_uninstall() {
        QString error;
        const std::unique_ptr<XDisplay> display = XDisplay::start_private(&error);
        QVERIFY2(display, qPrintable(error));
        GuiProgram program(display.get());
        program
            .with_config(keelgate::testing::settings_file(
                {{"scan_on_startup", "true"}, {"startup_dependency_check_passed", "true"}}))
            .with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps"));
        QVERIFY(program.start());
        QVERIFY2(program.main_window().is_valid(), qPrintable(program.failure()));

        // The page, with the list of the scan at start-up.
        // The sidebar's buttons read as page tabs.
        const Accessible nav = program.wait_for({.role = QStringLiteral("page tab"), .name = QStringLiteral("Installed Apps")});
        QVERIFY2(nav.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(nav));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid(),
                 qPrintable(program.failure()));
        QCOMPARE(program.tool_calls(), kScanCalls);
        int previous_top = -1;
        for (const QString& name : kNames) {
            const Accessible label = program.wait_for({.role = QStringLiteral("label"), .name = name, .showing = true});
            QVERIFY2(label.is_valid(), qPrintable(program.failure()));
            QVERIFY2(label.extents().top() > previous_top, qPrintable(name));
            previous_top = label.extents().top();
        }
        QVERIFY(display->save_screenshot(QStringLiteral(KEELGATE_SCREENSHOT_DIR "/installed_apps_gui.png")));

        // "Update" on the card of Foo App: its command, then a new scan.
        Accessible update;
        for (const Accessible& button : program.main_window().find_all({.role = QStringLiteral("push button"),
                                                                         .name = QStringLiteral("Update"), .showing = true}))
            if (button.description() == QLatin1String("Foo App")) update = button;
        QVERIFY2(update.is_valid(), qPrintable(program.main_window().tree()));
        QVERIFY(update.press());
        const QStringList upgrade{"winget", "upgrade", "--id", "Foo.App", "--exact", "--accept-package-agreements",
                                  "--accept-source-agreements", "--disable-interactivity", "--silent"};
        QVERIFY2(program.wait_until([&] { return program.tool_calls().size() == 7; }, QStringLiteral("update and rescan")),
                 qPrintable(program.failure()));
        QCOMPARE(program.tool_calls(), kScanCalls + QList<QStringList>{upgrade} + kScanCalls);

        // A right click on the card of chocoonly, "Uninstall (silent)", then "Yes".
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid(),
                 qPrintable(program.failure()));
        const Accessible card_name =
            program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("chocoonly"), .showing = true});
        QVERIFY2(card_name.is_valid(), qPrintable(program.failure()));
        QVERIFY(display->click(card_name.extents().center(), 3));
        const Accessible menu = program.wait_for_popup();
        QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(menu.find({.role = QStringLiteral("menu item"), .name = QStringLiteral("Uninstall (silent)")})));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"),
                                   .name = QStringLiteral("Are you sure you want to uninstall chocoonly?"),
                                   .showing = true})
                     .is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.wait_for({.role = QStringLiteral("push button"), .name = QStringLiteral("Yes"), .showing = true}).press());
        QVERIFY2(program.wait_until([&] { return program.tool_calls().size() == 11; }, QStringLiteral("uninstall and rescan")),
                 qPrintable(program.failure()));
        QCOMPARE(program.tool_calls().at(7), (QStringList{"choco", "uninstall", "chocoonly", "-y"}));
        QCOMPARE(program.tool_calls().mid(8), kScanCalls);

        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    // "Update" pressed from the keyboard: while the update runs the focus stays in the
    // list, on the card of its row (the row shows "Installing..." and has no button), not
    // on the sidebar's first tab, and the next Space there opens no page.
    void keyboard_update_keeps_the_focus_in_the_list() {
        GuiProgram program;
        program
            .with_config(keelgate::testing::settings_file({{"scan_on_startup", "true"}, {"startup_dependency_check_passed", "true"}}))
            .with_tool_fixtures(QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/installed_apps"))
            .with_tool_gate(QStringLiteral("winget"), QStringLiteral("upgrade"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible nav = window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Installed Apps")});
        QVERIFY(program.click(nav));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid(),
                 qPrintable(program.failure()));

        // Tab to the "Update" of Foo App, then Space.
        Accessible update;
        for (const Accessible& button : window.find_all({.role = QStringLiteral("push button"), .name = QStringLiteral("Update"), .showing = true}))
            if (button.description() == QLatin1String("Foo App")) update = button;
        QVERIFY2(update.is_valid(), qPrintable(window.tree()));
        for (int tabs = 0; !update.is_focused() && tabs < 80; ++tabs)
            QVERIFY2(key_and_focus_event(program, QStringLiteral("Tab")), qPrintable(program.failure()));
        QVERIFY2(update.is_focused(), qPrintable(window.tree()));
        QVERIFY(program.key({QStringLiteral("space")}));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("Installing..."), .showing = true}, window)
                     .is_valid(),
                 qPrintable(program.failure()));

        // The focus is on a card of the list.
        const QString service = program.application().service();
        const auto focused_card = [&] {
            const QList<Accessible> focused = program.bus().focused_objects(service);
            if (focused.isEmpty() || !focused.last().is_focused()) return Accessible();
            const Accessible last = focused.last();
            return last.role() == QLatin1String("frame") && kNames.contains(last.name()) ? last : Accessible();
        };
        QVERIFY2(program.wait_until([&] { return focused_card().is_valid(); }, QStringLiteral("the focus on a card")),
                 qPrintable(window.tree()));
        QCOMPARE(focused_card().name(), QStringLiteral("Foo App"));
        QVERIFY(!window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Dashboard")}).is_focused());

        // Space on the card does nothing; Tab goes on from there.
        QVERIFY(program.key({QStringLiteral("space")}));
        QVERIFY2(key_and_focus_event(program, QStringLiteral("Tab")), qPrintable(program.failure()));
        QVERIFY(window.find({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid());
        QVERIFY(!window.find({.role = QStringLiteral("label"), .name = QStringLiteral("Dashboard"), .showing = true}).is_valid());

        program.open_tool_gate(QStringLiteral("winget"), QStringLiteral("upgrade"));
        QVERIFY2(program.wait_until([&] { return program.tool_calls().size() == 7 && program.running_tool_calls().isEmpty(); },
                                    QStringLiteral("update and rescan")),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kCounts, .showing = true}).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestInstalledAppsGui)
#include "tst_installed_apps_gui.moc"
