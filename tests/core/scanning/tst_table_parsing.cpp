// Cutting console tables: the hyphen line, the column spans of a header (with wide
// characters and header words that hold a blank), the slicing of rows and the row test.

#include "core/scanning/table_parsing.h"
#include "utils/text.h"

#include <QFile>
#include <QtTest>

using namespace keelgate;

namespace {

// "0-7 7-12 12-" -> (0, 7), (7, 12), (12, absent)
ColumnSpans spans(const QString& text) {
    // Split keeps empty parts by default, so "12-" gives "12" and "", and the empty second part
    // leaves the end absent. Each part needs its hyphen: without one the split gives a single
    // item, and reading the second is out of range.
    ColumnSpans out;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        ColumnSpan span;
        span.start = ends.at(0).toInt();
        if (!ends.at(1).isEmpty()) span.end = ends.at(1).toInt();
        out.append(span);
    }
    return out;
}

// The inverse of spans(), so that expected column spans can be written and compared as one short
// string. An absent end prints as nothing after the hyphen, and an empty list gives an empty
// string.
QString show(const ColumnSpans& list) {
    QStringList parts;
    for (const ColumnSpan& s : list)
        parts.append(QStringLiteral("%1-%2").arg(s.start).arg(s.end ? QString::number(*s.end) : QString()));
    return parts.join(QLatin1Char(' '));
}

QString fixture_text(const QString& path) {
    QFile file(QStringLiteral(KEELGATE_TEST_DATA_DIR "/") + path);
    // qFatal ends the whole test program. Going on with an empty text would let table_read_at_once
    // compare "no table" with "no table" and pass without having tested the fixture.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(path));
    return text::decode_console_output(file.readAll());
}

QStringList fixture_lines(const QString& name) {
    return text::split_lines(fixture_text(QStringLiteral("scanning/winget/") + name));
}

// The first table of an output found with the calls one by one: its spans and the
// fields of its rows, one row per line.
QStringList table_one_call_at_a_time(const QString& output) {
    // This is the reference for table_read_whole: both must give the same strings in the same
    // order, the spans first and then one item for each row.
    const QStringList lines = text::split_lines(output);
    const std::optional<qsizetype> separator = find_separator_line_index(lines);
    // A hyphen line at index 0 has no header above it, and the lines.at(*separator - 1) further
    // down would then read index -1. Such an output counts as having no table.
    if (!separator || *separator == 0) return {QStringLiteral("no table")};
    const qsizetype end = table_end_index(lines, *separator);
    // The end index is exclusive. With the separator at 1 and the end at 3, one line is taken,
    // starting at 2. The length must not become negative, since mid() takes a length of -1 as
    // everything up to the end of the list.
    const QStringList body = lines.mid(*separator + 1, end - *separator - 1);
    const ColumnSpans spans = extract_column_spans(lines.at(*separator - 1), body);
    QStringList out{show(spans)};
    // The whole body, notes and blank lines included, has already gone into finding the spans.
    // Only now are the lines filtered, because is_table_row needs the finished spans.
    for (const QString& line : body)
        if (!text::strip(line).isEmpty() && is_table_row(line, spans))
            out.append(keelgate::slice_row(line, spans).join(QLatin1Char('|')));
    return out;
}

