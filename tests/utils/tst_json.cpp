// The JSON toolkit: parsing, key order, number spelling and the writers' bytes.

#include "utils/json.h"

#include <QtTest>

using namespace keelgate;
using json::Value;

namespace {

// A document with every kind of value, nesting, and text that needs escaping: both
// writers are checked byte for byte against it.
Value sample_document() {
    // The inner object holds a filled array beside an empty object, so the indented form has to
    // open one over several lines and keep the other as {} at the same depth.
    json::Object zip{{"version", Value::string("23.01")},
                     {"sources", Value::array({Value::string("winget"), Value::string("registry")})},
                     {"ids", Value::object()}};
    json::Object root{
        {"7-Zip", Value::object(zip)},
        {QStringLiteral("M\u00e9t\u00e9o"),
         Value::array({Value::number("1.0"), Value::number("123456789012345678901234567890"), Value::boolean(true),
                       Value::null(), Value::array(),
                       Value::string(QStringLiteral("a\x7f\"\\/\n\t\x01\u2028"))})},
        {QString::fromUtf8("emoji \xf0\x9f\x98\x80"), Value::number("-500.0")}};
    return Value::object(root);
}

}  // namespace

// Qt Test runs the private slots in turn. A slot ending in _data is no test itself: it fills a
// table for the slot named before the suffix, which then runs once per row and fetches the columns
// by name. No values are kept between cases, so their order does not matter.
class TestJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rejects_data();
    void rejects();
    void accepts_data();
    void accepts();
    void keeps_key_order();
    void repeated_key_keeps_first_place_last_value();
    void repeated_key_in_a_large_object();
    void number_spelling_survives();
    void big_integer_round_trips();
    void is_integer_data();
    void is_integer();
    void is_falsy_data();
    void is_falsy();
    void string_escapes();
    void surrogate_escapes();
    void nested_structures();
    void deep_nesting_is_an_error_not_a_crash();
    void indented_exact_bytes();
    void indented_empty_containers();
    void indented_scalars();
    void compact_ascii_exact_bytes();
    void compact_ascii_escapes_data();
    void compact_ascii_escapes();
    void copies_do_not_share_changes();
    void find_and_equality();
};

