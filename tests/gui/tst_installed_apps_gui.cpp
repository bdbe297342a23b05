// The installed applications page of the built program on a display of the test's own,
// used as a user uses it and read as a screen reader reads it: the list of a scan at
// start-up, "Update" on a card, an uninstall from a card's menu with its question, and
// the command lines the fake package managers were given.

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
        const QStringList names{"bar tool", "chocoonly", "Foo App", "<b>Bold</b> App", "Alpha Editor"};
        int previous_top = -1;
        for (const QString& name : names) {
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
};

QTEST_GUILESS_MAIN(TestInstalledAppsGui)
#include "tst_installed_apps_gui.moc"
