// The installed applications screen in process: the real scan against the fake package
// managers, the program state, and the screen read back from its widgets: status and
// last-scan lines, card order, the filter, "Update All", the scan at start-up, a failed
// scan, and the cards themselves.

#include "core/logger.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "support/queued_calls.h"
#include "support/test_files.h"
#include "ui/common/elided_label.h"
#include "ui/common/icons.h"
#include "ui/main_window.h"
#include "ui/theme.h"

#include "installed_apps_driver.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTextDocument>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// The screen shows this after a finished scan or a replaced list leaves nothing to display. A
// screen built on an empty list shows the "Scan now" prompt instead, so the two cases need
// different expectations.
const QString kNoApps = QStringLiteral(
    "No applications found. This is expected on non-Windows systems or if no detection source is available.");

// Five applications, in the scan's order (lower-cased names).
MergedAppList five_apps() {
    // The values after the name are the installed version, the offered version and the publisher.
    // Two entries count as updates, Bar Tool (3.1 to 3.2) and Foo App (1.0 to 2.0). Zed's offer
    // equals its installed version and does not count, so the screen reports "2 to update".
    // Several tests rely on these exact names and counts.
    return {
        make_app({"<b>Bold</b> App", "1.0", std::nullopt, std::nullopt, {{"winget", "Bold.App"}}}),
        make_app({"alpha editor", "5.0", std::nullopt, "Acme", {{"winget", "Alpha.Editor"}}}),
        make_app({"Bar Tool", "3.1", "3.2", "Bar Inc.", {{"winget", "Bar.Tool"}}}),
        make_app({"Foo App", "1.0", "2.0", "Acme", {{"winget", "Foo.App"}}}),
        make_app({"Zed", "1.0", "1.0", std::nullopt, {}}),
    };
}

}  // namespace

