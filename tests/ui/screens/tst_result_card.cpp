// The package search page's result card and details dialog in process, against the fake
// "winget" and "choco": the installed mark, the three install outcomes and their boxes,
// the context menu, the favourite toggle, the web search and the details of a package.

#include "app/program_state.h"
#include "app/workers.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/favorites_steps.h"
#include "support/log_reading.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/common/elided_label.h"
#include "ui/common/link_label.h"
#include "ui/outcome_presenter.h"
#include "ui/screens/modal_answers.h"
#include "ui/screens/result_card.h"
#include "ui/screens/result_details_dialog.h"
#include "utils/paths.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace keelgate;
using namespace keelgate::search_apps_screen;
using keelgate::testing::BoxSeen;
using keelgate::testing::FakeTools;
using keelgate::testing::LogWatch;
using keelgate::testing::ModalAnswers;

namespace {

// Two minutes, in milliseconds. The QTRY macros return as soon as their condition holds, so a
// passing run never waits this long; only a hang does.
constexpr int kLongWaitMs = 120000;
const QString W = QStringLiteral("winget");

// Joins the path only; whether the file exists is a separate check.
QString data_file(const QString& name) { return get_app_data_dir() + QLatin1Char('/') + name; }

// A finished scan that found applications of these names.
void publish_scan(const QStringList& names) {
    // An empty list of names is valid and publishes a scan that found nothing, which is how init()
    // clears the marks left by the test before.
    MergedAppList apps;
    for (const QString& name : names) {
        auto app = std::make_shared<MergedApp>(MergedApp::named(name));
        apps.append(app);
    }
    ProgramStateTestPeer::publish_scan(apps);
    // Its files are written in the background: done before the test counts jobs.
    QTRY_VERIFY_WITH_TIMEOUT(!ProgramStateTestPeer::scan_files_pending(), 120000);
    // Checked after the pending files, since their writing is itself background work. A timeout in
    // these macros returns from this helper only: the failure is recorded, but the calling test
    // goes on.
    QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, 120000);
}

// Folds the kind, the text and the enabled state of the card's action widget into one string, so a
// single comparison checks all three, as in "button:Install (disabled)". A null widget or one of
// another kind gives "none", because qobject_cast then yields null.
QString action_text(const ResultCard& card) {
    QWidget* widget = card.action_widget();
    if (auto* label = qobject_cast<QLabel*>(widget)) return QStringLiteral("label:") + label->text();
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        return QStringLiteral("button:") + button->text() + (button->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
    }
    return QStringLiteral("none");
}

// The menu's entries as "text" or "text (disabled)", "-" for a separator.
QStringList menu_entries(ResultCard& card) {
    // Passed because build_context_menu() takes it; the entries are read from the menu itself, in
    // display order.
    QHash<QString, QAction*> map;
    // The menu is owned here and destroyed on return, so the result holds copied texts and no
    // QAction pointers. A new menu is built on each call, which lets a test call this again after
    // a change and see the new state.
    std::unique_ptr<QMenu> menu(card.build_context_menu(&map));
    QStringList out;
    for (const QAction* action : menu->actions()) {
        out << (action->isSeparator() ? QStringLiteral("-")
                                      : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
    }
    return out;
}

// Waits for both signs of work: the busy flag of the program state and the count of running jobs.
// Tests that read tool calls or drop their fakes rely on both being clear.
void wait_for_jobs() {
    QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_busy(), kLongWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, kLongWaitMs);
}

}  // namespace

