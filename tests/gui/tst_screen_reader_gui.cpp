// The built program under a screen reader: a client of the accessibility bus that walks
// the tree as screen readers do (an object's children counted, then asked for one by one
// by number) while the lists of the pages grow and shrink, and that asks a scroll area for
// a child by a number counted before its list emptied and its scroll bar went. The
// program answers every question and lives on.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"
#include "support/test_files.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QTest>
#include <QThread>

using keelgate::testing::Accessible;
using keelgate::testing::AccessibleState;
using keelgate::testing::GuiProgram;
using keelgate::testing::kGuiTimeoutMs;
using keelgate::testing::shown_button;
using keelgate::testing::shown_label;
using keelgate::testing::verify_clean_exit;

namespace {

const QString W = QStringLiteral("winget");

// A category whose list is taller than the page (a scroll bar), and the list of one
// favourite (none).
const QString kLongCategory = QStringLiteral("Productivity & Office");
const QString kLongCategoryCount = QStringLiteral("22 recommended applications in this category.");
const QString kFavorite = QStringLiteral("Zeta Favourite Tool");

QByteArray favorites_file() {
    return "[{\"name\": \"" + kFavorite.toUtf8() + "\", \"package_id\": \"Zeta.Tool\", \"source\": \"winget\", \"description\": \"\"}]";
}

// "winget list" of `count` applications, every one with an update: "App 01" to "App nn".
QByteArray winget_list(int count) {
    QByteArray out = "Name                Id              Version   Available  Source\r\n"
                     "-----------------------------------------------------------------\r\n";
    for (int i = 1; i <= count; ++i) {
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        out += ("App " + n).leftJustified(20, ' ') + ("Maker.App" + n).leftJustified(16, ' ') + QByteArray("1.0").leftJustified(10, ' ') +
               QByteArray("2.0").leftJustified(11, ' ') + "winget\r\n";
    }
    return out;
}

// The result list's scroll area, found from a shown "Install" button: button, action
// area, card, card column, viewport, scroll area.
Accessible result_scroll_area(const Accessible& window) {
    const Accessible install = window.find({.role = QStringLiteral("push button"), .name = QStringLiteral("Install"), .showing = true});
    return install.parent().parent().parent().parent().parent();
}

// A screen reader on a thread of its own, over a connection of its own: it walks the
// program's shown objects again and again until stopped, reading each one's role, name
// and states, and its children by number after counting them.
class TreeWalker : public QThread {
public:
    TreeWalker(QString address, QString service, QString path)
        : address_(std::move(address)), service_(std::move(service)), path_(std::move(path)) {}
    ~TreeWalker() override {
        stop();
        wait();
    }

    void stop() { stop_.storeRelaxed(1); }
    // Whole walks so far.
    int walks() const { return walks_.loadRelaxed(); }
    // Objects read so far.
    int objects() const { return objects_.loadRelaxed(); }

protected:
    void run() override {
        const QString name = QStringLiteral("keelgate-tree-walker");
        {
            const QDBusConnection bus = QDBusConnection::connectToBus(address_, name);
            const Accessible root(bus, service_, path_);
            while (!stop_.loadRelaxed()) {
                walk(root, 0);
                walks_.fetchAndAddRelaxed(1);
            }
        }
        QDBusConnection::disconnectFromBus(name);
    }

private:
    void walk(const Accessible& object, int depth) {
        if (stop_.loadRelaxed() || depth > 40) return;
        objects_.fetchAndAddRelaxed(1);
        object.role();
        object.name();
        const QList<AccessibleState> states = object.states();
        // What is not on screen a screen reader passes over (the root has no such state).
        if (depth > 0 && !states.contains(AccessibleState::Showing)) return;
        const int count = object.child_count();
        for (int i = 0; i < count; ++i) {
            const Accessible child = object.child_at(i);
            if (child.is_valid()) walk(child, depth + 1);
        }
    }

    const QString address_;
    const QString service_;
    const QString path_;
    QAtomicInt stop_;
    QAtomicInt walks_;
    QAtomicInt objects_;
};

}  // namespace

