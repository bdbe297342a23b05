// The main window of the built program on an X display, as a user sees it and as a
// screen reader reads it: its title and size, the sidebar's buttons and the pages they
// show (with a picture of each in build-test/screenshots/gui_main_window_<page>.png), and
// closing it while a scan still runs.

#include "support/data_layouts.h"
#include "support/gui_program.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::ProgramRun;
using keelgate::testing::verify_clean_exit;

namespace {

// The settings of a second start (the start-up check has passed), with or without a
// scan at start-up.
QByteArray config_bytes(bool scan_on_startup) {
    return keelgate::testing::settings_file(
        {{"scan_on_startup", scan_on_startup ? "true" : "false"}, {"startup_dependency_check_passed", "true"}});
}

// The sidebar's buttons, top to bottom, and the title of the page each shows.
struct Page {
    QString key;
    QString button;
    QString title;
};
const QList<Page> kPages{
    {QStringLiteral("dashboard"), QStringLiteral("Dashboard"), QStringLiteral("Dashboard")},
    {QStringLiteral("installed_apps"), QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")},
    {QStringLiteral("search_apps"), QStringLiteral("Search Apps"), QStringLiteral("Search Apps")},
    {QStringLiteral("settings"), QStringLiteral("Settings"), QStringLiteral("Settings")},
    {QStringLiteral("info"), QStringLiteral("Info"), QStringLiteral("Info")},
};

// Whether the page of kPages[index] is the one shown (its title label on screen, the
// others' not) and its button the only one marked.
bool shows_only(const Accessible& window, const QList<Accessible>& buttons, qsizetype index) {
    for (qsizetype i = 0; i < kPages.size(); ++i) {
        const bool shown = window.find({.role = QStringLiteral("label"), .name = kPages[i].title, .showing = true}).is_valid();
        if (shown != (i == index) || buttons[i].is_checked() != (i == index)) return false;
    }
    return true;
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
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    void sidebar_buttons_show_their_pages() {
        GuiProgram program;
        program.with_config(config_bytes(false));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        // The five buttons by name (page tabs to a screen reader), top to
        // bottom; Settings and Info sit at the bottom of the column.
        QList<Accessible> buttons;
        for (const Page& page : kPages) {
            buttons << window.find({.role = QStringLiteral("page tab"), .name = page.button});
            QVERIFY2(buttons.last().is_valid(), qPrintable(page.button + QLatin1Char('\n') + window.tree()));
        }
        for (qsizetype i = 1; i < buttons.size(); ++i) {
            QVERIFY2(buttons[i].extents().top() > buttons[i - 1].extents().bottom(), qPrintable(window.tree()));
            QCOMPARE(buttons[i].extents().left(), buttons[0].extents().left());
        }
        QVERIFY2(buttons[3].extents().top() > window.extents().height() / 2, qPrintable(window.tree()));

        // At start the dashboard is shown and its button marked.
        QVERIFY2(shows_only(window, buttons, 0), qPrintable(window.tree()));

        // Each button shows its page and is the one marked; then back to the dashboard.
        // A picture of each, as the display shows it.
        for (const int index : {1, 2, 3, 4, 0}) {
            QVERIFY2(program.click(buttons[index]), qPrintable(buttons[index].describe()));
            QVERIFY2(program.wait_until([&] { return shows_only(window, buttons, index); },
                                        QStringLiteral("the page \"%1\"").arg(kPages[index].title)),
                     qPrintable(program.failure()));
            QVERIFY(program.save_screenshot(QStringLiteral("gui_main_window_") + kPages[index].key, window));
        }

        // The keyboard moves along the group as well: the clicked button has the focus, and
        // an arrow key shows the next button's page.
        QVERIFY2(buttons[0].is_focused(), qPrintable(window.tree()));
        QVERIFY(program.key({QStringLiteral("Down")}));
        QVERIFY2(program.wait_until([&] { return shows_only(window, buttons, 1); },
                                    QStringLiteral("the page \"%1\"").arg(kPages[1].title)),
                 qPrintable(program.failure()));

        // A screen reader presses them through their accessible action, with the same effect.
        QVERIFY(buttons[3].press());
        QVERIFY2(program.wait_until([&] { return shows_only(window, buttons, 3); },
                                    QStringLiteral("the page \"%1\"").arg(kPages[3].title)),
                 qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    void missing_package_managers_warning() {
        // The first start without WinGet and Chocolatey: the warning box over the window,
        // read and answered as a user does; the check stays due for the next start.
        GuiProgram program;
        program.without_tool(QStringLiteral("winget")).without_tool(QStringLiteral("choco"));
        QVERIFY(program.start());
        const Accessible box =
            program.wait_for({.role = QStringLiteral("alert message"), .name = QStringLiteral("Missing dependencies")});
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        QCOMPARE(box.find({.role = QStringLiteral("label")}).text(),
                 QStringLiteral("A dependency required for the app to work is missing. Go to Settings to install it, otherwise "
                                "some features (installing, updating, or removing applications) may not work correctly."));
        QVERIFY(box.find({.role = QStringLiteral("push button"), .name = QStringLiteral("OK")}).press());
        QVERIFY2(program.wait_until([&] { return !box.exists(); }, QStringLiteral("the box to close")),
                 qPrintable(program.failure()));

        QVERIFY2(program.main_window().is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        const ProgramRun run = program.finish(kGuiTimeoutMs);
        verify_clean_exit(run);
        QVERIFY(run.has_message(QStringLiteral("Controllo dipendenze all'avvio: mancanti WinGet, Chocolatey")));
        QVERIFY(program.read_data_file(QStringLiteral("config.json")).contains("\"startup_dependency_check_passed\": false"));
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
        verify_clean_exit(run);
        // It ended well before the fake tool would have answered: the scan never finished.
        QVERIFY2(took_ms < 25000, qPrintable(QStringLiteral("ended %1 ms after the close\n").arg(took_ms) + run.describe()));
        QVERIFY(!QFile::exists(program.data_path(QStringLiteral("installed_index.json"))));
    }
};

QTEST_GUILESS_MAIN(TestMainWindowGui)
#include "tst_main_window_gui.moc"
