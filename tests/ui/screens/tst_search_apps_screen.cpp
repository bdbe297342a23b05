// The package search page in process, against the fake "winget" and "choco": the chip
// grid, the catalogue and favourites lists, a search and what it shows, a late search
// result, a list rebuilt while an install runs, a long favourites list, and the favourites
// import and export.

#include "app/favorites_state.h"
#include "app/program_state.h"
#include "app/workers.h"
#include "core/favorites_manager.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/favorites_steps.h"
#include "support/program_look.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/outcome_presenter.h"
#include "ui/screens/modal_answers.h"
#include "ui/screens/result_card.h"
#include "ui/screens/search_apps_screen.h"
#include "utils/paths.h"

#include <QDate>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace keelgate;
using keelgate::testing::BoxSeen;
using keelgate::testing::FakeTools;
using keelgate::testing::ModalAnswers;

namespace {

// Upper bound in milliseconds for waits on background jobs: two minutes. The QTRY macros go on as
// soon as their condition holds, so a passing run never spends this time; a condition that never
// comes true does.
constexpr int kLongWaitMs = 120000;
const QString W = QStringLiteral("winget");
// The command is called "choco", but the rows and cards carry the source "chocolatey". The two are
// not interchangeable: this one goes to the fake tools, the other into expected rows.
const QString C = QStringLiteral("choco");
// Compared word for word with the label of a new page, so a change to the page's hint has to be
// made here as well.
const QString kFirstStatus = QStringLiteral(
    "Type a name and press Search, or pick a category below. If an application doesn't show as installed, go to "
    "Installed Apps or Dashboard and run a scan.");

QString data_file(const QString& name) { return get_app_data_dir() + QLatin1Char('/') + name; }

// "name | id | source | action" of each card.
QStringList describe_cards(const SearchAppsScreen& screen) {
    QStringList out;
    // Only cards that exist are described, not every row of the list. A test that counts the cards
    // of a list longer than the view must call wait_for_later_cards() first, or the last rows may
    // be absent.
    for (ResultCard* card : screen.result_cards()) {
        QString action;
        // A card's action widget is either a label (such as "Installed") or a button (such as
        // "Install"). The cast that doesn't fit gives null, so at most one of these two lines sets
        // the text, and with neither it stays empty.
        if (auto* label = qobject_cast<QLabel*>(card->action_widget())) action = label->text();
        if (auto* button = qobject_cast<QPushButton*>(card->action_widget())) action = button->text();
        out << QStringList{card->name, card->package_id.value_or(QStringLiteral("None")), card->source, action}.join(
            QStringLiteral(" | "));
    }
    return out;
}

// The keys come back in the order of the grid, and every chip is asked. Comparing with a list of
// one key therefore also shows that no second chip is checked.
QStringList checked_chips(const SearchAppsScreen& screen) {
    QStringList keys;
    for (const QString& key : screen.ordered_category_keys()) {
        // The button is used without a null check, so each ordered key must have one. chip_grid()
        // checks this for all fifteen keys.
        if (screen.category_buttons().value(key)->isChecked()) keys << key;
    }
    return keys;
}

// Brings the page to rest. Deletions requested with deleteLater() are sent by name, because
// processEvents() alone leaves them waiting; after this call a QPointer to a dropped card is null.
// Running the other events second lets layouts and queued calls catch up.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The list shown is the favourites in memory by name, row for row.
void check_rows_are_the_favourites_by_name(const SearchAppsScreen& screen) {
    const Favorites& favorites = get_program_state()->favorites()->favorites();
    const QList<ResultRow> shown = screen.shown_rows();
    // The size is checked first so that by_name().at(i) stays in range below. A failing QCOMPARE
    // returns from this helper only: the calling test goes on, although it is already marked as
    // failed.
    QCOMPARE(shown.size(), favorites.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // by_name() is the order of the page, while list() keeps the order of the store. The two
        // differ as soon as a favourite is added that doesn't sort last.
        const FavoriteApp& favorite = favorites.by_name().at(i);
        QCOMPARE(shown.at(i), (ResultRow{favorite.name, favorite.package_id, favorite.source}));
    }
}

// The list's rows below the view get their cards on a later turn of the event loop.
void wait_for_later_cards(const SearchAppsScreen& screen) {
    // Needed before counting cards or taking the last one, since a new list starts with the cards
    // in view. On a timeout this returns to the caller with the test marked as failed.
    QTRY_VERIFY(!screen.result_column()->margin_cards_pending());
}

// Builds the text of the store byte for byte as the tests expect the program to write it: CRLF
// line ends, two-space steps and an empty description. It serves both as input and as the expected
// content, so a change of the written format shows up here.
QByteArray favorite_json(const QList<QStringList>& rows) {
    // Without this case an empty list would come out as an opening bracket, a line break and a
    // closing bracket, not as the two characters "[]".
    if (rows.isEmpty()) return "[]";
    QByteArray out = "[\r\n";
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Name, identifier and source are taken from places 0, 1 and 2, so each row needs three
        // entries. They are put in without JSON escaping: a quote or a backslash in a test name
        // would break the file.
        out += "  {\r\n    \"name\": \"" + rows[i][0].toUtf8() + "\",\r\n    \"package_id\": \"" + rows[i][1].toUtf8() +
               "\",\r\n    \"source\": \"" + rows[i][2].toUtf8() + "\",\r\n    \"description\": \"\"\r\n";
        // A comma follows every object but the last, as JSON allows no trailing one. With two
        // rows, i = 0 gives "}," and i = 1 gives "}".
        out += i + 1 < rows.size() ? "  },\r\n" : "  }\r\n";
    }
    return out + "]";
}

// The store holds `rows` (name, identifier, source), and the program state's favourites
// are read from it, as at the program's start.
bool store_favourites(const QList<QStringList>& rows) {
    // The order matters: the file is written first and memory is loaded from it. If the write
    // fails, the reload is skipped and the caller gets false, so no test runs on the favourites of
    // an earlier state.
    return testing::write_file(data_file(QStringLiteral("favorites.json")), favorite_json(rows)) && testing::reload_favorites();
}

// A store of `count` favourites, "Fav 00000" to "Fav <count - 1>", written in reverse order.
void write_numbered_favourites(int count) {
    QList<QStringList> rows;
    // Counting down makes the store's order the opposite of the page's: a count of 3 stores 00002,
    // 00001, 00000. A page that showed the rows in file order would then fail the tests that
    // expect "Fav 00000" first.
    for (int i = count - 1; i >= 0; --i) {
        // Padding to five digits makes the order of the texts equal to the order of the numbers.
        // Without it "Fav 10" would sort before "Fav 2", and a row's index would no longer tell
        // its name.
        const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        rows.append({QStringLiteral("Fav ") + number, QStringLiteral("Vendor.Fav") + number, QStringLiteral("winget")});
    }
    QVERIFY(store_favourites(rows));
}

