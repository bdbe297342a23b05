// The program's icon in the notification area: its menu, a scan started from it with the
// balloon that follows, and "Exit"; on a display of the test's own with a notification
// area (trayer), used with the pointer as a user does.

#include "support/data_layouts.h"
#include "support/gui_program.h"

#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::ProgramRun;
using keelgate::testing::verify_clean_exit;
using keelgate::testing::XDisplay;

class TestTrayGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void tray_menu_scan_and_exit() {
        QString error;
        const std::unique_ptr<XDisplay> display = XDisplay::start_private(&error);
        QVERIFY2(display, qPrintable(error));
        QVERIFY2(display->start_tray(&error), qPrintable(error));

        GuiProgram program(display.get());
        program.with_config(keelgate::testing::settings_file(
            {{"scan_on_startup", "false"}, {"startup_dependency_check_passed", "true"}}));
        QVERIFY(program.start());
        QVERIFY2(program.main_window().is_valid(), qPrintable(program.failure()));
        const auto icon = program.wait_for_tray_icon();
        QVERIFY2(icon, qPrintable(program.failure()));

        // A right click on the icon opens its menu.
        QVERIFY(display->click(icon->geometry.center(), 3));
        Accessible menu = program.wait_for_popup();
        QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
        QStringList entries;
        for (const Accessible& item : menu.find_all({.role = QStringLiteral("menu item")})) entries << item.name();
        QCOMPARE(entries, (QStringList{QStringLiteral("Show Keelgate"), QStringLiteral("Scan now"), QStringLiteral("Exit")}));

        // "Scan now" scans, and the finished scan shows its balloon: a window of its own
        // beside the main window, looked for there alone (it goes away after 6 seconds).
        QVERIFY(program.click(menu.find({.role = QStringLiteral("menu item"), .name = QStringLiteral("Scan now")})));
        const auto balloon_text = [&] {
            for (const Accessible& top : program.application().children()) {
                if (top.role() == QLatin1String("frame")) continue;
                if (top.find({.role = QStringLiteral("label"), .name = QStringLiteral("Scan completed")}).is_valid()) {
                    return top.find({.role = QStringLiteral("label"), .name_contains = QStringLiteral("applications found")}).name();
                }
            }
            return QString();
        };
        QString text;
        QVERIFY2(program.wait_until([&] { return !(text = balloon_text()).isEmpty(); }, QStringLiteral("the balloon")),
                 qPrintable(program.failure()));
        QCOMPARE(text, QStringLiteral("0 applications found, 0 with a new version available."));
        bool listed = false;
        for (const QStringList& call : program.tool_calls()) listed |= call.mid(0, 2) == QStringList{"winget", "list"};
        QVERIFY(listed);

        // "Exit" closes the window, and the program ends normally.
        QVERIFY(display->click(icon->geometry.center(), 3));
        menu = program.wait_for_popup();
        QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
        QVERIFY(program.click(menu.find({.role = QStringLiteral("menu item"), .name = QStringLiteral("Exit")})));
        const ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        // The notification area was there from the start.
        QVERIFY2(run.find(QRegularExpression(QStringLiteral("^Area di notifica non disponibile"))).isEmpty(),
                 qPrintable(run.describe()));
    }
};

QTEST_GUILESS_MAIN(TestTrayGui)
#include "tst_tray_gui.moc"
