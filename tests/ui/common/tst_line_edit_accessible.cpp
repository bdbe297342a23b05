// A line edit's accessible interface, in process: the character, word, sentence and line
// at, before and after every offset of texts that froze Qt's own lookup (" x", ".net",
// "(x)", " ") and of others, each answered at once with its exact span; a password field
// gives no text; line edits inside a combo box and a dialog get the same interface; and
// everything else (role, name, description, value, states, actions, text, selection,
// cursor, editing, character boxes) answers as Qt's own interface does.

#include "support/program_look.h"
#include "ui/common/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QComboBox>
#include <QInputDialog>
#include <QIntValidator>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace keelgate;
using namespace keelgate::testing;

// Lets the enum be a column of test data. The macro has to stand outside every namespace and
// before the first use of the type in a column or a fetch.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {

// A lookup that never returns cannot fail a check after it: a thread of its own ends the
// test program with a message naming the call when the call has not returned in time.
class HangGuard {
public:
    // Far above the one second of processor time that lookup() allows: that check reports a slow
    // answer as an ordinary failure, and this limit is only for a call that does not come back at
    // all.
    static constexpr int kSeconds = 60;

    HangGuard() : thread_([this] { watch(); }) {}
    // The flag is set under the mutex, so the watcher cannot check it, miss the change and then
    // sleep for good. The join has to come before the members go, as the thread uses them until it
    // ends, and destroying a thread that is still joinable ends the program.
    ~HangGuard() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    // The thread holds this object's address, so a copy would have no watcher of its own.
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

    // Starts the time for one call; a second arm() replaces the first, so calls are guarded one at
    // a time. The name is turned into a std::string here, before the call, so that the watcher has
    // it ready to print while the test's own thread is stuck. The notify takes the watcher out of
    // its unlimited wait, or makes it take up the new deadline.
    void arm(const QString& call) {
        std::lock_guard lock(mutex_);
        call_ = call.toStdString();
        armed_ = true;
        deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(kSeconds);
        changed_.notify_all();
    }
    // The watcher wakes, finds nothing armed and goes back to waiting without a limit.
    void disarm() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        changed_.notify_all();
    }

private:
    // Runs on the guard's own thread and holds the mutex except while it waits, so the flags, the
    // name and the deadline are always read together. After each wake-up the loop looks at all of
    // them afresh, which makes a wake-up without a cause harmless.
    void watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            if (!armed_) {
                changed_.wait(lock);
                continue;
            }
            // A copy, because arm() may change the member during the wait, when the mutex is free.
            const auto deadline = deadline_;
            // A timeout alone proves nothing: the call may return just as the time runs out,
            // before the watcher has the mutex again. If a call armed at 0 s returns at 59.9 s and
            // the next is armed at once, the timeout at 60 s finds a deadline near 120 s instead
            // of its own and the loop goes on.
            if (changed_.wait_until(lock, deadline) == std::cv_status::timeout && armed_ && deadline_ == deadline) {
                std::fprintf(stderr, "FAIL!  : %s did not return within %d s: the lookup hangs\n", call_.c_str(),
                             kSeconds);
                std::fflush(stderr);
                // Ends the process at once, without destructors or exit handlers, because the
                // test's thread is still inside the call and cannot be unwound. That is why the
                // message is flushed first; the code 1 makes the run count as failed.
                std::_Exit(1);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_ = false;
    bool armed_ = false;
    std::string call_;
    std::chrono::steady_clock::time_point deadline_;
    std::thread thread_;
};

// The values travel as int through the test data and are the index into the names in ask(), so the
// order here and there has to match.
enum class Place { At, Before, After };

const char* kind_name(QAccessible::TextBoundaryType kind) {
    switch (kind) {
        case QAccessible::CharBoundary: return "char";
        case QAccessible::WordBoundary: return "word";
        case QAccessible::SentenceBoundary: return "sentence";
        case QAccessible::LineBoundary: return "line";
        default: return "other";
    }
}