// Each row pairs raw bytes with the full error text. Lines and columns count from 1, char
// positions from 0, so on the first line the column is the position plus one.
void TestJson::rejects_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QByteArray() << "Expecting value: line 1 column 1 (char 0)";
    QTest::newRow("blank") << QByteArray(" \r\n") << "Expecting value: line 2 column 1 (char 3)";
    // These three bytes are valid UTF-8, so the decoder has no reason to object: the mark is
    // refused by a rule of its own, with its own message.
    QTest::newRow("BOM") << QByteArray("\xef\xbb\xbf{}")
                         << "Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)";
    // 0xe9 announces a three-byte character, but a plain t follows. The position is that of the
    // announcing byte, 8, and not of the t that breaks the sequence.
    QTest::newRow("latin-1 text") << QByteArray("{\"a\": \"M\xe9t\"}")
                                  << "'utf-8' codec can't decode byte 0xe9 in position 8: invalid continuation byte";
    QTest::newRow("stray byte") << QByteArray("[\xff]")
                                << "'utf-8' codec can't decode byte 0xff in position 1: invalid start byte";
    // Two of three bytes are there when the input ends. The closing quote is missing too, yet the
    // decoding error is the one reported, so bad UTF-8 takes precedence over bad JSON.
    QTest::newRow("cut in a character") << QByteArray("\"\xe2\x82")
                                        << "'utf-8' codec can't decode byte 0xe2 in position 1: unexpected end of data";
    // The complaint points at the closing brace, char 7, where a key had to start, and not at the
    // comma before it.
    QTest::newRow("trailing comma in object") << QByteArray("{\"a\":1,}")
                                              << "Expecting property name enclosed in double quotes: line 1 column 8 (char 7)";
    QTest::newRow("trailing comma in array") << QByteArray("[1,]") << "Expecting value: line 1 column 4 (char 3)";
    QTest::newRow("missing colon") << QByteArray("{\"a\" 1}") << "Expecting ':' delimiter: line 1 column 6 (char 5)";
    QTest::newRow("bare key") << QByteArray("{a:1}")
                              << "Expecting property name enclosed in double quotes: line 1 column 2 (char 1)";
    // An unterminated string is reported at its opening quote, not at the end of the input where
    // the lack is noticed.
    QTest::newRow("unterminated string") << QByteArray("\"abc") << "Unterminated string starting at: line 1 column 1 (char 0)";
    QTest::newRow("raw control character") << QByteArray("\"a\x01\"") << "Invalid control character at: line 1 column 3 (char 2)";
    QTest::newRow("raw tab in string") << QByteArray("\"a\tb\"") << "Invalid control character at: line 1 column 3 (char 2)";
    QTest::newRow("bad escape") << QByteArray("\"\\x\"") << "Invalid \\escape: line 1 column 2 (char 1)";
    // The position here is that of the u, char 2, while the row above with an unknown escape
    // points at the backslash, char 1. The two kinds of bad escape count from different places.
    QTest::newRow("bad unicode escape") << QByteArray("\"\\u12G4\"") << "Invalid \\uXXXX escape: line 1 column 3 (char 2)";
    // A number may not go on after a leading zero. The reader takes 0 as the whole value, and the
    // 1 left behind is extra data at char 1.
    QTest::newRow("leading zero") << QByteArray("01") << "Extra data: line 1 column 2 (char 1)";
    // A point belongs to the number only when digits follow it. The value ends after the 1, and
    // the array then finds a point at char 2 where a comma or bracket should be.
    QTest::newRow("bare fraction point") << QByteArray("[1.]") << "Expecting ',' delimiter: line 1 column 3 (char 2)";
    QTest::newRow("two values") << QByteArray("1 2") << "Extra data: line 1 column 3 (char 2)";
    QTest::newRow("lower-case nan") << QByteArray("nan") << "Expecting value: line 1 column 1 (char 0)";
    QTest::newRow("extra after object") << QByteArray("{\"a\":1}x") << "Extra data: line 1 column 8 (char 7)";
    QTest::newRow("plus sign") << QByteArray("+1") << "Expecting value: line 1 column 1 (char 0)";
    QTest::newRow("single quotes") << QByteArray("['a']") << "Expecting value: line 1 column 2 (char 1)";
    QTest::newRow("comment") << QByteArray("{} // x") << "Extra data: line 1 column 4 (char 3)";
    // JSON knows four white space characters: space, tab, line feed and carriage return. A
    // vertical tab is not skipped, so the error stays at char 0.
    QTest::newRow("vertical tab is no white space") << QByteArray("\v{}") << "Expecting value: line 1 column 1 (char 0)";
    QTest::newRow("no-break space is no white space") << QByteArray("{}\xc2\xa0") << "Extra data: line 1 column 3 (char 2)";
    // Each accented letter takes two bytes but counts once. Before the x stand a bracket, a quote,
    // two letters, a quote and a space, which makes char 6; counting bytes would give 8.
    QTest::newRow("column counts characters") << QByteArray("[\"\xc3\xa9\xc3\xa9\" x]")
                                              << "Expecting ',' delimiter: line 1 column 7 (char 6)";
    // A character above U+FFFF counts as one, in the column as in the position.
    QTest::newRow("column after a character above U+FFFF") << QByteArray("[\"\xf0\x9f\x98\x80\" x]")
                                                           << "Expecting ',' delimiter: line 1 column 6 (char 5)";
    // The first emoji is one character in four bytes and two UTF-16 units. With it counted once,
    // the second stands at char 7; counting UTF-16 units would give 8. The column starts again at
    // 1 after each line feed.
    QTest::newRow("such a character outside a string") << QByteArray("[\n\"\xf0\x9f\x98\x80\",\n\xf0\x9f\x98\x80]")
                                                        << "Expecting value: line 3 column 1 (char 7)";
    QTest::newRow("control character after one") << QByteArray("\"\xf0\x9f\x98\x80\x01\"")
                                                 << "Invalid control character at: line 1 column 3 (char 2)";
    // The start of the string is reported, so the character inside it must not shift the position:
    // the quote is at char 4 whatever follows it.
    QTest::newRow("unterminated after one") << QByteArray("[1, \"\xf0\x9f\x98\x80")
                                            << "Unterminated string starting at: line 1 column 5 (char 4)";
}