class TestScreenReaderGui : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        const QString error = GuiProgram::session_error();
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // A category's list with a scroll bar; the client counts the children of its scroll
    // area; a search empties the list and the scroll bar goes; the client asks for the
    // last child it counted, and for numbers beyond.
    void a_child_asked_for_by_a_stale_number() {
        GuiProgram program;
        // The search waits at its gate: its list stays empty meanwhile.
        program.with_config(keelgate::testing::settings_file({{"startup_dependency_check_passed", "true"}}))
            .with_tool_gate(W, QStringLiteral("search"))
            .with_tool_gate(QStringLiteral("choco"), QStringLiteral("search"));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        QVERIFY2(keelgate::testing::open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = kLongCategory})));
        QVERIFY2(program.wait_for(shown_label(kLongCategoryCount), window).is_valid(), qPrintable(program.failure()));

        const Accessible scroll = result_scroll_area(window);
        QVERIFY2(scroll.is_valid(), qPrintable(window.tree()));
        const int count = scroll.child_count();
        QVERIFY2(count >= 2, qPrintable(scroll.tree(1)));
        const Accessible vertical = scroll.child_at(count - 1);
        QVERIFY2(program.wait_until([&] { return vertical.is_showing(); }, QStringLiteral("the list's scroll bar")),
                 qPrintable(scroll.tree(2)));

        const Accessible box = program.wait_for({.role = QStringLiteral("text"), .name = QStringLiteral("Search for software..."),
                                                 .showing = true}, window);
        QVERIFY2(box.set_text(QStringLiteral("nothing")), qPrintable(window.tree()));
        QVERIFY(window.find(shown_button(QStringLiteral("Search"))).press());
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("Searching, this may take a few seconds...")), window).is_valid(),
                 qPrintable(program.failure()));
        // The list is empty and its scroll bar gone: the last child counted is asked for
        // again, as a screen reader still reading the old count does.
        QVERIFY2(program.wait_until([&] { return !scroll.child_at(count - 1).is_showing(); }, QStringLiteral("the scroll bar gone")),
                 qPrintable(program.failure()));
        for (const int stale : {count - 1, count, count + 1, 99, -1}) {
            const Accessible child = scroll.child_at(stale);
            if (child.is_valid()) {
                QVERIFY2(stale >= 0 && stale < count, qPrintable(QString::number(stale)));
                child.role();
                child.states();
            }
        }
        QCOMPARE(scroll.child_count(), count);
        QVERIFY2(scroll.exists(), qPrintable(program.failure()));

        program.open_tool_gate(W, QStringLiteral("search"));
        program.open_tool_gate(QStringLiteral("choco"), QStringLiteral("search"));
        QVERIFY2(program.wait_for({.name_contains = QStringLiteral("No results found."), .showing = true}, window).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }

    // A screen reader walks the tree all along while the search page shows categories,
    // favourites and searches, and while the installed applications are filtered.
    void a_walker_while_lists_grow_and_shrink() {
        GuiProgram program;
        program
            .with_config(keelgate::testing::settings_file({{"scan_on_startup", "true"}, {"startup_dependency_check_passed", "true"}}))
            .with_data_file(QStringLiteral("favorites.json"), favorites_file())
            .with_tool_output(W, QStringLiteral("list"), winget_list(40))
            .with_tool_output(W, QStringLiteral("search vlc"), keelgate::testing::fixture_bytes(QStringLiteral("operations/winget_search_en.txt")));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));
        const Accessible app = program.application();

        TreeWalker walker(program.bus().address(), app.service(), app.path());
        walker.start();
        // Waits until the walker has gone over the whole tree once more from now on.
        const auto walked_again = [&](const QString& after) {
            const int start = walker.walks();
            // A walk reads every object shown: a busy machine may take a while.
            return program.wait_until([&] { return walker.walks() >= start + 2; }, QStringLiteral("a walk after ") + after,
                                      5 * kGuiTimeoutMs);
        };

        // The installed applications, filtered to fewer and back to all.
        QVERIFY2(keelgate::testing::open_page(program, QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")).is_valid(),
                 qPrintable(program.failure()));
        QVERIFY2(program.wait_for(shown_label(QStringLiteral("App 01")), window).is_valid(), qPrintable(program.failure()));
        const Accessible filter = program.wait_for({.role = QStringLiteral("text"), .name = QStringLiteral("Search installed apps..."),
                                                    .showing = true}, window);
        QVERIFY2(filter.is_valid(), qPrintable(program.failure()));
        // Each filter and an application its list shows first (none: the list is empty).
        const QList<std::pair<QString, QString>> filters{{QStringLiteral("App 0"), QStringLiteral("App 01")},
                                                         {QStringLiteral("zzz"), QString()},
                                                         {QString(), QStringLiteral("App 01")},
                                                         {QStringLiteral("App 4"), QStringLiteral("App 40")},
                                                         {QString(), QStringLiteral("App 01")}};
        for (const auto& [text, first] : filters) {
            QVERIFY(filter.set_text(text));
            if (!first.isEmpty()) {
                QVERIFY2(program.wait_for(shown_label(first), window).is_valid(), qPrintable(program.failure()));
            } else {
                QVERIFY2(program.wait_until([&] { return !window.find({.role = QStringLiteral("frame"), .name_contains = QStringLiteral("App "),
                                                                        .showing = true}).is_valid(); },
                                            QStringLiteral("an empty list")),
                         qPrintable(program.failure()));
            }
            QVERIFY2(walked_again(QStringLiteral("the filter \"%1\"").arg(text)), qPrintable(program.failure()));
        }

        // The search page: a long category and the short favourites in turn, then searches
        // with results and without.
        QVERIFY2(keelgate::testing::open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        for (int round = 0; round < 3; ++round) {
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = kLongCategory})));
            QVERIFY2(program.wait_for(shown_label(kLongCategoryCount), window).is_valid(), qPrintable(program.failure()));
            QVERIFY2(walked_again(kLongCategory), qPrintable(program.failure()));
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Favorites")})));
            QVERIFY2(program.wait_for(shown_label(kFavorite), window).is_valid(), qPrintable(program.failure()));
            QVERIFY2(walked_again(QStringLiteral("Favorites")), qPrintable(program.failure()));
        }
        const Accessible box = program.wait_for({.role = QStringLiteral("text"), .name = QStringLiteral("Search for software..."),
                                                 .showing = true}, window);
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        for (const QString& query : {QStringLiteral("vlc"), QStringLiteral("nothing"), QStringLiteral("vlc")}) {
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = kLongCategory})));
            QVERIFY2(program.wait_for(shown_label(kLongCategoryCount), window).is_valid(), qPrintable(program.failure()));
            QVERIFY(box.set_text(query));
            QVERIFY(window.find(shown_button(QStringLiteral("Search"))).press());
            const QString done = query == QLatin1String("vlc") ? QStringLiteral("results found.") : QStringLiteral("No results found.");
            QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name_contains = done, .showing = true}, window).is_valid(),
                     qPrintable(program.failure()));
            QVERIFY2(walked_again(QStringLiteral("the search \"%1\"").arg(query)), qPrintable(program.failure()));
        }

        walker.stop();
        walker.wait();
        qInfo("%d walks over %d objects", walker.walks(), walker.objects());
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestScreenReaderGui)
#include "tst_screen_reader_gui.moc"
