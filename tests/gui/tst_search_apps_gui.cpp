// The package search page of the built program on an X display, driven as a user drives
// it against the fake "winget" and "choco": a typed search, an install from a card, the
// details dialog from a card's menu with its website opened through its accessible action,
// the category chips, and a chip clicked while an install runs; and what a screen reader
// hears of them: the search box's name, each card's name and its "Install" described by
// the package (pictures in build-test/screenshots/gui_search_apps_*.png).

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/test_files.h"

#include <QTest>

using keelgate::testing::Accessible;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::verify_clean_exit;

namespace {

const QString W = QStringLiteral("winget");

QByteArray config_bytes() {
    return keelgate::testing::settings_file({{"startup_dependency_check_passed", "true"}});
}

// Opens the search page; returns the main window.
Accessible open_search_page(GuiProgram& program) {
    const Accessible window = program.main_window();
    if (!window.is_valid()) return {};
    const Accessible button = window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Search Apps")});
    if (!program.click(button)) return {};
    if (!program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("Search Apps"), .showing = true}, window)
             .is_valid()) {
        return {};
    }
    return window;
}

}  // namespace

class TestSearchAppsGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void search_install_and_details() {
        GuiProgram program;
        program.with_config(config_bytes())
            .with_tool_output(W, QStringLiteral("search vlc"), keelgate::testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")))
            .with_tool_output(QStringLiteral("choco"), QStringLiteral("search vlc"), "vlc|3.0.21\n")
            .with_tool_output(W, QStringLiteral("show"), keelgate::testing::fixture_bytes(QStringLiteral("operations/winget_show_en.txt")));
        QVERIFY(program.start());
        const Accessible window = open_search_page(program);
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        // Type the query into the search box, found by its name, and press Return.
        const Accessible box =
            program.wait_for({.role = QStringLiteral("text"), .name = QStringLiteral("Search for software..."), .showing = true}, window);
        QVERIFY2(program.click(box), qPrintable(window.tree()));
        QVERIFY(program.type(QStringLiteral("vlc")));
        QVERIFY(program.key({QStringLiteral("Return")}));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("7 results found."), .showing = true}, window)
                     .is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(window.find({.role = QStringLiteral("label"), .name = QStringLiteral("VLC media player Nightly"), .showing = true})
                    .is_valid());
        QVERIFY(program.save_screenshot(QStringLiteral("gui_search_apps_results"), window));

        // Each card is named by its package, and its "Install" is described by it.
        const QList<Accessible> installs_shown =
            window.find_all({.role = QStringLiteral("push button"), .name = QStringLiteral("Install"), .showing = true});
        QVERIFY2(installs_shown.size() >= 2, qPrintable(window.tree()));
        QStringList described;
        for (const Accessible& button : installs_shown) {
            const Accessible card = button.parent().parent();
            QCOMPARE(card.role(), QStringLiteral("frame"));
            QCOMPARE(button.description(), card.name());
            described << card.name();
        }
        QCOMPARE(described.mid(0, 3), (QStringList{"VLC media player", "VLC media player Nightly", "MPC-BE"}));

        // Install the first result: "Installing..." then "Installed".
        const Accessible install = window.find({.role = QStringLiteral("push button"), .name = QStringLiteral("Install"), .showing = true});
        QVERIFY2(install.press(), qPrintable(window.tree()));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("Installed"), .showing = true}, window)
                     .is_valid(),
                 qPrintable(program.failure()));
        QStringList installs;
        for (const QStringList& call : program.tool_calls()) {
            if (call.value(1) == QLatin1String("install")) installs << call.join(QLatin1Char(' '));
        }
        QCOMPARE(installs, QStringList{QStringLiteral("winget install --id VideoLAN.VLC --exact --accept-package-agreements "
                                                      "--accept-source-agreements --disable-interactivity --silent")});

        // The details dialog from the card's menu.
        const Accessible name = window.find({.role = QStringLiteral("label"), .name = QStringLiteral("MPC-BE"), .showing = true});
        QVERIFY2(program.click(name, 3), qPrintable(window.tree()));
        const Accessible menu = program.wait_for_popup();
        QVERIFY2(menu.is_valid(), qPrintable(program.failure()));
        const Accessible details = program.wait_for({.role = QStringLiteral("menu item"), .name = QStringLiteral("Details")}, menu);
        QVERIFY2(program.click(details), qPrintable(menu.tree()));
        const Accessible dialog = program.wait_for({.name = QStringLiteral("Details - MPC-BE")});
        QVERIFY2(dialog.is_valid(), qPrintable(program.failure()));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("2.47.1.2"), .showing = true}, dialog).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.save_screenshot(QStringLiteral("gui_search_apps_details"), dialog));
        // The website is a link that a screen reader opens with its action.
        const Accessible link =
            dialog.find({.role = QStringLiteral("link"), .name = QStringLiteral("https://gitforwindows.org/"), .showing = true});
        QVERIFY2(link.is_valid(), qPrintable(dialog.tree()));
        QVERIFY2(link.actions().contains(QStringLiteral("Press")), qPrintable(link.actions().join(QLatin1Char(','))));
        QVERIFY(link.do_action(QStringLiteral("Press")));
        QVERIFY2(program.wait_until([&] { return program.browser_calls() == QStringList{QStringLiteral("https://gitforwindows.org/")}; },
                                    QStringLiteral("the website opened")),
                 qPrintable(program.failure()));
        QVERIFY(dialog.find({.role = QStringLiteral("push button"), .name = QStringLiteral("Close")}).press());
        QVERIFY2(program.wait_until([&] { return !dialog.is_showing(); }, QStringLiteral("the dialog closed")),
                 qPrintable(program.failure()));

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    // A chip clicked while a card's install still runs drops the card; the install ends
    // unobserved and the program closes normally meanwhile.
    void chip_while_installing() {
        GuiProgram program;
        program.with_config(config_bytes()).with_tool_sleep(W, QStringLiteral("install"), 3);
        QVERIFY(program.start());
        const Accessible window = open_search_page(program);
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        const Accessible browsers = window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Browsers")});
        QVERIFY2(program.click(browsers), qPrintable(window.tree()));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"),
                                   .name = QStringLiteral("13 recommended applications in this category."),
                                   .showing = true},
                                  window)
                     .is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.save_screenshot(QStringLiteral("gui_search_apps_chips"), window));

        QVERIFY(window.find({.role = QStringLiteral("push button"), .name = QStringLiteral("Install"), .showing = true}).press());
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = QStringLiteral("Installing..."), .showing = true}, window)
                     .is_valid(),
                 qPrintable(program.failure()));
        const Accessible graphics = window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Graphics & Design")});
        QVERIFY2(program.click(graphics), qPrintable(window.tree()));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"),
                                   .name = QStringLiteral("12 recommended applications in this category."),
                                   .showing = true},
                                  window)
                     .is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(graphics.is_checked());
        QVERIFY(!browsers.is_checked());

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestSearchAppsGui)
#include "tst_search_apps_gui.moc"