void TestJson::rejects() {
    QFETCH(QByteArray, input);
    QFETCH(QString, message);
    QString error;
    QVERIFY(!json::parse(input, &error).has_value());
    QCOMPARE(error, message);
    QVERIFY(!json::parse(input).has_value());  // no error text asked for
}

// The second column is what the compact writer makes of the parsed input, so a row tests reading
// and writing together. White space is not kept: the writer puts one space after each comma and
// colon.
void TestJson::accepts_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("compact");
    QTest::newRow("empty object") << QByteArray("{}") << QByteArray("{}");
    QTest::newRow("white space around") << QByteArray(" \t\r\n[ 1 , 2 ]\r\n") << QByteArray("[1, 2]");
    QTest::newRow("literals") << QByteArray("[true,false,null]") << QByteArray("[true, false, null]");
    // These three words are not standard JSON, but they are read and written back unquoted. The
    // spelling is exact: the table of rejected input holds a lower-case nan.
    QTest::newRow("NaN and infinities") << QByteArray("[NaN, Infinity, -Infinity]")
                                        << QByteArray("[NaN, Infinity, -Infinity]");
    // The spelling of a number is kept as it came: -0 does not lose its sign, and 1E5 and 1e+5
    // stay two different texts for one value.
    QTest::newRow("numbers") << QByteArray("[0, -0, 1.5, -2.25e-3, 1E5, 1e+5, 10]")
                             << QByteArray("[0, -0, 1.5, -2.25e-3, 1E5, 1e+5, 10]");
    QTest::newRow("bare string") << QByteArray("\"x\"") << QByteArray("\"x\"");
    QTest::newRow("bare number") << QByteArray("42") << QByteArray("42");
    // An escaped slash is read as a plain one and written bare, so a document need not come back
    // byte for byte.
    QTest::newRow("slash escape") << QByteArray("\"a\\/b\"") << QByteArray("\"a/b\"");
    // DEL may stand raw in a string, unlike the characters below 0x20, but the compact writer
    // turns it into an escape.
    QTest::newRow("DEL raw") << QByteArray("\"\x7f\"") << QByteArray("\"\\u007f\"");
    QTest::newRow("character above U+FFFF between escapes")
        << QByteArray("[\"\\n\xf0\x9f\x98\x80x\\t\", \"\xf0\x9f\x98\x80\"]") << QByteArray("[\"\\n\\ud83d\\ude00x\\t\", \"\\ud83d\\ude00\"]");
}

void TestJson::accepts() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, compact);
    QString error;
    const auto v = json::parse(input, &error);
    // The parser's own message is shown when a row fails, which is why the error text is asked for
    // here.
    QVERIFY2(v.has_value(), qPrintable(error));
    QCOMPARE(json::write_compact_ascii(*v), compact);
}

// The keys are in neither alphabetical order nor its case-blind form, so a container that sorts
// them would be noticed.
void TestJson::keeps_key_order() {
    const auto v = json::parse("{\"zeta\": 1, \"alpha\": 2, \"Mu\": 3, \"beta\": 4}");
    QVERIFY(v && v->is_object());
    QStringList keys;
    for (const auto& m : v->members()) keys << m.first;
    QCOMPARE(keys, (QStringList{"zeta", "alpha", "Mu", "beta"}));
    QCOMPARE(json::write_compact_ascii(*v), QByteArray("{\"zeta\": 1, \"alpha\": 2, \"Mu\": 3, \"beta\": 4}"));
}