// The page shown with its Favorites list of `count` numbered favourites; false when the
// window did not appear.
bool show_numbered_favourites(SearchAppsScreen& screen, int count) {
    write_numbered_favourites(count);
    // A failed QVERIFY in write_numbered_favourites() just returns from that function. Asking for
    // the test's state is how this one learns of it, and it can't use QVERIFY itself because it
    // returns a value.
    if (QTest::currentTestFailed()) return false;
    screen.resize(1000, 640);
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen)) return false;
    // Clicked after the window is up and sized, so the cards are chosen for the real height of the
    // view.
    screen.category_buttons().value(QStringLiteral("Favorites"))->click();
    return true;
}

QScrollBar* list_scroll_bar(const SearchAppsScreen& screen) {
    // A scroll area makes its viewport the parent of the widget it holds. The way up from the
    // column is thus two steps: the viewport, then the scroll area that owns the bar. A column
    // placed elsewhere gives null.
    QWidget* viewport = screen.result_column()->parentWidget();
    auto* scroll = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
    return scroll ? scroll->verticalScrollBar() : nullptr;
}

// Answers the next file dialog with `path` (empty: cancels it), noting the proposed file.
std::function<void(QFileDialog*)> choose_file(const QString& path, QString* proposed = nullptr, QString* caption = nullptr) {
    // The answer runs later, when the dialog is open, so the path and the two pointers are
    // captured by value. The variables that the pointers lead to must live until then.
    return [=](QFileDialog* dialog) {
        // Read before selectFile() below replaces the selection, or the noted name would be the
        // answer's own and not the one the page proposed.
        if (proposed) *proposed = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        if (caption) *caption = dialog->windowTitle();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // QFileDialog declares accept() as protected, so it can't be called directly from here;
        // the meta-object reaches it by name.
        QMetaObject::invokeMethod(dialog, "accept");
    };
}

}  // namespace

// Each test builds its own page on the stack, so the page is destroyed before cleanup() runs. The
// program state and the data folder outlive the tests, which is why init() puts both back to
// empty. The fakes live from init() to the end of cleanup().
class TestSearchAppsScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;

