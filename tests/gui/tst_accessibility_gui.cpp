// The built program as a screen reader drives it: every sidebar button and every category
// chip activated through its accessible action (AT-SPI), on the first window and on the
// window rebuilt by a language change, shows its page or its category. Each is announced
// as a page tab, offers "Press" and no "Toggle", and is the only one checked and selected
// once pressed.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/test_files.h"

#include <QTest>

#include <algorithm>

using keelgate::testing::Accessible;
using keelgate::testing::AccessibleState;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::verify_clean_exit;

namespace {

const QString kPageTab = QStringLiteral("page tab");

// The sidebar's buttons and the title of the page each shows, in the order they are
// pressed: the dashboard, shown at the start, last.
struct Page {
    QString button;
    QString title;
};
const QList<Page> kPages{
    {QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")},
    {QStringLiteral("Search Apps"), QStringLiteral("Search Apps")},
    {QStringLiteral("Settings"), QStringLiteral("Settings")},
    {QStringLiteral("Info"), QStringLiteral("Info")},
    {QStringLiteral("Dashboard"), QStringLiteral("Dashboard")},
};

// The one favourite of the test's favourites file.
const QString kFavorite = QStringLiteral("Zeta Favourite Tool");

// Each chip and an application that its list shows: the favourite, and for each category
// of the built-in catalogue its first application by name.
struct Chip {
    QString name;
    QString shows;
};
QList<Chip> chips() {
    QMap<QString, QStringList> apps;
    const QList<QByteArray> lines = keelgate::testing::fixture_bytes(QStringLiteral("core/curated_catalogue.tsv")).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() >= 2) apps[QString::fromUtf8(fields[0])] << QString::fromUtf8(fields[1]);
    }
    QList<Chip> result{{QStringLiteral("Favorites"), kFavorite}};
    for (auto it = apps.begin(); it != apps.end(); ++it) {
        QStringList names = it.value();
        std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
        result.append({it.key(), names.first()});
    }
    return result;
}

// Whether `tab` is a page tab that offers "Press" and not "Toggle".
QString tab_fault(const Accessible& tab) {
    if (!tab.is_valid()) return QStringLiteral("not found");
    if (tab.role() != kPageTab) return QStringLiteral("role \"%1\"").arg(tab.role());
    const QStringList actions = tab.actions();
    if (!actions.contains(QStringLiteral("Press")) || actions.contains(QStringLiteral("Toggle")))
        return QStringLiteral("actions %1").arg(actions.join(QLatin1Char(',')));
    return {};
}

// Whether `tab` alone among `tabs` is checked and selected.
bool only_selected(const QList<Accessible>& tabs, const Accessible& tab) {
    for (const Accessible& other : tabs) {
        const bool on = other == tab;
        if (other.is_checked() != on || other.has_state(AccessibleState::Selected) != on) return false;
    }
    return true;
}