// What one lookup gave. The offsets begin at -2, which is neither an offset in a text nor the -1
// that means "no piece", so a lookup that leaves them unwritten shows up as "-2--2" in lookup()
// and not as a valid answer.
struct Answer {
    QString text;
    int start = -2;
    int end = -2;
    double cpu_seconds = 0;
};

// One lookup, with the processor time it took.
Answer ask(HangGuard& guard, QAccessibleTextInterface* iface, Place place, int offset, QAccessible::TextBoundaryType kind) {
    static const char* const names[] = {"textAtOffset", "textBeforeOffset", "textAfterOffset"};
    // Read before the guard is armed and the clock started, so only the lookup itself is timed.
    // For a password field it is empty, and so is the text in the guard's message.
    const QString text = iface->text(0, iface->characterCount());
    // The last two values go in by one call of arg(), so a "%3" or the like inside the tested text
    // is not taken for a place to fill.
    guard.arm(QStringLiteral("%1(%2, %3) of \"%4\"").arg(QLatin1String(names[int(place)])).arg(offset).arg(QLatin1String(kind_name(kind)), text));
    Answer answer;
    const std::clock_t before = std::clock();
    switch (place) {
        case Place::At: answer.text = iface->textAtOffset(offset, kind, &answer.start, &answer.end); break;
        case Place::Before: answer.text = iface->textBeforeOffset(offset, kind, &answer.start, &answer.end); break;
        case Place::After: answer.text = iface->textAfterOffset(offset, kind, &answer.start, &answer.end); break;
    }
    answer.cpu_seconds = double(std::clock() - before) / CLOCKS_PER_SEC;
    guard.disarm();
    return answer;
}

// The states, but for the focus, which one of the two line edits has.
bool same_states(QAccessible::State a, QAccessible::State b) {
    // Both states are copies, so the interfaces' own answers are not touched.
    a.focused = b.focused = false;
    // Compares all the flags at once, so none has to be listed here. This works because Qt's State
    // clears its whole memory when it is made, unused bits included.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Null when the widget has no interface or its interface offers no text; the tests check for that
// before they use it.
QAccessibleTextInterface* text_interface(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->textInterface() : nullptr;
}

}  // namespace