void TestJson::repeated_key_keeps_first_place_last_value() {
    const auto v = json::parse("{\"a\": 1, \"b\": 2, \"a\": 3}");
    QVERIFY(v);
    // The later value 3 goes into the place the first "a" took, ahead of "b". It is neither
    // appended as a third member nor ignored.
    QCOMPARE(json::write_compact_ascii(*v), QByteArray("{\"a\": 3, \"b\": 2}"));
}

void TestJson::repeated_key_in_a_large_object() {
    // Past a handful of members the keys are looked up another way: the same rule holds.
    QByteArray text("{");
    QByteArray expected("{");
    for (int i = 0; i < 40; ++i) {
        text += QByteArray(i ? ", " : "") + "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(i);
        // Each repeated key must show its later value at its old place. Keys 3, 20 and 39 stand
        // near the front, in the middle and at the very end of the forty, so with i at 20 the
        // expected text holds 120 and the rest keep i.
        const int value = i == 3 ? 103 : (i == 20 ? 120 : (i == 39 ? 139 : i));
        expected += QByteArray(i ? ", " : "") + "\"k" + QByteArray::number(i) + "\": " + QByteArray::number(value);
    }
    text += ", \"k3\": 103, \"k20\": 120, \"k39\": 139}";
    expected += "}";
    const auto v = json::parse(text);
    QVERIFY(v);
    // Forty-three members are in the text, but the three repeats replace and do not add.
    QCOMPARE(v->members().size(), 40);
    QCOMPARE(json::write_compact_ascii(*v), expected);
}

void TestJson::number_spelling_survives() {
    const auto v = json::parse("[1.0, 1, 1e2, -0.0, 2.50]");
    QVERIFY(v);
    const auto& e = v->elements();
    QCOMPARE(e.size(), 5);
    QCOMPARE(e[0].number_text(), QStringLiteral("1.0"));
    QCOMPARE(e[1].number_text(), QStringLiteral("1"));
    // 1.0 and 1 are the same number, yet the values are unequal, because the spelling is part of a
    // number here.
    QVERIFY(!(e[0] == e[1]));
    // The indented form puts each element on its own line behind two spaces, ends lines with CR LF
    // and adds no line break after the last bracket.
    QCOMPARE(json::write_indented(*v), QByteArray("[\r\n  1.0,\r\n  1,\r\n  1e2,\r\n  -0.0,\r\n  2.50\r\n]"));
}

void TestJson::big_integer_round_trips() {
    // With 30 and 29 digits these integers fit no 64-bit type, and a double would round them. They
    // survive because the digits are carried as text.
    const QByteArray text("{\"n\": 123456789012345678901234567890, \"m\": -98765432109876543210987654321}");
    const auto v = json::parse(text);
    QVERIFY(v);
    QVERIFY(v->find("n")->is_integer());
    QCOMPARE(v->find("n")->number_text(), QStringLiteral("123456789012345678901234567890"));
    QCOMPARE(json::write_compact_ascii(*v), text);
    QCOMPARE(json::write_indented(*v),
             QByteArray("{\r\n  \"n\": 123456789012345678901234567890,\r\n  \"m\": -98765432109876543210987654321\r\n}"));
}

// Being an integer is a matter of spelling: 1.0 and 1e0 are whole numbers but do not count, while
// a number too long for a machine integer does. A boolean or a quoted digit is no number at all.
void TestJson::is_integer_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("integer");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("-3") << QByteArray("-3") << true;
    QTest::newRow("0") << QByteArray("0") << true;
    QTest::newRow("huge") << QByteArray("99999999999999999999999") << true;
    QTest::newRow("1.0") << QByteArray("1.0") << false;
    QTest::newRow("1e0") << QByteArray("1e0") << false;
    QTest::newRow("NaN") << QByteArray("NaN") << false;
    QTest::newRow("-Infinity") << QByteArray("-Infinity") << false;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("string 1") << QByteArray("\"1\"") << false;
}

