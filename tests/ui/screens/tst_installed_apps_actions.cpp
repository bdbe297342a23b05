// Updates and uninstalls from the installed applications screen, in process: the card's
// "Update", the menu's update and uninstall entries, "Update All", run by the real
// package actions against the fake package managers (whose argument lists are
// recorded), the outcome boxes as the user sees them, and the rescan that follows.

#include "app/program_state.h"
#include "core/logger.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "support/test_files.h"
#include "ui/outcome_presenter.h"

#include "installed_apps_driver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

using SettingChanges = QList<std::pair<QByteArray, QByteArray>>;

// Builds the full argument list that the fake winget is expected to record, program name first.
// Lists are compared element by element, so a missing flag or a changed order fails the test. The
// mode shows only in the last argument, which is --silent or --interactive, one of the two in
// either case.
QStringList winget_upgrade(const QString& id, bool silent) {
    return {"winget", "upgrade", "--id", id, "--exact", "--accept-package-agreements", "--accept-source-agreements",
            "--disable-interactivity", silent ? "--silent" : "--interactive"};
}
// Differs from the upgrade list by more than the verb: an uninstall carries no
// --accept-package-agreements. Adding the flag here for symmetry would break the comparisons with
// the recorded calls.
QStringList winget_uninstall(const QString& id, bool silent) {
    return {"winget", "uninstall", "--id", id, "--exact", "--accept-source-agreements", "--disable-interactivity",
            silent ? "--silent" : "--interactive"};
}
// Chocolatey's list treats silence as the default, so only the interactive mode adds a flag:
// choco("upgrade", "chocoonly", false) gives choco upgrade chocoonly -y --notsilent, and the
// silent form ends at -y.
QStringList choco(const QString& verb, const QString& id, bool silent) {
    QStringList args{"choco", verb, id, "-y"};
    if (!silent) args << "--notsilent";
    return args;
}

const QString kRestartTail = QStringLiteral(
    ", but your computer needs to restart to finish the process. It was NOT restarted automatically \u2014 please restart "
    "it whenever you're ready.");

}  // namespace

// Most tests here start from a Scanned, whose list comes from a real scan of the fake tools; those
// that need a record no scan would give build a ScreenSandbox and put the list in with
// replace_apps. Either way the check is the same: the recorded calls must be the expected command,
// followed by the calls of one rescan. The program state is shared by the whole process, so a test
// waits for its action and scan to end before it returns.
class TestInstalledAppsActions : public QObject {
    Q_OBJECT

    // A screen showing the result of a real scan of the fake tools.
    struct Scanned {
        // The settings reach the sandbox before the screen exists, because the sandbox is the
        // first member. Without an argument the tests see a silent installation mode, which is
        // what the tests built on a plain Scanned expect in their commands.
        explicit Scanned(const SettingChanges& settings = {}) : sandbox(settings) {
            screen.resize(1000, 640);
            // The outcome boxes belong to the program's window: here the screen stands alone.
            get_outcome_presenter()->set_window(&screen);
            // Fills the screen with the three updatable applications used below: "bar tool" and
            // "Foo App" from winget, "chocoonly" from Chocolatey.
            get_program_state()->start_scan();
            QTRY_VERIFY_WITH_TIMEOUT(!scan_running(), 60000);
            // Called only to move past the calls of this first scan; the result is dropped. The
            // spy is emptied for the same reason, so later comparisons see just what the action
            // under test caused. The total from fakes.tool_calls() is not reset by this, and tests
            // that count it must include these three calls.
            sandbox.new_calls();
            scans.clear();
        }
        // The order of the members matters: the sandbox is made first and destroyed last, so the
        // fake tools and settings are there for as long as the screen and the spy live.
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        QSignalSpy scans{get_program_state(), &ProgramState::scan_completed};
    };

