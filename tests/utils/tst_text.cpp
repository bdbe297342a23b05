// The exact text rules: white space, lower-casing, ordering and number reading.

#include "utils/text.h"
#include "utils/text_internal.h"

#include <QtTest>

#include <limits>
#include <optional>

using namespace keelgate;

namespace {
// Runs fixed inputs through the functions of the text namespace and compares the results. Qt Test
// pairs a slot with the function of the same name ending in _data, which fills a table first; the
// slot then runs once per row and fetches the columns by name. Slots without a table hold their
// inputs themselves or loop over a range of characters. Some results are checked against literal
// values, others against a second source: Qt's character tables, lower_full, or the functions that
// return copies. Code points given as numbers are turned into strings by the helper below, and the
// slots share no state.
QString from_code_points(std::initializer_list<char32_t> cps) {
    QString s;
    for (char32_t c : cps) {
        // A QString holds UTF-16, so a code point above U+FFFF takes two units: 0x1F600 becomes
        // 0xD83D followed by 0xDE00.
        if (c > 0xFFFF) {
            s.append(QChar(QChar::highSurrogate(c)));
            s.append(QChar(QChar::lowSurrogate(c)));
        } else {
            s.append(QChar(static_cast<char16_t>(c)));
        }
    }
    return s;
}
}  // namespace

// Qt Test finds the test functions through the meta-object, so they must be private slots and a
// table function must keep the exact name of its slot plus _data. Q_OBJECT stands in a .cpp file
// here, which is why the generated .moc is included after the class at the end.
class TestText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void is_space_data();
    void is_space();
    void is_space_follows_the_character_tables();
    void strip_uses_the_same_class();
    void views_match_the_copies_data();
    void views_match_the_copies();
    void split_whitespace();
    void split_lines_data();
    void split_lines();
    void lower_data();
    void lower();
    void lower_agrees_with_the_full_way_data();
    void lower_agrees_with_the_full_way();
    void lower_ascii_characters();
    void compare_code_points_data();
    void compare_code_points();
    void sort_by_code_points();
    void decode_console_output_data();
    void decode_console_output();
    void decode_utf8_strict_data();
    void decode_utf8_strict();
    void parse_integer_data();
    void parse_integer();
    void strip_quotes_data();
    void strip_quotes();
    void fill_placeholders_data();
    void fill_placeholders();
    void display_width_data();
    void display_width();
    void display_width_one_column_before_the_combining_marks();
};

// The type in addColumn must be the one QFETCH names, so the code point travels as uint and the
// slot casts it to char32_t.
void TestText::is_space_data() {
    QTest::addColumn<uint>("c");
    QTest::addColumn<bool>("space");
    QTest::newRow("blank") << 0x20u << true;
    QTest::newRow("tab") << 0x09u << true;
    QTest::newRow("LF") << 0x0Au << true;
    QTest::newRow("VT") << 0x0Bu << true;
    QTest::newRow("FF") << 0x0Cu << true;
    QTest::newRow("CR") << 0x0Du << true;
    // U+001C to U+001F are control characters that count as white space through their
    // bidirectional class (B for the first three, S for the last). QChar::isSpace() says no to
    // them, so it cannot replace text::is_space.
    QTest::newRow("U+001C") << 0x1Cu << true;
    QTest::newRow("U+001D") << 0x1Du << true;
    QTest::newRow("U+001E") << 0x1Eu << true;
    QTest::newRow("U+001F") << 0x1Fu << true;
    QTest::newRow("NEL") << 0x85u << true;
    QTest::newRow("no-break space") << 0xA0u << true;
    QTest::newRow("ogham space") << 0x1680u << true;
    QTest::newRow("em space") << 0x2003u << true;
    QTest::newRow("narrow no-break space") << 0x202Fu << true;
    QTest::newRow("line separator") << 0x2028u << true;
    QTest::newRow("paragraph separator") << 0x2029u << true;
    QTest::newRow("ideographic space") << 0x3000u << true;
    // Zero width space, byte-order mark and U+180E are format characters (category Cf), not
    // separators, so they are no white space here despite two of the names.
    QTest::newRow("zero width space") << 0x200Bu << false;
    QTest::newRow("byte-order mark") << 0xFEFFu << false;
    QTest::newRow("NUL") << 0x00u << false;
    QTest::newRow("U+001B") << 0x1Bu << false;
    QTest::newRow("letter") << uint('a') << false;
    QTest::newRow("mongolian vowel separator") << 0x180Eu << false;
}

