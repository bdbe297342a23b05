// The context menu of an installed application's card, in process: its entries and
// their states, and each command as the user reaches it through the real menu: copying,
// the ignore rules written to the real file (and a box when they cannot be), the install
// folder handed to the file manager, the website and the web search handed to the
// browser. Also: a scan that ends while the menu is open replaces the card under it, and
// nothing uses the old card.

#include "core/logger.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "ui/common/icons.h"

#include "installed_apps_driver.h"

#include <QClipboard>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// The order counts: the keys of the menu's action map are compared with this list one by one.
// "website" is in it for applications without a website too; the map then holds the key with no
// action behind it.
const QStringList kMenuKeys{"update_silent",  "update_interactive",  "uninstall_silent", "uninstall_interactive",
                            "copy_name",      "copy_publisher",      "copy_name_version", "copy_full",
                            "open_location",  "website",             "ignore_version",   "ignore_forever",
                            "ignore_week",    "ignore_month",        "ignore_3months",   "ignore_6months",
                            "ignore_year",    "search_online",       "details"};

// The top level of the menu as text: entries by name, "-" for a separator, "name >" for
// a submenu; a disabled entry in brackets.
QStringList shape_of(const QMenu* menu) {
    QStringList shape;
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            shape << QStringLiteral("-");
            continue;
        }
        QString text = action->text();
        if (action->menu()) text += QStringLiteral(" >");
        shape << (action->isEnabled() ? text : QLatin1Char('[') + text + QLatin1Char(']'));
    }
    return shape;
}

ignore_manager::UtcTime at(int year, unsigned month, unsigned day, int hour) {
    using namespace std::chrono;
    // The year type is written out in full because the parameter of the same name hides it.
    // at(2026, 3, 1, 10) is 10:00 UTC on 1 March 2026, with no local time zone involved.
    return sys_days{std::chrono::year{year} / month / day} + hours{hour};
}

}  // namespace