    // Waits for the end of an action and of the scan that follows it.
    static bool action_and_rescan_done(Scanned& s, int scans = 1) {
        // The number of completed scans is the part that cannot be left out. Between the end of an
        // action and the start of its rescan nothing may be running, and the other three
        // conditions alone would take that gap, or the moment before the action starts, for the
        // end. The check of the queue covers the gaps between the items of "Update All".
        return s.scans.size() >= scans && !s.screen.is_action_in_progress() && !scan_running() &&
               !update_all_running();
    }

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(apply_program_look());
        // The outcome boxes, as the program shows them.
        get_outcome_presenter();
    }

    // ---- the card's "Update" ----------------------------------------------------------

    void card_update_uses_the_settings_data() {
        // Mode and source carry their own double quotes because they are handed over as raw
        // setting values: the bytes must read "silent" with the quotes, not the bare word.
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<QByteArray>("primary");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("silent winget") << QByteArray("\"silent\"") << QByteArray("\"winget\"") << "Foo App"
                                       << winget_upgrade("Foo.App", true);
        QTest::newRow("interactive winget") << QByteArray("\"interactive\"") << QByteArray("\"winget\"") << "Foo App"
                                            << winget_upgrade("Foo.App", false);
        // Only the exact word silent gives a silent run. A value that is not known, here "quiet",
        // falls back to the mode in which the user sees the installer.
        QTest::newRow("unknown mode is interactive") << QByteArray("\"quiet\"") << QByteArray("\"winget\"") << "Foo App"
                                                     << winget_upgrade("Foo.App", false);
        QTest::newRow("silent chocolatey") << QByteArray("\"silent\"") << QByteArray("\"chocolatey\"") << "chocoonly"
                                           << choco("upgrade", "chocoonly", true);
        QTest::newRow("interactive chocolatey") << QByteArray("\"interactive\"") << QByteArray("\"chocolatey\"")
                                                << "chocoonly" << choco("upgrade", "chocoonly", false);
        // The primary source is a preference, not an order: Foo App has a winget package, so its
        // update goes to winget although the setting names Chocolatey.
        QTest::newRow("chocolatey primary, winget package") << QByteArray("\"silent\"") << QByteArray("\"chocolatey\"")
                                                            << "Foo App" << winget_upgrade("Foo.App", true);
    }
    void card_update_uses_the_settings() {
        QFETCH(QByteArray, mode);
        QFETCH(QByteArray, primary);
        QFETCH(QString, app);
        QFETCH(QStringList, command);
        // Both settings are passed to the constructor, so they already hold during the first scan
        // and when the button is pressed.
        Scanned s(SettingChanges{{"installation_mode", mode}, {"primary_source", primary}});
        AppCard* card = card_named(s.screen, app);
        QVERIFY(card && card->update_button());
        QTest::mouseClick(card->update_button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 60000);
        // The command, then exactly one new scan.
        QCOMPARE(s.sandbox.new_calls(), QList<QStringList>{command} + scan_calls());
        // The wait above is content with one scan or more; this comparison is what rules out a
        // second one.
        QCOMPARE(s.scans.size(), 1);
    }

    // An empty title marks a row in which no box may appear, and the icon 0 of that row is then
    // not compared. The icon is kept as an int so that it can serve as a column without
    // registering the enum.
    void outcome_boxes_data() {
        QTest::addColumn<qint64>("exit_code");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        const QString long_line = QString(600, QLatin1Char('x'));
        QTest::newRow("success") << qint64(0) << QByteArray("Successfully installed\r\n") << QString() << QString() << 0;
        // Exit code 3010 is the Windows Installer's "success, restart required". It counts as a
        // success, so the box is an information and nothing is logged. In the text column the +
        // binds tighter than <<, so the name and the tail are joined before they are streamed.
        QTest::newRow("restart needed") << qint64(3010) << QByteArray("done\r\n") << "Restart required"
                                        << "\"Foo App\" was updated" + kRestartTail << int(QMessageBox::Information);
        // The cut is counted after trimming and after \r\n has become \n. "First line\n" takes 11
        // characters and "Second line\n" 12, together 23, which leaves 500 - 23 = 477 of the 600
        // x's before the ellipsis. The sentence above the detail does not count towards the 500.
        QTest::newRow("failure keeps line breaks, cut at 500")
            << qint64(1) << ("  First line\r\nSecond line\r\n" + long_line.toUtf8() + "\r\n") << "Update failed"
            << "The update could not be completed for \"Foo App\".\n\nFirst line\nSecond line\n" +
                   long_line.left(500 - 23) + QChar(0x2026)
            << int(QMessageBox::Warning);
        // Blanks and line ends alone trim to nothing, so the fixed sentence stands in for the
        // detail instead of an empty paragraph.
        QTest::newRow("failure without output") << qint64(1) << QByteArray(" \r\n\r\n") << "Update failed"
                                                << "The update could not be completed for \"Foo App\".\n\n"
                                                   "No further details were returned."
                                                << int(QMessageBox::Warning);
        // The tool's output must appear as typed. With Qt's automatic text format a message box
        // would take these tags for rich text and show bold letters, hence also the check for
        // Qt::PlainText in the test.
        QTest::newRow("markup in the output") << qint64(2) << QByteArray("<b>not bold</b>") << "Update failed"
                                              << "The update could not be completed for \"Foo App\".\n\n<b>not bold</b>"
                                              << int(QMessageBox::Warning);
    }
    void outcome_boxes() {
        QFETCH(qint64, exit_code);
        QFETCH(QByteArray, output);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, icon);
        Scanned s;
        // The exit code and the output are tied to this one command. The winget calls of the
        // rescan do not contain it and answer as before, so the scan after a failed update still
        // succeeds.
        const QString upgrade = QStringLiteral("upgrade --id Foo.App");
        s.sandbox.fakes.with_tool_exit(QStringLiteral("winget"), upgrade, exit_code)
            .with_tool_output(QStringLiteral("winget"), upgrade, output);
        const LogWatch log(QStringLiteral("tarvello.ui.screens.installed_apps_screen"));
        SeenBox box;
        ModalDriver driver;
        // In the success row the driver gets no steps, so done() holds from the start and the
        // check of box.seen proves that nothing was shown.
        if (!title.isEmpty()) {
            // While the box is open the rescan has not begun.
            driver.wait_until([&s] { return QApplication::activeModalWidget() != nullptr; })
                .act([&s] { QCOMPARE(s.sandbox.fakes.tool_calls().size(), 4); })
                .answer(QMessageBox::Ok, &box);
        }
        QTest::mouseClick(card_named(s.screen, QStringLiteral("Foo App"))->update_button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 60000);
        QVERIFY(driver.done());
        QCOMPARE(s.sandbox.new_calls(), QList<QStringList>{winget_upgrade("Foo.App", true)} + scan_calls());
        QCOMPARE(box.seen, !title.isEmpty());
        if (box.seen) {
            QCOMPARE(box.title, title);
            QCOMPARE(box.text, text);
            QCOMPARE(int(box.icon), icon);
            QCOMPARE(box.format, Qt::PlainText);
            QCOMPARE(box.parent, &s.screen);
        }
        // A failure is logged with the output as it came.
        const QStringList lines = log.lines();
        // Only failures are logged, and the line keeps what the box leaves out: the leading blanks
        // and the whole run of 600 x's are there, with nothing changed but \r\n to \n. Success and
        // the restart message must leave the log empty.
        if (icon == int(QMessageBox::Warning))
            QCOMPARE(lines, QStringList{"WARNING Azione non riuscita: " + QString::fromUtf8(output).replace("\r\n", "\n")});
        else
            QCOMPARE(lines, QStringList{});
    }

    void failure_detail_is_cut_at_500_code_points_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        const QString clef = QString::fromUcs4(U"\U0001D11E");  // outside the BMP: one code point, two units
        // Exactly at the limit the text stays whole and gets no ellipsis; one more character
        // brings the cut, and the result is then 501 long with the ellipsis.
        QTest::newRow("exactly 500") << QString(500, 'a') << QString(500, 'a');
        QTest::newRow("501") << QString(501, 'a') << QString(500, 'a') + QChar(0x2026);
        // 500 clefs are 1000 UTF-16 units. A cut that counted QChars would keep only 250 of them,
        // and at an odd position could split a surrogate pair.
        QTest::newRow("500 wide characters") << clef.repeated(500) << clef.repeated(500);
        QTest::newRow("501 wide characters") << clef.repeated(501) << clef.repeated(500) + QChar(0x2026);
        // The text is 506 characters long with its margins and 500 without them. Counting before
        // trimming would cut it for no reason.
        QTest::newRow("trimmed first") << "\n  " + QString(500, 'a') + "  \n" << QString(500, 'a');
        QTest::newRow("blanks and line feeds") << " \n\t\n " << "No further details were returned.";
        QTest::newRow("empty") << "" << "No further details were returned.";
    }
    void failure_detail_is_cut_at_500_code_points() {
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QCOMPARE(operation_failure_detail(message, QStringLiteral("No further details were returned.")), detail);
    }

    // ---- the menu's update and uninstall entries ---------------------------------------

    void menu_actions_data() {
        // An answer of -1 means that no question is expected, as for the updates. An empty list of
        // commands means that nothing may start, not even a scan.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("app");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QList<QStringList>>("commands");
        // The setting says interactive: the menu's own mode holds.
        QTest::newRow("update silent") << "Update (silent)" << "Foo App" << -1
                                       << QList<QStringList>{winget_upgrade("Foo.App", true)};
        QTest::newRow("update interactive") << "Update (interactive)" << "Foo App" << -1
                                            << QList<QStringList>{winget_upgrade("Foo.App", false)};
        QTest::newRow("uninstall silent, yes") << "Uninstall (silent)" << "Foo App" << int(QMessageBox::Yes)
                                               << QList<QStringList>{winget_uninstall("Foo.App", true)};
        // The interactive entry on a Chocolatey package: the question comes before an interactive
        // uninstall too, and the verb is passed on to choco with --notsilent.
        QTest::newRow("uninstall interactive, yes") << "Uninstall (interactive)" << "chocoonly" << int(QMessageBox::Yes)
                                                    << QList<QStringList>{choco("uninstall", "chocoonly", false)};
        QTest::newRow("uninstall, no") << "Uninstall (silent)" << "Foo App" << int(QMessageBox::No) << QList<QStringList>{};
    }
    void menu_actions() {
        QFETCH(QString, entry);
        QFETCH(QString, app);
        QFETCH(int, answer);
        QFETCH(QList<QStringList>, commands);
        Scanned s(SettingChanges{{"installation_mode", "\"interactive\""}});
        SeenBox box;
        ModalDriver driver;
        // The steps are laid down before the right click, because the menu and the question box
        // are modal and the test's own code does not go on past them by itself.
        driver.choose({entry});
        if (answer >= 0) driver.answer(QMessageBox::StandardButton(answer), &box);
        right_click(card_named(s.screen, app));
        QTRY_VERIFY_WITH_TIMEOUT(driver.done(), 30000);
        if (answer >= 0) {
            QCOMPARE(box.title, QStringLiteral("Uninstall"));
            QCOMPARE(box.text, QStringLiteral("Are you sure you want to uninstall %1?").arg(app));
            QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(int(box.icon), int(QMessageBox::Question));
            QCOMPARE(box.parent, &s.screen);
        }
        // After a "No" there is no signal to wait for. One round of event processing gives a
        // wrongly queued action the chance to start before the empty lists are compared, and the
        // return skips the wait for a rescan that must not come.
        if (commands.isEmpty()) {
            QVERIFY(!s.screen.is_action_in_progress());
            QCoreApplication::processEvents();
            QCOMPARE(s.sandbox.new_calls(), QList<QStringList>{});
            QCOMPARE(s.scans.size(), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 60000);
        QCOMPARE(s.sandbox.new_calls(), commands + scan_calls());
    }

    void registered_uninstall_lines_data() {
        // For an application without a package source the uninstall runs the command line
        // registered with it. The silent entry takes the quiet line and adds /norestart to its /S;
        // the interactive entry runs the plain line with nothing added.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("command");
        QTest::newRow("silent: the quiet line") << "Uninstall (silent)" << QStringList{"quninst", "/S", "/norestart"};
        QTest::newRow("interactive: the plain line") << "Uninstall (interactive)" << QStringList{"uninst", "--ui"};
    }
    void registered_uninstall_lines() {
        QFETCH(QString, entry);
        QFETCH(QStringList, command);
        ScreenSandbox sandbox;
        // The folder name has a blank on purpose: the program can only be found if the quotes in
        // the registered line are honoured. The fake records itself by its bare name, without
        // folder or .exe, which is why the expected lists begin with quninst and uninst.
        const QString folder = QDir::temp().filePath(QStringLiteral("Registry App"));
        QVERIFY(sandbox.fakes.install_fake_as(folder + QStringLiteral("/quninst.exe")));
        QVERIFY(sandbox.fakes.install_fake_as(folder + QStringLiteral("/uninst.exe")));
        auto app = make_app({"Registry App", "1.0", std::nullopt, "Someone"});
        app->quiet_uninstall_string = QStringLiteral("\"%1/quninst.exe\" /S").arg(folder);
        app->uninstall_string = QStringLiteral("\"%1/uninst.exe\" --ui").arg(folder);
        InstalledAppsScreen screen;
        // Published without a scan, since the fake tools know no such application. The spy is made
        // afterwards, so the one scan counted below is the one that follows the uninstall.
        ProgramStateTestPeer::replace_apps({app});
        QSignalSpy scans(get_program_state(), &ProgramState::scan_completed);
        ModalDriver driver;
        driver.choose({entry}).answer(QMessageBox::Yes);
        right_click(card_named(screen, QStringLiteral("Registry App")));
        QTRY_VERIFY_WITH_TIMEOUT(driver.done() && scans.size() == 1 && !scan_running(), 60000);
        QCOMPARE(sandbox.new_calls(), QList<QStringList>{command} + scan_calls());
    }

    // A change of the operations redraws the cards' states on the rows as they are: the
    // list is filtered and ordered again only when it or the filter changes.
    void operations_keep_the_rows() {
        Scanned s;
        s.screen.show();
        // A copy of a Qt list shares its buffer, so equal constData() pointers mean that the
        // screen still holds the very same list. Keeping this copy also keeps the buffer alive,
        // and a rebuilt list cannot land at the same address by chance.
        const MergedAppList before = peer(s.screen).shown_apps();
        QVERIFY(!before.isEmpty());
        int changes = 0;
        int same_rows = 0;
        QStringList badges;
        // Connected after the screen's own receiver: reads what it has drawn.
        const QMetaObject::Connection seen =
            connect(get_program_state(), &ProgramState::operations_changed, this, [&] {
                ++changes;
                if (peer(s.screen).shown_apps().constData() == before.constData()) ++same_rows;
                const AppCard* card = card_named(s.screen, QStringLiteral("Foo App"));
                badges << (card ? badge_of(card) : QStringLiteral("<no card>"));
                // Taken at the first change, the only moment here when the card is certain to show
                // the update as running.
                if (changes == 1) save_screenshot(&s.screen, QStringLiteral("installed_apps_update_running"));
            });
        QTest::mouseClick(card_named(s.screen, QStringLiteral("Foo App"))->update_button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 60000);
        // The lambda refers to locals of this test while its context object, the test class, lives
        // on, so the connection has to end here.
        disconnect(seen);
        // One change when the update starts and one when it ends. More would mean needless
        // redraws, fewer a badge that is never set or never taken back.
        QCOMPARE(changes, 2);
        QCOMPARE(same_rows, changes);
        QCOMPARE(badges.first(), QStringLiteral("Installing..."));
        QVERIFY(badges.last() != QStringLiteral("Installing..."));
        // The filter still orders the rows anew.
        peer(s.screen).search()->setText(QStringLiteral("o"));
        // Shows that the pointer comparison above can fail: a new filter text builds a new list,
        // even if it held the same records.
        QVERIFY(peer(s.screen).shown_apps().constData() != before.constData());
    }

    void no_second_action_while_one_runs() {
        Scanned s;
        // The upgrade takes two seconds, which keeps the operation running while the refusals
        // below are tried one after the other.
        s.sandbox.fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("upgrade"), 2);
        s.screen.show();
        QTest::mouseClick(card_named(s.screen, QStringLiteral("Foo App"))->update_button(), Qt::LeftButton);
        QTRY_VERIFY(s.screen.is_action_in_progress());

        // The busy card, the other cards, "Update All".
        AppCard* busy = card_named(s.screen, QStringLiteral("Foo App"));
        QCOMPARE(badge_of(busy), QStringLiteral("Installing..."));
        QVERIFY(busy->findChild<QLabel*>(QStringLiteral("statusInstalling")));
        QVERIFY(!busy->update_button());
        // The second version label is the one for the offered version; it stays visible while the
        // update to it runs.
        QCOMPARE(busy->findChildren<QLabel*>(QStringLiteral("appCardVersion")).at(1)->text(), QStringLiteral("2.0"));
        AppCard* other = card_named(s.screen, QStringLiteral("bar tool"));
        QCOMPARE(badge_of(other), QStringLiteral("New version available"));
        QVERIFY(!other->update_button()->isEnabled());
        QVERIFY(!peer(s.screen).update_all()->isEnabled());

        // Typing redraws with the badge kept.
        peer(s.screen).search()->setText(QStringLiteral("o"));
        QCOMPARE(badge_of(card_named(s.screen, QStringLiteral("Foo App"))), QStringLiteral("Installing..."));
        peer(s.screen).search()->clear();

        // Every other request is refused; the tray's scan too.
        const MergedAppPtr bar = card_named(s.screen, QStringLiteral("bar tool"))->app();
        // These calls go past the disabled buttons and menu entries, so each entry point has to
        // refuse by itself. The record is a shared pointer taken beforehand and stays valid
        // through redraws. No answer is prepared for an uninstall question.
        s.screen.request_update(bar);
        peer(s.screen).start_update_all();
        peer(s.screen).run_menu_command(bar, QStringLiteral("update_silent"));
        peer(s.screen).confirm_uninstall(bar, true);
        QVERIFY(!get_program_state()->start_scan_unless_busy());
        QVERIFY(!scan_running());
        QList<QList<SeenMenuEntry>> menus;
        ModalDriver driver;
        // An empty path closes the menu without choosing, and the entries are collected on the
        // way.
        driver.choose({}, &menus);
        right_click(card_named(s.screen, QStringLiteral("bar tool")));
        QTRY_VERIFY(driver.done());
        QCOMPARE(menus.size(), 1);
        // Only what would start a package operation is switched off; copying, ignoring and
        // searching stay usable. "Open install location" is left out of the check because it
        // depends on whether the record has a folder, not on the running update.
        for (const SeenMenuEntry& e : menus.first()) {
            if (e.text.startsWith(QLatin1String("Update (")) || e.text.startsWith(QLatin1String("Uninstall (")))
                QVERIFY2(!e.enabled, qPrintable(e.text));
            else if (!e.separator && e.text != QLatin1String("Open install location"))
                QVERIFY2(e.enabled, qPrintable(e.text));
        }
        // Lets anything the refused requests might have queued come to light before the queue is
        // checked.
        QCoreApplication::processEvents();
        QVERIFY(!update_all_running());

        // The screen's own "Scan now" still scans, and its list keeps the badge.
        QTest::mouseClick(peer(s.screen).scan(), Qt::LeftButton);
        QVERIFY(scan_running());
        // The first published scan may be either of the two, so the number of scans does not show
        // that both are over. Waiting until no job is left makes sure that the calls of the other
        // one are recorded too.
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s) && JobKeeper::instance()->running_jobs() == 0, 60000);
        // One update, the screen's own scan and the one after the update, which always runs
        // (the screen's is not published when the update ended while it ran).
        const QList<QStringList> calls = s.sandbox.new_calls();
        QCOMPARE(calls.count(winget_upgrade("Foo.App", true)), 1);
        // One upgrade and two scans of three calls each, seven in all: none of the refused
        // requests reached a tool.
        QCOMPARE(calls.size(), 1 + 2 * scan_calls().size());
        QVERIFY(s.scans.size() == 1 || s.scans.size() == 2);
    }

    void same_signature_shares_the_busy_badge() {
        ScreenSandbox sandbox;
        sandbox.fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("upgrade"), 1);
        InstalledAppsScreen screen;
        // Operations are matched by a signature of the name, without case, blanks and punctuation.
        // "Foo App" and "foo-app" both become fooapp and share the badge; "Foo Apps" becomes
        // fooapps and keeps its own.
        ProgramStateTestPeer::replace_apps({make_app({"Foo App", "1", "2", std::nullopt, {{"winget", "Foo.App"}}}),
                                                make_app({"foo-app", "1", std::nullopt}),
                                                make_app({"Foo Apps", "1", "2", std::nullopt, {{"winget", "Foo.Apps"}}})});
        screen.request_update(card_named(screen, QStringLiteral("Foo App"))->app());
        QCOMPARE(badge_of(card_named(screen, QStringLiteral("Foo App"))), QStringLiteral("Installing..."));
        QCOMPARE(badge_of(card_named(screen, QStringLiteral("foo-app"))), QStringLiteral("Installing..."));
        QCOMPARE(badge_of(card_named(screen, QStringLiteral("Foo Apps"))), QStringLiteral("New version available"));
        // This record is not in the list at all, which shows that the lookup goes by the signature
        // and not by the object.
        QVERIFY(screen.active_action_kind_for(*make_app({"FOO (APP)"})) == PackageOperation::Kind::Update);
        // The screen and the sandbox are locals, so the update and its rescan must be over before
        // they are destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.is_action_in_progress() && !scan_running(), 60000);
    }

    // "Update" pressed from the keyboard: its card goes (the row now shows the update
    // running), and the focus goes to the card of the same row, not out of the list.
    void keyboard_update_keeps_the_focus_on_its_row() {
        Scanned s;
        s.sandbox.fakes.with_tool_sleep(QStringLiteral("winget"), QStringLiteral("upgrade"), 1);
        s.screen.show();
        // Without an active window QApplication::focusWidget() is null and the checks of the focus
        // would say nothing.
        QApplication::setActiveWindow(&s.screen);
        QVERIFY(QTest::qWaitForWindowActive(&s.screen));
        QPushButton* update = card_named(s.screen, QStringLiteral("Foo App"))->update_button();
        QVERIFY(update);
        update->setFocus(Qt::TabFocusReason);
        QTest::keyClick(update, Qt::Key_Space);
        QTRY_VERIFY(s.screen.is_action_in_progress());
        // From here on the pointer "update" may be dangling: the button belonged to the card as it
        // was before the update began, so the card is looked up by name again.
        QTRY_VERIFY(card_named(s.screen, QStringLiteral("Foo App"))->update_button() == nullptr);
        // The focus has to be on the card itself, since the running card has no button that could
        // take it.
        auto* focused = qobject_cast<AppCard*>(QApplication::focusWidget());
        QVERIFY2(focused, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no focus");
        QCOMPARE(focused->app()->name, QStringLiteral("Foo App"));
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 60000);
        // The rescan's cards: the focus stays in the list.
        QVERIFY(QApplication::focusWidget() && s.screen.isAncestorOf(QApplication::focusWidget()));
    }

    // ---- "Update All" -------------------------------------------------------------------

    // "Update All" is disabled once clicked: the focus goes to the list, never into the
    // filter box with its text selected (the next key press would replace the filter).
    void update_all_leaves_the_filter_alone() {
        Scanned s;
        s.screen.show();
        QApplication::setActiveWindow(&s.screen);
        QVERIFY(QTest::qWaitForWindowActive(&s.screen));
        peer(s.screen).search()->setText(QStringLiteral("o"));
        // Qt moves the focus on to the next widget when the focused one is disabled, and a line
        // edit reached that way selects its text. Giving the button the focus first sets up
        // exactly this case.
        peer(s.screen).update_all()->setFocus();
        QTest::mouseClick(peer(s.screen).update_all(), Qt::LeftButton);
        QVERIFY(!peer(s.screen).update_all()->isEnabled());
        QVERIFY(!peer(s.screen).search()->hasFocus());
        QVERIFY(!peer(s.screen).search()->hasSelectedText());
        // Sent to whichever widget has the focus. Had that been the filter box, its text would now
        // be "x" or "ox" instead of "o".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCOMPARE(peer(s.screen).search()->text(), QStringLiteral("o"));
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 90000);
    }

    void update_all_runs_the_queue_in_order() {
        Scanned s;
        // The second item fails; the filter hides two of the three.
        s.sandbox.fakes.with_tool_exit(QStringLiteral("choco"), QStringLiteral("upgrade chocoonly"), 1)
            .with_tool_output(QStringLiteral("choco"), QStringLiteral("upgrade chocoonly"), "choco says no");
        // The filter limits what is shown, not what is updated: only Foo App is visible, yet all
        // three items are expected to run.
        peer(s.screen).search()->setText(QStringLiteral("foo"));
        SeenBox box;
        ModalDriver driver;
        driver.wait_until([] { return QApplication::activeModalWidget() != nullptr; })
            .act([&s] {
                // The run waits while the box is open: the third item has not started, and
                // no other operation may start meanwhile.
                QCOMPARE(s.sandbox.fakes.tool_calls().size(), 5);
                QVERIFY(update_all_running());
                QVERIFY(s.screen.is_action_in_progress());
            })
            .answer(QMessageBox::Ok, &box);
        QTest::mouseClick(peer(s.screen).update_all(), Qt::LeftButton);
        // Checked right after the click, without waiting: the run has to count as started before
        // control returns, or a second click could start another.
        QVERIFY(update_all_running());
        QCOMPARE(peer(s.screen).update_all()->text(), QStringLiteral("Updating..."));
        QVERIFY(!peer(s.screen).update_all()->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 90000);
        QVERIFY(driver.done());
        QCOMPARE(box.title, QStringLiteral("Update failed"));
        QCOMPARE(box.text, QStringLiteral("The update could not be completed for \"chocoonly\".\n\nchoco says no"));
        // The failure of the second item does not end the run, and the scan comes once after the
        // last item, not after each one.
        QCOMPARE(s.sandbox.new_calls(), (QList<QStringList>{winget_upgrade("Bar.Tool", true), choco("upgrade", "chocoonly", true),
                                                            winget_upgrade("Foo.App", true)} +
                                         scan_calls()));
        QCOMPARE(s.scans.size(), 1);
        QCOMPARE(peer(s.screen).update_all()->text(), QStringLiteral("Update All"));
        // The rescan found the same updates again: the button is usable.
        QVERIFY(peer(s.screen).update_all()->isEnabled());
    }

    void update_all_reads_the_mode_for_each_item() {
        Scanned s;
        QTest::mouseClick(peer(s.screen).update_all(), Qt::LeftButton);
        // Changed while the first item runs: the later items take the new mode.
        ScreenSandbox::write_settings({{"installation_mode", "\"interactive\""}});
        QTRY_VERIFY_WITH_TIMEOUT(action_and_rescan_done(s), 90000);
        QCOMPARE(s.sandbox.new_calls(), (QList<QStringList>{winget_upgrade("Bar.Tool", true), choco("upgrade", "chocoonly", false),
                                                            winget_upgrade("Foo.App", false)} +
                                         scan_calls()));
    }

    void data_folder_gone_does_not_stop_the_queue() {
        // The data folder cannot be made while the run goes on: each item takes the mode
        // and source of the settings held in memory, and the run ends with its one scan.
        Scanned s;
        const QString blocker = QDir::temp().filePath(QStringLiteral("not-a-folder"));
        QVERIFY(write_file(blocker, "x"));
        {
            // A folder cannot be made below a regular file, so every attempt to create the data
            // folder fails while this variable is set. It ends with the block, after the run and
            // its scan.
            ScopedEnv local_appdata("LOCALAPPDATA", (blocker + QStringLiteral("/sub")).toLocal8Bit());
            QTest::mouseClick(peer(s.screen).update_all(), Qt::LeftButton);
            // Waits for the two running states rather than for a completed scan, because the scan
            // of this run fails.
            QTRY_VERIFY_WITH_TIMEOUT(!update_all_running() && !scan_running(), 90000);
        }
        const QList<QStringList> calls = s.sandbox.new_calls();
        // Only the three updates are compared; how far the failing scan got is left open.
        QCOMPARE(calls.mid(0, 3), (QList<QStringList>{winget_upgrade("Bar.Tool", true), choco("upgrade", "chocoonly", true),
                                                      winget_upgrade("Foo.App", true)}));
        // The scan after the run could not read its settings either: it failed, and says so.
        QVERIFY(peer(s.screen).status()->text().startsWith(QLatin1String("Scan failed: ")));
        QCOMPARE(peer(s.screen).update_all()->text(), QStringLiteral("Update All"));
    }

    void update_all_without_updates_does_nothing() {
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        ProgramStateTestPeer::replace_apps({make_app({"A", "1", std::nullopt})});
        // Called directly, past the button. With nothing to update it must return before it marks
        // a run as started: no item would ever end that run, and the button would stay at
        // "Updating...".
        peer(screen).start_update_all();
        QVERIFY(!update_all_running());
        QCOMPARE(peer(screen).update_all()->text(), QStringLiteral("Update All"));
        QVERIFY(!screen.is_action_in_progress());
    }

    void no_package_source_is_reported() {
        // An application without any package source: the action reports it, the box
        // shows it, and a scan follows.
        ScreenSandbox sandbox;
        InstalledAppsScreen screen;
        // The offered version alone gives the card its "Update" button; that there is no source to
        // update from comes out only when the action runs.
        ProgramStateTestPeer::replace_apps({make_app({"Lonely", "1", "2"})});
        QSignalSpy scans(get_program_state(), &ProgramState::scan_completed);
        SeenBox box;
        ModalDriver driver;
        driver.answer(QMessageBox::Ok, &box);
        QTest::mouseClick(card_named(screen, QStringLiteral("Lonely"))->update_button(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(driver.done() && scans.size() == 1 && !scan_running(), 60000);
        QCOMPARE(box.text, QStringLiteral("The update could not be completed for \"Lonely\".\n\n"
                                          "No package source available for this app"));
    }
};

// Provides main() with a QApplication, which the widgets need. The .moc file has to be included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestInstalledAppsActions)
#include "tst_installed_apps_actions.moc"