void TestText::is_space() {
    QFETCH(uint, c);
    QFETCH(bool, space);
    QCOMPARE(text::is_space(char32_t(c)), space);
}

void TestText::is_space_follows_the_character_tables() {
    // Every code point, and one past the last: category Zs, or bidirectional class WS, B or S.
    for (char32_t c = 0; c <= 0x110000; ++c) {
        // Both tests are needed: the no-break space is category Zs but has bidirectional class CS,
        // while tab is a control character with class S. The value 0x110000 fails the range check
        // first and is expected to be no space.
        const bool expected = c <= 0x10FFFF && (QChar::category(c) == QChar::Separator_Space ||
                                                QChar::direction(c) == QChar::DirWS ||
                                                QChar::direction(c) == QChar::DirB || QChar::direction(c) == QChar::DirS);
        // Reports only a mismatch, since the loop makes over a million checks. QFAIL leaves the
        // function, so the message names the first wrong code point, such as U+001c.
        if (text::is_space(c) != expected) QFAIL(qPrintable(QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0'))));
    }
}

void TestText::strip_uses_the_same_class() {
    // White space of several kinds at both ends, and an em space in the middle that must survive
    // all three functions.
    const QString s = QStringLiteral("\x1c\x1f \u00a0Nome\u2003app\u3000\x1e");
    QCOMPARE(text::strip(s), QStringLiteral("Nome\u2003app"));
    QCOMPARE(text::lstrip(s), QStringLiteral("Nome\u2003app\u3000\x1e"));
    QCOMPARE(text::rstrip(s), QStringLiteral("\x1c\x1f \u00a0Nome\u2003app"));
    QCOMPARE(text::strip(QStringLiteral("\u200bx\u200b")), QStringLiteral("\u200bx\u200b"));
    // A null and an empty QString compare equal, so this shows that nothing is left, not which of
    // the two comes back.
    QCOMPARE(text::strip(QStringLiteral(" \t\r\n ")), QString());
    // The emoji is two surrogate units between blanks; stripping must stop at the pair and leave
    // both halves.
    const QString astral = from_code_points({0x20, 0x1F600, 0x20});
    QCOMPARE(text::strip(astral), from_code_points({0x1F600}));

    QVERIFY(text::contains_space(QStringLiteral("Nome\u2003app")));
    QVERIFY(text::contains_space(QStringLiteral("\x1f")));
    QVERIFY(!text::contains_space(QStringLiteral("a\u200bb")));
    QVERIFY(!text::contains_space(from_code_points({0x1F600, 0x41})));
    QVERIFY(!text::contains_space(QString()));
}

void TestText::views_match_the_copies_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << QStringLiteral(" \t ");
    QTest::newRow("plain") << QStringLiteral("Nome app");
    // The U+0085 at the end is both white space and a line break, so this row exercises the two
    // comparisons in different ways.
    QTest::newRow("white space of every kind around")
        << QStringLiteral("\x1c\x1f \u00a0Nome\u2003app\u3000\x1e\u0085");
    QTest::newRow("astral characters at both ends") << QStringLiteral("\U0001F600 x \U0001F600");
    // Breaks that follow one another give empty lines: after "e" and its U+2029 come six more
    // breaks, so six empty lines stand before "f".
    QTest::newRow("lines of every break") << QStringLiteral(" a \r\nb\rc\n\n d\u2028e\u2029\x0b\x0c\x1c\x1d\x1e\u0085f\n");
    QTest::newRow("no final break") << QStringLiteral("a\n b ");
}

void TestText::views_match_the_copies() {
    QFETCH(QString, input);
    QCOMPARE(text::strip_view(input).toString(), text::strip(input));
    // The views point into the buffer of input, so input must stay alive and unchanged until the
    // last check. The final loop tests that a non-empty view begins and ends within that buffer;
    // an empty view may carry a pointer from elsewhere and is let through.
    const QList<QStringView> views = text::split_line_views(input);
    QStringList lines;
    // Views are turned into strings only so that the list can be compared with the QStringList of
    // split_lines.
    for (const QStringView view : views) lines.append(view.toString());
    QCOMPARE(lines, text::split_lines(input));
    // Views into the text itself, nothing copied.
    for (const QStringView view : views)
        QVERIFY(view.isEmpty() || (view.data() >= input.constData() && view.data() + view.size() <= input.constData() + input.size()));
}

void TestText::split_whitespace() {
    // The literal is cut after \x1c because a hex escape takes as many hex digits as follow, and
    // "b" is one. Runs of white space, also at the ends, give no empty parts.
    QCOMPARE(text::split_whitespace(QStringLiteral("  a\x1c" "b\u00a0\u00a0c\t")),
             (QStringList{"a", "b", "c"}));
    QCOMPARE(text::split_whitespace(QStringLiteral("a\u200bb")), QStringList{QStringLiteral("a\u200bb")});
    // Blanks alone give an empty list, not a list with one empty string.
    QCOMPARE(text::split_whitespace(QStringLiteral(" \t ")), QStringList());
    QCOMPARE(text::split_whitespace(QString()), QStringList());
}

void TestText::split_lines_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("lines");
    // No text means no lines, whereas a single break further down gives one empty line.
    QTest::newRow("empty") << QString() << QStringList();
    // A break ends a line rather than separating two, so the final one adds no empty line:
    // "a\nb\n" gives two lines, the same as "a\nb".
    QTest::newRow("LF") << QStringLiteral("a\nb\n") << QStringList{"a", "b"};
    QTest::newRow("CR") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
    // CR LF counts as one break. The reverse order in the next row is two breaks, with an empty
    // line between them.
    QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF CR is two breaks") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("no final break") << QStringLiteral("a\nb") << QStringList{"a", "b"};
    QTest::newRow("only a break") << QStringLiteral("\n") << QStringList{""};
    QTest::newRow("blank lines kept") << QStringLiteral("a\n\n\nb") << QStringList{"a", "", "", "b"};
    QTest::newRow("VT FF") << QStringLiteral("a\vb\fc") << QStringList{"a", "b", "c"};
    QTest::newRow("U+001C..U+001E") << QStringLiteral("a\x1c" "b\x1d" "c\x1e" "d") << QStringList{"a", "b", "c", "d"};
    // The break set is smaller than the white space set: U+001F and tab pass is_space but do not
    // end a line.
    QTest::newRow("U+001F is no break") << QStringLiteral("a\x1f" "b") << QStringList{QStringLiteral("a\x1f" "b")};
    QTest::newRow("NEL LS PS") << QStringLiteral("a\u0085b\u2028c\u2029d") << QStringList{"a", "b", "c", "d"};
    QTest::newRow("tab is no break") << QStringLiteral("a\tb") << QStringList{"a\tb"};
}