// Each test starts from the state init() builds: no favourites, nothing installed and a fresh set
// of fake tools. QtTest finds the slots by name, so init, cleanup and the pairing of a test with
// its "_data" function depend on the exact spelling. Tests queue the answer to a box, menu or
// dialog before the step that opens it, then check the card, the recorded box and the exact
// command lines the fakes received.
class TestResultCard : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        // Applied before any widget is made, so the height and width checks on the details dialog
        // measure the program's own look.
        QVERIFY(testing::apply_program_look());
        // The outcome boxes, as the program shows them.
        get_outcome_presenter();
    }
    void init() {
        // A favourites write left from the previous test has to end before the files are removed,
        // or it could put favorites.json back.
        QVERIFY(testing::favorites_written());
        // The wildcards also take neighbours of the two files whose names begin the same way. The
        // reload that follows brings the favourites in memory in line with the emptied directory.
        testing::remove_matching(get_app_data_dir(), {QStringLiteral("favorites*"), QStringLiteral("installed_index*")});
        QVERIFY(testing::reload_favorites());
        // The read's job is gone too: tests below count the jobs they start.
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, kLongWaitMs);
        // Made anew for each test, so the lists from tool_calls() and browser_calls() can be
        // compared whole, without entries from earlier tests.
        fakes_ = std::make_unique<FakeTools>();
        // Nothing installed yet, nothing installed from here since.
        publish_scan({});
    }
    void cleanup() {
        // QtTest runs cleanup after a failed test too, when an install may still be going. The
        // jobs have to end before the fakes they run are destroyed.
        wait_for_jobs();
        fakes_.reset();
    }

    // ---- the installed mark ----

    void installed_mark_data() {
        QTest::addColumn<QStringList>("index");  // the names the last scan found
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("installed");
        // The one index shared by the rows below that have a scan. Its last name, "()", consists
        // of nothing but characters that the comparison drops.
        const QStringList index{QStringLiteral("Mozilla Firefox"), QStringLiteral("7-Zip"), QStringLiteral("()")};
        QTest::newRow("nothing found") << QStringList() << "Mozilla Firefox" << false;
        QTest::newRow("same signature") << index << "Mozilla Firefox" << true;
        // Case, outer blanks, the hyphen and the bracketed sign do not count, so this matches
        // "Mozilla Firefox".
        QTest::newRow("case, blanks, punctuation") << index << "  MOZILLA-firefox (®) " << true;
        // Brackets are dropped but their letters and digits are not: "x64 en-US" stays part of the
        // name, so this is another application.
        QTest::newRow("an edition in brackets") << index << "Mozilla Firefox (x64 en-US)" << false;
        QTest::newRow("empty name") << index << "" << false;
        // A found name of removed characters only must not mark every such name installed.
        QTest::newRow("name of removed characters only") << index << "()" << false;
        // Blanks reduce to nothing, just as "()" does, and an empty result must match no entry,
        // not even the "()" in the index.
        QTest::newRow("blank name") << index << "   " << false;
    }
    void installed_mark() {
        QFETCH(QStringList, index);
        QFETCH(QString, name);
        QFETCH(bool, installed);
        // Published before the card is built, because the card's action is read straight after its
        // construction.
        publish_scan(index);
        // The state is asked first and the card second, so a failure shows whether the matching or
        // the display is wrong. The second argument is empty, leaving the name to decide.
        QCOMPARE(get_program_state()->is_installed(name, QString()), installed);
        ResultCard card(name, QStringLiteral("Some.Id"), W);
        QCOMPARE(action_text(card), installed ? QStringLiteral("label:Installed") : QStringLiteral("button:Install"));
    }

    // No identifier (std::nullopt) is a different case from an empty one: here the button is
    // disabled, while the next test expects an enabled button whose install does nothing.
    void card_without_identifier() {
        ResultCard card(QStringLiteral("<b>Bold</b> & Co"), std::nullopt, W);
        QCOMPARE(card.objectName(), QStringLiteral("appCard"));
        const QList<QLabel*> labels = card.findChildren<QLabel*>();
        QStringList texts;
        for (QLabel* label : labels) {
            // findChildren() walks the whole tree and also returns labels of no interest here, so
            // the two are picked by object name.
            if (label->objectName() == QLatin1String("appCardName") || label->objectName() == QLatin1String("appCardPublisher")) {
                texts << label->objectName() + QLatin1Char('=') + label->text();
                // With plain text the "<b>" and "&" of a name appear as typed; automatic detection
                // could take them for markup.
                QCOMPARE(label->textFormat(), Qt::PlainText);
            }
        }
        QCOMPARE(texts, (QStringList{"appCardName=<b>Bold</b> & Co", "appCardPublisher="}));
        QCOMPARE(action_text(card), QStringLiteral("button:Install (disabled)"));
        QCOMPARE(menu_entries(card), (QStringList{"Install (silent) (disabled)", "Install (interactive) (disabled)", "-",
                                                  "Search on the Web", "Add to Favorites (disabled)", "-", "Details"}));
        // Called directly, past the disabled button and menu entries, to show that the methods
        // themselves refuse to act without an identifier.
        card.start_install(true);
        card.run_menu_action(QStringLiteral("favorite_toggle"));
        QVERIFY(!card.is_installing());
        QVERIFY(!QFileInfo::exists(data_file(QStringLiteral("favorites.json"))));
    }

    void empty_identifier_installs_nothing() {
        ResultCard card(QStringLiteral("Nameless"), QString(), W);
        QCOMPARE(action_text(card), QStringLiteral("button:Install"));
        card.start_install(true);
        // Checked straight after the call, so the refusal has to happen at once, with no job
        // started and the button left as it was.
        QVERIFY(!card.is_installing());
        QCOMPARE(action_text(card), QStringLiteral("button:Install"));
        QCOMPARE(JobKeeper::instance()->running_jobs(), 0);
    }

    // ---- installing ----

    void install_outcomes_data() {
        QTest::addColumn<qint64>("exit_code");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("box_title");  // empty: no box
        QTest::addColumn<QString>("box_text");
        QTest::addColumn<QString>("final_state");
        QTest::newRow("success") << qint64(0) << QByteArray("Successfully installed\n") << "" << "" << "label:Installed";
        QTest::newRow("restart needed")
            << qint64(3010) << QByteArray("Restart required\n") << "Restart required"
            << "\"Fire & Fox <b>\" was installed, but your computer needs to restart to finish the process. It was NOT "
               "restarted automatically — please restart it whenever you're ready."
            << "label:Installed";
        // "é" takes two bytes in UTF-8, so this is 600 characters in 1200 bytes. The box must show
        // 500 of them and an ellipsis, which proves that the limit counts characters and not
        // bytes.
        const QByteArray long_output = QByteArray("é").repeated(600) + "\n";
        QTest::newRow("failure with a long output")
            << qint64(1) << long_output << "Install failed"
            << "The installation could not be completed for \"Fire & Fox <b>\".\n\n" + QStringLiteral("é").repeated(500) + "…"
            << "button:Install";
        // Output of blanks and line breaks only is treated like none, so the fallback sentence
        // appears in the box.
        QTest::newRow("failure without output")
            << qint64(1) << QByteArray("  \n ") << "Install failed"
            << "The installation could not be completed for \"Fire & Fox <b>\".\n\nNo further details were returned."
            << "button:Install";
    }
    void install_outcomes() {
        QFETCH(qint64, exit_code);
        QFETCH(QByteArray, output);
        QFETCH(QString, box_title);
        QFETCH(QString, box_text);
        QFETCH(QString, final_state);
        // Exit code and output have to be set before the click, since the click starts the tool.
        fakes_->with_tool_exit(W, QStringLiteral("install"), exit_code);
        fakes_->with_tool_output(W, QStringLiteral("install"), output);

        ResultCard card(QStringLiteral("Fire & Fox <b>"), QStringLiteral("Fire.Fox"), W);
        ModalAnswers answers;
        BoxSeen box;
        // Queued before the install starts, as the box opens later, while the waits below run the
        // event loop. For the success row nothing is queued and the record stays empty, which is
        // what the title and text comparisons then expect.
        if (!box_title.isEmpty()) answers.next<QMessageBox>(testing::record_box(&box));
        // Clicks the real button, so its connection to the install is covered. The cast relies on
        // init() having published an empty scan: an installed package would show a label here.
        qobject_cast<QPushButton*>(card.action_widget())->click();
        // Compared without waiting: the card has to change within the click itself.
        QCOMPARE(action_text(card), QStringLiteral("label:Installing..."));
        QVERIFY(card.is_installing());
        // A second start while it runs is refused.
        card.start_install(false);

        QTRY_VERIFY_WITH_TIMEOUT(!card.is_installing(), kLongWaitMs);
        // Waited for separately, so the test does not require the action widget to change in the
        // same moment as the installing flag.
        QTRY_COMPARE(action_text(card), final_state);
        QVERIFY(answers.all_answered());
        QCOMPARE(box.title, box_title);
        QCOMPARE(box.text, box_text);
        // The package name holds "<b>" and "&", which must reach the user unchanged.
        if (!box_title.isEmpty()) QCOMPARE(box.format, Qt::PlainText);
        // The whole list is compared, so exactly one command may have run; had the second start
        // been accepted, another entry would be here.
        QCOMPARE(fakes_->tool_calls(),
                 (QList<QStringList>{{W, "install", "--id", "Fire.Fox", "--exact", "--accept-package-agreements",
                                      "--accept-source-agreements", "--disable-interactivity", "--silent"}}));
    }

    void failed_reinstall_of_an_installed_package_shows_installed() {
        publish_scan({QStringLiteral("7-Zip")});
        // The tool is called "choco", while the card below is given the source name "chocolatey".
        fakes_->with_tool_exit(QStringLiteral("choco"), QStringLiteral("install"), 1);
        ResultCard card(QStringLiteral("7-Zip"), QStringLiteral("7zip"), QStringLiteral("chocolatey"));
        // The mark comes from the published scan, before anything is installed from this card.
        QCOMPARE(action_text(card), QStringLiteral("label:Installed"));
        ModalAnswers answers;
        BoxSeen box;
        answers.next<QMessageBox>(testing::record_box(&box));
        // From the menu: the interactive entry, still offered on an installed package.
        QCOMPARE(menu_entries(card).mid(0, 2), (QStringList{"Install (silent)", "Install (interactive)"}));
        card.run_menu_action(QStringLiteral("install_interactive"));
        // Both entries are disabled as soon as the install has started, whichever of them started
        // it.
        QCOMPARE(menu_entries(card).mid(0, 2), (QStringList{"Install (silent) (disabled)", "Install (interactive) (disabled)"}));
        QTRY_VERIFY_WITH_TIMEOUT(!card.is_installing(), kLongWaitMs);
        QTRY_VERIFY(answers.all_answered());
        QCOMPARE(box.title, QStringLiteral("Install failed"));
        // Unlike the failure rows of install_outcomes, which go back to the Install button, a
        // package the scan already found keeps its mark after exit code 1.
        QCOMPARE(action_text(card), QStringLiteral("label:Installed"));
        // For Chocolatey, interactive means adding "--notsilent"; "-y" stays.
        QCOMPARE(fakes_->tool_calls(), (QList<QStringList>{{"choco", "install", "7zip", "-y", "--notsilent"}}));
    }

    // The command differs from the one in install_outcomes in its last argument only:
    // "--interactive" in place of "--silent".
    void interactive_winget_install() {
        ResultCard card(QStringLiteral("Git"), QStringLiteral("Git.Git"), W);
        card.run_menu_action(QStringLiteral("install_interactive"));
        QTRY_COMPARE_WITH_TIMEOUT(action_text(card), QStringLiteral("label:Installed"), kLongWaitMs);
        QCOMPARE(fakes_->tool_calls(),
                 (QList<QStringList>{{W, "install", "--id", "Git.Git", "--exact", "--accept-package-agreements",
                                      "--accept-source-agreements", "--disable-interactivity", "--interactive"}}));
    }

    // A card dropped while its install runs: the install goes on, and its failure is
    // still shown.
    void card_deleted_during_install() {
        // Keeps the tool running long enough for the card to be deleted before the failure
        // arrives.
        fakes_->with_tool_sleep(W, QStringLiteral("install"), 1);
        fakes_->with_tool_exit(W, QStringLiteral("install"), 1);
        // Created with new, as the test has to destroy it at a chosen moment.
        auto* card = new ResultCard(QStringLiteral("Slow"), QStringLiteral("Slow.App"), W);
        ModalAnswers answers;
        BoxSeen box;
        answers.next<QMessageBox>(testing::record_box(&box));
        card->start_install(true);
        QVERIFY(card->is_installing());
        delete card;
        // With the card gone its state can no longer be asked, so the answered box is the sign
        // that the failure was reported.
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(box.title, QStringLiteral("Install failed"));
        QCOMPARE(box.text, QStringLiteral("The installation could not be completed for \"Slow\".\n\nNo further details were returned."));
        // The busy flag must be cleared without the card's help, or later installs would find the
        // program still busy.
        QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_busy(), kLongWaitMs);
    }

    void detail_cut_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        // This row and the next fix the limit from both sides: 500 characters pass unchanged, 501
        // become 500 and an ellipsis.
        QTest::newRow("500 stays whole") << QString(500, QLatin1Char('x')) << QString(500, QLatin1Char('x'));
        QTest::newRow("501 is cut") << QString(501, QLatin1Char('x')) << QString(500, QLatin1Char('x')) + QStringLiteral("…");
        // The message has 504 characters with its blanks and line end, but 500 after trimming, so
        // no ellipsis is added.
        QTest::newRow("trimmed before counting") << QStringLiteral("  ") + QString(500, QLatin1Char('y')) + QStringLiteral("\r\n")
                                                << QString(500, QLatin1Char('y'));
        // Characters, not UTF-16 units: no half of a surrogate pair is left at the cut.
        QTest::newRow("characters beyond the BMP") << QStringLiteral("😀").repeated(501) << QStringLiteral("😀").repeated(500) + "…";
        QTest::newRow("blank") << QStringLiteral(" \t\n") << QStringLiteral("No further details were returned.");
    }
    void detail_cut() {
        QFETCH(QString, message);
        QFETCH(QString, detail);
        // The second argument is the fallback, used here by the blank row alone.
        QCOMPARE(operation_failure_detail(message, QStringLiteral("No further details were returned.")), detail);
    }

    // ---- the menu ----

    void menu_during_install_and_favourite_toggle() {
        // The install has to be still running when the menu opens, so that its two install entries
        // are seen disabled while the favourite entry works.
        fakes_->with_tool_sleep(W, QStringLiteral("install"), 1);
        // Counts calls of the function given to the card, expected once for each toggle, both when
        // adding and when removing.
        int callbacks = 0;
        ResultCard card(QStringLiteral("Café Crème"), QStringLiteral("Cafe.Creme"), W, nullptr, [&] { ++callbacks; });
        card.start_install(true);
        // The real menu, opened as a right click does, answered by choosing the toggle.
        ModalAnswers answers;
        QStringList seen;
        // The handler runs while the menu is open, inside the signal emitted below, so it must be
        // queued first. It reads the entries before choosing one, because choosing closes the
        // menu.
        answers.next<QMenu>([&](QMenu* menu) {
            for (QAction* action : menu->actions()) {
                seen << (action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (disabled)")));
            }
            // Index 4 is the favourite toggle, since separators count too: silent 0, interactive
            // 1, separator 2, web search 3. A new entry above it shifts this number.
            menu->setActiveAction(menu->actions().at(4));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        Q_EMIT card.customContextMenuRequested(QPoint(5, 5));
        // Compared without waiting, as the menu has been opened and answered by the time the emit
        // returns.
        QCOMPARE(seen, (QStringList{"Install (silent) (disabled)", "Install (interactive) (disabled)", "-", "Search on the Web",
                                    "Add to Favorites", "-", "Details"}));
        QCOMPARE(callbacks, 1);
        // The file is written in the background; reading it before the write is over could find no
        // file or old content.
        QVERIFY(testing::favorites_written());
        // Compared byte by byte: CRLF line ends, two-space indents, no line end after the last
        // bracket, and "é" kept as UTF-8 rather than as an escape.
        QCOMPARE(testing::read_file(data_file(QStringLiteral("favorites.json"))),
                 QByteArray("[\r\n  {\r\n    \"name\": \"Café Crème\",\r\n    \"package_id\": \"Cafe.Creme\",\r\n"
                            "    \"source\": \"winget\",\r\n    \"description\": \"\"\r\n  }\r\n]"));
        QCOMPARE(menu_entries(card).at(4), QStringLiteral("Remove from Favorites"));
        card.run_menu_action(QStringLiteral("favorite_toggle"));
        QCOMPARE(callbacks, 2);
        QVERIFY(testing::favorites_written());
        // Removing the last favourite leaves a file with an empty list, not a missing file.
        QCOMPARE(testing::read_file(data_file(QStringLiteral("favorites.json"))), QByteArray("[]"));
        QTRY_VERIFY_WITH_TIMEOUT(!card.is_installing(), kLongWaitMs);
    }

    // The card's web search hands the browser the name form-encoded.
    void web_search_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        // A blank is sent as "+", so a real plus sign has to become "%2B" or it would be read back
        // as a blank.
        QTest::newRow("plus signs") << "Notepad++" << "Notepad%2B%2B";
        QTest::newRow("blanks and ampersand") << "Tom & Jerry 2" << "Tom+%26+Jerry+2";
        QTest::newRow("unreserved kept") << "a_b.c-d~e" << "a_b.c-d~e";
        // Each UTF-8 byte is escaped on its own: "é" is the bytes C3 A9 and gives "%C3%A9".
        QTest::newRow("non-ASCII, byte by byte") << "Café 日本" << "Caf%C3%A9+%E6%97%A5%E6%9C%AC";
        // Characters that would otherwise split the address, such as "&", "#" or "%", must stay
        // inside the query value.
        QTest::newRow("reserved characters") << "a/b?c=d#e%f" << "a%2Fb%3Fc%3Dd%23e%25f";
    }
    void web_search() {
        QFETCH(QString, name);
        QFETCH(QString, query);
        ResultCard card(name, QStringLiteral("Some.Id"), W);
        card.run_menu_action(QStringLiteral("search_web"));
        // Polled, because the call is recorded by the fake browser opener and not by the card
        // itself.
        QTRY_COMPARE_WITH_TIMEOUT(fakes_->browser_calls(), QStringList{QStringLiteral("https://www.google.com/search?q=") + query},
                                  kLongWaitMs);
    }

    void web_search_without_a_browser_logs_a_warning() {
        fakes_->without_tool(QStringLiteral("xdg-open"));
        // The search path is cut down to the fakes' directory, so an xdg-open installed on the
        // machine cannot be found instead.
        const testing::ScopedEnv path("PATH", fakes_->bin_dir().toLocal8Bit());
        // Set up before the search, so that the warning falls within the watched lines.
        const LogWatch log(QStringLiteral("tarvello.ui.screens.search_apps_screen"));
        ResultCard card(QStringLiteral("Git"), QStringLiteral("Git.Git"), W);
        card.run_menu_action(QStringLiteral("search_web"));
        // The text is compared word for word and without waiting, so the warning has to be logged
        // within run_menu_action().
        QCOMPARE(log.lines(), QStringList{QStringLiteral(
                                  "WARNING Impossibile aprire il browser per la ricerca web: [Errno 2] No such file or directory: 'xdg-open'")});
    }

    // ---- the details dialog ----

    void details_of_a_winget_package() {
        // Set before the dialog is built, because the constructor itself starts the fetch:
        // is_loading() is true below before show() is called.
        fakes_->with_tool_output(W, QStringLiteral("show"), testing::fixture_bytes(QStringLiteral("operations/winget_show_en.txt")));
        ResultDetailsDialog dialog(QStringLiteral("Git"), QStringLiteral("Git.Git"), W);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Details - Git"));
        QCOMPARE(dialog.version_label()->text(), QStringLiteral("Loading..."));
        QCOMPARE(dialog.description_label()->text(), QStringLiteral("Loading..."));
        QCOMPARE(dialog.website_label()->text(), QStringLiteral("Loading..."));
        QVERIFY(dialog.is_loading());
        dialog.show();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.is_loading(), kLongWaitMs);
        QCOMPARE(dialog.version_label()->text(), QStringLiteral("2.47.1.2"));
        QVERIFY(dialog.description_label()->text().startsWith(QStringLiteral("Git for Windows focuses on")));
        // The long description is shown whole, on several lines within the dialog.
        QLabel* description = dialog.description_label();
        // Polled because the layout settles only after the dialog is shown and the new text is in
        // place.
        QTRY_VERIFY(description->height() >= 2 * description->fontMetrics().lineSpacing());
        QVERIFY(description->geometry().right() <= dialog.contentsRect().right());
        // A label lower than its height for this width would cut off the last lines.
        QVERIFY(description->height() >= description->heightForWidth(description->width()));
        QCOMPARE(dialog.website_label()->textFormat(), Qt::RichText);
        QCOMPARE(dialog.website_label()->text(),
                 QStringLiteral("<a href=\"https://gitforwindows.org/\">https://gitforwindows.org/</a>"));
        QCOMPARE(fakes_->tool_calls(), (QList<QStringList>{{W, "show", "--id", "Git.Git", "--exact", "--accept-source-agreements",
                                                             "--disable-interactivity"}}));
        QVERIFY(!testing::save_screenshot(&dialog, QStringLiteral("search_details_dialog")).isNull());
        // The link goes to the browser through the opener.
        Q_EMIT dialog.website_label()->linkActivated(QStringLiteral("https://gitforwindows.org/"));
        // The signal was emitted by hand, so this covers the connection from the label to the
        // browser without a mouse click on the link.
        QTRY_COMPARE_WITH_TIMEOUT(fakes_->browser_calls(), QStringList{QStringLiteral("https://gitforwindows.org/")}, kLongWaitMs);
    }

    void details_without_a_fetch_data() {
        QTest::addColumn<std::optional<QString>>("package_id");
        QTest::addColumn<QString>("source");
        // This row has an identifier, so it is the source alone that rules out the fetch.
        QTest::newRow("Chocolatey package") << std::optional<QString>(QStringLiteral("git")) << "chocolatey";
        QTest::newRow("no identifier") << std::optional<QString>() << "winget";
        QTest::newRow("empty identifier") << std::optional<QString>(QString()) << "winget";
    }
    void details_without_a_fetch() {
        QFETCH(std::optional<QString>, package_id);
        QFETCH(QString, source);
        ResultDetailsDialog dialog(QStringLiteral("Git"), package_id, source);
        QVERIFY(!dialog.is_loading());
        for (QLabel* label : QList<QLabel*>{dialog.version_label(), dialog.description_label(), dialog.website_label()}) {
            QCOMPARE(label->text(), QStringLiteral("Not available"));
        }
        // The placeholder shows the identifier, or nothing if there is none. The search stops at
        // direct children so that a label of the same name deeper down is not taken.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("screenPlaceholder"), Qt::FindDirectChildrenOnly)->text(),
                 package_id.value_or(QString()));
        // Together with the empty call list below, this shows that nothing was started at all,
        // rather than started and ended quickly.
        QCOMPARE(JobKeeper::instance()->running_jobs(), 0);
        QCOMPARE(fakes_->tool_calls(), QList<QStringList>());
    }

    void website_is_a_link_only_for_web_addresses_data() {
        QTest::addColumn<QString>("homepage");
        QTest::addColumn<QString>("shown");  // rich text when it starts with "<a "
        // The ampersand is escaped in the link target and in the visible text alike, as both are
        // part of the rich text.
        QTest::newRow("https") << "https://example.org/a?b=1&c=2"
                               << "<a href=\"https://example.org/a?b=1&amp;c=2\">https://example.org/a?b=1&amp;c=2</a>";
        QTest::newRow("http") << "http://example.org/" << "<a href=\"http://example.org/\">http://example.org/</a>";
        // Only http and https become links; other schemes are shown as plain, unclickable text.
        QTest::newRow("file") << "file:///C:/Windows/System32/calc.exe" << "file:///C:/Windows/System32/calc.exe";
        QTest::newRow("javascript") << "javascript:alert(1)" << "javascript:alert(1)";
        // An unescaped quote would end the href attribute and turn the rest of the address into
        // another attribute.
        QTest::newRow("quote stays in the address")
            << "https://e.org/\" onclick=\"x"
            << "<a href=\"https://e.org/&quot; onclick=&quot;x\">https://e.org/&quot; onclick=&quot;x</a>";
        QTest::newRow("markup stays in the address")
            << "https://e.org/<b>x</b>" << "<a href=\"https://e.org/&lt;b&gt;x&lt;/b&gt;\">https://e.org/&lt;b&gt;x&lt;/b&gt;</a>";
        QTest::newRow("no address") << "see the web site" << "see the web site";
    }
    void website_is_a_link_only_for_web_addresses() {
        QFETCH(QString, homepage);
        QFETCH(QString, shown);
        // A Chocolatey package starts no fetch, so no real result can arrive and replace the one
        // handed over next.
        ResultDetailsDialog dialog(QStringLiteral("X"), QStringLiteral("X.X"), QStringLiteral("chocolatey"));
        // Only the homepage is set, which also shows that missing fields fall back to "Not
        // available" one by one.
        dialog.on_details_fetched(AppDetails{.homepage = homepage});
        QCOMPARE(dialog.version_label()->text(), QStringLiteral("Not available"));
        QCOMPARE(dialog.description_label()->text(), QStringLiteral("Not available"));
        QCOMPARE(dialog.website_label()->text(), shown);
        // The format follows the outcome: rich text for a link, plain text otherwise, so markup in
        // a rejected address is not interpreted.
        QCOMPARE(dialog.website_label()->textFormat(), shown.startsWith(QStringLiteral("<a ")) ? Qt::RichText : Qt::PlainText);
    }

    // The details dialog from the card's menu belongs to the page, not the card, and is
    // gone once closed; a fetch still running is dropped.
    void details_from_the_menu() {
        // The fetch must still be running when the dialog is closed.
        fakes_->with_tool_sleep(W, QStringLiteral("show"), 1);
        ResultCard card(QStringLiteral("Git"), QStringLiteral("Git.Git"), W);
        ModalAnswers answers;
        QString title;
        // Runs while the dialog is open, inside run_menu_action(). The title is copied because the
        // dialog no longer exists when it is compared.
        answers.next<ResultDetailsDialog>([&](ResultDetailsDialog* dialog) {
            title = dialog->windowTitle();
            dialog->findChild<QPushButton*>()->click();
        });
        card.run_menu_action(QStringLiteral("details"));
        QCOMPARE(title, QStringLiteral("Details - Git"));
        // Had the card been the parent and the closed dialog been kept, it would be found here.
        QCOMPARE(card.findChildren<ResultDetailsDialog*>().size(), 0);
        // The fetch outlives its dialog, so its job is left to end while the card still exists;
        // its result must then do no harm.
        wait_for_jobs();
    }
};

// Provides main() with a QApplication, which the widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestResultCard)
#include "tst_result_card.moc"