// The same through Table::read.
QStringList table_read_whole(const QString& output) {
    const std::optional<Table> table = Table::read(output);
    if (!table) return {QStringLiteral("no table")};
    QStringList out{show(table->spans())};
    // No row filter here: Table::read has to have left out blank lines and notes itself, or the
    // list would be longer than the one built call by call.
    for (qsizetype row = 0; row < table->row_count(); ++row) {
        QStringList fields;
        for (qsizetype column = 0; column < table->spans().size(); ++column)
            fields.append(table->field(row, column).toString());
        out.append(fields.join(QLatin1Char('|')));
    }
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the one of the same
// name with _data added. The slot slice_row hides the free function of that name inside the class,
// so calls to the latter need the keelgate:: prefix.
class TestTableParsing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void separator_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("expected");  // -1: none
        QTest::newRow("no lines") << QStringList{} << -1;
        QTest::newRow("no separator") << QStringList{QStringLiteral("Name Id"), QStringLiteral("a b")} << -1;
        QTest::newRow("two hyphens") << QStringList{QStringLiteral("x"), QStringLiteral("--")} << -1;
        // Once the blanks around it are ignored, a spinner frame leaves at most one hyphen, which
        // is below the three that make a separator.
        QTest::newRow("spinner frames") << QStringList{QStringLiteral("   - "), QStringLiteral("   \\ "), QStringLiteral("  -")} << -1;
        QTest::newRow("three hyphens") << QStringList{QStringLiteral("x"), QStringLiteral("---")} << 1;
        QTest::newRow("blanks and tab around") << QStringList{QStringLiteral("x"), QStringLiteral(" \t-----\t ")} << 1;
        QTest::newRow("blank inside") << QStringList{QStringLiteral("x"), QStringLiteral("--- ---")} << -1;
        QTest::newRow("en dashes") << QStringList{QStringLiteral("x"), QStringLiteral("\u2013\u2013\u2013")} << -1;
        QTest::newRow("box drawing") << QStringList{QStringLiteral("x"), QStringLiteral("\u2500\u2500\u2500\u2500")} << -1;
        QTest::newRow("first of several") << QStringList{QStringLiteral("h"), QStringLiteral("----"), QStringLiteral("r"), QStringLiteral("------")} << 1;
        // Index 0 is a valid result even though no header can stand above it. Whoever uses the
        // index has to check for that, as table_one_call_at_a_time does.
        QTest::newRow("line 0") << QStringList{QStringLiteral("---"), QStringLiteral("x")} << 0;
    }
    void separator() {
        QFETCH(QStringList, lines);
        QFETCH(int, expected);
        const std::optional<qsizetype> index = find_separator_line_index(lines);
        QCOMPARE(index ? int(*index) : -1, expected);
    }

    void separator_from_a_later_line() {
        const QStringList lines{QStringLiteral("h"), QStringLiteral("---"), QStringLiteral("r"), QStringLiteral("h2"), QStringLiteral("----")};
        QCOMPARE(find_separator_line_index(lines, 2), std::optional<qsizetype>(4));
        // A start equal to the number of lines is allowed and finds nothing.
        QCOMPARE(find_separator_line_index(lines, 5), std::nullopt);
    }

    void column_spans_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("expected");
        // Each span ends where the next word starts, so it includes the padding: "Name" fills
        // columns 0 to 3, three blanks follow and "Id" starts at 7, which gives 0-7. The last span
        // has no end.
        QTest::newRow("three words") << QStringLiteral("Name   Id   Version") << QStringLiteral("0-7 7-12 12-");
        QTest::newRow("leading blanks") << QStringLiteral("  Name  Id") << QStringLiteral("2-8 8-");
        QTest::newRow("trailing blanks") << QStringLiteral("Name  Id   ") << QStringLiteral("0-6 6-");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("    ") << QString();
        // The header alone can't show whether one blank separates columns or belongs to a name, so
        // every word starts a column here. Joining words takes rows, as the tests further down
        // show.
        QTest::newRow("two-word name splits") << QStringLiteral("Package Name  Id") << QStringLiteral("0-8 8-14 14-");
        // A tab counts as one column and is not expanded to a tab stop, so B starts at 2.
        QTest::newRow("tab separates") << QStringLiteral("A\tB") << QStringLiteral("0-2 2-");
        QTest::newRow("no-break space separates") << QStringLiteral("A\u00a0B") << QStringLiteral("0-2 2-");
        QTest::newRow("U+001F separates") << QStringLiteral("A\u001fB") << QStringLiteral("0-2 2-");
        QTest::newRow("German") << QStringLiteral("Name  Id  Version  Verfügbar  Quelle")
                                << QStringLiteral("0-6 6-10 10-19 19-30 30-");
        // Wide characters take two columns each.
        QTest::newRow("Chinese") << QStringLiteral("名称  ID  版本  可用  源") << QStringLiteral("0-6 6-10 10-16 16-22 22-");
        // Two full-width letters fill columns 0 to 3 and the blank is column 4, so C starts at 5,
        // although it is only the fourth character.
        QTest::newRow("full-width letters") << QStringLiteral("ＡＢ C") << QStringLiteral("0-5 5-");
    }
    void column_spans() {
        QFETCH(QString, header);
        QFETCH(QString, expected);
        QCOMPARE(show(extract_column_spans(header)), expected);
    }

    void slice_row_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("expected");
        const auto L = [](const char* s) { return QString::fromUtf8(s); };
        // The line ends exactly where the third span starts, at 12. The field is still there, but
        // empty: the number of fields follows the spans, not the length of the line.
        QTest::newRow("exactly 12") << L("ABCDEFGHIJKL") << QStringList{L("ABCDEFG"), L("HIJKL"), QString()};
        QTest::newRow("10 characters") << L("ABCDEFGHIJ") << QStringList{L("ABCDEFG"), L("HIJ"), QString()};
        QTest::newRow("3 characters") << L(" AB") << QStringList{L("AB"), QString(), QString()};
        QTest::newRow("empty") << QString() << QStringList{QString(), QString(), QString()};
        QTest::newRow("longer") << L("Foo    Bar  1.0 beta  ") << QStringList{L("Foo"), L("Bar"), L("1.0 beta")};
        QTest::newRow("two-word value stays") << L("Foo Ba Id   1.0") << QStringList{L("Foo Ba"), L("Id"), L("1.0")};
        // The cut is made at the column even inside a word: columns 0 to 6 hold "LongNam", and the
        // rest of the name falls into the second field. Detecting such lines is the task of
        // is_table_row.
        QTest::newRow("spill into next column") << L("LongNameXYZ 1.0") << QStringList{L("LongNam"), L("eXYZ"), L("1.0")};
        QTest::newRow("accented and trade mark") << L("Café™  Bär  2.0") << QStringList{L("Café™"), L("Bär"), L("2.0")};
        // The alignment depends on the widths: A, U+00A0, U+001F and four blanks take one column
        // each, so B starts at 7. U+3000 takes two, which together with two blanks brings C to 12.
        QTest::newRow("trimmed by white space class") << L("A\u00a0\u001f    B\u3000  C") << QStringList{L("A"), L("B"), L("C")};
    }
    void slice_row() {
        QFETCH(QString, line);
        QFETCH(QStringList, expected);
        QCOMPARE(keelgate::slice_row(line, spans(QStringLiteral("0-7 7-12 12-"))), expected);
    }

    void slice_row_drops_text_before_the_first_span() {
        // The first span starts at 2, so the "xx" in columns 0 and 1 belongs to no field.
        QCOMPARE(keelgate::slice_row(QStringLiteral("xxAB  CD"), spans(QStringLiteral("2-6 6-"))),
                 (QStringList{QStringLiteral("AB"), QStringLiteral("CD")}));
        // Without spans there are no fields at all, rather than one field with the whole line.
        QCOMPARE(keelgate::slice_row(QStringLiteral("anything"), ColumnSpans{}), QStringList{});
    }

    void slice_row_counts_code_points_beyond_the_basic_plane() {
        // U+1D400 is one (narrow) character of two UTF-16 units.
        const QString line = QStringLiteral("\U0001D400\U0001D401\U0001D402\U0001D403\U0001D404\U0001D405\U0001D406X");
        // The seven letters take 14 UTF-16 units but only 7 columns. A cut after 7 units would
        // fall inside the fourth surrogate pair.
        QCOMPARE(keelgate::slice_row(line, spans(QStringLiteral("0-7 7-"))),
                 (QStringList{QStringLiteral("\U0001D400\U0001D401\U0001D402\U0001D403\U0001D404\U0001D405\U0001D406"),
                              QStringLiteral("X")}));
    }

    void wide_characters_cut_by_display_column() {
        // Chinese names take two columns a character: WinGet pads by display width.
        const QString header = QStringLiteral("名称         ID             版本");
        const ColumnSpans s = extract_column_spans(header);
        QCOMPARE(show(s), QStringLiteral("0-13 13-28 28-"));
        // Five wide characters take 10 columns and three blanks lead to 13. "NetEase.Music" takes
        // 13 more, and two blanks lead to 28.
        QCOMPARE(keelgate::slice_row(QStringLiteral("网易云音乐   NetEase.Music  3.0.1"), s),
                 (QStringList{QStringLiteral("网易云音乐"), QStringLiteral("NetEase.Music"), QStringLiteral("3.0.1")}));
        // The ellipsis counts as one column: 4 for the two wide characters, 1 for the blank, 6 for
        // "Visual", 1 for the ellipsis and 1 for the last blank make 13.
        QCOMPARE(keelgate::slice_row(QStringLiteral("微软 Visual… Microsoft.Vs…  1.96"), s),
                 (QStringList{QStringLiteral("微软 Visual…"), QStringLiteral("Microsoft.Vs…"), QStringLiteral("1.96")}));
        // A combining mark stays with the character it sits on, even at a column's edge.
        QCOMPARE(keelgate::slice_row(QStringLiteral("Cafe\u0301         Id             1.0"), s).at(0), QStringLiteral("Cafe\u0301"));
        const ColumnSpans narrow = spans(QStringLiteral("0-4 4-"));
        // The accent has no width of its own, so "x" is in column 4 and opens the second field.
        // The mark comes after the fourth letter in the string and still has to go into the first
        // field.
        QCOMPARE(keelgate::slice_row(QStringLiteral("Cafe\u0301x"), narrow),
                 (QStringList{QStringLiteral("Cafe\u0301"), QStringLiteral("x")}));
    }

    // What decides is the column just before each later span, here 8 and 18: it must hold white
    // space or lie past the end of the line. Blanks elsewhere don't matter.
    void row_test_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("is_row");
        QTest::newRow("padded row") << QStringLiteral("Git      Git.Git   2.47") << true;
        QTest::newRow("empty fields") << QStringLiteral("Git      Git.Git") << true;
        QTest::newRow("ends before a column") << QStringLiteral("Git") << true;
        QTest::newRow("ends just before a column") << QStringLiteral("Git.Git.") << true;
        // The "e" of "package(s)" is in column 8, so the text runs across the start of the second
        // column.
        QTest::newRow("runs across a column") << QStringLiteral("3 package(s) have version numbers") << false;
        QTest::newRow("value spills") << QStringLiteral("Git.Git.Git Git.Git   2.47") << false;
        QTest::newRow("blank inside a value") << QStringLiteral("My App   My App.Id 1.0") << true;
        QTest::newRow("tab before a column") << QStringLiteral("Git     \tGit.Git  \t2.47") << true;
        // The fifth wide character covers columns 8 and 9 and so straddles the boundary. The next
        // case has one character fewer, which leaves column 8 for the blank.
        QTest::newRow("wide character across a column") << QStringLiteral("网易云音乐 Id.Id     1.0") << false;
        QTest::newRow("wide characters padded") << QStringLiteral("网易云音 Id.Id     1.0") << true;
    }
    void row_test() {
        QFETCH(QString, line);
        QFETCH(bool, is_row);
        // Columns at 0, 9 and 19.
        QCOMPARE(is_table_row(line, spans(QStringLiteral("0-9 9-19 19-"))), is_row);
    }

    void header_words_with_a_blank_join_their_column() {
        // Korean WinGet: "장치 ID" and "사용 가능" each name one column.
        const QStringList lines = fixture_lines(QStringLiteral("list_ko_v1_29.txt"));
        const QString header = lines.at(0);
        const QStringList rows = lines.mid(2);
        // Taken alone, the header gives seven words. The rows have text running across two of
        // those word starts, which joins two pairs and leaves five columns.
        QCOMPARE(extract_column_spans(header).size(), 7);
        const ColumnSpans s = extract_column_spans(header, rows);
        QCOMPARE(s.size(), 5);
        QCOMPARE(keelgate::slice_row(rows.at(1), s),
                 (QStringList{QStringLiteral("네이버 웨일"), QStringLiteral("NAVER.Whale"), QStringLiteral("3.29.258.18"),
                              QStringLiteral("4.29.282.14"), QStringLiteral("winget")}));
        for (const QString& row : rows) QVERIFY2(is_table_row(row, s), qPrintable(row));
    }

    void header_words_after_one_blank_stay_columns_when_rows_allow() {
        // "Available Source" with one blank between: a real column boundary (every row has
        // white space there).
        const QString header = QStringLiteral("Name  Id       Version Available Source");
        const QStringList rows{QStringLiteral("Git   Git.Git  2.47.1  2.47.2    winget"),
                               QStringLiteral("Vim   vim.vim  9.1               winget")};
        // "Source" starts at 33, and both rows have a blank in column 32, even the one with no
        // available version. That keeps the boundary, so the result equals that of the header
        // alone.
        QCOMPARE(show(extract_column_spans(header, rows)), show(extract_column_spans(header)));
        // With no rows at all, every word starts a column.
        QCOMPARE(show(extract_column_spans(header, {})), show(extract_column_spans(header)));
    }

    void closing_notes_are_no_evidence_for_joining() {
        // "Source" follows "Available" after one blank; the rows leave white space there,
        // the closing note does not, but the note runs across the other columns too and
        // so tells nothing.
        const QString header = QStringLiteral("Name                   Id                        Version    Available Source");
        const QStringList below{
            QStringLiteral("Mozilla Firefox (x64)  Mozilla.Firefox           133.0.3    134.0     winget"),
            QStringLiteral("Microsoft Teams        Microsoft.Teams           24335.206            winget"),
            QStringLiteral("3 package(s) have version numbers that cannot be determined. Use --include-unknown to see all results."),
        };
        const ColumnSpans s = extract_column_spans(header, below);
        // "Source" starts at 70, and the note has a letter of "--include-unknown" in column 69.
        // Counted as evidence, it would join the last two columns into 60-. But it also has text
        // in columns 22 and 59, where the rows are blank.
        QCOMPARE(show(s), QStringLiteral("0-23 23-49 49-60 60-70 70-"));
        QVERIFY(is_table_row(below.at(0), s));
        QVERIFY(is_table_row(below.at(1), s));
        QVERIFY(!is_table_row(below.at(2), s));

        const QStringList lines = fixture_lines(QStringLiteral("list_unknown_note.txt"));
        const ColumnSpans f = extract_column_spans(lines.at(0), lines.mid(2));
        QCOMPARE(show(f), QStringLiteral("0-23 23-49 49-60 60-"));
        QVERIFY(!is_table_row(lines.last(), f));
    }

    void table_read_at_once_data() {
        QTest::addColumn<QString>("output");
        for (const char* name : {"list_de.txt", "list_en_v1_28.txt", "list_en_v1_29.txt", "list_ja_v1_29.txt",
                                 "list_ko_v1_29.txt", "list_no_updates.txt", "list_single_source.txt",
                                 "list_unknown_note.txt", "list_zh_v1_28.txt", "list_zh_v1_29.txt",
                                 "upgrade_two_tables.txt"})
            QTest::newRow(name) << fixture_text(QStringLiteral("scanning/winget/") + QLatin1String(name));
        for (const char* name : {"winget_search_en.txt", "winget_search_de.txt", "winget_search_ja.txt",
                                 "winget_search_cut.txt", "winget_search_no_match.txt"})
            QTest::newRow(name) << fixture_text(QStringLiteral("operations/") + QLatin1String(name));
        // For this output and the next, both ways must report "no table": one has no hyphen line,
        // the other has no header above it.
        QTest::newRow("no separator") << QStringLiteral("Name Id\na b\n");
        QTest::newRow("separator first") << QStringLiteral("---\nName Id\n");
        QTest::newRow("header only") << QStringLiteral("Name  Id\n--------\n");
        // The columns start at 0, 7 and 13. The note happens to have a blank in column 6, but the
        // "a" of "at" is in column 12, so it is dropped and the row after it is still read.
        QTest::newRow("blank lines and a note")
            << QStringLiteral("Name   Id    Ver\n----------------\n\nA      a.a   1\n   \nno row here at all\nB      b.b   2 beta\n");
        QTest::newRow("wide, combining and astral characters")
            << QStringLiteral("名前     Id    Ver\n------------------\n网易云音 n.m   1\nCafe\u0301    c.c   2\n\U0001F600x      e.e   3\n"
                              "\u200bZ      z.z   4\n");
        // C++ doesn't allow a lone surrogate to be written as an escape in a string literal, so it
        // is added as a QChar.
        QTest::newRow("lone surrogate and NUL")
            << QStringLiteral("Name  Id   Ver\n--------------\nA") + QChar(0xD800) + QStringLiteral("    a.a  1\nB") +
                   QChar(0) + QStringLiteral("    b.b  2\n");
        QTest::newRow("ellipsis and Latin letters")
            << QStringLiteral("Name   Id    Ver\n----------------\nÉcole  Mic…  1\nSoft\u00adX Sx.1  2\n");
        QTest::newRow("one blank between header words")
            << QStringLiteral("Name  Id   Available Source\n--------------------------\nA     a.a  1.0       winget\nB     b.b  x.0s      winget\n");
        QTest::newRow("second table") << QStringLiteral("A  B  C\n-------\n1  2  3\nD  E\n----\n4  5\n");
        QTest::newRow("CR LF") << QStringLiteral("A  B  C\r\n-------\r\n1  2  3\r\n");
    }
    void table_read_at_once() {
        // Reading the table at once gives what the calls one by one give.
        QFETCH(QString, output);
        // This shows only that the two ways agree, not that either is right. The expected values
        // themselves are pinned by the other tests.
        QCOMPARE(table_read_whole(output), table_one_call_at_a_time(output));
    }

    void table_fields_view_the_output() {
        const std::optional<Table> table =
            Table::read(QStringLiteral("Name   Id       Version\n-----------------------\nGit    Git.Git\n"));
        // QVERIFY returns from the test on failure, so the lines below never dereference an empty
        // optional.
        QVERIFY(table);
        QCOMPARE(table->row_count(), qsizetype(1));
        QCOMPARE(table->field(0, 0), QStringLiteral("Git"));
        QCOMPARE(table->field(0, 1), QStringLiteral("Git.Git"));
        // The row ends before "Version" starts at 16, and its field can still be read and is
        // empty.
        QVERIFY(table->field(0, 2).isEmpty());
        // The table keeps what its fields view: they outlive the text it was read from.
        std::optional<Table> kept;
        {
            QString output = QStringLiteral("A   B\n-----\nx   y\n");
            kept = Table::read(output);
            // Overwriting the text before it goes out of scope makes a dangling view show up: a
            // field that pointed into this string's own buffer would read "#" instead of "y".
            output.fill(u'#');
        }
        QCOMPARE(kept->field(0, 1), QStringLiteral("y"));
    }

    void table_end_index_stops_at_a_second_table() {
        const QStringList lines = fixture_lines(QStringLiteral("upgrade_two_tables.txt"));
        const qsizetype sep = *find_separator_line_index(lines);
        QCOMPARE(sep, qsizetype(1));
        // The end is the header of the second table, one line above its hyphens, so that header
        // isn't read as a row of the first. With no second table the end is the number of lines.
        // It never falls to the separator itself, as the last case checks.
        const qsizetype end = table_end_index(lines, sep);
        QCOMPARE(lines.at(end), QStringLiteral("Name    Id              Version  Available Source"));
        QCOMPARE(table_end_index(QStringList{QStringLiteral("h"), QStringLiteral("---"), QStringLiteral("r")}, 1), qsizetype(3));
        // Two hyphen lines one under the other: nothing between them is a row.
        QCOMPARE(table_end_index(QStringList{QStringLiteral("h"), QStringLiteral("---"), QStringLiteral("---")}, 1), qsizetype(2));
    }
};

// The tests need no window system, so this main sets up only a QCoreApplication. The moc output is
// included after it because the Q_OBJECT class is defined in a .cpp file and has to be complete at
// that point.
QTEST_GUILESS_MAIN(TestTableParsing)
#include "tst_table_parsing.moc"