// The records are put into the program state with replace_apps instead of being scanned, so each
// test decides what its card offers. Where the way through the menu matters, a ModalDriver chooses
// the entries after a real right click; where only the effect matters, the screen's own methods
// are called through its test peer.
class TestInstalledAppsMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(apply_program_look());
    }
    // Qt Test runs this after each test and each data row. It takes away the fixed clock that the
    // ignore tests set, which would otherwise date the rules of later tests.
    void cleanup() { ignore_manager::set_clock({}); }

    // ---- the entries --------------------------------------------------------------------

    void entries_data() {
        // The last column says whether "Ignore this version only" is enabled. "[Open install
        // location]" stands in brackets in each row because none of these records names a folder.
        QTest::addColumn<MergedAppPtr>("app");
        QTest::addColumn<QStringList>("shape");
        QTest::addColumn<bool>("ignore_version");
        const auto app_with = [](OptText version, OptText available, OptText website) {
            auto app = make_app({"Foo", version, available, "Bar", {{"winget", "Foo.Foo"}}});
            app->website_url = website;
            return app;
        };
        // The full menu. The offered version differs from the installed one, so both updates are
        // enabled, and there is a version that can be ignored.
        QTest::newRow("update and website")
            << app_with("1", "2", "https://foo.example")
            << QStringList{"Update (silent)", "Update (interactive)", "-", "Uninstall (silent)", "Uninstall (interactive)", "-",
                           "Copy >", "-", "[Open install location]", "Go to website", "-", "Ignore >", "-", "Search online",
                           "-", "Details"}
            << true;
        // Without a website the entry is left out altogether, while the updates stay in the menu
        // in disabled form, so the other entries keep their places.
        QTest::newRow("no offer, no website")
            << app_with("1", std::nullopt, std::nullopt)
            << QStringList{"[Update (silent)]", "[Update (interactive)]", "-", "Uninstall (silent)", "Uninstall (interactive)",
                           "-", "Copy >", "-", "[Open install location]", "-", "Ignore >", "-", "Search online", "-", "Details"}
            << false;
        // An offer of "2" for an installed "2" is no update, so both update entries are disabled;
        // but a version is on offer, and that is enough for "Ignore this version only". An empty
        // website counts as none.
        QTest::newRow("offer equals installed, empty website")
            << app_with("2", "2", "")
            << QStringList{"[Update (silent)]", "[Update (interactive)]", "-", "Uninstall (silent)", "Uninstall (interactive)",
                           "-", "Copy >", "-", "[Open install location]", "-", "Ignore >", "-", "Search online", "-", "Details"}
            << true;
        // An address that is present but not for the browser gives a disabled entry: a third case
        // besides the missing and the usable website.
        QTest::newRow("website that is no web address")
            << app_with("1", std::nullopt, "file:///C:/Windows/System32/calc.exe")
            << QStringList{"[Update (silent)]", "[Update (interactive)]", "-", "Uninstall (silent)", "Uninstall (interactive)",
                           "-", "Copy >", "-", "[Open install location]", "[Go to website]", "-", "Ignore >", "-",
                           "Search online", "-", "Details"}
            << false;
    }
    void entries() {
        QFETCH(MergedAppPtr, app);
        QFETCH(QStringList, shape);
        QFETCH(bool, ignore_version);
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        // Builds the menu without opening it, so its structure can be read without a modal loop.
        const InstalledAppsScreen::ContextMenu menu = peer(screen).build_context_menu(*app);
        QCOMPARE(menu.menu->parent(), &screen);
        QCOMPARE(shape_of(menu.menu), shape);
        QStringList keys;
        for (const auto& [key, action] : menu.action_map) keys << key;
        QCOMPARE(keys, kMenuKeys);
        // Ties the map to what is visible: the action is null exactly when the menu has no website
        // entry, enabled or not. Code that uses the map has to expect that null.
        QCOMPARE(menu.action(QStringLiteral("website")) != nullptr, shape.contains(QStringLiteral("Go to website")) ||
                                                                        shape.contains(QStringLiteral("[Go to website]")));
        // The submenus are not handed out by the screen. They are reached through the parent of
        // one of their actions, which works because each submenu owns its entries.
        const auto* copy = qobject_cast<QMenu*>(menu.action(QStringLiteral("copy_name"))->parent());
        QVERIFY(copy);
        QCOMPARE(shape_of(copy), (QStringList{"Name", "Developer", "Name + Version", "Developer + Name + Version"}));
        const auto* ignore = qobject_cast<QMenu*>(menu.action(QStringLiteral("ignore_forever"))->parent());
        QVERIFY(ignore);
        QStringList ignore_shape{"Ignore this version only", "-", "Ignore forever", "Ignore for 1 week", "Ignore for 1 month",
                                 "Ignore for 3 months", "Ignore for 6 months", "Ignore for 1 year"};
        if (!ignore_version) ignore_shape[0] = QStringLiteral("[Ignore this version only]");
        QCOMPARE(shape_of(ignore), ignore_shape);
        // A menu that was never opened is not cleaned up by the code that runs it, so the test
        // deletes it while the screen, its parent, still exists.
        delete menu.menu;
    }

    void menu_opens_where_the_card_was_clicked() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        screen.resize(1000, 600);
        screen.show();
        ProgramStateTestPeer::replace_apps({make_app({"Foo", "1", "2", "Bar", {{"winget", "Foo.Foo"}}})});
        AppCard* card = peer(screen).shown_cards().value(0);
        QTRY_VERIFY(card->isVisible());
        QPoint shown_at;
        ModalDriver driver;
        driver
            .wait_until([&shown_at] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu || !menu->isVisible()) return false;
                shown_at = menu->pos();
                return !save_screenshot(menu, QStringLiteral("installed_apps_context_menu")).isNull();
            })
            .choose({});
        const QPoint local(40, 12);
        // The event is made by hand so that the point is known exactly: the same spot is given
        // once in the card's coordinates and once in those of the screen, and the menu has to use
        // the second.
        QContextMenuEvent event(QContextMenuEvent::Mouse, local, card->mapToGlobal(local));
        QApplication::sendEvent(card, &event);
        QTRY_VERIFY(driver.done());
        // At the pointer (moved up only where the screen ends below it).
        QCOMPARE(shown_at.x(), card->mapToGlobal(local).x());
        QVERIFY(shown_at.y() <= card->mapToGlobal(local).y());
        // Dismissed: nothing happened, and no menu is left behind.
        QCoreApplication::processEvents();
        QVERIFY(screen.findChildren<QMenu*>().isEmpty());
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{});
    }

    // ---- copying ----------------------------------------------------------------------

    void copy_data() {
        // A field that is missing is copied as "-", also inside a combination, so the number and
        // order of the parts stay the same: with neither developer nor version, "Foo" becomes "-
        // Foo -".
        QTest::addColumn<MergedAppPtr>("app");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("copied");
        const MergedAppPtr full = make_app({"Foo", "1.2", std::nullopt, "Bar"});
        const MergedAppPtr bare = make_app({"Foo", std::nullopt, std::nullopt, std::nullopt});
        QTest::newRow("name") << full << "Name" << "Foo";
        QTest::newRow("developer") << full << "Developer" << "Bar";
        QTest::newRow("name + version") << full << "Name + Version" << "Foo 1.2";
        QTest::newRow("all") << full << "Developer + Name + Version" << "Bar Foo 1.2";
        QTest::newRow("no developer") << bare << "Developer" << "-";
        QTest::newRow("no version") << bare << "Name + Version" << "Foo -";
        QTest::newRow("neither") << bare << "Developer + Name + Version" << "- Foo -";
    }
    void copy() {
        QFETCH(MergedAppPtr, app);
        QFETCH(QString, entry);
        QFETCH(QString, copied);
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps({app});
        // The clipboard outlives a data row. Writing a different text first makes sure that a
        // match below comes from this command and not from an earlier one.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        ModalDriver driver;
        driver.choose({QStringLiteral("Copy"), entry});
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY(driver.done());
        // Retried, because the driver may be done with the menu a moment before the command behind
        // the entry has run.
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), copied);
    }

    // ---- ignoring ---------------------------------------------------------------------

    void ignore_data() {
        // The cards column gives the order on the screen: applications with an update come first,
        // then the others. Foo App leads "alpha editor" while it has its offer and falls behind
        // it, to the end, once that version is ignored.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QString>("status");
        const QStringList gone{"Bar Tool", "alpha editor"};
        // Ignoring one version keeps the application in the list and only takes its offer away:
        // still three applications, and Bar Tool's is the one update left. The rule stores the
        // version 2.0, the one offered, not the installed 1.0.
        QTest::newRow("this version") << "Ignore this version only"
                                      << ignore_rule("fooapp", "version", "\"2.0\"", "Foo App")
                                      << QStringList{"Bar Tool", "alpha editor", "Foo App"}
                                      << "3 applications found | 1 to update";
        // The expiry is inserted into the rule as raw JSON, so it is either the bare word null,
        // for no end, or a date in its own quotes.
        const auto duration = [](const char* expiry) {
            return ignore_rule("fooapp", "duration", expiry, "Foo App");
        };
        QTest::newRow("forever") << "Ignore forever" << duration("null") << gone << "2 applications found | 1 to update";
        QTest::newRow("1 week") << "Ignore for 1 week" << duration("\"2026-03-08T10:00:00+00:00\"") << gone
                                << "2 applications found | 1 to update";
        // Months are counted as 30 days, not by the calendar. From 1 March 2026, 30 days lead to
        // 31 March, 90 to 30 May and 180 to 28 August; a calendar month would have given 1 April.
        QTest::newRow("1 month") << "Ignore for 1 month" << duration("\"2026-03-31T10:00:00+00:00\"") << gone
                                 << "2 applications found | 1 to update";
        QTest::newRow("3 months") << "Ignore for 3 months" << duration("\"2026-05-30T10:00:00+00:00\"") << gone
                                  << "2 applications found | 1 to update";
        QTest::newRow("6 months") << "Ignore for 6 months" << duration("\"2026-08-28T10:00:00+00:00\"") << gone
                                  << "2 applications found | 1 to update";
        // A year is 365 days. No 29 February lies in between, so the result is the same date in
        // 2027.
        QTest::newRow("1 year") << "Ignore for 1 year" << duration("\"2027-03-01T10:00:00+00:00\"") << gone
                                << "2 applications found | 1 to update";
    }
    void ignore() {
        QFETCH(QString, entry);
        QFETCH(QByteArray, rule);
        QFETCH(QStringList, cards);
        QFETCH(QString, status);
        ScreenSandbox sandbox;
        // Fixes "now" at 10:00 UTC on 1 March 2026 before any rule is written; the expected expiry
        // times are all counted from here.
        ignore_manager::set_clock([] { return at(2026, 3, 1, 10); });
        InstalledAppsScreen screen;
        const MergedAppList apps{make_app({"alpha editor", "5.0", std::nullopt}), make_app({"Bar Tool", "3.1", "3.2"}),
                                 make_app({"Foo App", "1.0", "2.0"})};
        ProgramStateTestPeer::replace_apps(apps);
        // Both spies start after the list was put in, so the single change they may see is the one
        // caused by the ignore command.
        QSignalSpy changes(get_program_state(), &ProgramState::apps_changed);
        QSignalSpy scans(get_program_state(), &ProgramState::scan_completed);
        ModalDriver driver;
        driver.choose({QStringLiteral("Ignore"), entry});
        right_click(card_named(screen, QStringLiteral("Foo App")));
        QTRY_VERIFY(driver.done());
        QTRY_COMPARE(changes.size(), 1);
        // The whole file is compared, not just the new rule, so a change of its layout fails here
        // as well.
        QCOMPARE(read_file(ignore_manager::ignore_file_path()), ignore_rules_file({rule}));
        QCOMPARE(card_names(screen), cards);
        QCOMPARE(peer(screen).status()->text(), status);
        // No scan: the list was republished as it stands.
        QCOMPARE(scans.size(), 0);
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{});
        if (entry == QLatin1String("Ignore this version only")) {
            // The shared record itself lost its offer.
            QCOMPARE(apps.at(2)->available_version, OptText());
            QCOMPARE(badge_of(card_named(screen, QStringLiteral("Foo App"))), QStringLiteral("Up to date"));
            QCOMPARE(get_program_state()->apps(), apps);
        } else {
            // A rule for a duration takes the application out of the list and leaves the record
            // itself alone: it still has its 2.0, and can come back with that offer.
            QCOMPARE(get_program_state()->apps().size(), 2);
            QCOMPARE(apps.at(2)->available_version, OptText("2.0"));
        }
    }

    // A rule file that cannot be written: a warning box says why, and the application
    // stays as it was shown, with its offer.
    void ignore_that_cannot_be_saved_data() {
        QTest::addColumn<QString>("entry");
        QTest::newRow("this version") << "Ignore this version only";
        QTest::newRow("forever") << "Ignore forever";
        QTest::newRow("1 month") << "Ignore for 1 month";
    }
    void ignore_that_cannot_be_saved() {
        QFETCH(QString, entry);
        ScreenSandbox sandbox;
        // A folder with content where the rule file belongs: it is neither read nor replaced.
        const QString rules = ignore_manager::ignore_file_path();
        // Creating a subfolder also turns the path of the rule file into a folder that is not
        // empty, one that a file cannot simply take the place of when it is renamed.
        QVERIFY(QDir().mkpath(rules + QStringLiteral("/inside")));
        // The QVERIFY and QCOMPARE macros leave the function when they fail. The guard removes the
        // folder on those ways out too, and before the sandbox is destroyed, since it was made
        // later.
        const auto remove_folder = qScopeGuard([&rules] { QDir(rules).removeRecursively(); });
        InstalledAppsScreen screen;
        const MergedAppList apps{make_app({"alpha editor", "5.0", std::nullopt}), make_app({"Bar Tool", "3.1", "3.2"}),
                                 make_app({"Foo App", "1.0", "2.0"})};
        ProgramStateTestPeer::replace_apps(apps);
        QSignalSpy changes(get_program_state(), &ProgramState::apps_changed);
        const LogWatch log(QStringLiteral("tarvello.core.ignore_manager"));
        SeenBox box;
        ModalDriver driver;
        driver.choose({QStringLiteral("Ignore"), entry}).answer(QMessageBox::Ok, &box);
        right_click(card_named(screen, QStringLiteral("Foo App")));
        QTRY_VERIFY(driver.done());

        QVERIFY(box.seen);
        QCOMPARE(box.title, QStringLiteral("Ignore"));
        // Only the beginning is compared. 21 is the POSIX error number for "is a directory"; what
        // follows it is not fixed here, and the whole text is printed if the check fails.
        QVERIFY2(box.text.startsWith(QStringLiteral("The ignore rules could not be saved:\n[Errno 21] Is a directory: ")),
                 qPrintable(box.text));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.parent, &screen);
        // Nothing changed: the list, the offer, the file; no line says the rule was stored.
        QCOMPARE(changes.size(), 0);
        // Foo App in second place shows that it still counts as an application with an update. Had
        // the offer been dropped before the rule was saved, it would now stand last.
        QCOMPARE(card_names(screen), (QStringList{"Bar Tool", "Foo App", "alpha editor"}));
        QCOMPARE(apps.at(2)->available_version, OptText("2.0"));
        QCOMPARE(badge_of(card_named(screen, QStringLiteral("Foo App"))), QStringLiteral("New version available"));
        QVERIFY(QFileInfo(rules).isDir());
        const QStringList lines = log.lines();
        // Two lines in total, of which the second reports the failed save. An additional line
        // claiming success would change the count.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[1].startsWith(QStringLiteral("ERROR Impossibile salvare le regole delle app ignorate: ")), qPrintable(lines[1]));
    }

    // ---- the install folder -------------------------------------------------------------

    void exe_dir_of_a_command_line_data() {
        QTest::addColumn<OptText>("raw");
        QTest::addColumn<OptText>("folder");
        // A missing command line and an empty one both give no folder, and not an empty path.
        QTest::newRow("absent") << OptText() << OptText();
        QTest::newRow("empty") << OptText("") << OptText();
        QTest::newRow("quoted with switch") << OptText("\"C:\\Program Files\\App\\uninst.exe\" /S")
                                            << OptText("C:\\Program Files\\App");
        // Without quotes the path itself may contain blanks, so the line cannot be cut at the
        // first one. It ends where a blank is followed by a switch, here before " /S", and the
        // folder is taken from what is left.
        QTest::newRow("unquoted with /S") << OptText("C:\\Program Files\\App\\uninst.exe /S")
                                          << OptText("C:\\Program Files\\App");
        // Leading blanks are skipped, and an opening quote without its partner takes everything up
        // to the end as the path.
        QTest::newRow("quote never closed") << OptText("  \"C:\\App\\u.exe") << OptText("C:\\App");
        QTest::newRow("dash switch") << OptText("C:\\App\\setup.exe -uninstall") << OptText("C:\\App");
        // The other side of that rule: " -" inside a folder name also reads as the start of a
        // switch. What is left is C:\Old, and the folder of that is C:\.
        QTest::newRow("blank and hyphen in a folder name") << OptText("C:\\Old - Tools\\u.exe") << OptText("C:\\");
        // A bare program name has no folder part, so the result is none rather than the current
        // folder. The hyphen inside the braces has no blank before it.
        QTest::newRow("program name only") << OptText("MsiExec.exe /X{1234-5678}") << OptText();
        QTest::newRow("forward slashes") << OptText("\"/opt/app/bin/uninst\" --all") << OptText("/opt/app/bin");
        QTest::newRow("trailing separators of the folder") << OptText("C:\\App\\\\u.exe") << OptText("C:\\App");
    }
    void exe_dir_of_a_command_line() {
        QFETCH(OptText, raw);
        QFETCH(OptText, folder);
        QCOMPARE(installed_apps_screen::extract_exe_dir_from_command_string(raw), folder);
    }

    void system_directories_data() {
        // The test goes by the end of the path, without regard to case, trailing separators or the
        // drive. So D:\Backup\Windows counts as a system folder, while C:\Windows\Fonts, whose
        // last part is another name, does not.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("system");
        QTest::newRow("windows") << "C:\\Windows" << true;
        QTest::newRow("windows with separators") << "c:\\WINDOWS\\\\/" << true;
        QTest::newRow("system32") << "C:\\Windows\\System32" << true;
        QTest::newRow("syswow64") << "C:\\Windows\\SysWOW64\\" << true;
        QTest::newRow("a folder named windows anywhere") << "D:\\Backup\\Windows" << true;
        QTest::newRow("below windows") << "C:\\Windows\\Fonts" << false;
        QTest::newRow("drive root") << "C:\\" << false;
        QTest::newRow("program folder") << "C:\\Program Files\\App" << false;
        QTest::newRow("posix") << "/usr/share/windows" << true;
    }
    void system_directories() {
        QFETCH(QString, path);
        QFETCH(bool, system);
        QCOMPARE(installed_apps_screen::looks_like_system_directory(path), system);
    }

    void folder_for_the_file_manager_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("argument");
        QTest::newRow("trailing backslash") << "C:\\Program Files\\App\\" << "C:\\Program Files\\App";
        QTest::newRow("several") << "C:\\App\\\\/" << "C:\\App";
        QTest::newRow("none") << "C:\\App" << "C:\\App";
        QTest::newRow("drive root") << "C:\\" << "C:\\";
        QTest::newRow("posix root") << "/" << "/";
    }
    void folder_for_the_file_manager() {
        QFETCH(QString, folder);
        QFETCH(QString, argument);
        QCOMPARE(installed_apps_screen::file_manager_folder(folder), argument);
    }

    void install_folder_resolution() {
        ScreenSandbox sandbox;
        QTemporaryDir dir;
        // The folders are really created. A candidate has to exist, so the one named Windows can
        // only be turned down because of its name.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Windows")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Icons")));
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Uninstaller")));
        const QString windows = dir.filePath(QStringLiteral("Windows"));
        const QString icons = dir.filePath(QStringLiteral("Icons"));
        const QString uninstaller = dir.filePath(QStringLiteral("Uninstaller"));
        auto app = make_app({"A"});
        QCOMPARE(installed_apps_screen::resolve_install_folder(*app), OptText());
        // The sources are filled in from the weakest to the strongest, on one record: first the
        // uninstall command, then the icon, then the install location. Each step leaves the
        // earlier fields set, so each new result also shows which source wins.
        app->uninstall_string = QStringLiteral("\"%1/u.exe\" /S").arg(uninstaller);
        QCOMPARE(installed_apps_screen::resolve_install_folder(*app), OptText(uninstaller));
        app->icon_path = icons + QStringLiteral("/app.ico");
        QCOMPARE(installed_apps_screen::resolve_install_folder(*app), OptText(icons));
        // A system folder and a folder that does not exist are passed over.
        app->install_location = windows;
        QCOMPARE(installed_apps_screen::resolve_install_folder(*app), OptText(icons));
        app->install_location = dir.filePath(QStringLiteral("gone"));
        QCOMPARE(installed_apps_screen::resolve_install_folder(*app), OptText(icons));
        // The install location first, returned as written.
        app->install_location = uninstaller + QStringLiteral("/");
        QCOMPARE(installed_apps_screen::resolve_install_folder(*app), OptText(uninstaller + QStringLiteral("/")));
    }

    void open_install_location_starts_the_file_manager() {
        ScreenSandbox sandbox;
        QTemporaryDir dir;
        const QString shell_log = dir.filePath(QStringLiteral("shell.log"));
        // Names the file in which the fake shell writes down what it was asked to open. It has to
        // be set before the entry is chosen.
        ScopedEnv log_env("KEELGATE_FAKE_SHELL_LOG", shell_log.toLocal8Bit());
        InstalledAppsScreen screen;
        auto app = make_app({"A", "1"});
        app->install_location = dir.path() + QStringLiteral("/");
        ProgramStateTestPeer::replace_apps({app});
        ModalDriver driver;
        driver.choose({QStringLiteral("Open install location")});
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY(driver.done());
        // The full path of the file manager, the folder without its trailing separator.
        QTRY_COMPARE(read_file(shell_log), ("explore\tC:\\Windows\\explorer.exe\t" + dir.path() + "\n").toUtf8());
    }

    void file_manager_failure_is_logged() {
        ScreenSandbox sandbox;
        // With the variable removed there is no fake shell to take the request, so opening the
        // folder fails with the reason that the log line repeats.
        ScopedEnv log_env("KEELGATE_FAKE_SHELL_LOG", std::nullopt);
        QTemporaryDir dir;
        InstalledAppsScreen screen;
        auto app = make_app({"A", "1"});
        app->install_location = dir.path();
        const LogWatch log(QStringLiteral("tarvello.ui.screens.installed_apps_screen"));
        // Called directly, so the folder is resolved and the failure logged before the call
        // returns; no waiting is needed.
        peer(screen).open_install_location(*app);
        QCOMPARE(log.lines(), QStringList{"WARNING Impossibile aprire la cartella di installazione: No file manager on this system"});
    }

    // ---- website and web search ---------------------------------------------------------

    void browser_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<OptText>("website");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("opened");
        // The address is handed over untouched: the ? and the & arrive in a single argument,
        // neither escaped nor split by a shell.
        QTest::newRow("website") << "Foo" << OptText("https://foo.example/a?b=c&d") << "Go to website"
                                 << QStringList{"https://foo.example/a?b=c&d"};
        // In the search term a blank becomes + and the & becomes %26. Left as it is, the & would
        // end the parameter, and the search would be for "Foo" alone.
        QTest::newRow("search") << "Foo & Bar 2" << OptText() << "Search online"
                                << QStringList{"https://www.google.com/search?q=Foo+%26+Bar+2"};
        // Letters outside ASCII are escaped byte by byte from UTF-8, so Ü becomes %C3%9C. The
        // characters _ ~ . - stay as they are, while a real + becomes %2B so that it is not read
        // as a blank.
        QTest::newRow("search, unicode and reserved") << "Ünï/code_~.-+" << OptText() << "Search online"
                                                      << QStringList{"https://www.google.com/search?q=%C3%9Cn%C3%AF%2Fcode_~.-%2B"};
    }
    void browser() {
        QFETCH(QString, name);
        QFETCH(OptText, website);
        QFETCH(QString, entry);
        QFETCH(QStringList, opened);
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        auto app = make_app({name, "1"});
        app->website_url = website;
        ProgramStateTestPeer::replace_apps({app});
        ModalDriver driver;
        driver.choose({entry});
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY(driver.done());
        // The fake opener on the search path records what it was handed.
        QTRY_COMPARE_WITH_TIMEOUT(sandbox.fakes.browser_calls(), opened, 60000);
    }

    void only_web_addresses_are_opened() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        // A file address, a bare path, a script, and a host name without a scheme. The last one
        // shows that nothing is put in front of an incomplete address to make it work. The method
        // is called directly because the menu's entry for such a website is disabled.
        for (const QString& website : {QStringLiteral("file:///C:/Windows/System32/calc.exe"), QStringLiteral("C:\\evil.exe"),
                                       QStringLiteral("javascript:alert(1)"), QStringLiteral("www.example.com")}) {
            auto app = make_app({"A", "1"});
            app->website_url = website;
            peer(screen).open_website(*app);
        }
        // Refused before any process starts.
        QCOMPARE(sandbox.fakes.browser_calls(), QStringList{});
    }

    void no_browser_is_logged() {
        ScreenSandbox sandbox;
        // Takes the opener off the search path for this sandbox, so both requests below fail when
        // they try to start it.
        sandbox.fakes.without_tool(QStringLiteral("xdg-open"));
        InstalledAppsScreen screen;
        auto app = make_app({"A", "1"});
        app->website_url = QStringLiteral("https://a.example/");
        const LogWatch log(QStringLiteral("tarvello.ui.screens.installed_apps_screen"));
        peer(screen).open_website(*app);
        peer(screen).search_online(*app);
        const QStringList lines = log.lines();
        // One line for each request, in the order of the calls, with different texts, so the log
        // tells which of the two commands failed.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith("WARNING Impossibile aprire il browser per il sito web: "), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("WARNING Impossibile aprire il browser per la ricerca online: "), qPrintable(lines[1]));
    }

    void return_in_the_uninstall_question_keeps_the_application() {
        // "No" is the default and has the focus: Return, pressed once more after choosing
        // the menu entry, answers No and nothing is uninstalled.
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        screen.resize(1000, 600);
        screen.show();
        ProgramStateTestPeer::replace_apps({make_app({"Foo App", "1.0", "2.0", std::nullopt, {{"winget", "Foo.App"}}})});
        SeenBox box;
        ModalDriver driver;
        // No button is named for the answer, so it is left to the box which one Return presses.
        // The details of the box are stored before it closes.
        driver.choose({QStringLiteral("Uninstall (silent)")}).answer(QMessageBox::NoButton, &box);
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY(driver.done());
        QVERIFY(box.seen);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        // Default and focus are checked separately, since Return acts on the button with the focus
        // if there is one, and otherwise on the default.
        QCOMPARE(box.default_button, QMessageBox::No);
        QCOMPARE(box.focused_button, QMessageBox::No);
        // The box has to be gone before the idle state means anything: while it is open, no
        // uninstall could have started yet.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(!screen.is_action_in_progress());
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{});
    }

    // ---- a card replaced while its menu is open -------------------------------------------

    void scan_ending_while_the_menu_is_open() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        screen.resize(1000, 600);
        screen.show();
        ProgramStateTestPeer::replace_apps({make_app({"Foo App", "1.0", "2.0", std::nullopt, {{"winget", "Foo.App"}}})});
        // The QPointer becomes null when the card is deleted, which is how the test notices the
        // replacement. The record is held by a shared pointer of its own and stays valid after
        // that.
        const QPointer<AppCard> card = peer(screen).shown_cards().value(0);
        const MergedAppPtr old_record = card->app();
        QSignalSpy scans(get_program_state(), &ProgramState::scan_completed);
        SeenBox box;
        ModalDriver driver;
        driver.wait_until([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; })
            .act([&screen] { get_program_state()->start_scan(); })
            // Inside the menu's own loop: the scan ends, the list is redrawn, the card is gone.
            .wait_until([&] { return scans.size() == 1 && card.isNull(); })
            .choose({QStringLiteral("Uninstall (silent)")})
            .answer(QMessageBox::Yes, &box);
        right_click(card);
        QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 60000);
        // Two scans: the one started under the menu and the one that follows the uninstall.
        QTRY_VERIFY_WITH_TIMEOUT(scans.size() == 2 && !screen.is_action_in_progress() && !scan_running(), 60000);
        QCOMPARE(box.text, QStringLiteral("Are you sure you want to uninstall Foo App?"));
        // The command went to the record the menu was built for.
        const QList<QStringList> calls = sandbox.new_calls();
        // No scan ran before the menu was opened, so calls 0 to 2 belong to the scan started under
        // it and call 3 is the uninstall.
        QCOMPARE(calls.mid(3, 1), (QList<QStringList>{{"winget", "uninstall", "--id", "Foo.App", "--exact",
                                                        "--accept-source-agreements", "--disable-interactivity", "--silent"}}));
        // The list now begins with another object for the application, so the menu cannot have
        // relied on finding its own record in the list.
        QVERIFY(old_record != get_program_state()->apps().value(0));
    }

    void ignore_after_the_list_was_replaced() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps({make_app({"Foo App", "1.0", "2.0"})});
        const MergedAppPtr old_record = peer(screen).shown_cards().value(0)->app();
        // The first entry has the same name and versions as the old one but is a separate object;
        // that difference is what this test is about.
        const MergedAppList fresh{make_app({"Foo App", "1.0", "2.0"}), make_app({"Other", "1"})};
        ModalDriver driver;
        driver.wait_until([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; })
            .act([&fresh] { ProgramStateTestPeer::replace_apps(fresh); })
            .choose({QStringLiteral("Ignore"), QStringLiteral("Ignore forever")});
        right_click(peer(screen).shown_cards().value(0));
        QTRY_VERIFY(driver.done());
        // The old record is not in the new list: the list stays, the rule is stored.
        QTRY_COMPARE(read_file(ignore_manager::ignore_file_path()),
                     ignore_rules_file({ignore_rule("fooapp", "duration", "null", "Foo App")}));
        // Both cards are still there: the application to take out is looked for as an object, not
        // by its name, so the new record of the same name stays for now although the rule is
        // already in the file.
        QCOMPARE(card_names(screen), (QStringList{"Foo App", "Other"}));
        QCOMPARE(get_program_state()->apps(), fresh);
        Q_UNUSED(old_record);
    }
};

// Each of these test programs has its own main() and runs as its own process, so the shared
// program state, the clock and the log do not carry over from one to the other.
QTEST_MAIN(TestInstalledAppsMenu)
#include "tst_installed_apps_menu.moc"