void TestText::split_lines() {
    QFETCH(QString, input);
    QFETCH(QStringList, lines);
    QCOMPARE(text::split_lines(input), lines);
}

void TestText::lower_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ascii") << QStringLiteral("Mozilla FIREFOX") << QStringLiteral("mozilla firefox");
    // One character becomes two here, i and the combining dot U+0307, so the result can be longer
    // than the input and lowering cannot be done in place unit by unit.
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130STANBUL") << QStringLiteral("i\u0307stanbul");
    // Capital sigma has two lower-case forms: U+03C2 when a cased letter comes before it and none
    // follows, U+03C3 otherwise. The last letter of this word takes the first form.
    QTest::newRow("final sigma") << QStringLiteral("\u039f\u0394\u039f\u03a3") << QStringLiteral("\u03bf\u03b4\u03bf\u03c2");
    // With no letter before it the sigma is not final, although nothing follows.
    QTest::newRow("lone sigma") << QStringLiteral("\u03a3") << QStringLiteral("\u03c3");
    QTest::newRow("initial sigma") << QStringLiteral("\u03a3\u0391") << QStringLiteral("\u03c3\u03b1");
    QTest::newRow("sigma before a full stop") << QStringLiteral("\u0391\u03a3.") << QStringLiteral("\u03b1\u03c2.");
    // The apostrophe is passed over when looking for the next letter, so the beta after it is
    // found and the sigma is not final. In the row above, the full stop is passed over too, but
    // the text ends there and the sigma is final.
    QTest::newRow("sigma before apostrophe and letter")
        << QStringLiteral("\u0391\u03a3'\u0392") << QStringLiteral("\u03b1\u03c3'\u03b2");
    // A blank is neither a letter nor passed over, so the search stops at it and both words end in
    // a final sigma.
    QTest::newRow("two words") << QStringLiteral("\u0391\u03a3 \u0392\u03a3") << QStringLiteral("\u03b1\u03c2 \u03b2\u03c2");
    QTest::newRow("sigma then combining accent") << QStringLiteral("\u0391\u03a3\u0301") << QStringLiteral("\u03b1\u03c2\u0301");
    // A digit is not a cased letter, so it does not make the sigma final. The ordinal indicator in
    // the next row counts as cased and does.
    QTest::newRow("after a digit") << QStringLiteral("1\u03a3") << QStringLiteral("1\u03c3");
    QTest::newRow("after ordinal indicator") << QStringLiteral("\u00aa\u03a3") << QStringLiteral("\u00aa\u03c2");
    QTest::newRow("sigma between letters") << QStringLiteral("\u0391\u03a3A") << QStringLiteral("\u03b1\u03c3a");
    // The surrogate pair has to be joined before lowering; its two halves have no lower case of
    // their own.
    QTest::newRow("above U+FFFF") << from_code_points({0x10400}) << from_code_points({0x10428});
    QTest::newRow("sharp s stays") << QStringLiteral("\u00df") << QStringLiteral("\u00df");
}

