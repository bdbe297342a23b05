// The built program under a screen reader: a client of the accessibility bus that walks
// the tree as screen readers do (an object's children counted, then asked for one by one
// by number) while the lists of the pages grow and shrink, and that asks a scroll area for
// a child by a number counted before its list emptied and its scroll bar went, and that
// reads the text fields by character, word, sentence and line at every offset, also
// while text is typed into them. The program answers every question and lives on.

#include "support/data_layouts.h"
#include "support/gui_program.h"
#include "support/gui_steps.h"
#include "support/test_files.h"

#include <QAtomicInt>
#include <QDBusConnection>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QThread>

using keelgate::testing::Accessible;
using keelgate::testing::AccessibleState;
using keelgate::testing::GuiProgram;
using keelgate::testing::TextBoundary;
using keelgate::testing::TextPiece;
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

const char* boundary_name(TextBoundary boundary) {
    switch (boundary) {
        case TextBoundary::Char: return "CHAR";
        case TextBoundary::WordStart: return "WORD_START";
        case TextBoundary::SentenceStart: return "SENTENCE_START";
        case TextBoundary::LineStart: return "LINE_START";
    }
    return "?";
}

constexpr TextBoundary kBoundaries[] = {TextBoundary::Char, TextBoundary::WordStart, TextBoundary::SentenceStart,
                                        TextBoundary::LineStart};

bool is_text_field(const QString& role) { return role == QLatin1String("text") || role == QLatin1String("password text"); }

// A screen reader on a thread of its own, over a connection of its own: it walks the
// program's shown objects again and again until stopped, reading each one's role, name
// and states, and its children by number after counting them; of a text field it reads
// the text and asks for the character, word, sentence and line at every offset.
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
    // Text questions asked so far, and those that got no answer.
    int text_questions() const { return text_questions_.loadRelaxed(); }
    QStringList unanswered() const {
        QMutexLocker lock(&mutex_);
        return unanswered_;
    }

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
        const QString role = object.role();
        object.name();
        const QList<AccessibleState> states = object.states();
        // What is not on screen a screen reader passes over (the root has no such state).
        if (depth > 0 && !states.contains(AccessibleState::Showing)) return;
        if (is_text_field(role)) read_by_pieces(object);
        const int count = object.child_count();
        for (int i = 0; i < count && !stop_.loadRelaxed(); ++i) {
            const Accessible child = object.child_at(i);
            if (child.is_valid()) walk(child, depth + 1);
        }
    }

    // The text may change between the questions: offsets past its end get no piece.
    void read_by_pieces(const Accessible& field) {
        const QString text = field.text();
        for (int offset = 0; offset <= text.size() && !stop_.loadRelaxed(); ++offset) {
            for (const TextBoundary boundary : kBoundaries) {
                QString error;
                text_questions_.fetchAndAddRelaxed(1);
                if (!field.text_at_offset(offset, boundary, &error)) {
                    // A field gone meanwhile answers with an error at once; only a
                    // question left without any answer counts.
                    if (!error.contains(QLatin1String("NoReply")) && !error.contains(QLatin1String("Timeout"))) continue;
                    // The program hangs: every further question would wait in vain.
                    QMutexLocker lock(&mutex_);
                    unanswered_ << QStringLiteral("GetTextAtOffset(%1, %2) of \"%3\" got no answer within %4 s "
                                                  "(the program hangs): %5")
                                       .arg(offset)
                                       .arg(QLatin1String(boundary_name(boundary)), text)
                                       .arg(keelgate::testing::kTextCallTimeoutMs / 1000)
                                       .arg(error);
                    stop();
                    return;
                }
            }
        }
    }

    const QString address_;
    const QString service_;
    const QString path_;
    QAtomicInt stop_;
    QAtomicInt walks_;
    QAtomicInt objects_;
    QAtomicInt text_questions_;
    mutable QMutex mutex_;
    QStringList unanswered_;
};

// The pieces a screen reader gets at offsets 0, 1, ..., length of a text field holding
// `text`: "start-end" each, "-" for none.
struct FieldText {
    QString text;
    QString chars;
    QString words;
    QString sentences;
    QString lines;
};