// The table tests work on one pair of line edits in one window, which live from the first test to
// the last. So each row sets all it depends on, and cannot count on the state another row left.
class TestLineEditAccessible : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(apply_program_look());
        // Qt's own interface, for the comparison below: asked for before the program's
        // factory is in place.
        qt_window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(qt_window_.get());
        qt_edit_ = new QLineEdit;
        ours_edit_ = new QLineEdit;
        layout->addWidget(qt_edit_);
        layout->addWidget(ours_edit_);
        // Qt keeps the interface it first made for an object and gives the same one on later
        // calls. So this line edit stays with Qt's interface after the factory is installed. The
        // other one must not be asked for before that, or the comparison would be of Qt with
        // itself.
        qt_iface_ = QAccessible::queryAccessibleInterface(qt_edit_);
        QVERIFY(qt_iface_ && qt_iface_->textInterface());
        install_accessible_factories();
        ours_iface_ = QAccessible::queryAccessibleInterface(ours_edit_);
        QVERIFY(ours_iface_ && ours_iface_->textInterface() && ours_iface_->editableTextInterface());
        qt_window_->resize(400, 120);
        // Shown only once both interfaces exist. The comparison of character boxes and points
        // needs the places and sizes that the layout gives the two line edits in a window on
        // screen.
        qt_window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(qt_window_.get()));
    }

    // The window owns both line edits, so the plain pointers to them and to their interfaces are
    // not to be used after this.
    void cleanupTestCase() { qt_window_.reset(); }

    // The spans at (before, after) offsets 0, 1, ..., length, each "start-end" or "-" for none.
    void lookup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QAccessible::TextBoundaryType>("kind");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("spans");
        // Names the row after text and kind, as in "blank x at word", and stores the place as an
        // int, which lookup() turns back.
        const auto at = [](const char* name, const QString& text, QAccessible::TextBoundaryType kind, const char* spans) {
            QTest::addRow("%s at %s", name, kind_name(kind)) << text << kind << int(Place::At) << QString::fromLatin1(spans);
        };
        constexpr auto Char = QAccessible::CharBoundary;
        constexpr auto Word = QAccessible::WordBoundary;
        constexpr auto Sentence = QAccessible::SentenceBoundary;
        constexpr auto Line = QAccessible::LineBoundary;
        const QString cjk = QString::fromUtf8("漢字 かな");
        // An e and a combining accent: two code units that make one character, then an x.
        const QString accent = QStringLiteral("e\u0301x");
        const QString sentences = QStringLiteral("Hello world. Bye now");

        // How to read a row: " x" has length 2, so three offsets. Offset 0 is in the blank, 0-1,
        // offset 1 in the x, 1-2, and at offset 2, the end, there is no character. For the other
        // kinds the end belongs to the last piece, hence 1-2 once more in the next row.
        at("blank x", QStringLiteral(" x"), Char, "0-1 1-2 -");
        at("blank x", QStringLiteral(" x"), Word, "0-1 1-2 1-2");
        at("blank x", QStringLiteral(" x"), Sentence, "0-2 0-2 0-2");
        at("blank x", QStringLiteral(" x"), Line, "0-2 0-2 0-2");
        at("blank", QStringLiteral(" "), Char, "0-1 -");
        at("blank", QStringLiteral(" "), Word, "0-1 0-1");
        at("blank", QStringLiteral(" "), Sentence, "0-1 0-1");
        at("blank", QStringLiteral(" "), Line, "0-1 0-1");
        at("dot net", QStringLiteral(".net"), Char, "0-1 1-2 2-3 3-4 -");
        // The dot is a piece of its own, and offset 1 already belongs to "net", 1-4, as does the
        // end at 4.
        at("dot net", QStringLiteral(".net"), Word, "0-1 1-4 1-4 1-4 1-4");
        at("dot net", QStringLiteral(".net"), Sentence, "0-4 0-4 0-4 0-4 0-4");
        at("dot net", QStringLiteral(".net"), Line, "0-4 0-4 0-4 0-4 0-4");
        at("brackets", QStringLiteral("(x)"), Char, "0-1 1-2 2-3 -");
        at("brackets", QStringLiteral("(x)"), Word, "0-1 1-2 2-3 2-3");
        at("brackets", QStringLiteral("(x)"), Sentence, "0-3 0-3 0-3 0-3");
        at("brackets", QStringLiteral("(x)"), Line, "0-3 0-3 0-3 0-3");
        at("x blank", QStringLiteral("x "), Char, "0-1 1-2 -");
        at("x blank", QStringLiteral("x "), Word, "0-1 1-2 1-2");
        at("x blank", QStringLiteral("x "), Sentence, "0-2 0-2 0-2");
        at("x blank", QStringLiteral("x "), Line, "0-2 0-2 0-2");
        at("two blanks", QStringLiteral("a  b"), Char, "0-1 1-2 2-3 3-4 -");
        // Blanks in a row make one piece: offsets 1 and 2 both give 1-3.
        at("two blanks", QStringLiteral("a  b"), Word, "0-1 1-3 1-3 3-4 3-4");
        at("two blanks", QStringLiteral("a  b"), Sentence, "0-4 0-4 0-4 0-4 0-4");
        at("two blanks", QStringLiteral("a  b"), Line, "0-4 0-4 0-4 0-4 0-4");
        at("cjk", cjk, Char, "0-1 1-2 2-3 3-4 4-5 -");
        // Without blanks between them, each of these characters is still a word by itself; 2-3 is
        // the blank.
        at("cjk", cjk, Word, "0-1 1-2 2-3 3-4 4-5 4-5");
        at("cjk", cjk, Sentence, "0-5 0-5 0-5 0-5 0-5 0-5");
        at("cjk", cjk, Line, "0-5 0-5 0-5 0-5 0-5 0-5");
        // An empty text has the one offset 0 and no piece of any kind there, although its end is
        // asked for.
        at("empty", QString(), Char, "-");
        at("empty", QString(), Word, "-");
        at("empty", QString(), Sentence, "-");
        at("empty", QString(), Line, "-");
        at("vlc", QStringLiteral("vlc"), Word, "0-3 0-3 0-3 0-3");
        at("vlc", QStringLiteral("vlc"), Sentence, "0-3 0-3 0-3 0-3");
        // Offset 1 lies between the letter and its accent and still gives the whole character,
        // 0-2, so no half of it is ever read out.
        at("combining accent", accent, Char, "0-2 0-2 2-3 -");
        at("combining accent", accent, Word, "0-3 0-3 0-3 0-3");
        // The text between two words is one piece even when it is mixed: the full stop and the
        // blank after it are 11-13. The row has 21 entries for a length of 20.
        at("sentences", sentences, Word,
           "0-5 0-5 0-5 0-5 0-5 5-6 6-11 6-11 6-11 6-11 6-11 11-13 11-13 13-16 13-16 13-16 16-17 17-20 17-20 17-20 17-20");
        // The blank after the full stop belongs to the sentence it ends, so the second one begins
        // at 13, with the B.
        at("sentences", sentences, Sentence,
           "0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13 13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20");

        const auto around = [](const char* name, const QString& text, QAccessible::TextBoundaryType kind, Place place,
                               const char* spans) {
            QTest::addRow("%s %s %s", name, place == Place::Before ? "before" : "after", kind_name(kind))
                << text << kind << int(place) << QString::fromLatin1(spans);
        };
        // Before and after are counted from the piece the offset lies in, not from the offset. At
        // the end of " x", offset 2, that piece is the x, 1-2, so the one before it is the blank,
        // 0-1.
        around("blank x", QStringLiteral(" x"), Word, Place::Before, "- 0-1 0-1");
        around("blank x", QStringLiteral(" x"), Word, Place::After, "1-2 - -");
        around("dot net", QStringLiteral(".net"), Word, Place::Before, "- 0-1 0-1 0-1 0-1");
        around("dot net", QStringLiteral(".net"), Word, Place::After, "1-4 - - - -");
        around("two blanks", QStringLiteral("a  b"), Word, Place::Before, "- 0-1 0-1 1-3 1-3");
        around("two blanks", QStringLiteral("a  b"), Word, Place::After, "1-3 3-4 3-4 - -");
        // With characters the end lies in no piece, so there the one before is the last character:
        // offset 3 gives 2-3, where a word lookup would step back one piece further.
        around("brackets", QStringLiteral("(x)"), Char, Place::Before, "- 0-1 1-2 2-3");
        around("brackets", QStringLiteral("(x)"), Char, Place::After, "1-2 2-3 - -");
        around("blank", QStringLiteral(" "), Word, Place::Before, "- -");
        around("blank", QStringLiteral(" "), Word, Place::After, "- -");
        // A line edit has a single line, so no line comes before or after it.
        around("blank x", QStringLiteral(" x"), Line, Place::Before, "- - -");
        around("blank x", QStringLiteral(" x"), Line, Place::After, "- - -");
        around("empty", QString(), Word, Place::Before, "-");
        around("empty", QString(), Word, Place::After, "-");
        // The change falls at offset 13: the 13 offsets of the first sentence have none before
        // them, the 8 from 13 to 20 have the first one.
        around("sentences", sentences, Sentence, Place::Before,
               "- - - - - - - - - - - - - 0-13 0-13 0-13 0-13 0-13 0-13 0-13 0-13");
        around("sentences", sentences, Sentence, Place::After,
               "13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20 13-20 - - - - - - - -");
    }

    // Runs one row: every offset from 0 to the length against the table, then the special offsets
    // -1 and -2, then offsets outside the text. The last two parts need no table, as they are
    // compared with a direct lookup or with "no piece".
    void lookup() {
        QFETCH(QString, text);
        QFETCH(QAccessible::TextBoundaryType, kind);
        QFETCH(int, place);
        QFETCH(QString, spans);
        const QStringList expected = spans.split(QLatin1Char(' '));
        QCOMPARE(expected.size(), text.size() + 1);  // the table itself: one span per offset

        ours_edit_->setText(text);
        QAccessibleTextInterface* iface = text_interface(ours_edit_);
        QVERIFY(iface);
        QStringList got;
        for (int offset = 0; offset <= text.size(); ++offset) {
            const Answer answer = ask(guard_, iface, Place(place), offset, kind);
            QVERIFY2(answer.cpu_seconds < 1.0, qPrintable(QStringLiteral("offset %1 took %2 s").arg(offset).arg(answer.cpu_seconds)));
            // Only -1 at both ends means none. An answer with just one end at -1 is written out as
            // a span and fails against the table.
            const bool none = answer.start == -1 && answer.end == -1;
            got << (none ? QStringLiteral("-") : QStringLiteral("%1-%2").arg(answer.start).arg(answer.end));
            // The text has to be exactly what the span cuts out, so a right span with a wrong text
            // fails as well.
            const QString span_text = none ? QString() : text.mid(answer.start, answer.end - answer.start);
            QVERIFY2(answer.text == span_text, qPrintable(QStringLiteral("offset %1: \"%2\"").arg(offset).arg(answer.text)));
        }
        // Compared as one string, so a failure shows the answers for all offsets side by side.
        QCOMPARE(got.join(QLatin1Char(' ')), spans);

        // -1 is the text's end, -2 the cursor; other offsets outside the text have no piece.
        const Answer end = ask(guard_, iface, Place(place), -1, kind);
        const Answer at_length = ask(guard_, iface, Place(place), int(text.size()), kind);
        QCOMPARE(std::pair(end.start, end.end), std::pair(at_length.start, at_length.end));
        // The cursor is moved through every position, the end included, because at a single
        // position an answer with a fixed offset could match by chance. For an empty text the loop
        // runs once, at 0.
        for (int cursor = 0; cursor <= text.size(); ++cursor) {
            ours_edit_->setCursorPosition(cursor);
            const Answer at_cursor = ask(guard_, iface, Place(place), -2, kind);
            const Answer direct = ask(guard_, iface, Place(place), cursor, kind);
            QCOMPARE(std::pair(at_cursor.start, at_cursor.end), std::pair(direct.start, direct.end));
        }
        // For " x" these are -3, 3 and 52. The first is just below the two special values, the
        // second just past the end, which itself still counts as inside.
        for (const int outside : {-3, int(text.size()) + 1, int(text.size()) + 50}) {
            const Answer answer = ask(guard_, iface, Place(place), outside, kind);
            QCOMPARE(std::pair(answer.start, answer.end), std::pair(-1, -1));
            QVERIFY(answer.text.isEmpty());
        }
    }

    // A password (or no-echo) field gives a client no text; its value is a row of "*".
    void password_field_hides_text_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("value");
        // Seven stars for the seven characters of " secret", the leading blank included. With no
        // echo the field shows nothing, so its value is empty.
        QTest::addRow("password") << int(QLineEdit::Password) << QStringLiteral("*******");
        QTest::addRow("password echo on edit") << int(QLineEdit::PasswordEchoOnEdit) << QStringLiteral("*******");
        QTest::addRow("no echo") << int(QLineEdit::NoEcho) << QString();
    }
    void password_field_hides_text() {
        QFETCH(int, mode);
        QFETCH(QString, value);
        QLineEdit edit;
        edit.setEchoMode(QLineEdit::EchoMode(mode));
        edit.setText(QStringLiteral(" secret"));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&edit);
        QVERIFY(iface && iface->textInterface());
        QCOMPARE(iface->text(QAccessible::Value), value);
        QVERIFY(iface->state().passwordEdit);
        // The length stays the real one; only the characters are withheld. So the loops below ask
        // at offsets that do exist, 0 to 7, and get no piece there for any kind or place.
        QCOMPARE(iface->textInterface()->characterCount(), 7);
        QVERIFY(iface->textInterface()->text(0, 7).isEmpty());
        for (const auto kind : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                QAccessible::LineBoundary}) {
            for (int offset = 0; offset <= 7; ++offset) {
                for (const Place place : {Place::At, Place::Before, Place::After}) {
                    const Answer answer = ask(guard_, iface->textInterface(), place, offset, kind);
                    QVERIFY(answer.text.isEmpty());
                    QCOMPARE(std::pair(answer.start, answer.end), std::pair(-1, -1));
                }
            }
        }
        // Without a box for a character, its width cannot be read either.
        QVERIFY(iface->textInterface()->characterRect(1).isNull());
    }

    // The line edit of an editable combo box and of an input dialog get the same interface.
    void line_edits_inside_other_widgets() {
        QComboBox combo;
        combo.setEditable(true);
        QInputDialog dialog;
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Qt makes these line edits itself, not the program, so they get the interface only if the
        // factory also answers for line edits inside other widgets.
        const QList<QLineEdit*> edits{combo.lineEdit(), dialog.findChild<QLineEdit*>()};
        for (QLineEdit* edit : edits) {
            QVERIFY(edit);
            edit->setText(QStringLiteral(" vlc"));
            QAccessibleTextInterface* iface = text_interface(edit);
            QVERIFY(iface);
            // The leading blank makes this one of the texts that froze Qt's own lookup, and its
            // exact span, 0-1, shows whose interface answered.
            const Answer answer = ask(guard_, iface, Place::At, 0, QAccessible::WordBoundary);
            QCOMPARE(std::pair(answer.start, answer.end), std::pair(0, 1));
            QCOMPARE(answer.text, QStringLiteral(" "));
        }
    }

    // Everything but the lookup answers as Qt's own line edit interface: the same calls
    // on two line edits of the same window, one with Qt's interface and one with ours.
    void behaves_as_qt_data() {
        // The table holds only what is put into the two line edits. No expected answers stand
        // here, since Qt's interface supplies them when the test runs.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<bool>("read_only");
        QTest::addColumn<int>("mode");
        QTest::addRow("named search box") << QStringLiteral("vlc media") << QStringLiteral("Search for software...")
                                          << QString() << QStringLiteral("Search for software...") << false
                                          << int(QLineEdit::Normal);
        // With no name and no text, this row shows what each interface makes of a placeholder
        // alone, and runs the calls below on an empty text.
        QTest::addRow("placeholder only") << QString() << QString() << QString() << QStringLiteral("Filter") << false
                                          << int(QLineEdit::Normal);
        QTest::addRow("description, read-only") << QStringLiteral("Path to it") << QStringLiteral("Folder")
                                                << QStringLiteral("Where it goes") << QString() << true
                                                << int(QLineEdit::Normal);
        QTest::addRow("password") << QStringLiteral("hunter2") << QStringLiteral("Password") << QString() << QString()
                                  << false << int(QLineEdit::Password);
    }
    void behaves_as_qt() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, placeholder);
        QFETCH(bool, read_only);
        QFETCH(int, mode);
        // Everything is set again for both, empty values included, because the line edits still
        // have what the row before gave them.
        for (QLineEdit* edit : {qt_edit_, ours_edit_}) {
            edit->setText(text);
            edit->setAccessibleName(name);
            edit->setAccessibleDescription(description);
            edit->setPlaceholderText(placeholder);
            edit->setReadOnly(read_only);
            edit->setEchoMode(QLineEdit::EchoMode(mode));
            edit->setValidator(nullptr);
            // Also drops any selection. In the empty text the position is held at 0.
            edit->setCursorPosition(2);
        }
        QAccessibleInterface* qt = qt_iface_;
        QAccessibleInterface* ours = ours_iface_;
        QCOMPARE(ours->role(), qt->role());
        for (const auto t : {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help,
                             QAccessible::Accelerator})
            QCOMPARE(ours->text(t), qt->text(t));
        QVERIFY(same_states(ours->state(), qt->state()));
        QCOMPARE(ours->actionInterface()->actionNames(), qt->actionInterface()->actionNames());
        QCOMPARE(ours->relations(QAccessible::AllRelations).size(), qt->relations(QAccessible::AllRelations).size());
        QCOMPARE(ours->childCount(), qt->childCount());
        // Compares whether each has the interface at all; the pointers themselves belong to two
        // objects and always differ.
        QCOMPARE(bool(ours->editableTextInterface()), bool(qt->editableTextInterface()));
        QCOMPARE(bool(ours->valueInterface()), bool(qt->valueInterface()));

        QAccessibleTextInterface* qt_text = qt->textInterface();
        QAccessibleTextInterface* ours_text = ours->textInterface();
        // Checks all that an editing or selecting call can change: the text, the cursor and the
        // selection. It is run once on the fresh pair and again after each call made on both.
        const auto same_text = [&] {
            QCOMPARE(ours_edit_->text(), qt_edit_->text());
            QCOMPARE(ours_text->characterCount(), qt_text->characterCount());
            QCOMPARE(ours_text->text(0, ours_text->characterCount()), qt_text->text(0, qt_text->characterCount()));
            QCOMPARE(ours_text->text(1, 3), qt_text->text(1, 3));
            // The range is also asked for backwards, and with the empty text it lies outside, so
            // both interfaces have to treat odd ranges alike.
            QCOMPARE(ours_text->text(3, 1), qt_text->text(3, 1));
            QCOMPARE(ours_text->cursorPosition(), qt_text->cursorPosition());
            QCOMPARE(ours_text->selectionCount(), qt_text->selectionCount());
            int qs = 0, qe = 0, os = 0, oe = 0;
            qt_text->selection(0, &qs, &qe);
            ours_text->selection(0, &os, &oe);
            QCOMPARE(std::pair(os, oe), std::pair(qs, qe));
        };
        same_text();
        // A failed QCOMPARE in the lambda leaves only the lambda, so the test has to end itself
        // here.
        if (QTest::currentTestFailed()) return;

        // Character boxes, from each line edit's own corner, and offsets at points.
        for (int offset = -1; offset <= int(text.size()) + 1; ++offset) {
            const QRect q = qt_text->characterRect(offset);
            const QRect o = ours_text->characterRect(offset);
            QCOMPARE(o.isValid(), q.isValid());
            // The two line edits lie at different places in the window, so each box is moved back
            // by its own corner before they are compared.
            if (q.isValid())
                QCOMPARE(o.translated(-ours_edit_->mapToGlobal(QPoint(0, 0))), q.translated(-qt_edit_->mapToGlobal(QPoint(0, 0))));
            int qs = 0, qe = 0, os = 0, oe = 0;
            QCOMPARE(ours_text->attributes(offset, &os, &oe), qt_text->attributes(offset, &qs, &qe));
            QCOMPARE(std::pair(os, oe), std::pair(qs, qe));
        }
        // Steps across the full width at half height, so the points fall on the left margin, on
        // characters and, with a short text, past its end.
        for (int x = 0; x < ours_edit_->width(); x += 7) {
            const QPoint point(x, ours_edit_->height() / 2);
            QCOMPARE(ours_text->offsetAtPoint(ours_edit_->mapToGlobal(point)), qt_text->offsetAtPoint(qt_edit_->mapToGlobal(point)));
        }

        // The same calls change both the same way.
        const auto both = [&](const std::function<void(QAccessibleInterface*)>& call) {
            // The calls build on each other: each one starts from the text, cursor and selection
            // the one before left, so a difference early on can show again in later comparisons.
            call(qt);
            call(ours);
            same_text();
        };
        both([](QAccessibleInterface* i) { i->textInterface()->setSelection(0, 1, 4); });
        both([](QAccessibleInterface* i) { i->textInterface()->removeSelection(0); });
        both([](QAccessibleInterface* i) { i->textInterface()->addSelection(0, 2); });
        // A line edit has one selection, number 0; asking for number 1 has to have the same effect
        // in both.
        both([](QAccessibleInterface* i) { i->textInterface()->setSelection(1, 0, 3); });
        both([](QAccessibleInterface* i) { i->textInterface()->setCursorPosition(3); });
        both([](QAccessibleInterface* i) { i->textInterface()->scrollToSubstring(1, 4); });
        // With "vlc media" the three edits give "vablc media", then "blc media", then "bZ media":
        // the end offset is not part of the range.
        both([](QAccessibleInterface* i) { i->editableTextInterface()->insertText(1, QStringLiteral("ab")); });
        both([](QAccessibleInterface* i) { i->editableTextInterface()->deleteText(0, 2); });
        both([](QAccessibleInterface* i) { i->editableTextInterface()->replaceText(1, 3, QStringLiteral("Z")); });
        both([](QAccessibleInterface* i) { i->setText(QAccessible::Value, QStringLiteral("new text")); });
        both([](QAccessibleInterface* i) { i->setText(QAccessible::Name, QStringLiteral("Renamed")); });
        // same_text() does not look at the name, so the new one is compared here.
        QCOMPARE(ours->text(QAccessible::Name), qt->text(QAccessible::Name));
        QCOMPARE(ours->text(QAccessible::Value), qt->text(QAccessible::Value));
        // A value the validator refuses is not set.
        for (QLineEdit* edit : {qt_edit_, ours_edit_}) edit->setValidator(new QIntValidator(0, 99, edit));
        // Refused, as 123 is above 99, so both keep "new text"; the 42 after it is accepted.
        both([](QAccessibleInterface* i) { i->setText(QAccessible::Value, QStringLiteral("123")); });
        both([](QAccessibleInterface* i) { i->setText(QAccessible::Value, QStringLiteral("42")); });

        // Qt's lookup where it returns: inside a text that begins with a letter.
        if (mode == int(QLineEdit::Normal)) {
            // The validators are still in place here, and an empty text is to QIntValidator
            // neither invalid nor acceptable, only unfinished: a third case that both have to
            // treat alike.
            both([](QAccessibleInterface* i) { i->setText(QAccessible::Value, QString()); });
            for (QLineEdit* edit : {qt_edit_, ours_edit_}) {
                edit->setValidator(nullptr);
                edit->setText(QStringLiteral("Hello wide  world. Bye now"));
            }
            for (const auto kind : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                    QAccessible::LineBoundary}) {
                // Leaves out offset 0 and the end and compares only inside the text, 1 to 25 of
                // its 26 characters. The two blanks and the full stop bring in the pieces that are
                // less plain than a word.
                for (int offset = 1; offset < qt_edit_->text().size(); ++offset) {
                    int qs = 0, qe = 0, os = 0, oe = 0;
                    const QString q = qt_text->textAtOffset(offset, kind, &qs, &qe);
                    const QString o = ours_text->textAtOffset(offset, kind, &os, &oe);
                    // Text and both ends are checked together, so the message can show the two
                    // answers next to each other.
                    QVERIFY2(o == q && os == qs && oe == qe,
                             qPrintable(QStringLiteral("%1 at %2: Qt [%3,%4) \"%5\", ours [%6,%7) \"%8\"")
                                            .arg(QLatin1String(kind_name(kind)))
                                            .arg(offset)
                                            .arg(qs)
                                            .arg(qe)
                                            .arg(q)
                                            .arg(os)
                                            .arg(oe)
                                            .arg(o)));
                }
            }
        }
    }

private:
    // One watcher thread serves all the tests; it sleeps between lookups and ends with the test
    // object.
    HangGuard guard_;
    std::unique_ptr<QWidget> qt_window_;
    // The window owns this line edit and the next, and Qt owns the two interfaces, so nothing here
    // deletes them.
    QLineEdit* qt_edit_ = nullptr;
    QLineEdit* ours_edit_ = nullptr;
    QAccessibleInterface* qt_iface_ = nullptr;
    QAccessibleInterface* ours_iface_ = nullptr;
};

// Makes the QApplication that widgets need and runs the slots. The include after it brings in the
// code generated for Q_OBJECT, which has to follow the class because the class is defined in a
// source file.
QTEST_MAIN(TestLineEditAccessible)
#include "tst_line_edit_accessible.moc"