void TestText::lower() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(text::lower(input), expected);
}

void TestText::lower_agrees_with_the_full_way_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("ascii without capitals") << QStringLiteral("7-zip 23.01 (x64)");
    QTest::newRow("ascii capitals") << QStringLiteral("Microsoft Visual C++ 2015-2022 Redistributable (x64)");
    QTest::newRow("ascii capital last") << QStringLiteral("notepad X");
    // The signs are the neighbours of the letter ranges: @ and [ around A to Z, ` and { around a
    // to z. A range check off by one would turn @ (0x40) into ` (0x60).
    QTest::newRow("ascii controls and signs") << QStringLiteral("A\tB\x1f@[`{~\x7f");
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130stanbul Harita \u0130\u0130");
    QTest::newRow("dotless i") << QStringLiteral("Diyarbak\u0131r I\u0131");
    QTest::newRow("sharp s") << QStringLiteral("Stra\u00dfe STRASSE");
    QTest::newRow("capital sharp s") << QStringLiteral("STRA\u1e9eE");
    QTest::newRow("Greek final sigma") << QStringLiteral("\u039f\u0394\u039f\u03a3 \u039f\u0394\u039f\u03a3 App");
    // The X before the first sigma makes it final, and the X after the second does not. The ASCII
    // part therefore has to count as context for what comes after it.
    QTest::newRow("Greek sigma after an ASCII letter") << QStringLiteral("X\u03a3 \u03a3X");
    QTest::newRow("full-width") << QStringLiteral("\uff21\uff42\uff23 Studio \uff3a");
    QTest::newRow("accent after ASCII") << QStringLiteral("Contoso M\u00c9T\u00c9O 12");
    QTest::newRow("above U+FFFF") << from_code_points({'A', 0x10400, 'B'});
    // An unpaired surrogate between capitals: both functions must give it the same treatment and
    // still lower the letters around it.
    QTest::newRow("lone surrogate") << from_code_points({'A', 0xD800, 'B'});
}