QList<FieldText> field_texts() {
    return {
        {QStringLiteral(" vlc"), QStringLiteral("0-1 1-2 2-3 3-4 -"), QStringLiteral("0-1 1-4 1-4 1-4 1-4"), QStringLiteral("0-4 0-4 0-4 0-4 0-4"), QStringLiteral("0-4 0-4 0-4 0-4 0-4")},
        {QStringLiteral(".net"), QStringLiteral("0-1 1-2 2-3 3-4 -"), QStringLiteral("0-1 1-4 1-4 1-4 1-4"), QStringLiteral("0-4 0-4 0-4 0-4 0-4"), QStringLiteral("0-4 0-4 0-4 0-4 0-4")},
        {QStringLiteral("(x)"), QStringLiteral("0-1 1-2 2-3 -"), QStringLiteral("0-1 1-2 2-3 2-3"), QStringLiteral("0-3 0-3 0-3 0-3"), QStringLiteral("0-3 0-3 0-3 0-3")},
        {QStringLiteral(" "), QStringLiteral("0-1 -"), QStringLiteral("0-1 0-1"), QStringLiteral("0-1 0-1"), QStringLiteral("0-1 0-1")},
        {QStringLiteral("x "), QStringLiteral("0-1 1-2 -"), QStringLiteral("0-1 1-2 1-2"), QStringLiteral("0-2 0-2 0-2"), QStringLiteral("0-2 0-2 0-2")},
        {QStringLiteral("a  b"), QStringLiteral("0-1 1-2 2-3 3-4 -"), QStringLiteral("0-1 1-3 1-3 3-4 3-4"), QStringLiteral("0-4 0-4 0-4 0-4 0-4"), QStringLiteral("0-4 0-4 0-4 0-4 0-4")},
        {QString::fromUtf8("漢字 かな"), QStringLiteral("0-1 1-2 2-3 3-4 4-5 -"), QStringLiteral("0-1 1-2 2-3 3-4 4-5 4-5"), QStringLiteral("0-5 0-5 0-5 0-5 0-5 0-5"),
         QStringLiteral("0-5 0-5 0-5 0-5 0-5 0-5")},
        {QString(), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")},
    };
}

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

    // Every text field of the program's pages (the search boxes of Search Apps and
    // Installed Apps among them) read by a screen reader over the accessibility bus:
    // the character, word, sentence and line at every offset of texts that begin with a
    // blank, a dot or a bracket, and of others, each answered with its exact piece.
    void text_fields_read_by_pieces() {
        GuiProgram program;
        program.with_config(keelgate::testing::settings_file({{"startup_dependency_check_passed", "true"}}));
        QVERIFY(program.start());
        const Accessible window = program.main_window();
        QVERIFY2(window.is_valid(), qPrintable(program.failure()));

        // (sidebar button, page title) of every page
        const QList<std::pair<QString, QString>> pages{
            {QStringLiteral("Dashboard"), QStringLiteral("Dashboard")},   {QStringLiteral("Installed Apps"), QStringLiteral("Installed Apps")},
            {QStringLiteral("Search Apps"), QStringLiteral("Search Apps")}, {QStringLiteral("Settings"), QStringLiteral("Settings")},
            {QStringLiteral("Info"), QStringLiteral("About")}};
        QList<std::pair<QString, Accessible>> fields;  // (sidebar button, field)
        for (const auto& [page, title] : pages) {
            QVERIFY2(keelgate::testing::open_page(program, page, title).is_valid(), qPrintable(program.failure()));
            for (const QString& role : {QStringLiteral("text"), QStringLiteral("password text")}) {
                for (const Accessible& field : window.find_all({.role = role, .showing = true})) fields.append({page, field});
            }
        }
        QStringList found;
        for (const auto& [page, field] : fields) found << page + QStringLiteral(": ") + field.describe();
        for (const QString& expected : {QStringLiteral("Installed Apps: text \"Search installed apps...\""),
                                        QStringLiteral("Search Apps: text \"Search for software...\"")})
            QVERIFY2(found.contains(expected), qPrintable(found.join(QLatin1Char('\n'))));

        for (const auto& [page, field] : fields) {
            // Named before any question: a program that hangs names nothing.
            const QString where = page + QStringLiteral(", ") + field.describe();
            QVERIFY2(program.click(window.find({.role = QStringLiteral("page tab"), .name = page})), qPrintable(page));
            QVERIFY2(program.wait_until([&] { return field.is_showing(); }, field.describe()), qPrintable(program.failure()));
            for (const FieldText& row : field_texts()) {
                QVERIFY2(field.set_text(row.text), qPrintable(field.describe()));
                QVERIFY2(program.wait_until([&] { return field.text() == row.text; }, QStringLiteral("the text \"%1\"").arg(row.text)),
                         qPrintable(program.failure()));
                const std::pair<TextBoundary, QString> expected[] = {{TextBoundary::Char, row.chars},
                                                                     {TextBoundary::WordStart, row.words},
                                                                     {TextBoundary::SentenceStart, row.sentences},
                                                                     {TextBoundary::LineStart, row.lines}};
                for (const auto& [boundary, spans] : expected) {
                    QStringList got;
                    for (int offset = 0; offset <= row.text.size(); ++offset) {
                        QString error;
                        const std::optional<TextPiece> piece = field.text_at_offset(offset, boundary, &error);
                        QVERIFY2(piece, qPrintable(QStringLiteral("%1: GetTextAtOffset(%2, %3) of \"%4\" got no answer within %5 s "
                                                                  "(the program hangs): %6")
                                                       .arg(where)
                                                       .arg(offset)
                                                       .arg(QLatin1String(boundary_name(boundary)), row.text)
                                                       .arg(keelgate::testing::kTextCallTimeoutMs / 1000)
                                                       .arg(error)));
                        const bool none = piece->start < 0;
                        got << (none ? QStringLiteral("-") : QStringLiteral("%1-%2").arg(piece->start).arg(piece->end));
                        QCOMPARE(piece->text, none ? QString() : row.text.mid(piece->start, piece->end - piece->start));
                    }
                    QVERIFY2(got.join(QLatin1Char(' ')) == spans,
                             qPrintable(QStringLiteral("%1, %2 of \"%3\": %4, expected %5")
                                            .arg(where, QLatin1String(boundary_name(boundary)), row.text,
                                                 got.join(QLatin1Char(' ')), spans)));
                }
            }
            if (field.name() == QLatin1String("Search for software...")) {
                QVERIFY(field.set_text(QStringLiteral(" vlc")));
                QVERIFY(program.save_screenshot(QStringLiteral("screen_reader_search_box_by_word"), window));
            }
        }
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
        // A question left without an answer (the program spins) ends the wait at once.
        const auto walked_again = [&](const QString& after) {
            const int start = walker.walks();
            // A walk reads every object shown: a busy machine may take a while.
            return program.wait_until([&] { return walker.walks() >= start + 2 || !walker.unanswered().isEmpty(); },
                                      QStringLiteral("a walk after ") + after, 5 * kGuiTimeoutMs) &&
                   walker.unanswered().isEmpty();
        };
        const auto why = [&] { return walker.unanswered().join(QLatin1Char('\n')) + program.failure(); };
        // Types `text` into a field in place of what it holds, as a user does, and waits
        // for a walk that read it (or for the walker's report of a question unanswered).
        const auto type_into = [&](const Accessible& field, const QString& text) {
            return program.click(field) && program.key({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}) &&
                   (text.isEmpty() || program.type(text)) &&
                   program.wait_until([&] { return !walker.unanswered().isEmpty() || field.text() == text; },
                                      QStringLiteral("the typed text \"%1\"").arg(text)) &&
                   walker.unanswered().isEmpty() && walked_again(QStringLiteral("typing \"%1\"").arg(text));
        };
        const QStringList typed{QStringLiteral(" vlc"), QStringLiteral(".net"), QStringLiteral("(x)"), QStringLiteral(" "),
                                QStringLiteral("App 0"), QString()};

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
            QVERIFY2(walked_again(QStringLiteral("the filter \"%1\"").arg(text)), qPrintable(why()));
        }
        for (const QString& text : typed) QVERIFY2(type_into(filter, text), qPrintable(why()));

        // The search page: a long category and the short favourites in turn, then searches
        // with results and without.
        QVERIFY2(keelgate::testing::open_page(program, QStringLiteral("Search Apps"), QStringLiteral("Search Apps")).is_valid(),
                 qPrintable(program.failure()));
        for (int round = 0; round < 3; ++round) {
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = kLongCategory})));
            QVERIFY2(program.wait_for(shown_label(kLongCategoryCount), window).is_valid(), qPrintable(program.failure()));
            QVERIFY2(walked_again(kLongCategory), qPrintable(why()));
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = QStringLiteral("Favorites")})));
            QVERIFY2(program.wait_for(shown_label(kFavorite), window).is_valid(), qPrintable(program.failure()));
            QVERIFY2(walked_again(QStringLiteral("Favorites")), qPrintable(why()));
        }
        const Accessible box = program.wait_for({.role = QStringLiteral("text"), .name = QStringLiteral("Search for software..."),
                                                 .showing = true}, window);
        QVERIFY2(box.is_valid(), qPrintable(program.failure()));
        for (const QString& text : typed) QVERIFY2(type_into(box, text), qPrintable(why()));
        for (const QString& query : {QStringLiteral("vlc"), QStringLiteral("nothing"), QStringLiteral("vlc")}) {
            QVERIFY(program.click(window.find({.role = QStringLiteral("page tab"), .name = kLongCategory})));
            QVERIFY2(program.wait_for(shown_label(kLongCategoryCount), window).is_valid(), qPrintable(program.failure()));
            QVERIFY(box.set_text(query));
            QVERIFY(window.find(shown_button(QStringLiteral("Search"))).press());
            const QString done = query == QLatin1String("vlc") ? QStringLiteral("results found.") : QStringLiteral("No results found.");
            QVERIFY2(program.wait_for({.role = QStringLiteral("label"), .name_contains = done, .showing = true}, window).is_valid(),
                     qPrintable(program.failure()));
            QVERIFY2(walked_again(QStringLiteral("the search \"%1\"").arg(query)), qPrintable(why()));
        }

        walker.stop();
        walker.wait();
        qInfo("%d walks over %d objects, %d text questions", walker.walks(), walker.objects(), walker.text_questions());
        QVERIFY2(walker.unanswered().isEmpty(), qPrintable(why()));
        QVERIFY(walker.text_questions() > 0);
        QVERIFY2(program.close_main_window(), qPrintable(program.failure()));
        verify_clean_exit(program.finish(kGuiTimeoutMs));
    }
};

QTEST_GUILESS_MAIN(TestScreenReaderGui)
#include "tst_screen_reader_gui.moc"