void TestJson::is_integer() {
    QFETCH(QByteArray, input);
    QFETCH(bool, integer);
    const auto v = json::parse(input);
    QVERIFY(v);
    QCOMPARE(v->is_integer(), integer);
}

// Null, false, zero and anything empty are falsy. The zeros are spelled in different ways, so a
// comparison with the text 0 would not do. NaN is not zero, and "0" and " " are strings with
// something in them.
void TestJson::is_falsy_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("falsy");
    QTest::newRow("null") << QByteArray("null") << true;
    QTest::newRow("false") << QByteArray("false") << true;
    QTest::newRow("true") << QByteArray("true") << false;
    QTest::newRow("0") << QByteArray("0") << true;
    QTest::newRow("-0.0") << QByteArray("-0.0") << true;
    QTest::newRow("0e5") << QByteArray("0e5") << true;
    QTest::newRow("0.001") << QByteArray("0.001") << false;
    QTest::newRow("-1") << QByteArray("-1") << false;
    QTest::newRow("NaN") << QByteArray("NaN") << false;
    QTest::newRow("empty string") << QByteArray("\"\"") << true;
    QTest::newRow("string 0") << QByteArray("\"0\"") << false;
    QTest::newRow("blank string") << QByteArray("\" \"") << false;
    QTest::newRow("empty array") << QByteArray("[]") << true;
    QTest::newRow("array of null") << QByteArray("[null]") << false;
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("object") << QByteArray("{\"a\": null}") << false;
}

void TestJson::is_falsy() {
    QFETCH(QByteArray, input);
    QFETCH(bool, falsy);
    const auto v = json::parse(input);
    QVERIFY(v);
    QCOMPARE(json::is_falsy(*v), falsy);
}

void TestJson::string_escapes() {
    const auto v = json::parse("\"q\\\" b\\\\ s\\/ \\b\\f\\n\\r\\t \\u00e9\\u0041 \\u20AC\"");
    QVERIFY(v && v->is_string());
    QCOMPARE(v->as_string(), QStringLiteral("q\" b\\ s/ \b\f\n\r\t \u00e9A \u20ac"));
}

void TestJson::surrogate_escapes() {
    const auto v = json::parse("[\"\\ud83d\\ude00\", \"\\ud800x\", \"\\udc00\", \"\\ud800\\u0041\", \"\xf0\x9f\x98\x80\"]");
    QVERIFY(v);
    const auto& e = v->elements();
    QCOMPARE(e[0].as_string(), QString::fromUtf8("\xf0\x9f\x98\x80"));
    QCOMPARE(e[1].as_string(), QString(QChar(char16_t(0xD800))) + u'x');
    QCOMPARE(e[2].as_string(), QString(QChar(char16_t(0xDC00))));
    QCOMPARE(e[3].as_string(), QString(QChar(char16_t(0xD800))) + u'A');
    // The escaped pair and the raw four bytes must give the same string.
    QCOMPARE(e[4].as_string(), e[0].as_string());
    QCOMPARE(json::write_compact_ascii(*v),
             QByteArray("[\"\\ud83d\\ude00\", \"\\ud800x\", \"\\udc00\", \"\\ud800A\", \"\\ud83d\\ude00\"]"));
    // UTF-8 cannot carry a lone surrogate: the indented writer keeps it as an escape.
    QCOMPARE(json::write_indented(Value::string(e[1].as_string())), QByteArray("\"\\ud800x\""));
    // A complete pair leaves the indented writer as the four raw UTF-8 bytes, not as two escapes.
    QCOMPARE(json::write_indented(Value::string(e[0].as_string())), QByteArray("\"\xf0\x9f\x98\x80\""));
}