void TestText::lower_agrees_with_the_full_way() {
    QFETCH(QString, name);
    // This proves agreement only; an error common to both functions would pass. The literal
    // results in lower_data cover that side.
    QCOMPARE(text::lower(name), text::lower_full(name));
}

void TestText::lower_ascii_characters() {
    // Every ASCII character, alone and inside a text that takes the full way.
    for (char16_t c = 0; c < 0x80; ++c) {
        // Built from a QChar, the string has length one even for NUL, which a C string would lose.
        const QString alone(QChar{c});
        QCOMPARE(text::lower(alone), text::lower_full(alone));
        // The last character, U+00C9, is the only one outside ASCII, so the character under test
        // is lowered in a mixed text: for A the input is xA and the accented capital.
        const QString mixed = QStringLiteral("x") + QChar{c} + QStringLiteral("\u00c9");
        QCOMPARE(text::lower(mixed), text::lower_full(mixed));
    }
}

void TestText::compare_code_points_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("equal") << QStringLiteral("abc") << QStringLiteral("abc") << 0;
    QTest::newRow("prefix") << QStringLiteral("ab") << QStringLiteral("abc") << -1;
    // Order is by number, not by alphabet: B is 0x42 and a is 0x61.
    QTest::newRow("case") << QStringLiteral("B") << QStringLiteral("a") << -1;
    // Comparing UTF-16 units would give the opposite answer: the emoji starts with 0xD83D, below
    // 0xFF21, yet its code point 0x1F600 is larger.
    QTest::newRow("astral after U+FFxx") << from_code_points({0x1F600}) << from_code_points({0xFF21}) << 1;
    QTest::newRow("U+FFFD before astral") << from_code_points({0xFFFD}) << from_code_points({0x10000}) << -1;
    QTest::newRow("accent after z") << QStringLiteral("\u00e9") << QStringLiteral("z") << 1;
    QTest::newRow("empty") << QString() << QStringLiteral("a") << -1;
    QTest::newRow("both empty") << QString() << QString() << 0;
    QTest::newRow("after a common prefix") << QStringLiteral("contosophoto1") << QStringLiteral("contosophoto2") << -1;
    QTest::newRow("U+E000 after U+D7FF") << from_code_points({'a', 0xE000}) << from_code_points({'a', 0xD7FF}) << 1;
    QTest::newRow("astral after U+E000 past a prefix") << from_code_points({'a', 0x10000}) << from_code_points({'a', 0xE000}) << 1;
    // Both start with the unit 0xD83D, so the difference shows only in the low halves, 0xDE00 and
    // 0xDE01.
    QTest::newRow("same high surrogate, other low") << from_code_points({'a', 0x1F600}) << from_code_points({'a', 0x1F601}) << -1;
    // An unpaired surrogate counts with its own value, 0xDC00, and must not be ranked with the
    // characters above U+FFFF.
    QTest::newRow("lone low surrogate before U+E000") << from_code_points({0xDC00}) << from_code_points({0xE000}) << -1;
    // U+10000 is stored as 0xD800 0xDC00, so both texts share their first unit. Only the unit
    // after it tells the lone surrogate from the pair.
    QTest::newRow("lone high surrogate before astral") << from_code_points({0xD800, 'a'}) << from_code_points({0x10000}) << -1;
    QTest::newRow("lone high surrogate after U+D7FF") << from_code_points({0xD800}) << from_code_points({0xD7FF}) << 1;
    QTest::newRow("same astral, then ASCII") << from_code_points({0x1F600, 'a'}) << from_code_points({0x1F600, 'b'}) << -1;
}