// Presses every sidebar button and every chip of the program's window, checking each.
void press_every_tab(GuiProgram& program) {
    const Accessible window = program.main_window();
    QVERIFY2(window.is_valid(), qPrintable(program.failure()));

    QList<Accessible> buttons;
    for (const Page& page : kPages) {
        const Accessible button = window.find({.role = kPageTab, .name = page.button});
        QVERIFY2(tab_fault(button).isEmpty(), qPrintable(page.button + QStringLiteral(": ") + tab_fault(button) + QLatin1Char('\n') + window.tree()));
        buttons << button;
    }
    for (qsizetype i = 0; i < kPages.size(); ++i) {
        QVERIFY2(buttons[i].do_action(QStringLiteral("Press")), qPrintable(kPages[i].button));
        QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kPages[i].title, .showing = true}, window).is_valid(),
                 qPrintable(kPages[i].button + QLatin1Char('\n') + program.failure()));
        QVERIFY2(program.wait_until([&] { return only_selected(buttons, buttons[i]); }, kPages[i].button + QStringLiteral(" selected")),
                 qPrintable(program.failure()));
    }

    // The chips, on the search page.
    QVERIFY(buttons[1].do_action(QStringLiteral("Press")));
    QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = kPages[1].title, .showing = true}, window).is_valid(),
             qPrintable(program.failure()));
    const QList<Chip> all = chips();
    QCOMPARE(all.size(), 15);
    QList<Accessible> tabs;
    for (const Chip& chip : all) {
        const Accessible tab = window.find({.role = kPageTab, .name = chip.name});
        QVERIFY2(tab_fault(tab).isEmpty(), qPrintable(chip.name + QStringLiteral(": ") + tab_fault(tab) + QLatin1Char('\n') + window.tree()));
        tabs << tab;
    }
    // Each twice: a second activation keeps the category (a toggle would untick it).
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < all.size(); ++i) {
            QVERIFY2(tabs[i].do_action(QStringLiteral("Press")), qPrintable(all[i].name));
            QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name = all[i].shows, .showing = true}, window).is_valid(),
                     qPrintable(all[i].name + QLatin1Char('\n') + program.failure()));
            QVERIFY2(program.wait_until([&] { return only_selected(tabs, tabs[i]); }, all[i].name + QStringLiteral(" selected")),
                     qPrintable(program.failure()));
            if (round == 1) {
                QVERIFY2(tabs[i].do_action(QStringLiteral("Press")), qPrintable(all[i].name));
                QVERIFY2(program.wait_until([&] { return only_selected(tabs, tabs[i]); }, all[i].name + QStringLiteral(" still selected")),
                         qPrintable(program.failure()));
                QVERIFY(window.find({.role = QStringLiteral("label"), .name = all[i].shows, .showing = true}).is_valid());
            }
        }
    }
}

}  // namespace

class TestAccessibilityGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void every_tab_through_its_accessible_action_data() {
        QTest::addColumn<bool>("after_language_change");
        QTest::newRow("first window") << false;
        QTest::newRow("after a language change") << true;
    }
    void every_tab_through_its_accessible_action() {
        QFETCH(bool, after_language_change);
        GuiProgram program;
        program.with_config(keelgate::testing::settings_file({{"scan_on_startup", "false"}, {"startup_dependency_check_passed", "true"}}))
            .with_data_file(QStringLiteral("favorites.json"),
                            "[{\"name\": \"" + kFavorite.toUtf8() + "\", \"package_id\": \"Zeta.Tool\", \"source\": \"winget\", \"description\": \"\"}]");
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        if (after_language_change) {
            // Settings, then "English" in the language list: the window is built anew, in
            // the same words.
            QVERIFY(program.click(window.find({.role = kPageTab, .name = QStringLiteral("Settings")})));
            const Accessible combo = program.wait_for(
                {.role = QStringLiteral("combo box"), .name = QStringLiteral("Auto (system language)"), .showing = true}, window);
            QVERIFY2(combo.is_valid(), qPrintable(program.failure()));
            // The keyboard moves the focus to the list (Tab) and "E" picks "English" in it,
            // without opening it.
            for (int tabs = 0; !combo.is_focused() && tabs < 60; ++tabs) {
                const qsizetype focus_events = program.bus().focused_objects(combo.service()).size();
                QVERIFY(program.key({QStringLiteral("Tab")}));
                QVERIFY2(program.wait_until([&] { return program.bus().focused_objects(combo.service()).size() > focus_events; },
                                            QStringLiteral("the focus to move")),
                         qPrintable(program.failure()));
            }
            QVERIFY2(combo.is_focused(), qPrintable(window.tree()));
            QVERIFY(program.type(QStringLiteral("E")));
            QVERIFY2(program.wait_for({.role = QStringLiteral("combo box"), .name = QStringLiteral("English"), .showing = true}, window)
                         .is_valid(),
                     qPrintable(program.failure()));
            QVERIFY2(program.wait_until([&] { return !combo.exists(); }, QStringLiteral("the window rebuilt")),
                     qPrintable(program.failure()));
        }

        press_every_tab(program);
        if (QTest::currentTestFailed()) return;

        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestAccessibilityGui)
#include "tst_accessibility_gui.moc"