void TestJson::nested_structures() {
    // The text is spelled just as the compact writer spells it, so the output can be compared with
    // the input itself.
    const QByteArray text(
        "{\"apps\": [{\"name\": \"A\", \"ids\": {\"winget\": \"X.A\"}, \"tags\": []}, {\"name\": \"B\", \"ids\": {}, \"tags\": [[1], [2, [3]]]}], \"n\": null}");
    const auto v = json::parse(text);
    QVERIFY(v);
    QCOMPARE(json::write_compact_ascii(*v), text);
    const Value* apps = v->find("apps");
    QVERIFY(apps && apps->is_array());
    QCOMPARE(apps->elements().size(), 2);
    QCOMPARE(apps->elements()[0].find("ids")->find("winget")->as_string(), QStringLiteral("X.A"));
    // A member whose value is null is found, whereas a missing key gives a null pointer. find on
    // an array also gives a null pointer and does not fail.
    QVERIFY(v->find("n")->is_null());
    QVERIFY(!v->find("missing"));
    QVERIFY(!apps->find("name"));
    // Indented output reads back to the same value.
    const auto again = json::parse(json::write_indented(*v));
    QVERIFY(again);
    QVERIFY(*again == *v);
}

void TestJson::deep_nesting_is_an_error_not_a_crash() {
    QByteArray deep(100000, '[');
    QString error;
    QVERIFY(!json::parse(deep, &error).has_value());
    // Only the presence of a message is checked, not its words.
    QVERIFY(!error.isEmpty());
    // Two hundred closed levels must still parse, so a limit on depth may not be set below that.
    QByteArray fine = QByteArray(200, '[') + QByteArray(200, ']');
    QVERIFY(json::parse(fine).has_value());
}

void TestJson::indented_exact_bytes() {
    // This form leaves accented letters, U+2028 and DEL as raw UTF-8 and escapes only quotes,
    // backslashes and characters below 0x20. Each level adds two spaces, and empty containers stay
    // on one line.
    const QByteArray expected(
        "{\r\n"
        "  \"7-Zip\": {\r\n"
        "    \"version\": \"23.01\",\r\n"
        "    \"sources\": [\r\n"
        "      \"winget\",\r\n"
        "      \"registry\"\r\n"
        "    ],\r\n"
        "    \"ids\": {}\r\n"
        "  },\r\n"
        "  \"M\xc3\xa9t\xc3\xa9o\": [\r\n"
        "    1.0,\r\n"
        "    123456789012345678901234567890,\r\n"
        "    true,\r\n"
        "    null,\r\n"
        "    [],\r\n"
        "    \"a\x7f\\\"\\\\/\\n\\t\\u0001\xe2\x80\xa8\"\r\n"
        "  ],\r\n"
        "  \"emoji \xf0\x9f\x98\x80\": -500.0\r\n"
        "}");
    QCOMPARE(json::write_indented(sample_document()), expected);
}

void TestJson::indented_empty_containers() {
    QCOMPARE(json::write_indented(Value::object()), QByteArray("{}"));
    QCOMPARE(json::write_indented(Value::array()), QByteArray("[]"));
    QCOMPARE(json::write_indented(Value::object({{"a", Value::array()}, {"b", Value::object()}})),
             QByteArray("{\r\n  \"a\": [],\r\n  \"b\": {}\r\n}"));
}

void TestJson::indented_scalars() {
    QCOMPARE(json::write_indented(Value::integer(-7)), QByteArray("-7"));
    QCOMPARE(json::write_indented(Value::null()), QByteArray("null"));
    QCOMPARE(json::write_indented(Value::boolean(false)), QByteArray("false"));
    // Backspace, form feed and carriage return have short escapes. 0x1f has none and gets four
    // lower-case hex digits.
    QCOMPARE(json::write_indented(Value::string(QStringLiteral("\b\f\r\x1f"))), QByteArray("\"\\b\\f\\r\\u001f\""));
}