void TestText::compare_code_points() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int r = text::compare_code_points(a, b);
    // Reduces the result to -1, 0 or 1, because only the sign is tested; the size of a non-zero
    // result is left open.
    QCOMPARE((r > 0) - (r < 0), sign);
    // Swapping the arguments must turn the sign round, otherwise a sort could give an order that
    // depends on the input.
    const int back = text::compare_code_points(b, a);
    QCOMPARE((back > 0) - (back < 0), -sign);
    // Equal texts must not count as less, which std::stable_sort requires of its comparison.
    QCOMPARE(text::less_code_points(a, b), sign < 0);
}

void TestText::sort_by_code_points() {
    // By UTF-16 units the emoji name would come before the full-width one, since 0xD83D is below
    // 0xFF41. By code point it comes last, as expected below.
    QStringList names{from_code_points({'x', 0x1F680}), QStringLiteral("x\uff41"), QStringLiteral("xa")};
    std::stable_sort(names.begin(), names.end(), text::less_code_points);
    QCOMPARE(names, (QStringList{QStringLiteral("xa"), QStringLiteral("x\uff41"), from_code_points({'x', 0x1F680})}));
}

void TestText::decode_console_output_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // U+FFFD, the replacement character. The rows below count how many of them a bad sequence
    // gives.
    const QString r = QStringLiteral("\ufffd");
    QTest::newRow("plain") << QByteArray("Nome  Id\r\n----\r\n") << QStringLiteral("Nome  Id\n----\n");
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringLiteral("a\nb\n");
    // The first CR has no LF after it and is a break of its own; the second forms a pair with the
    // LF. That makes two line ends.
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << QStringLiteral("a\n\nb");
    QTest::newRow("progress spinner") << QByteArray("\r   - \r   \\ \r\r\nName")
                                      << QStringLiteral("\n   - \n   \\ \n\nName");
    QTest::newRow("utf-8") << QByteArray("Caf\xc3\xa9 \xe2\x84\xa2 \xf0\x9f\x98\x80")
                           << (QStringLiteral("Caf\u00e9 \u2122 ") + from_code_points({0x1F600}));
    QTest::newRow("stray continuation byte") << QByteArray("a\x80" "b") << (QStringLiteral("a") + r + "b");
    // 0xE9 opens a three-byte sequence in UTF-8, but a blank follows. Only that byte is replaced
    // and the blank is kept, so later text does not shift.
    QTest::newRow("cp1252 e-acute") << QByteArray("Caf\xe9 X") << (QStringLiteral("Caf") + r + " X");
    // The two bytes are a valid beginning of a three-byte sequence, so together they give one
    // replacement character, not two.
    QTest::newRow("truncated three-byte sequence is one") << QByteArray("\xe2\x82") << r;
    QTest::newRow("truncated sequence then ascii") << QByteArray("\xe2\x82" "a") << (r + "a");
    QTest::newRow("truncated four-byte sequence") << QByteArray("x\xf0\x9f\x98") << (QStringLiteral("x") + r);
    // After 0xED only 0x80 to 0x9F may follow, so 0xA0 does not continue it and each of the three
    // bytes is replaced singly. The next rows work alike: 0xC0 is no valid first byte, and 0x90
    // may not follow 0xF4.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << (r + r + r);
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << (r + r);
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << (r + r + r + r);
    QTest::newRow("ff fe") << QByteArray("\xff\xfe") << (r + r);
    // The unfinished sequence must not swallow the CR, or the pair would be broken; CR LF still
    // becomes one LF.
    QTest::newRow("bad byte before CR LF") << QByteArray("x\xc3\r\n") << (QStringLiteral("x") + r + "\n");
}

void TestText::decode_console_output() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QCOMPARE(text::decode_console_output(bytes), expected);
}

void TestText::decode_utf8_strict_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("ascii") << QByteArray("{}") << true;
    QTest::newRow("accents") << QByteArray("M\xc3\xa9t\xc3\xa9o") << true;
    QTest::newRow("astral") << QByteArray("\xf0\x9f\x98\x80") << true;
    QTest::newRow("latin-1") << QByteArray("M\xe9t\xe9o") << false;
    QTest::newRow("truncated") << QByteArray("\xc3") << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << false;
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
}