private Q_SLOTS:
    // Runs once, before the first init(). What is set here holds for the whole run; anything a
    // test can change belongs in init().
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
        // The outcome boxes, as the program shows them.
        get_outcome_presenter();
        // Qt's own file dialog, driven like any other window.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    void init() {
        // Waits for writes that the test before may have left running. One that ended after the
        // removal below would bring its favourites file back into this test.
        QVERIFY(testing::favorites_written());
        testing::remove_matching(get_app_data_dir(), {QStringLiteral("favorites*"), QStringLiteral("installed_index*")});
        // Memory is read again after the files are gone, so the favourites start out empty there
        // too. Removing the files alone would leave the last test's favourites in the program
        // state.
        QVERIFY(testing::reload_favorites());
        fakes_ = std::make_unique<FakeTools>();
    }
    void cleanup() {
        // Jobs have to end before the fakes are taken down, because a search or an install still
        // running depends on them. Events are then run with the fakes still in place, and they go
        // last.
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, kLongWaitMs);
        settle();
        fakes_.reset();
    }

    void new_page() {
        SearchAppsScreen screen;
        QCOMPARE(screen.status_label()->text(), kFirstStatus);
        QCOMPARE(screen.status_label()->textFormat(), Qt::PlainText);
        QCOMPARE(screen.search_box()->placeholderText(), QStringLiteral("Search for software..."));
        QCOMPARE(screen.search_button()->text(), QStringLiteral("Search"));
        QVERIFY(screen.search_button()->isEnabled());
        QCOMPARE(screen.import_button()->toolTip(), QStringLiteral("Import favorites from a JSON file"));
        QCOMPARE(screen.export_button()->toolTip(), QStringLiteral("Export favorites to a JSON file"));
        QCOMPARE(checked_chips(screen), QStringList());
        // The page is not shown in this test, so isVisible() would be false for all its children.
        // isHidden() asks whether the header itself was hidden.
        QVERIFY(screen.column_header()->isHidden());
        QCOMPARE(screen.result_cards().size(), 0);
        QCOMPARE(screen.active_category(), std::nullopt);
        QCOMPARE(screen.findChild<QLabel*>(QStringLiteral("screenTitle"))->text(), QStringLiteral("Search Apps"));
    }

    void chip_grid() {
        SearchAppsScreen screen;
        const QStringList expected{"Favorites", "Browsers", "Communication", "Compression & File Management", "Development",
                                   "Filesharing", "Gaming", "Graphics & Design", "Internet", "Messaging", "Multimedia",
                                   "Productivity & Office", "Security & Privacy", "System Utilities", "Others"};
        // The order is checked as well as the keys: the icons below are matched by index, and the
        // grid test walks the chips in this order.
        QCOMPARE(screen.ordered_category_keys(), expected);
        const QStringList icons{"fa5s.star", "fa5s.globe", "fa5s.video", "fa5s.folder-open", "fa5s.code",
                                "fa5s.exchange-alt", "fa5s.gamepad", "fa5s.paint-brush", "fa5s.wifi", "fa5s.comment-dots",
                                "fa5s.play-circle", "fa5s.file-alt", "fa5s.shield-alt", "fa5s.tools", "fa5s.ellipsis-h"};
        for (int i = 0; i < expected.size(); ++i) {
            CategoryButton* chip = screen.category_buttons().value(expected[i]);
            QVERIFY(chip);
            QCOMPARE(chip->objectName(), QStringLiteral("categoryChip"));
            QString escaped = expected[i];
            // A single "&" in a button's text marks the next character as a shortcut and isn't
            // drawn, so the page doubles it: "Graphics & Design" is held as "  Graphics &&
            // Design". replace() changes the string in place, hence the copy, which leaves
            // expected[i] whole for the checks below.
            QCOMPARE(chip->text(), QStringLiteral("  ") + escaped.replace(QLatin1Char('&'), QStringLiteral("&&")));
            QCOMPARE(chip->toolTip(), expected[i]);
            QVERIFY(chip->isCheckable());
            QVERIFY(chip->shortcut().isEmpty());
            QCOMPARE(search_apps_screen::category_icon(expected[i]), icons[i]);
        }
        // A key with no icon of its own gets a general one instead of an empty name.
        QCOMPARE(search_apps_screen::category_icon(QStringLiteral("Unknown")), QStringLiteral("fa5s.th-large"));
        CategoryButton empty(QStringLiteral("Unknown"), QString());
        QCOMPARE(empty.text(), QStringLiteral("  "));
        // A grid filled row by row, as many columns as the width holds (five at most), each
        // chip as wide as its text needs in bold and 32 pixels high.
        for (const int width : {1400, 1000, 600}) {
            screen.resize(width, 640);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            settle();
            QList<CategoryButton*> chips;
            for (const QString& key : expected) chips << screen.category_buttons().value(key);
            QList<int> lefts;
            for (qsizetype i = 0; i < chips.size(); ++i) {
                const CategoryButton* chip = chips[i];
                QCOMPARE(chip->height(), CategoryButton::kHeight);
                QVERIFY2(chip->width() >= chip->sizeHint().width(), qPrintable(expected[i]));
                QVERIFY(chip->geometry().right() < screen.width());
                // Two neighbours at the same height must not overlap: the second starts to the
                // right of the first one's edge. The next line covers the other case, where a chip
                // begins a new row and must lie wholly below the one before it.
                if (i > 0 && chip->y() == chips[i - 1]->y()) QVERIFY(chip->x() > chips[i - 1]->geometry().right());
                if (i > 0 && chip->y() != chips[i - 1]->y()) QVERIFY(chip->y() > chips[i - 1]->geometry().bottom());
                // Collects the left edges of the first row. Their number is the number of columns,
                // and they serve as the pattern for all later rows.
                if (chip->y() == chips[0]->y()) lefts << chip->x();
            }
            // The lower bound also keeps the modulo below from dividing by zero. With five
            // columns, chip 7 has to stand at lefts[2], the third place of the second row.
            QVERIFY(lefts.size() >= 1 && lefts.size() <= 5);
            if (width == 1400) QCOMPARE(lefts.size(), 5);
            // Every row starts at the left edge, in the columns of the first row.
            for (qsizetype i = 0; i < chips.size(); ++i) QCOMPARE(chips[i]->x(), lefts[i % lefts.size()]);
            QVERIFY(!testing::save_screenshot(&screen, QStringLiteral("search_apps_chips_%1").arg(width)).isNull());
        }
    }

    void search_row_and_chips_stay_in_place_on_the_first_category() {
        // The two-line hint gives way to a one-line count: nothing above the list moves.
        SearchAppsScreen screen;
        screen.resize(924, 640);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        settle();
        // The positions are taken in the page's coordinates. A widget's own y() is relative to its
        // parent and would stay the same if the whole row moved down.
        const int box_top = screen.search_box()->mapTo(&screen, QPoint()).y();
        const int chip_top = screen.category_buttons().value(QStringLiteral("Favorites"))->mapTo(&screen, QPoint()).y();
        QTest::mouseClick(screen.category_buttons().value(QStringLiteral("Browsers")), Qt::LeftButton);
        settle();
        QCOMPARE(screen.search_box()->mapTo(&screen, QPoint()).y(), box_top);
        QCOMPARE(screen.category_buttons().value(QStringLiteral("Favorites"))->mapTo(&screen, QPoint()).y(), chip_top);
    }

    void category_lists_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        // The expected cards are in the form of describe_cards(), and the counts are those of the
        // built-in catalogue. An application added to a category changes its row here; the sizes
        // of "Gaming" (14) and "Others" (10) are also written out in later tests.
        QTest::newRow("Browsers") << "Browsers" << 13 << "Brave | BraveSoftware.BraveBrowser | winget | Install"
                                  << "Zen Browser | Zen-Team.Zen-Browser | winget | Install";
        QTest::newRow("Productivity & Office") << "Productivity & Office" << 22
                                               << "Adobe Acrobat Reader | Adobe.Acrobat.Reader.64-bit | winget | Install"
                                               << "WPS Office | Kingsoft.WPSOffice | winget | Install";
        // Letter case is ignored: "balenaEtcher" sorts among the B's.
        QTest::newRow("Others") << "Others" << 10 << "balenaEtcher | balena.Etcher | winget | Install"
                                << "Wise Registry Cleaner | WiseCleaner.WiseRegistryCleaner | winget | Install";
    }
    void category_lists() {
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        SearchAppsScreen screen;
        // Text is put in the box first so that the check below means something: picking a chip has
        // to clear it.
        screen.search_box()->setText(QStringLiteral("vlc"));
        screen.category_buttons().value(key)->click();
        QCOMPARE(screen.search_box()->text(), QString());
        QCOMPARE(checked_chips(screen), QStringList{key});
        wait_for_later_cards(screen);
        const QStringList cards = describe_cards(screen);
        QCOMPARE(cards.size(), count);
        QCOMPARE(cards.first(), first);
        QCOMPARE(cards.last(), last);
        QVERIFY(!screen.column_header()->isHidden());
        QCOMPARE(screen.status_label()->text(), QStringLiteral("%1 recommended applications in this category.").arg(count));
        // The same chip again: the same list, still checked.
        screen.category_buttons().value(key)->click();
        // Another click on a checkable button can switch it off. The page must keep the chip down,
        // since its list is still the one shown.
        QCOMPARE(checked_chips(screen), QStringList{key});
        QCOMPARE(describe_cards(screen), cards);
    }

    void search_shows_both_managers_in_order() {
        fakes_->with_tool_output(W, QStringLiteral("search vlc"), testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")));
        // The fake prints one package a line, as name and version with a bar between them. The
        // second name holds markup, to show that it reaches the card as plain characters.
        fakes_->with_tool_output(C, QStringLiteral("search vlc"), "vlc|3.0.21\nvlc<b>|1.0\n");
        // One signature is stored, and it must match exactly one of the first two results: "VLC
        // media player" is shown as installed, while "VLC media player Nightly", which merely
        // begins the same, still offers the install.
        testing::write_file(data_file(QStringLiteral("installed_index.json")), R"({"signatures": ["vlcmediaplayer"]})");

        SearchAppsScreen screen;
        screen.category_buttons().value(QStringLiteral("Browsers"))->click();
        // The blanks around the word are typed on purpose: the tools must get "vlc" without them,
        // while the box keeps what the user typed.
        QTest::keyClicks(screen.search_box(), QStringLiteral("  vlc "));
        QTest::keyClick(screen.search_box(), Qt::Key_Return);
        // A second Return while the search runs does nothing.
        QTest::keyClick(screen.search_box(), Qt::Key_Return);
        screen.search_button()->click();
        QVERIFY(screen.is_searching());
        QCOMPARE(checked_chips(screen), QStringList());
        QCOMPARE(screen.active_category(), std::nullopt);
        QCOMPARE(screen.search_button()->text(), QStringLiteral("Searching..."));
        QVERIFY(!screen.search_button()->isEnabled());
        QCOMPARE(screen.status_label()->text(), QStringLiteral("Searching, this may take a few seconds..."));
        // The old list is cleared when the search starts, not when its result arrives, so the
        // Browsers cards are gone while the tools still run.
        QCOMPARE(screen.result_cards().size(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!screen.is_searching(), kLongWaitMs);
        QCOMPARE(screen.search_button()->text(), QStringLiteral("Search"));
        QVERIFY(screen.search_button()->isEnabled());
        QCOMPARE(screen.search_box()->text(), QStringLiteral("  vlc "));
        const QStringList cards = describe_cards(screen);
        QCOMPARE(cards.first(), QStringLiteral("VLC media player | VideoLAN.VLC | winget | Installed"));
        QCOMPARE(cards.at(1), QStringLiteral("VLC media player Nightly | VideoLAN.VLC.Nightly | winget | Install"));
        // Taken from the end because Chocolatey's results follow all of winget's. Its packages
        // have no separate identifier here: the name stands in both places.
        QCOMPARE(cards.mid(cards.size() - 2),
                 (QStringList{"vlc | vlc | chocolatey | Install", "vlc<b> | vlc<b> | chocolatey | Install"}));
        QCOMPARE(screen.status_label()->text(), QStringLiteral("%1 results found.").arg(cards.size()));
        QVERIFY(!screen.column_header()->isHidden());
        int searches = 0;
        // Entry 0 of a call is the tool and entry 1 its first argument. The comparison adds 1 for
        // a search and 0 for anything else; value(1) gives an empty string for a call without
        // arguments. Two in total means one search per manager, despite two Returns and a click.
        for (const QStringList& call : fakes_->tool_calls()) searches += call.value(1) == QLatin1String("search");
        QCOMPARE(searches, 2);
        // Only the first three entries are compared, so further arguments after the query don't
        // matter to this test.
        QCOMPARE(fakes_->tool_calls().first().mid(0, 3), (QStringList{W, "search", "vlc"}));
        QCOMPARE(fakes_->tool_calls().last().mid(0, 3), (QStringList{C, "search", "vlc"}));

        screen.resize(1000, 640);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QVERIFY(!testing::save_screenshot(&screen, QStringLiteral("search_apps_results")).isNull());
    }

    void blank_query_is_ignored() {
        SearchAppsScreen screen;
        screen.category_buttons().value(QStringLiteral("Gaming"))->click();
        screen.search_box()->setText(QStringLiteral("   \t"));
        screen.search_button()->click();
        QVERIFY(!screen.is_searching());
        QCOMPARE(checked_chips(screen), QStringList{QStringLiteral("Gaming")});
        // No call of any kind is recorded, so the blank query is dropped before a tool is started,
        // and the category picked before keeps its chip.
        QCOMPARE(fakes_->tool_calls(), QList<QStringList>());
    }

    void search_without_tools_finds_nothing() {
        fakes_->without_tool(W);
        fakes_->without_tool(C);
        // PATH holds just the fakes' folder, from which both tools were taken out. A real winget
        // or choco on the machine would otherwise be found and could return results.
        const testing::ScopedEnv path("PATH", fakes_->bin_dir().toLocal8Bit());
        SearchAppsScreen screen;
        // A category is opened first so that the column header is showing; the empty result then
        // has something to hide.
        screen.category_buttons().value(QStringLiteral("Browsers"))->click();
        QVERIFY(!screen.column_header()->isHidden());
        screen.search_box()->setText(QStringLiteral("vlc"));
        screen.search_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!screen.is_searching(), kLongWaitMs);
        QCOMPARE(screen.result_cards().size(), 0);
        QVERIFY(screen.column_header()->isHidden());
        QCOMPARE(screen.status_label()->text(),
                 QStringLiteral("No results found. This is expected on non-Windows systems, if no detection source is "
                                "available, or if nothing matched your search."));
    }

    // A chip picked while the search runs keeps its list: the late result is dropped and
    // only the Search button comes back.
    void late_search_result_keeps_the_picked_category() {
        fakes_->with_tool_output(W, QStringLiteral("search"), testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")));
        SearchAppsScreen screen;
        screen.search_box()->setText(QStringLiteral("vlc"));
        screen.search_button()->click();
        // The chip is clicked before the event loop has turned, so the search's result can't have
        // reached the page yet.
        screen.category_buttons().value(QStringLiteral("Gaming"))->click();
        wait_for_later_cards(screen);
        const QStringList gaming = describe_cards(screen);
        QCOMPARE(gaming.size(), 14);
        // A precondition of the test: if the search were already over here, its result would not
        // be late and the checks below would prove nothing.
        QVERIFY(screen.is_searching());
        QTRY_VERIFY_WITH_TIMEOUT(!screen.is_searching(), kLongWaitMs);
        QCOMPARE(describe_cards(screen), gaming);
        QCOMPARE(checked_chips(screen), QStringList{QStringLiteral("Gaming")});
        QCOMPARE(screen.status_label()->text(), QStringLiteral("14 recommended applications in this category."));
        QCOMPARE(screen.search_button()->text(), QStringLiteral("Search"));
        QVERIFY(screen.search_button()->isEnabled());
    }

    // A chip clicked while a card installs: the card goes, the install goes on, and its
    // failure is shown all the same; meanwhile no other card offers an install.
    void chip_during_an_install() {
        // The install takes a second, which leaves time to change the list while it runs, and then
        // ends with code 1, so that there is a failure to report.
        fakes_->with_tool_sleep(W, QStringLiteral("install"), 1);
        fakes_->with_tool_exit(W, QStringLiteral("install"), 1);
        SearchAppsScreen screen;
        screen.category_buttons().value(QStringLiteral("Browsers"))->click();
        QPointer<ResultCard> card = screen.result_cards().first();
        // Copied now, because the card is deleted before the box that must name the package
        // appears.
        const QString name = card->name;
        ModalAnswers answers;
        BoxSeen box;
        // The answer is set up before the install starts, and the record it fills is declared in
        // this test, so it is still there when the box comes.
        answers.next<QMessageBox>(testing::record_box(&box));
        qobject_cast<QPushButton*>(card->action_widget())->click();
        QVERIFY(card->is_installing());
        screen.category_buttons().value(QStringLiteral("Others"))->click();
        settle();
        QVERIFY(card.isNull());
        for (ResultCard* other : screen.result_cards()) {
            auto* button = qobject_cast<QPushButton*>(other->action_widget());
            // A card without a button offers no install and passes. Where there is a button it has
            // to be disabled, since one package operation runs at a time.
            QVERIFY(!button || !button->isEnabled());
        }
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(box.title, QStringLiteral("Install failed"));
        QVERIFY2(box.text.contains(name), qPrintable(box.text));
        // The box can be answered before the program state is free again. The buttons are enabled
        // once it is, so the check below waits for that.
        QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_busy(), kLongWaitMs);
        QCOMPARE(screen.result_cards().size(), 10);
        for (ResultCard* other : screen.result_cards()) {
            auto* button = qobject_cast<QPushButton*>(other->action_widget());
            QVERIFY(!button || button->isEnabled());
        }
    }

    // A search result arriving while a card's box is open drops the card, not the box.
    void late_result_while_a_card_box_is_open() {
        fakes_->with_tool_exit(W, QStringLiteral("install"), 1);
        fakes_->with_tool_output(W, QStringLiteral("search"), testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")));
        fakes_->with_tool_sleep(W, QStringLiteral("search"), 1);
        SearchAppsScreen screen;
        screen.search_box()->setText(QStringLiteral("vlc"));
        screen.search_button()->click();
        // A card of an earlier list is not there any more; search results bring new ones.
        QTRY_VERIFY_WITH_TIMEOUT(!screen.is_searching(), kLongWaitMs);
        QPointer<ResultCard> card = screen.result_cards().first();
        ModalAnswers answers;
        BoxSeen box;
        bool searched_meanwhile = false;
        // Runs while the box is open, inside the box's own event loop. The variables are captured
        // by reference, which works because the test waits for all answers before it leaves this
        // scope.
        answers.next<QMessageBox>([&](QMessageBox* open_box) {
            // While the box is open, another search comes back and rebuilds the list.
            screen.search_button()->click();
            QTRY_VERIFY_WITH_TIMEOUT(!screen.is_searching(), kLongWaitMs);
            settle();
            searched_meanwhile = card.isNull();
            // The recorder is called last, by hand, so that the box stays open during the whole
            // second search. Using it as the answer itself would have dealt with the box before
            // the list was rebuilt.
            testing::record_box(&box)(open_box);
        });
        card->start_install(true);
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QVERIFY(searched_meanwhile);
        QCOMPARE(box.title, QStringLiteral("Install failed"));
        QVERIFY(card.isNull());
        QVERIFY(!screen.result_cards().isEmpty());
    }

    void favourites_from_the_cards() {
        SearchAppsScreen screen;
        screen.category_buttons().value(QStringLiteral("Favorites"))->click();
        QCOMPARE(screen.result_cards().size(), 0);
        QVERIFY(screen.column_header()->isHidden());
        QCOMPARE(screen.status_label()->text(), QStringLiteral("0 favorite applications."));

        screen.category_buttons().value(QStringLiteral("Browsers"))->click();
        wait_for_later_cards(screen);
        const QList<ResultCard*> browsers = screen.result_cards();
        // The second card is added before the first. The file keeps the order of adding (Chromium,
        // Brave) and the page sorts by name (Brave, Chromium), so the two checks below can tell
        // the orders apart.
        browsers.at(1)->run_menu_action(QStringLiteral("favorite_toggle"));  // Chromium
        browsers.at(0)->run_menu_action(QStringLiteral("favorite_toggle"));  // Brave
        // The file is written in the background, so it must be waited for before its bytes are
        // read.
        QVERIFY(testing::favorites_written());
        QCOMPARE(testing::read_file(data_file(QStringLiteral("favorites.json"))),
                 favorite_json({{"Chromium", "Hibbiki.Chromium", "winget"}, {"Brave", "BraveSoftware.BraveBrowser", "winget"}}));
        // A catalogue list stays as it is.
        settle();
        // These are pointers: the cards must be the same objects, not new ones with equal content.
        QCOMPARE(screen.result_cards(), browsers);

        screen.category_buttons().value(QStringLiteral("Favorites"))->click();
        QCOMPARE(describe_cards(screen), (QStringList{"Brave | BraveSoftware.BraveBrowser | winget | Install",
                                                      "Chromium | Hibbiki.Chromium | winget | Install"}));
        QCOMPARE(screen.status_label()->text(), QStringLiteral("2 favorite applications."));
        QVERIFY(!screen.column_header()->isHidden());
        // Removing one from its own card drops it from the Favorites list.
        screen.result_cards().first()->run_menu_action(QStringLiteral("favorite_toggle"));
        settle();
        QCOMPARE(describe_cards(screen), QStringList{"Chromium | Hibbiki.Chromium | winget | Install"});
        // A count of one has its own wording, without the plural "s".
        QCOMPARE(screen.status_label()->text(), QStringLiteral("1 favorite application."));
        QVERIFY(testing::favorites_written());
        QCOMPARE(testing::read_file(data_file(QStringLiteral("favorites.json"))),
                 favorite_json({{"Chromium", "Hibbiki.Chromium", "winget"}}));
    }

    // Ten thousand favourites: the page makes cards only for the rows near the view, and
    // scrolling brings those of later rows.
    void long_favourites_list_builds_only_the_cards_near_the_view() {
        SearchAppsScreen screen;
        QVERIFY(show_numbered_favourites(screen, 10000));
        QCOMPARE(screen.status_label()->text(), QStringLiteral("10000 favorite applications."));
        // shown_rows() is the whole list, with or without cards. result_cards() is the small part
        // of it that has widgets, which is why the two sizes are checked against such different
        // numbers.
        QCOMPARE(screen.shown_rows().size(), 10000);
        QCOMPARE(screen.shown_rows().first().name, QStringLiteral("Fav 00000"));
        QCOMPARE(screen.shown_rows().last().package_id, QStringLiteral("Vendor.Fav09999"));
        QVERIFY(!screen.column_header()->isHidden());
        QTRY_VERIFY(!screen.result_cards().isEmpty() && screen.result_cards().first()->isVisible());
        settle();
        QVERIFY2(screen.result_cards().size() < 60, qPrintable(QString::number(screen.result_cards().size())));
        // Looking through the children also finds cards the column has let go of but that still
        // exist. Equal counts mean none is left over.
        QCOMPARE(screen.findChildren<ResultCard*>().size(), screen.result_cards().size());
        // A few hundred widgets in all, where a card per row would make some eighty thousand.
        QVERIFY2(screen.findChildren<QWidget*>().size() < 1000, qPrintable(QString::number(screen.findChildren<QWidget*>().size())));
        QCOMPARE(describe_cards(screen).first(), QStringLiteral("Fav 00000 | Vendor.Fav00000 | winget | Install"));

        // reveal() scrolls to the row and returns its card. Row 9999 is the last, as rows are
        // counted from 0.
        ResultCard* last = screen.result_column()->reveal(9999);
        QVERIFY(last);
        QTRY_VERIFY(last->isVisible());
        QCOMPARE(describe_cards(screen).last(), QStringLiteral("Fav 09999 | Vendor.Fav09999 | winget | Install"));
        settle();
        QVERIFY(screen.result_cards().size() < 60);
        QCOMPARE(screen.result_column()->card_at(0), nullptr);

        // Another list starts at its top.
        screen.category_buttons().value(QStringLiteral("Browsers"))->click();
        QCOMPARE(list_scroll_bar(screen)->value(), 0);
        QCOMPARE(screen.result_column()->card_at(0)->name, QStringLiteral("Brave"));
    }

    // Removing a favourite from its card in a long Favorites list drops only that row: the
    // other cards stay as they are, and so does the view.
    void a_favourite_toggle_keeps_the_list() {
        SearchAppsScreen screen;
        QVERIFY(show_numbered_favourites(screen, 10000));
        ResultColumn* column = screen.result_column();
        QVERIFY(column->reveal(5000));
        QScrollBar* bar = list_scroll_bar(screen);
        settle();
        const int scrolled = bar->value();
        // Taken after events have settled, so the three cards belong to the final position. The
        // guarded pointers tell a kept card from one that was deleted and built again.
        const QPointer<ResultCard> above = column->card_at(4999);
        const QPointer<ResultCard> removed = column->card_at(5000);
        const QPointer<ResultCard> below = column->card_at(5001);
        QVERIFY(above && removed && below);

        removed->run_menu_action(QStringLiteral("favorite_toggle"));
        settle();
        QVERIFY(removed.isNull());
        QCOMPARE(screen.status_label()->text(), QStringLiteral("9999 favorite applications."));
        QCOMPARE(screen.shown_rows().size(), 9999);
        // The row after the removed one takes its place: index 5000 held "Fav 05000" and now holds
        // "Fav 05001". The card "below" must therefore be found at 5000, being moved and not
        // rebuilt.
        QCOMPARE(screen.shown_rows().at(5000).name, QStringLiteral("Fav 05001"));
        QCOMPARE(column->card_at(4999), above.data());
        QCOMPARE(column->card_at(5000), below.data());
        // The gap left by the removed card is closed, with just the usual spacing between its
        // former neighbours.
        QCOMPARE(below->y(), above->y() + above->height() + ResultColumn::kSpacing);
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(screen.active_category().value_or(QString()), QStringLiteral("Favorites"));
        QVERIFY(!get_program_state()->favorites()->contains(QStringLiteral("Vendor.Fav05000")));
        QVERIFY(testing::favorites_written());
        // Reads the store anew, so the count proves what was written and not what memory holds.
        QCOMPARE(load_favorites().size(), 9999);
    }

    // The Favorites list follows the favourites in memory while it is shown: one added or
    // removed, in view or above it, shows at once, and the view stays where it was.
    void favourites_list_follows_changes_while_shown_data() {
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("package_id");
        // "Fav 05000 new" sorts directly after "Fav 05000" and lands at index 5001, near the
        // revealed row. In the next case the new row lands at index 11, far above, and pushes
        // every row in view down by one.
        QTest::newRow("added in view") << true << QStringLiteral("Fav 05000 new") << QStringLiteral("Other.New");
        QTest::newRow("added above the view") << true << QStringLiteral("Fav 00010 new") << QStringLiteral("Other.New");
        QTest::newRow("removed in view") << false << QStringLiteral("Fav 05000") << QStringLiteral("Vendor.Fav05000");
        QTest::newRow("removed above the view") << false << QStringLiteral("Fav 00010") << QStringLiteral("Vendor.Fav00010");
    }
    void favourites_list_follows_changes_while_shown() {
        QFETCH(bool, add);
        QFETCH(QString, name);
        QFETCH(QString, package_id);
        SearchAppsScreen screen;
        QVERIFY(show_numbered_favourites(screen, 10000));
        ResultColumn* column = screen.result_column();
        QVERIFY(column->reveal(5000));
        QTRY_VERIFY(!column->margin_cards_pending());
        settle();
        QScrollBar* bar = list_scroll_bar(screen);
        const int scrolled = bar->value();

        // The change is made in the program state and not through a card, so the page has to hear
        // of it by itself.
        FavoritesState* favorites = get_program_state()->favorites();
        if (add) {
            favorites->add(FavoriteApp{name, package_id, QStringLiteral("chocolatey"), {}});
        } else {
            favorites->remove(package_id);
        }
        // Checked before any event runs: the page follows the change within the call. From 10000,
        // one added makes 10001 and one removed 9999.
        QCOMPARE(screen.status_label()->text(), QStringLiteral("%1 favorite applications.").arg(add ? 10001 : 9999));
        // The bar keeps its value in all four cases. When a row comes or goes above the view, the
        // rows on screen therefore shift by one place.
        QCOMPARE(bar->value(), scrolled);
        QTRY_VERIFY(!column->margin_cards_pending());
        settle();

        // The rows are the favourites by name, and each card shows the row at its place.
        check_rows_are_the_favourites_by_name(screen);
        const QList<ResultRow> shown = screen.shown_rows();
        // With `add` set the name must be found, and without it the name must be gone; comparing
        // the two values covers both cases.
        QCOMPARE(std::any_of(shown.cbegin(), shown.cend(), [&](const ResultRow& row) { return row.name == name; }), add);
        const QList<ResultCard*> cards = screen.result_cards();
        QVERIFY(!cards.isEmpty());
        const int pitch = cards.first()->height() + ResultColumn::kSpacing;
        for (const ResultCard* card : cards) {
            // Rows lie at a fixed distance, the card's height plus the spacing, so a card's top
            // gives its index: a top of three pitches is row 3.
            const ResultRow& row = shown.at(card->y() / pitch);
            QCOMPARE((ResultRow{card->name, card->package_id, card->source}), row);
        }
        QCOMPARE(screen.findChildren<ResultCard*>().size(), cards.size());
        QVERIFY(testing::favorites_written());
    }

    // Changes one after another from the cards, each while the last one's write may still
    // run, in a list where one identifier is stored twice under two names: the list shown
    // is the favourites by name row for row, and the file ends as memory holds them.
    void changes_while_a_write_runs() {
        SearchAppsScreen screen;
        QList<QStringList> rows;
        for (int i = 0; i < 2000; ++i) {
            const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
            rows.append({QStringLiteral("Fav ") + number, QStringLiteral("Vendor.Fav") + number, QStringLiteral("winget")});
        }
        // The identifier of "Fav 00001" again, under another name and source. It sorts before all
        // the "Fav" rows and so becomes row 0 of 2001.
        rows.append({QStringLiteral("Another Name"), QStringLiteral("Vendor.Fav00001"), QStringLiteral("chocolatey")});
        QVERIFY(store_favourites(rows));
        screen.resize(1000, 640);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.category_buttons().value(QStringLiteral("Favorites"))->click();
        settle();
        QCOMPARE(screen.shown_rows().size(), 2001);
        QCOMPARE(screen.shown_rows().first().name, QStringLiteral("Another Name"));

        // Vendor.Fav00001 goes with both its rows; then three more, a card at a time.
        for (const qsizetype index : {qsizetype(2), qsizetype(0), qsizetype(1000), qsizetype(1996)}) {
            // Each index counts in the list as the removals before it left it. 2 is "Fav 00001",
            // below "Another Name" and "Fav 00000"; then 0 is "Fav 00000", 1000 is "Fav 01002",
            // and 1996 is the last row, "Fav 01999". No events are run between the steps, so the
            // list has to follow at once.
            ResultCard* card = screen.result_column()->reveal(index);
            QVERIFY(card);
            card->run_menu_action(QStringLiteral("favorite_toggle"));
        }
        // Back from a catalogue card, then the Favorites list again.
        screen.category_buttons().value(QStringLiteral("Browsers"))->click();
        ResultCard* brave = screen.result_column()->card_at(0);
        QVERIFY(brave);
        brave->run_menu_action(QStringLiteral("favorite_toggle"));
        screen.category_buttons().value(QStringLiteral("Favorites"))->click();
        settle();

        const Favorites& favorites = get_program_state()->favorites()->favorites();
        // 2001 rows, less the two that shared an identifier, less three more, plus Brave from the
        // catalogue: 1997.
        QCOMPARE(favorites.size(), 1997);
        check_rows_are_the_favourites_by_name(screen);
        QVERIFY(!favorites.contains(QStringLiteral("Vendor.Fav00001")));
        QVERIFY(favorites.contains(QStringLiteral("BraveSoftware.BraveBrowser")));
        QVERIFY(testing::favorites_written());
        // Compares content and order. If an earlier write could end after a later one and win, the
        // file would be behind memory here.
        QCOMPARE(load_favorites(), favorites.list());
        QCOMPARE(favorites.list().last().package_id, QStringLiteral("BraveSoftware.BraveBrowser"));
    }

    // A card that leaves the list while its menu is open: the menu belongs to the page, and
    // choosing an entry afterwards does nothing.
    void a_card_leaving_while_its_menu_is_open() {
        SearchAppsScreen screen;
        QVERIFY(show_numbered_favourites(screen, 1000));
        QTRY_VERIFY(!screen.result_cards().isEmpty() && screen.result_cards().first()->isVisible());
        QPointer<ResultCard> card = screen.result_cards().first();
        ModalAnswers answers;
        bool gone_while_open = false;
        QString menu_parent;
        answers.next<QMenu>([&](QMenu* menu) {
            // The class of the parent is noted while the menu is open. If the card were the
            // parent, deleting the card would take the open menu with it.
            menu_parent = QString::fromLatin1(menu->parentWidget()->metaObject()->className());
            // Going to the last row takes row 0 out of reach, so its card is dropped. The deletion
            // is then sent by hand, as the menu is still open and the test needs the card gone at
            // this point.
            screen.result_column()->reveal(999);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            gone_while_open = card.isNull();
            for (QAction* action : menu->actions()) {
                if (action->data().toString() == QLatin1String("favorite_toggle")) menu->setActiveAction(action);
            }
            // Return chooses the entry made active above, whose card no longer exists.
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at(card->width() / 2, card->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, card->mapToGlobal(at));
        // Sent and not posted: the call comes back after the menu has been opened and answered, so
        // the checks can follow without a wait.
        QApplication::sendEvent(card, &event);
        QVERIFY(answers.all_answered());
        QCOMPARE(menu_parent, QStringLiteral("keelgate::SearchAppsScreen"));
        QVERIFY(gone_while_open);
        // "Fav 00000" was a favourite and still is, so the chosen entry had no effect.
        QVERIFY(get_program_state()->favorites()->contains(QStringLiteral("Vendor.Fav00000")));
        QCOMPARE(screen.shown_rows().size(), 1000);
        settle();
        QCOMPARE(screen.findChildren<QMenu*>().size(), 0);
    }

    // Both file dialogs open in the Documents folder (the home folder when there is none),
    // not in the process's current folder.
    void favourites_dialogs_open_in_documents_data() {
        QTest::addColumn<bool>("export_file");
        QTest::addColumn<bool>("documents_exist");
        QTest::newRow("import") << false << true;
        QTest::newRow("export") << true << true;
        QTest::newRow("import without Documents") << false << false;
        QTest::newRow("export without Documents") << true << false;
    }
    void favourites_dialogs_open_in_documents() {
        QFETCH(bool, export_file);
        QFETCH(bool, documents_exist);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!documents.isEmpty());
        // Whatever the Documents location holds is deleted here, so this test must run with a home
        // folder set aside for tests. Starting without the folder lets both cases be set up from
        // the same state.
        QVERIFY(QDir(documents).removeRecursively());
        if (documents_exist) QVERIFY(QDir().mkpath(documents));
        const QString expected = documents_exist ? documents : QDir::homePath();
        // The working folder is somewhere else (the harness puts it back).
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));

        SearchAppsScreen screen;
        ModalAnswers answers;
        QString folder;
        QString proposed;
        answers.next<QFileDialog>([&](QFileDialog* dialog) {
            // Folder and proposed file are read while the dialog is open. It is then rejected, so
            // no import or export follows and no message box needs an answer.
            folder = dialog->directory().absolutePath();
            proposed = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        (export_file ? screen.export_button() : screen.import_button())->click();
        QVERIFY(answers.all_answered());
        // Canonical paths resolve symbolic links, so two spellings of the same folder compare
        // equal. The next check is on the exact text, as it asks the page's function directly.
        QCOMPARE(QDir(folder).canonicalPath(), QDir(expected).canonicalPath());
        QCOMPARE(search_apps_screen::favorites_dialog_folder(), expected);
        if (export_file) {
            QCOMPARE(QFileInfo(proposed).fileName(), search_apps_screen::default_export_file_name());
            QCOMPARE(QFileInfo(proposed).dir().canonicalPath(), QDir(expected).canonicalPath());
        }
    }

    // A file over the import limit is refused before it is read, with the import's warning;
    // one at the limit is read.
    void import_size_limit_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        QTest::newRow("one byte over") << kMaxImportFileBytes + 1 << true;
        QTest::newRow("at the limit") << kMaxImportFileBytes << false;
    }
    void import_size_limit() {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        // One favourite is stored so that the final comparison has content that a wrong import
        // could change.
        QVERIFY(store_favourites({{"Git", "Git.Git", "winget"}}));
        const QByteArray before = testing::read_file(data_file(QStringLiteral("favorites.json")));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("large.json"));
        if (refused) {
            // Never read, so its bytes need not be written: a sparse file.
            QFile sparse(file);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(size));
        } else {
            // An empty array padded with blanks: valid, and nothing to add.
            QVERIFY(testing::write_file(file, "[" + QByteArray(size - 2, ' ') + "]"));
        }
        // Both ways have to hit the size exactly, because one byte decides the outcome. Two
        // brackets and size - 2 blanks make up the file at the limit.
        QCOMPARE(QFileInfo(file).size(), size);

        SearchAppsScreen screen;
        ModalAnswers answers;
        BoxSeen box;
        answers.next<QFileDialog>(choose_file(file));
        answers.next<QMessageBox>(testing::record_box(&box));
        screen.import_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(box.title, QStringLiteral("Import Favorites"));
        if (refused) {
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.text, QStringLiteral("Could not import favorites: File too large (more than 10 MB): '%1'")
                                   .arg(QDir::toNativeSeparators(file)));
        } else {
            QCOMPARE(box.icon, QMessageBox::Information);
            // An import that adds nothing is a success, reported as information with a count of 0.
            QCOMPARE(box.text, QStringLiteral("0 new favorites imported."));
        }
        QVERIFY(testing::favorites_written());
        // Neither outcome may touch the store: not the refusal, and not the import that had
        // nothing to add.
        QCOMPARE(testing::read_file(data_file(QStringLiteral("favorites.json"))), before);
    }

    void import_favourites() {
        QTemporaryDir dir;
        QVERIFY(store_favourites({{"Git", "Git.Git", "winget"}, {"7-Zip", "7zip", "chocolatey"}}));
        const QString file = dir.filePath(QStringLiteral("import.json"));
        testing::write_file(file, R"([
            {"name": "Git again", "package_id": "Git.Git", "source": "winget"},
            {"name": "VLC", "package_id": "VideoLAN.VLC", "source": "winget"},
            {"name": "<i>Zed</i>", "package_id": "zed", "source": "chocolatey"},
            {"name": "7-Zip", "package_id": "7zip", "source": "chocolatey"},
            {"name": "Audacity", "package_id": "Audacity.Audacity", "source": "winget"}
        ])");

        SearchAppsScreen screen;
        screen.category_buttons().value(QStringLiteral("Favorites"))->click();
        QCOMPARE(screen.result_cards().size(), 2);

        // Cancelled: nothing happens.
        ModalAnswers answers;
        QString caption;
        answers.next<QFileDialog>(choose_file(QString(), nullptr, &caption));
        screen.import_button()->click();
        // The dialog runs within the click, so it has been answered by now. No message box was
        // prepared, as cancelling shows none.
        QVERIFY(answers.all_answered());
        QCOMPARE(caption, QStringLiteral("Import Favorites"));

        BoxSeen box;
        // The answers are given in the order they are set up: the file dialog first, then the box
        // with the outcome.
        answers.next<QFileDialog>(choose_file(file));
        answers.next<QMessageBox>(testing::record_box(&box));
        screen.import_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(box.title, QStringLiteral("Import Favorites"));
        // Five entries in the file, of which "Git.Git" and "7zip" are stored already: three are
        // new. The identifier decides and not the name, so "Git again" is skipped and the stored
        // name "Git" remains in the list below.
        QCOMPARE(box.text, QStringLiteral("3 new favorites imported."));
        QCOMPARE(box.icon, QMessageBox::Information);
        settle();
        // The imported rows are sorted in among the old ones. A digit comes before "<", and "<"
        // before the letters, so the name with markup stands second, shown as plain characters.
        QCOMPARE(describe_cards(screen), (QStringList{"7-Zip | 7zip | chocolatey | Install",
                                                      "<i>Zed</i> | zed | chocolatey | Install",
                                                      "Audacity | Audacity.Audacity | winget | Install",
                                                      "Git | Git.Git | winget | Install",
                                                      "VLC | VideoLAN.VLC | winget | Install"}));

        // A malformed file: a warning, and the store stays as it was.
        QVERIFY(testing::favorites_written());
        const QByteArray before = testing::read_file(data_file(QStringLiteral("favorites.json")));
        const QString broken = dir.filePath(QStringLiteral("broken.json"));
        // Ends in the middle of an object, after the key, so it can't be parsed as JSON.
        testing::write_file(broken, "[{\"name\": ");
        answers.next<QFileDialog>(choose_file(broken));
        answers.next<QMessageBox>(testing::record_box(&box));
        screen.import_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.startsWith(QStringLiteral("Could not import favorites: ")), qPrintable(box.text));
        // The message can hold text from outside the program, so the box must not read it as rich
        // text.
        QCOMPARE(box.format, Qt::PlainText);
        QVERIFY(testing::favorites_written());
        QCOMPARE(testing::read_file(data_file(QStringLiteral("favorites.json"))), before);
    }

    void export_favourites() {
        QTemporaryDir dir;
        // The accented letter takes two bytes in UTF-8, so the byte comparison below would show an
        // export that changed the encoding.
        QVERIFY(store_favourites({{"Café", "Cafe.Cafe", "winget"}}));
        SearchAppsScreen screen;
        ModalAnswers answers;
        QString proposed;
        QString caption;
        BoxSeen box;
        const QString target = dir.filePath(QStringLiteral("out.json"));
        answers.next<QFileDialog>(choose_file(target, &proposed, &caption));
        answers.next<QMessageBox>(testing::record_box(&box));
        screen.export_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(caption, QStringLiteral("Export Favorites"));
        // The proposed name ends in the current date as year, month and day with underscores,
        // which makes the files sort by age.
        QCOMPARE(proposed,
                 QStringLiteral("tarvello_keelgate_favorites_%1.json").arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))));
        QCOMPARE(box.text, QStringLiteral("Favorites exported successfully."));
        // The export must equal the store byte for byte, line ends included.
        QCOMPARE(testing::read_file(target), testing::read_file(data_file(QStringLiteral("favorites.json"))));

        // A folder that does not exist: a warning naming the failure.
        answers.next<QFileDialog>(choose_file(dir.filePath(QStringLiteral("missing/out.json"))));
        answers.next<QMessageBox>(testing::record_box(&box));
        screen.export_button()->click();
        QTRY_VERIFY_WITH_TIMEOUT(answers.all_answered(), kLongWaitMs);
        QCOMPARE(box.title, QStringLiteral("Export Favorites"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.startsWith(QStringLiteral("Could not export favorites: ")), qPrintable(box.text));
        // A failed export leaves nothing behind: the absent folder is not created on the way.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    }
};

// Makes the main function, with a QApplication for the widgets, and runs every private slot as a
// test. The include after it is needed because a class with Q_OBJECT is declared in this source
// file and not in a header.
QTEST_MAIN(TestSearchAppsScreen)
#include "tst_search_apps_screen.moc"