// Tests feed the screen in two ways: start_scan() runs the real scan against the fake tools, while
// ProgramStateTestPeer puts a list straight into the program state. Of the peer's calls,
// publish_scan() also stamps a scan time and replace_apps() leaves that time as it was.
class TestInstalledAppsScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots. If the look cannot be applied, Qt Test skips them all,
    // which is wanted because the colour and width checks depend on it.
    void initTestCase() {
        setup_logging(true);
        QVERIFY(apply_program_look());
    }

    // ---- the scan ---------------------------------------------------------------------

    void scan_now_shows_the_list() {
        // The sandbox is declared before the screen here and in the other tests, so C++ destroys
        // the screen first and the faked environment outlives it.
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        QCOMPARE(peer(screen).status()->text(),
                 QStringLiteral("Press \"Scan now\" to detect installed applications and available updates."));
        QCOMPARE(peer(screen).scan()->text(), QStringLiteral("Scan now"));
        QVERIFY(!peer(screen).update_all()->isEnabled());
        QVERIFY(card_names(screen).isEmpty());

        QTest::mouseClick(peer(screen).scan(), Qt::LeftButton);
        // There is no wait between the click and these checks, so the running state, the disabled
        // button and both texts must be set during the click itself.
        QVERIFY(scan_running());
        QVERIFY(!peer(screen).scan()->isEnabled());
        QCOMPARE(peer(screen).scan()->text(), QStringLiteral("Scanning..."));
        QCOMPARE(peer(screen).status()->text(), QStringLiteral("Scan in progress, this may take a few seconds..."));

        // The limit is generous for slow machines; the wait ends as soon as the scan does.
        QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
        // This compares whole lists, so a tool call that is extra, absent or out of order fails
        // the test.
        QCOMPARE(sandbox.new_calls(), scan_calls());
        QVERIFY(peer(screen).scan()->isEnabled());
        QCOMPARE(peer(screen).scan()->text(), QStringLiteral("Scan now"));
        QCOMPARE(peer(screen).status()->text(), QStringLiteral("5 applications found | 3 to update"));
        // Updates first, then the others, each group by name without regard to case.
        QCOMPARE(card_names(screen), (QStringList{"bar tool", "chocoonly", "Foo App", "<b>Bold</b> App", "Alpha Editor"}));
        QVERIFY(peer(screen).update_all()->isEnabled());
        // The expected text is built from the stored time and not from the current clock, so a
        // minute change during the test cannot break the comparison.
        const std::optional<QDateTime> last_scan = get_program_state()->last_scan();
        QVERIFY(last_scan.has_value());
        QCOMPARE(peer(screen).last_scan()->text(), QStringLiteral("Last scan: ") + QLocale().toString(*last_scan, QLocale::ShortFormat));
        // The screen shows the program state's own list, not a copy.
        QCOMPARE(peer(screen).current(), get_program_state()->apps());
    }

    void second_scan_request_is_dropped_while_one_runs() {
        ScreenSandbox sandbox;
        // The one-second sleep in "winget list" keeps the first scan running while the later
        // requests are made. Without it the first scan could finish early and a second one would
        // be legitimate.
        sandbox.fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("list"), 1);
        InstalledAppsScreen screen;
        get_program_state()->start_scan();
        // Counted after the first start, so whatever runner that scan gave the screen is already
        // part of the baseline.
        const auto runners = screen.findChildren<ThreadRunner*>().size();
        get_program_state()->start_scan();
        QTest::mouseClick(peer(screen).scan(), Qt::LeftButton);  // disabled: nothing
        QCOMPARE(screen.findChildren<ThreadRunner*>().size(), runners);
        QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
        // A second scan would have recorded its own tool calls as well, and the list would be
        // longer than that of one scan.
        QCOMPARE(sandbox.new_calls(), scan_calls());
    }

    void failed_scan_changes_only_the_status_line() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        // The screen first gets cards, a scan time and an enabled "Update All", so that there is
        // something the failed scan could wrongly clear.
        ProgramStateTestPeer::publish_scan(five_apps());
        const QString last_scan = peer(screen).last_scan()->text();
        const QStringList cards = card_names(screen);
        QVERIFY(peer(screen).update_all()->isEnabled());

        // A data folder that cannot be made: the scan cannot read its settings.
        const QString blocker = QDir::temp().filePath(QStringLiteral("not-a-folder"));
        QVERIFY(write_file(blocker, "x"));
        {
            // The blocker is a regular file, so no folder can be created beneath it. The wait for
            // the scan sits inside this scope because the variable is restored at the closing
            // brace, and a scan still starting up could then find a usable folder.
            ScopedEnv local_appdata("LOCALAPPDATA", (blocker + QStringLiteral("/sub")).toLocal8Bit());
            get_program_state()->start_scan();
            QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
        }
        QVERIFY2(peer(screen).status()->text().startsWith(QLatin1String("Scan failed: ")), qPrintable(peer(screen).status()->text()));
        // The prefix alone is not enough; a reason has to follow it.
        QVERIFY(peer(screen).status()->text().size() > QStringLiteral("Scan failed: ").size());
        QCOMPARE(card_names(screen), cards);
        QCOMPARE(peer(screen).last_scan()->text(), last_scan);
        QVERIFY(peer(screen).update_all()->isEnabled());
        QCOMPARE(peer(screen).scan()->text(), QStringLiteral("Scan now"));
        QVERIFY(peer(screen).scan()->isEnabled());
    }

    void empty_scan_result() {
        ScreenSandbox sandbox;
        sandbox.fakes.without_tool(QStringLiteral("winget")).without_tool(QStringLiteral("choco"));
        InstalledAppsScreen screen;
        // Cards are put up first, so the checks below prove that an empty result removes them.
        // Starting from an empty screen, they would pass even if the result were ignored.
        ProgramStateTestPeer::publish_scan(five_apps());
        get_program_state()->start_scan();
        QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
        // With neither tool present the scan still counts as successful: the line says that
        // nothing was found, not that the scan failed.
        QCOMPARE(peer(screen).status()->text(), kNoApps);
        QVERIFY(card_names(screen).isEmpty());
        QVERIFY(!peer(screen).update_all()->isEnabled());
    }

    // ---- start-up ---------------------------------------------------------------------

    void built_while_the_program_state_holds_a_list() {
        ScreenSandbox sandbox;
        // Published before the screen exists, so the constructor has to read the list from the
        // program state; no change signal will arrive to deliver it.
        ProgramStateTestPeer::publish_scan(five_apps());
        // The spy is attached before the screen is built, so it would also catch a scan begun
        // inside the constructor.
        QSignalSpy scan_changes(get_program_state(), &ProgramState::scan_running_changed);
        InstalledAppsScreen screen;
        QCOMPARE(card_names(screen), (QStringList{"Bar Tool", "Foo App", "<b>Bold</b> App", "alpha editor", "Zed"}));
        QCOMPARE(peer(screen).status()->text(), QStringLiteral("5 applications found | 2 to update"));
        QVERIFY(peer(screen).last_scan()->text().startsWith(QLatin1String("Last scan: ")));
        // Nothing the screen queued at its start begins a scan.
        QVERIFY(run_calls_queued_so_far());
        QCOMPARE(scan_changes.size(), 0);
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{});
    }

    void built_with_an_empty_list_shows_a_restored_scan_time() {
        ScreenSandbox sandbox;
        ProgramStateTestPeer::publish_scan(five_apps());  // stamps a time
        // Empties the list but keeps the stamped time, which gives the state of a program that
        // knows when it last scanned but holds no results.
        ProgramStateTestPeer::replace_apps({});
        InstalledAppsScreen screen;
        QVERIFY(card_names(screen).isEmpty());
        QCOMPARE(peer(screen).last_scan()->text(),
                 QStringLiteral("Last scan: ") + QLocale().toString(*get_program_state()->last_scan(), QLocale::ShortFormat));
        // An empty list at construction is not taken for a scan result, so the prompt is expected
        // here and not kNoApps.
        QCOMPARE(peer(screen).status()->text(),
                 QStringLiteral("Press \"Scan now\" to detect installed applications and available updates."));
    }

    void scan_on_startup_begins_after_the_constructor() {
        // The setting is handed to the sandbox so that it is in place before the screen is built.
        ScreenSandbox sandbox(QList<std::pair<QByteArray, QByteArray>>{{"scan_on_startup", "true"}});
        QSignalSpy scan_changes(get_program_state(), &ProgramState::scan_running_changed);
        InstalledAppsScreen screen;
        // Construction alone must not start the scan; it may begin once the queued calls run.
        QVERIFY(!scan_running());
        QVERIFY(scan_changes.isEmpty());
        // It begins among the calls queued while the screen was built.
        QVERIFY(run_calls_queued_so_far());
        // Asks the spy and not scan_running(), so the check holds even if the scan has already
        // ended by this point.
        QVERIFY(!scan_changes.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
        QCOMPARE(sandbox.new_calls(), scan_calls());
        QCOMPARE(card_names(screen).size(), 5);
    }

    void no_scan_without_scan_on_startup() {
        ScreenSandbox sandbox;
        QSignalSpy scan_changes(get_program_state(), &ProgramState::scan_running_changed);
        InstalledAppsScreen screen;
        // The queued calls are run first because a start-up scan would begin there; checking
        // straight after construction would prove nothing.
        QVERIFY(run_calls_queued_so_far());
        QCOMPARE(scan_changes.size(), 0);
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{});
    }

    // ---- status, order and filter -----------------------------------------------------

    void status_counts_data() {
        QTest::addColumn<MergedAppList>("apps");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("update_all");
        // Of the three entries only "A" has an offer that differs from its installed version (1 to
        // 2), hence one update.
        QTest::newRow("three, one update") << MergedAppList{make_app({"b", "1", std::nullopt}), make_app({"A", "1", "2"}),
                                                            make_app({"c", std::nullopt, std::nullopt})}
                                           << "3 applications found | 1 to update" << true;
        // Covers the singular "application", and an offer equal to the installed version, which
        // leaves "Update All" disabled.
        QTest::newRow("one without update") << MergedAppList{make_app({"Solo", "1", "1"})}
                                            << "1 application found | 0 to update" << false;
        // An offer counts as an update even when the installed version is unknown.
        QTest::newRow("offer without installed version") << MergedAppList{make_app({"Solo", std::nullopt, "1"})}
                                                          << "1 application found | 1 to update" << true;
        QTest::newRow("empty") << MergedAppList{} << kNoApps << false;
    }
    void status_counts() {
        QFETCH(MergedAppList, apps);
        QFETCH(QString, status);
        QFETCH(bool, update_all);
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        // The screen already exists, so this tests its reaction to a changed list and not what its
        // constructor reads.
        ProgramStateTestPeer::replace_apps(apps);
        QCOMPARE(peer(screen).status()->text(), status);
        QCOMPARE(peer(screen).update_all()->isEnabled(), update_all);
        // Holds because these lists are short. A long list has cards for the rows near the view
        // and not for every row.
        QCOMPARE(card_names(screen).size(), apps.size());
    }

    void order_is_updates_first_then_name_without_case() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        // "Éclair" sorts after "zeta" (code points of the lower-cased names); equal
        // lower-cased names keep their list order.
        ProgramStateTestPeer::replace_apps({
            make_app({"zeta", "1", std::nullopt}),
            make_app({"Éclair", "1", std::nullopt}),
            make_app({"beta", "1", "2"}),
            make_app({"ALPHA", "1", std::nullopt}),
            make_app({"Same", "1", std::nullopt, "first"}),
            make_app({"same", "1", std::nullopt, "second"}),
            make_app({"Alpha", "1", "2"}),
        });
        // Alpha and beta lead because they have offers. ALPHA then opens the second group, and
        // Éclair ends it: the lower-cased é is code point 233 and z is 122.
        QCOMPARE(card_names(screen), (QStringList{"Alpha", "beta", "ALPHA", "Same", "same", "zeta", "Éclair"}));
        const QList<AppCard*> cards = peer(screen).shown_cards();
        // Index 3 is the first of the two equal names; its publisher shows that the card holds the
        // record listed first.
        QCOMPARE(cards.at(3)->app()->publisher, OptText("first"));
        // The shared list itself keeps its order.
        QCOMPARE(get_program_state()->apps().first()->name, QStringLiteral("zeta"));
    }

    void filter_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // The display order, with the two updates ahead of the rest, and not the order in which
        // five_apps() lists them.
        const QStringList all{"Bar Tool", "Foo App", "<b>Bold</b> App", "alpha editor", "Zed"};
        // Outer blanks and case are ignored, so this searches for "foo".
        QTest::newRow("capitals with blanks around") << "  FOO " << QStringList{"Foo App"};
        QTest::newRow("part of several names") << "app" << QStringList{"Foo App", "<b>Bold</b> App"};
        QTest::newRow("only blanks") << "   " << all;
        QTest::newRow("empty") << "" << all;
        // The filter looks at names alone. Foo App and alpha editor are both published by Acme,
        // and 3.2 is Bar Tool's offered version, yet neither text finds a card.
        QTest::newRow("publisher only") << "acme" << QStringList{};
        QTest::newRow("version only") << "3.2" << QStringList{};
        QTest::newRow("markup as text") << "<b>" << QStringList{"<b>Bold</b> App"};
    }
    void filter() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps(five_apps());
        const QString status = peer(screen).status()->text();
        peer(screen).search()->setText(text);
        QCOMPARE(card_names(screen), shown);
        // The status line and "Update All" are about the whole list.
        QCOMPARE(peer(screen).status()->text(), status);
        // This also holds in the rows where the filter leaves no card at all.
        QVERIFY(peer(screen).update_all()->isEnabled());
        // Typing more and deleting it again shows the same cards again.
        QTest::keyClicks(peer(screen).search(), QStringLiteral("x"));
        // setText() left the cursor at the end, so this removes exactly the typed x. "  FOO "
        // became "  FOO x", which matches nothing, and now returns to its earlier matches.
        QTest::keyClick(peer(screen).search(), Qt::Key_Backspace);
        QCOMPARE(card_names(screen), shown);
        peer(screen).search()->clear();
        QCOMPARE(card_names(screen).size(), 5);
    }

    void filter_keeps_to_the_current_list() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps(five_apps());
        peer(screen).search()->setText(QStringLiteral("foo"));
        // The filter text stays in place while the list changes, so the new list must be filtered
        // too: Other stays hidden, and the old Foo App must not linger.
        ProgramStateTestPeer::replace_apps({make_app({"Foo Two", "1", std::nullopt}), make_app({"Other", "1", std::nullopt})});
        QCOMPARE(card_names(screen), QStringList{"Foo Two"});
        peer(screen).search()->clear();
        QCOMPARE(card_names(screen), (QStringList{"Foo Two", "Other"}));
    }

    // ---- the cards --------------------------------------------------------------------

    void card_columns_data() {
        QTest::addColumn<MergedAppPtr>("app");
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("badge_object");
        QTest::addColumn<QString>("publisher");
        QTest::addColumn<bool>("button");
        QTest::newRow("update offered") << make_app({"A", "1.0", "2.0", "Acme"}) << "1.0" << "2.0"
                                        << "New version available" << "statusUpdateAvailable" << "Acme" << true;
        // The latest column is filled only when there is an update to offer. An offer equal to the
        // installed version shows "-" and not "2.0" a second time.
        QTest::newRow("offer equals installed") << make_app({"A", "2.0", "2.0", "Acme"}) << "2.0" << "-" << "Up to date"
                                                << "statusUpToDate" << "Acme" << false;
        QTest::newRow("nothing known") << make_app({"A", std::nullopt, std::nullopt, std::nullopt}) << "-" << "-"
                                       << "Up to date" << "statusUpToDate" << "Unknown publisher" << false;
        // Empty texts must look the same as absent values, with dashes and "Unknown publisher" in
        // place of blank labels.
        QTest::newRow("empty texts") << make_app({"A", "", "", ""}) << "-" << "-" << "Up to date" << "statusUpToDate"
                                     << "Unknown publisher" << false;
    }
    void card_columns() {
        QFETCH(MergedAppPtr, app);
        QFETCH(QString, installed);
        QFETCH(QString, latest);
        QFETCH(QString, badge);
        QFETCH(QString, badge_object);
        QFETCH(QString, publisher);
        QFETCH(bool, button);
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps({app});
        // value(0) returns null on an empty list, so a missing card fails the next check and does
        // not crash the test.
        AppCard* card = peer(screen).shown_cards().value(0);
        QVERIFY(card);
        QCOMPARE(card->objectName(), QStringLiteral("appCard"));
        // Both version labels share one object name and are told apart by child order: installed
        // first, latest second.
        const QList<QLabel*> versions = card->findChildren<QLabel*>(QStringLiteral("appCardVersion"));
        QCOMPARE(versions.size(), 2);
        QCOMPARE(versions.at(0)->text(), installed);
        QCOMPARE(versions.at(0)->width(), installed_apps_screen::kInstalledColWidth);
        QCOMPARE(versions.at(1)->text(), latest);
        QCOMPARE(label_text(card, "appCardPublisher"), publisher);
        QCOMPARE(badge_of(card), badge);
        QVERIFY(card->findChild<QLabel*>(badge_object));
        // Without an update the button does not exist at all, as opposed to being disabled, so
        // callers must expect null from update_button().
        QCOMPARE(card->update_button() != nullptr, button);
        if (button) {
            QCOMPARE(card->update_button()->text(), QStringLiteral("Update"));
            QVERIFY(card->update_button()->isEnabled());
        }
    }

    void outside_text_is_shown_as_written() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        const QString name = QStringLiteral("<b>Bold</b> & <a href=\"https://evil.example\">App</a>");
        ProgramStateTestPeer::replace_apps({make_app({name, "<i>1</i>", "<u>2</u>", "<b>Pub</b>"})});
        AppCard* card = peer(screen).shown_cards().value(0);
        QVERIFY(card);
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            // Labels without text hold nothing that could be read as markup.
            if (label->text().isEmpty()) continue;
            // QLabel's default format detects rich text by itself and would render these strings
            // as markup, so plain text has to be set explicitly.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        auto* name_label = card->findChild<QLabel*>(QStringLiteral("appCardName"));
        QCOMPARE(name_label->text(), name);
        // The tooltip shows the full name literally, markup included.
        QTextDocument tooltip;
        // Parsing the tooltip as HTML must give back the exact name, which works only if the name
        // was escaped. Unescaped, the tags would vanish and the result would read "Bold & App".
        tooltip.setHtml(name_label->toolTip());
        QCOMPARE(tooltip.toPlainText(), name);
        // What a screen reader reads is the name itself, no markup of the tooltip's.
        QCOMPARE(name_label->accessibleName(), name);
        // Qt reads out the tooltip when a widget has no accessible description, so the description
        // is set to the plain name to keep the tooltip's markup from being spoken.
        QCOMPARE(name_label->accessibleDescription(), name);
        QCOMPARE(label_text(card, "appCardPublisher"), QStringLiteral("<b>Pub</b>"));
    }

    void long_name_ends_in_an_ellipsis_with_the_full_name_as_tooltip() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        screen.resize(1000, 600);
        // Shown at a fixed size because elision depends on the width that the layout really gives
        // the label.
        screen.show();
        const QString name = QString(300, QLatin1Char('W'));
        ProgramStateTestPeer::replace_apps({make_app({name, "1", std::nullopt})});
        AppCard* card = peer(screen).shown_cards().value(0);
        QTRY_VERIFY(card->isVisible());
        // The long name must shrink to fit the card and not push the card wider than the window.
        QVERIFY(card->width() <= screen.width());
        auto* name_label = card->findChild<ElidedLabel*>(QStringLiteral("appCardName"));
        QVERIFY(name_label);
        QVERIFY(name_label->width() < name_label->fontMetrics().horizontalAdvance(name));
        // Drawn as the start of the name and "…", within the label.
        QVERIFY(name_label->is_elided());
        QVERIFY(name_label->shown_text().endsWith(QChar(0x2026)));
        // chopped(1) drops the ellipsis; what is left must be an unchanged beginning of the name.
        QVERIFY(name.startsWith(name_label->shown_text().chopped(1)));
        QVERIFY(name_label->fontMetrics().horizontalAdvance(name_label->shown_text()) <= name_label->contentsRect().width());
        QTextDocument tooltip;
        tooltip.setHtml(name_label->toolTip());
        QCOMPARE(tooltip.toPlainText(), name);
    }

    void column_header_matches_the_cards() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        screen.resize(1100, 600);
        screen.show();
        ProgramStateTestPeer::replace_apps(five_apps());
        // The first card is Bar Tool, which has an update. The button position check below needs
        // that, since a card without an update has no button.
        AppCard* card = peer(screen).shown_cards().value(0);
        QTRY_VERIFY(card->isVisible());
        const QList<QLabel*> captions = screen.findChildren<QLabel*>(QStringLiteral("columnHeader"));
        QStringList texts;
        for (const QLabel* label : captions) texts << label->text();
        QCOMPARE(texts, (QStringList{"Name", "Installed Version", "Latest Version", "Status", "Action"}));
        // Each fixed caption stands over its column.
        const QList<QLabel*> versions = card->findChildren<QLabel*>(QStringLiteral("appCardVersion"));
        // Captions and card labels have different parents, so their positions are mapped into the
        // screen's coordinates before they are compared.
        const auto x = [&screen](const QWidget* w) { return w->mapTo(&screen, QPoint()).x(); };
        QCOMPARE(x(captions.at(1)), x(versions.at(0)));
        QCOMPARE(x(captions.at(2)), x(versions.at(1)));
        QCOMPARE(x(captions.at(4)), x(card->update_button()));
        QCOMPARE(captions.at(1)->width(), installed_apps_screen::kInstalledColWidth);
        QCOMPARE(captions.at(4)->width(), kActionColWidth);
    }

    void missing_icon_files_show_the_cube() {
        ScreenSandbox sandbox;
        const QPixmap cube = icon(QStringLiteral("fa5s.cube"), COLORS.color("text_secondary"))
                                 .pixmap(installed_apps_screen::kIconSize, installed_apps_screen::kIconSize);
        // No path, an empty path and a path to a file that does not exist must all fall back to
        // the same icon without an error.
        for (const OptText& path : {OptText(), OptText(""), OptText(QDir::temp().filePath(QStringLiteral("gone.ico")))}) {
            auto app = make_app({"A", "1", std::nullopt});
            app->icon_path = path;
            // Compared as images at the same size, so the drawn pixels decide and not the identity
            // of the icon objects.
            QCOMPARE(installed_apps_screen::app_icon(*app).pixmap(installed_apps_screen::kIconSize).toImage(),
                     cube.toImage());
        }
    }

    void same_records_keep_their_cards_while_filtering() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps(five_apps());
        // A QPointer turns null when its object is deleted, which lets the end of the test see
        // that the replaced card is really gone.
        const QPointer<AppCard> foo = card_named(screen, QStringLiteral("Foo App"));
        peer(screen).search()->setText(QStringLiteral("foo"));
        peer(screen).search()->clear();
        QCOMPARE(card_named(screen, QStringLiteral("Foo App")), foo.data());
        // A republished list with a changed record gets a new card for it.
        foo->app()->available_version.reset();
        ProgramStateTestPeer::replace_apps(get_program_state()->apps());
        AppCard* replaced = card_named(screen, QStringLiteral("Foo App"));
        QVERIFY(replaced != foo.data());
        QCOMPARE(badge_of(replaced), QStringLiteral("Up to date"));
        // Waits because the old card may be deleted on a later turn of the event loop.
        QTRY_VERIFY(foo.isNull());
    }

    void long_list_builds_only_the_rows_near_the_view() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        screen.resize(1000, 640);
        screen.show();
        MergedAppList apps;
        // The numbers are padded to three digits (7 gives "App 007"), so name order equals number
        // order and index 299 is "App 299".
        for (int i = 0; i < 300; ++i) apps.append(make_app({QStringLiteral("App %1").arg(i, 3, 10, QLatin1Char('0')), "1"}));
        ProgramStateTestPeer::replace_apps(apps);
        QCOMPARE(peer(screen).shown_apps().size(), 300);
        QTRY_VERIFY(!peer(screen).shown_cards().isEmpty() && peer(screen).shown_cards().first()->isVisible());
        QList<AppCard*> cards = peer(screen).shown_cards();
        // The view is at most 640 pixels high, so a few dozen cards are plenty for 300 rows. A
        // count near 300 would mean that a card is built for every row.
        QVERIFY2(cards.size() < 40, qPrintable(QString::number(cards.size())));
        QCOMPARE(cards.first()->app()->name, QStringLiteral("App 000"));
        // One under another, the same height, 8 pixels apart.
        for (qsizetype i = 1; i < cards.size(); ++i) {
            QCOMPARE(cards.at(i)->height(), cards.first()->height());
            QCOMPARE(cards.at(i)->y(), cards.at(i - 1)->y() + cards.first()->height() + CardColumn::kSpacing);
        }
        // The column is as high as if all rows had cards, which keeps the scroll range right. The
        // last row has no gap below it: with cards 60 high and gaps of 8, that is 300 * 68 - 8 =
        // 20392.
        QCOMPARE(peer(screen).cards()->height(), 300 * (cards.first()->height() + CardColumn::kSpacing) - CardColumn::kSpacing);

        // Scrolled to the end: the last rows have cards, the first ones none.
        AppCard* last = peer(screen).cards()->reveal(299);
        QVERIFY(last);
        QCOMPARE(last->app()->name, QStringLiteral("App 299"));
        QTRY_VERIFY(last->isVisible());
        QVERIFY(!card_named(screen, QStringLiteral("App 000")));
        QVERIFY(peer(screen).shown_cards().size() < 40);

        // A filter shows its matches from the top.
        peer(screen).search()->setText(QStringLiteral("app 15"));
        // The rows below the view get their cards on a later turn.
        QTRY_VERIFY(!peer(screen).cards()->margin_cards_pending());
        QCOMPARE(card_names(screen), (QStringList{"App 150", "App 151", "App 152", "App 153", "App 154", "App 155", "App 156",
                                                  "App 157", "App 158", "App 159"}));
        // The view was at the end of the long list, so the first match at the top shows that the
        // filter also reset the scroll position.
        QCOMPARE(peer(screen).shown_cards().first()->y(), 0);
    }

    void screenshots_in_the_main_window() {
        // The page as the user sees it: in the main window, after a scan, and while an
        // update runs ("Installing...", the buttons disabled).
        ScreenSandbox sandbox;
        // The two-second upgrade leaves time to take the second screenshot while the update is
        // still running.
        sandbox.fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("upgrade"), 2);
        MainWindow window;
        window.show();
        for (QPushButton* button : window.findChildren<QPushButton*>())
            if (button->text().trimmed() == QLatin1String("Installed Apps")) button->click();
        auto* screen = qobject_cast<InstalledAppsScreen*>(window.screen(QStringLiteral("installed_apps")));
        QVERIFY(screen);
        QTRY_VERIFY(screen->isVisible());
        get_program_state()->start_scan();
        QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
        // Waits for a visible card, because a screenshot taken earlier could show the page before
        // its rows are laid out.
        QTRY_VERIFY(peer(*screen).shown_cards().value(0) && peer(*screen).shown_cards().value(0)->isVisible());
        const QImage shot = save_screenshot(&window, QStringLiteral("installed_apps"));
        QVERIFY(!shot.isNull());
        // The content area where the page shows no card; a card's own surface.
        QCOMPARE(pixel_color(shot, QPoint(window.width() - 10, window.height() - 10)), COLORS.color("bg_primary"));
        AppCard* first = peer(*screen).shown_cards().value(0);
        // The sample is taken close to the card's top edge at mid-width, to hit its background and
        // not a text.
        QCOMPARE(pixel_color(shot, first->mapTo(&window, QPoint(first->width() / 2, 4))), COLORS.color("bg_elevated"));

        QTest::mouseClick(card_named(*screen, QStringLiteral("Foo App"))->update_button(), Qt::LeftButton);
        QTRY_VERIFY(screen->is_action_in_progress());
        // The card is looked up by name again because the list may have been rebuilt since the
        // click.
        QTRY_VERIFY(card_named(*screen, QStringLiteral("Foo App"))->isVisible());
        QVERIFY(!save_screenshot(&window, QStringLiteral("installed_apps_updating")).isNull());
        // "Update All" is disabled and looks it.
        QVERIFY(!peer(*screen).update_all()->isEnabled());
        const QImage button = peer(*screen).update_all()->grab().toImage();
        // Sampled near the left edge at half height, to read the button's fill and not its
        // caption.
        QCOMPARE(button.pixelColor(6, button.height() / 2), COLORS.color("bg_hover"));
        // Waits for the update and for any scan that follows it, so no background work is still
        // running when the window and the sandbox are destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->is_action_in_progress() && !scan_running(), 60000);
    }
};

// Creates the application object that widgets need and runs the slots in order. The include below
// it is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestInstalledAppsScreen)
#include "tst_installed_apps_screen.moc"