void TestText::decode_utf8_strict() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    // A marker value, to show that a failed decoding leaves the output string as it was.
    QString out = QStringLiteral("untouched");
    QCOMPARE(text::decode_utf8_strict(bytes, &out), ok);
    if (ok)
        QCOMPARE(out, QString::fromUtf8(bytes));
    else
        QCOMPARE(out, QStringLiteral("untouched"));
}

void TestText::parse_integer_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint64>>("expected");
    const std::optional<qint64> none;
    // Qt Test converts plain literals to QString for a column of that type, so these rows need no
    // wrapper.
    QTest::newRow("digits") << "2048" << std::optional<qint64>(2048);
    QTest::newRow("white space around") << " \t12\n" << std::optional<qint64>(12);
    QTest::newRow("plus") << "+7" << std::optional<qint64>(7);
    QTest::newRow("minus") << "-1" << std::optional<qint64>(-1);
    // The two limits are not symmetric: 9223372036854775808 fits with a minus sign and overflows
    // without one, so the sign has to be part of the range check.
    QTest::newRow("largest") << "9223372036854775807" << std::optional<qint64>(std::numeric_limits<qint64>::max());
    QTest::newRow("lowest") << "-9223372036854775808" << std::optional<qint64>(std::numeric_limits<qint64>::min());
    QTest::newRow("too large") << "9223372036854775808" << none;
    QTest::newRow("sign only") << "-" << none;
    QTest::newRow("empty") << "" << none;
    // The whole text must be a number once the outer white space is gone. Grouping, fractions and
    // units give no value rather than the leading digits.
    QTest::newRow("blank inside") << "1 000" << none;
    QTest::newRow("fraction") << "1.5" << none;
    QTest::newRow("unit") << "2 MB" << none;
    QTest::newRow("two signs") << "+-1" << none;
    // Unicode classes these as decimal digits and QChar::isDigit() accepts them; only ASCII digits
    // count here.
    QTest::newRow("full-width digits") << QString::fromUtf8("\uff11\uff12") << none;
}

void TestText::parse_integer() {
    // The local variable has the same name as the namespace. The call below still compiles because
    // only namespaces, types and templates are looked up before "::".
    QFETCH(QString, text);
    QFETCH(std::optional<qint64>, expected);
    QCOMPARE(text::parse_integer(text), expected);
}

void TestText::strip_quotes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("quoted") << "\"C:\\Tools\"" << "C:\\Tools";
    // Every quote at either end goes, whether or not the numbers match: two at the front and one
    // at the back leave x.
    QTest::newRow("several") << "\"\"x\"" << "x";
    QTest::newRow("one end") << "\"x" << "x";
    QTest::newRow("inner kept") << "a \"b\" c" << "a \"b\" c";
    // Only the outermost characters are looked at, so a blank outside the quotes keeps them. White
    // space has to be stripped beforehand if it may occur.
    QTest::newRow("blanks are not stripped") << " \"x\" " << " \"x\" ";
    QTest::newRow("quotes only") << "\"\"\"" << "";
}

void TestText::strip_quotes() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text::strip_quotes(text), expected);
}