void TestJson::compact_ascii_exact_bytes() {
    // Every byte here is printable ASCII. The emoji U+1F600 becomes its UTF-16 pair: 0x1F600 less
    // 0x10000 is 0xF600, whose upper ten bits give d83d and lower ten de00.
    const QByteArray expected(
        "{\"7-Zip\": {\"version\": \"23.01\", \"sources\": [\"winget\", \"registry\"], \"ids\": {}}, "
        "\"M\\u00e9t\\u00e9o\": [1.0, 123456789012345678901234567890, true, null, [], "
        "\"a\\u007f\\\"\\\\/\\n\\t\\u0001\\u2028\"], \"emoji \\ud83d\\ude00\": -500.0}");
    QCOMPARE(json::write_compact_ascii(sample_document()), expected);
}

void TestJson::compact_ascii_escapes_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QByteArray>("expected");
    // Space and tilde are the two ends of printable ASCII, so this row guards both borders of what
    // goes out unescaped.
    QTest::newRow("printable ascii") << QStringLiteral(" ~azAZ09") << QByteArray("\" ~azAZ09\"");
    QTest::newRow("short forms") << QStringLiteral("\"\\\n\r\t\b\f") << QByteArray("\"\\\"\\\\\\n\\r\\t\\b\\f\"");
    QTest::newRow("other controls") << (QString(QChar(char16_t(0))) + QChar(char16_t(0x1b)) + QChar(char16_t(0x1f)))
                                    << QByteArray("\"\\u0000\\u001b\\u001f\"");
    QTest::newRow("trade mark lower-case hex") << QStringLiteral("App\u2122\u00ae") << QByteArray("\"App\\u2122\\u00ae\"");
    QTest::newRow("cjk") << QStringLiteral("\u4e2d\uff21") << QByteArray("\"\\u4e2d\\uff21\"");
    QTest::newRow("astral") << QString::fromUtf8("\xf0\x9f\x9a\x80") << QByteArray("\"\\ud83d\\ude80\"");
    // At the start of a document this character's bytes are refused, but as the content of a
    // string it is ordinary text and is escaped like other non-ASCII.
    QTest::newRow("BOM character") << QStringLiteral("\ufeff") << QByteArray("\"\\ufeff\"");
    // Escapes fall in the middle, after a single letter and at the very end, so plain text lost or
    // doubled around one would show.
    QTest::newRow("runs between escapes") << (QStringLiteral("ab\"cd\\e f\u00e9g") + QChar(char16_t(0x7f)) + QStringLiteral("~\n"))
                                          << QByteArray("\"ab\\\"cd\\\\e f\\u00e9g\\u007f~\\n\"");
}

void TestJson::compact_ascii_escapes() {
    QFETCH(QString, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(json::write_compact_ascii(Value::string(input)), expected);
}

void TestJson::copies_do_not_share_changes() {
    Value a = Value::object({{"k", Value::integer(1)}});
    // A copy must behave as a value of its own. The change goes through the reference that
    // members() hands out, and it may reach b alone.
    Value b = a;
    b.members().append({"j", Value::integer(2)});
    QCOMPARE(a.members().size(), 1);
    QCOMPARE(b.members().size(), 2);
    Value arr = Value::array({Value::string("x")});
    Value arr2 = arr;
    // Overwriting an element in place is a different path from appending and must leave the first
    // array untouched as well.
    arr2.elements()[0] = Value::string("y");
    QCOMPARE(arr.elements()[0].as_string(), QStringLiteral("x"));
}

void TestJson::find_and_equality() {
    const auto v = json::parse("{\"a\": true, \"b\": \"t\"}");
    QVERIFY(v);
    QVERIFY(v->find("a")->is_bool() && v->find("a")->as_bool());
    QVERIFY(!v->find("A"));
    // Equality looks at kind and content: integer(1) has the same spelling as number("1"), but the
    // boolean true and the string "1" are of other kinds. A Value made without arguments is null.
    QVERIFY(Value::integer(1) == Value::number("1"));
    QVERIFY(!(Value::number("1") == Value::boolean(true)));
    QVERIFY(!(Value::string("1") == Value::number("1")));
    QVERIFY(Value() == Value::null());
}

// No window system is needed, so the tests run under a core application only. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