void TestText::fill_placeholders_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("two") << QStringLiteral("{0} applications found, {1} with a new version available.")
                         << QStringList{"12", "3"}
                         << QStringLiteral("12 applications found, 3 with a new version available.");
    QTest::newRow("order swapped by a translation") << QStringLiteral("{1} di {0}") << QStringList{"a", "b"}
                                                    << QStringLiteral("b di a");
    // Inserted values are not searched again. Replacing {0} and then {1} over the whole text would
    // give "Details - App x (x)".
    QTest::newRow("value holding {1}") << QStringLiteral("Details - {0} ({1})") << QStringList{"App {1}", "x"}
                                       << QStringLiteral("Details - App {1} (x)");
    // Replacement by turns would first give {1}{1} and then {0}{0}; one pass over the original
    // text gives {1}{0}.
    QTest::newRow("value holding {0}") << QStringLiteral("{0}{1}") << QStringList{"{1}", "{0}"}
                                       << QStringLiteral("{1}{0}");
    // Chained QString::arg() calls would take the %1 inside a value for a placeholder; here it is
    // plain text.
    QTest::newRow("value holding %1") << QStringLiteral("Scan failed: {0}") << QStringList{"50%1 done"}
                                      << QStringLiteral("Scan failed: 50%1 done");
    QTest::newRow("repeated") << QStringLiteral("{0}-{0}") << QStringList{"x"} << QStringLiteral("x-x");
    // An index beyond the list leaves the placeholder in the text, so a missing value is visible
    // and not an error.
    QTest::newRow("missing value stays") << QStringLiteral("{0} {2}") << QStringList{"a"} << QStringLiteral("a {2}");
    QTest::newRow("not a placeholder") << QStringLiteral("{a} {} {0 {") << QStringList{"x"}
                                       << QStringLiteral("{a} {} {0 {");
    // Doubled braces are no escape: the inner {0} is filled in and the outer pair stays.
    QTest::newRow("nested braces") << QStringLiteral("{{0}}") << QStringList{"x"} << QStringLiteral("{x}");
}

void TestText::fill_placeholders() {
    QFETCH(QString, text);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(text::fill_placeholders(text, values), expected);
}

void TestText::display_width_data() {
    QTest::addColumn<uint>("c");
    QTest::addColumn<int>("width");
    QTest::newRow("latin") << uint('A') << 1;
    QTest::newRow("e-acute") << 0xE9u << 1;
    QTest::newRow("trade mark") << 0x2122u << 1;
    QTest::newRow("CJK ideograph") << 0x4E2Du << 2;
    QTest::newRow("hiragana") << 0x3042u << 2;
    QTest::newRow("hangul syllable") << 0xAC00u << 2;
    QTest::newRow("fullwidth A") << 0xFF21u << 2;
    // Width goes by character, not by script: this katakana takes one column where the hiragana
    // above takes two.
    QTest::newRow("halfwidth katakana") << 0xFF76u << 1;
    QTest::newRow("ideographic space") << 0x3000u << 2;
    QTest::newRow("emoji") << 0x1F600u << 2;
    QTest::newRow("CJK extension B") << 0x20000u << 2;
    // Combining marks, joiners and variation selectors add no column, so summing widths over a
    // text does not count them.
    QTest::newRow("combining acute") << 0x301u << 0;
    QTest::newRow("zero width space") << 0x200Bu << 0;
    QTest::newRow("zero width joiner") << 0x200Du << 0;
    QTest::newRow("byte-order mark") << 0xFEFFu << 0;
    QTest::newRow("variation selector") << 0xFE0Fu << 0;
    QTest::newRow("greek") << 0x3A3u << 1;
}

void TestText::display_width() {
    QFETCH(uint, c);
    QFETCH(int, width);
    QCOMPARE(text::display_width(char32_t(c)), width);
}

void TestText::display_width_one_column_before_the_combining_marks() {
    // Below U+0300 no character is a mark or a format character but the soft hyphen, which
    // is shown: each takes one column, NUL none.
    QCOMPARE(text::display_width(0), 0);
    for (char32_t c = 1; c < 0x300; ++c) {
        const QChar::Category category = QChar::category(c);
        // Repeats the rule for zero width from Qt's tables, with the soft hyphen (U+00AD) left out
        // because it takes a column.
        const bool invisible = category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
                               (category == QChar::Other_Format && c != 0x00AD);
        // Checks the assumption itself, so a Qt whose tables put a mark below U+0300 fails here
        // and not in the width check.
        QVERIFY(!invisible);
        // Control characters are included, so tab and U+001B also count as one column.
        QCOMPARE(text::display_width(c), 1);
    }
    // U+0300 is the first combining mark and fixes the upper edge of the one-column range.
    QCOMPARE(text::display_width(0x300), 0);
}

// Supplies main() with a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
