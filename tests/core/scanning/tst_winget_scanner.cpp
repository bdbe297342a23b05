// The WinGet source: the table of "winget list" as WinGet prints it (several layouts and
// languages), and the scan run against the fake tool through the real process runner.

#include "core/logger.h"
#include "core/scanning/winget_scanner.h"
#include "core/scanning/winget_scanner_internal.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/detections.h"
#include "support/test_files.h"
#include "utils/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::LogTail;

namespace {

// The logger name each LogTail here is built with. Most log checks compare the collected lines
// with an exact list or count, so one more message under this name, or another wording, fails
// them.
const QString kLogger = QStringLiteral("tarvello.core.scanning.winget_scanner");

// The recorded output this test reads, by file name.
QByteArray fixture_bytes(const QString& name) { return testing::fixture_bytes(QStringLiteral("scanning/winget/") + name); }
// This text goes straight to the parser, while the bytes from fixture_bytes become the raw output
// of the fake tool. Both bodies need the testing:: prefix: without it the name lookup would stop
// at the function itself and the call would recurse without end.
QString fixture_text(const QString& name) { return testing::fixture_text(QStringLiteral("scanning/winget/") + name); }

// Writes a detection as "name | id | version | available", with None for an absent value, as in
// "7-Zip 24.09 (x64) | 7zip.7zip | 24.09 | None". A failed comparison then shows directly which
// field differs.
QString describe(const InstalledApp& app) { return testing::describe_detection(app); }
QStringList describe(const QList<InstalledApp>& apps) { return testing::describe_detections(apps, QStringLiteral("winget")); }

}  // namespace

// Exercises the WinGet source at two levels. The parser tests hand whole outputs to
// parse_winget_list_output, or single lines to slice_row, parse_row and has_available_column once
// extract_column_spans has found the column positions. The scan tests prepare the fake winget in
// sandbox_, call run_winget_scan and then check the returned SourceScan, the recorded calls and
// the log. Their order counts: the output, exit code or removal of the fake has to be set, and the
// LogTail built, before the scan runs.
class TestWingetScanner : public QObject {
    Q_OBJECT

    // Fake tools, fixtures and their call log; the runner sees 8-bit statuses. It puts
    // the search path and the working folder back when it goes.
    std::unique_ptr<FakeTools> sandbox_;

private Q_SLOTS:
    // Runs once, before the first init. The expected log lines reach from DEBUG to WARNING, so the
    // level set up here has to let DEBUG through.
    void initTestCase() { setup_logging(true); }
    // Qt Test calls init and cleanup around each data row, not just around each test function, so
    // a row starts without the outputs and recorded calls of the row before. The _data functions
    // run outside that pair and must not use sandbox_.
    void init() { sandbox_ = std::make_unique<FakeTools>(FakeTools::ExitCodes::LowByte); }
    // The sandbox has to go before the next init. Assigning over a living one would build the new
    // FakeTools first, while the search path is still altered, and destroy the old one only
    // afterwards.
    void cleanup() { sandbox_.reset(); }

    // ---- the table ---------------------------------------------------------

    void parse_fixtures_data() {
        // The fixture is a file name below scanning/winget/. The expected list holds all
        // detections in the order of the table, so a lost, doubled or moved row fails just like a
        // wrong field.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");

        // Before v1.29: spinner frames, 120 columns, cut values ending in "…", CR LF, a
        // byte that is not UTF-8, and the closing note about unknown versions.
        QTest::newRow("English, v1.28") << QStringLiteral("list_en_v1_28.txt") << QStringList{
            QStringLiteral("Microsoft Edge | Microsoft.Edge | 131.0.2903.112 | 131.0.2903.146"),
            QStringLiteral("Git | Git.Git | 2.47.1 | 2.47.1.2"),
            // "< 17.14.35" holds a blank and is kept as printed; the cut identifier is none.
            QStringLiteral("Microsoft Visual Studio Build Tools 2022\u2026 | None | < 17.14.35 | 17.14.36"),
            QStringLiteral("Microsoft Visual C++ 2015-2022 Redistrib… | Microsoft.VCRedist.2015+.x64 | 14.42.34433.0 | None"),
            QStringLiteral("7-Zip 24.09 (x64) | 7zip.7zip | 24.09 | None"),
            // A cut identifier is no package identifier; name and version stay.
            QStringLiteral("Intel(R) Wireless Bluetooth(R) | None | 23.60.0.1 | None"),
            QStringLiteral("Microsoft Edge Update | ARP\\Machine\\X86\\Microsoft Edge Update | 1.3.195.39 | None"),
            QStringLiteral("Windows Web Experience Pack | None | 424.1301.450.0 | None"),
            QStringLiteral("Microsoft Store | 9WZDNCRFJBMP | 22411.1401.5.0 | None"),
            QStringLiteral("Notepad++ (64-bit x64) | Notepad++.Notepad++ | 8.7.1 | 8.7.5"),
            QStringLiteral("Zoom Workplace (64-bit) | Zoom.Zoom | Unknown | 6.3.6.56144"),
            QStringLiteral("Node.js | OpenJS.NodeJS.LTS | 22.11.0 | 22.12.0"),
            QStringLiteral("Python 3.13.1 (64-bit) | Python.Python.3.13 | 3.13.1 | None"),
            QStringLiteral("Some Beta Tool | Vendor.BetaTool | 1.2.3-beta | 1.2.4-beta"),
            QStringLiteral("Café Crème™ Studio | Cafe.CremeStudio | 5.0 | None"),
            QStringLiteral("Bad\ufffdName Tool | Vendor.BadName | 1.0 | None"),
        };
        // v1.29 and later: nothing cut, columns as wide as their values.
        QTest::newRow("English, v1.29") << QStringLiteral("list_en_v1_29.txt") << QStringList{
            QStringLiteral("Microsoft Edge | Microsoft.Edge | 131.0.2903.112 | 131.0.2903.146"),
            QStringLiteral("Git | Git.Git | 2.47.1 | 2.47.1.2"),
            QStringLiteral("Microsoft Visual Studio Build Tools 2022 (x64) Preview Edition | Microsoft.VisualStudio.2022.BuildTools.Preview | < 17.14.35 | 17.14.36"),
            QStringLiteral("Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.42.34433 | Microsoft.VCRedist.2015+.x64 | 14.42.34433.0 | None"),
            QStringLiteral("7-Zip 24.09 (x64) | 7zip.7zip | 24.09 | None"),
            QStringLiteral("Intel(R) Wireless Bluetooth(R) | ARP\\Machine\\X64\\{00000002-0230-0409-0000-0000000FF1CE} | 23.60.0.1 | None"),
            QStringLiteral("Microsoft Edge Update | ARP\\Machine\\X86\\Microsoft Edge Update | 1.3.195.39 | None"),
            QStringLiteral("Windows Web Experience Pack | MSIX\\MicrosoftWindows.Client.WebExperience_424.1301.450.0_x64__cw5n1h2txyewy | 424.1301.450.0 | None"),
            QStringLiteral("Microsoft Store | 9WZDNCRFJBMP | 22411.1401.5.0 | None"),
            QStringLiteral("Notepad++ (64-bit x64) | Notepad++.Notepad++ | 8.7.1 | 8.7.5"),
            QStringLiteral("Zoom Workplace (64-bit) | Zoom.Zoom | Unknown | 6.3.6.56144"),
            QStringLiteral("Node.js | OpenJS.NodeJS.LTS | 22.11.0 | 22.12.0"),
            QStringLiteral("Python 3.13.1 (64-bit) | Python.Python.3.13 | 3.13.1 | None"),
            QStringLiteral("Some Beta Tool | Vendor.BetaTool | 1.2.3-beta | 1.2.4-beta"),
            QStringLiteral("Café Crème™ Studio | Cafe.CremeStudio | 5.0 | None"),
        };
        // A cut version is treated unlike a cut identifier: "24.226.1110.00…" stays as the
        // version, mark included, and the row keeps its identifier. The rows without an identifier
        // still count as detections, since name and version are enough.
        QTest::newRow("German") << QStringLiteral("list_de.txt") << QStringList{
            QStringLiteral("Mozilla Firefox (x64 de) | Mozilla.Firefox.de | 133.0.3 | 134.0"),
            QStringLiteral("Microsoft OneDrive | Microsoft.OneDrive | 24.226.1110.00… | None"),
            QStringLiteral("Lenovo Vantage Service | None | 4.1.42.0 | None"),
            QStringLiteral("Bitwarden | Bitwarden.Bitwarden | 2024.12.0 | 2025.1.0"),
            QStringLiteral("Sicherheitsupdate für Microsoft Office | None | 16.0.4266.1001 | None"),
        };
        // Chinese characters take two cells on a terminal but one QChar each in the string: 微信 is
        // four cells wide and two characters long. Columns counted in one unit do not fit the
        // other, so names in both scripts are mixed in one table.
        QTest::newRow("Chinese, v1.29") << QStringLiteral("list_zh_v1_29.txt") << QStringList{
            QStringLiteral("微信 | Tencent.WeChat | 3.9.12.17 | 4.0.0.26"),
            QStringLiteral("腾讯QQ | Tencent.QQ.NT | 9.9.16 | None"),
            QStringLiteral("网易云音乐 | NetEase.CloudMusic | 3.0.1.5106 | None"),
            QStringLiteral("WPS Office | Kingsoft.WPSOffice.CN | 12.1.0.18912 | 12.1.0.19302"),
            QStringLiteral("搜狗输入法 14.0正式版 | ARP\\Machine\\X86\\SogouInput | 14.0.0.9085 | None"),
            QStringLiteral("微软 Visual Studio Code 中文语言包 用户版 | MS-CEINTL.vscode-language-pack-zh-hans | 1.96.2024121109 | None"),
        };
        // The same six packages as in the v1.29 row, with a different last line: the name ends in
        // "…" and the identifier is None, while the version 1.96.2024121109 is still read from its
        // own column.
        QTest::newRow("Chinese, v1.28") << QStringLiteral("list_zh_v1_28.txt") << QStringList{
            QStringLiteral("微信 | Tencent.WeChat | 3.9.12.17 | 4.0.0.26"),
            QStringLiteral("腾讯QQ | Tencent.QQ.NT | 9.9.16 | None"),
            QStringLiteral("网易云音乐 | NetEase.CloudMusic | 3.0.1.5106 | None"),
            QStringLiteral("WPS Office | Kingsoft.WPSOffice.CN | 12.1.0.18912 | 12.1.0.19302"),
            QStringLiteral("搜狗输入法 14.0正式版 | ARP\\Machine\\X86\\SogouInput | 14.0.0.9085 | None"),
            QStringLiteral("微软 Visual Studio Code… | None | 1.96.2024121109 | None"),
        };
        // The last name is written in full-width letters with an ideographic space (U+3000)
        // inside. That space belongs to the name and must neither end the column nor be turned
        // into an ordinary blank.
        QTest::newRow("Japanese") << QStringLiteral("list_ja_v1_29.txt") << QStringList{
            QStringLiteral("LINE | LINE.LINE | 9.4.2.3587 | None"),
            QStringLiteral("秀丸エディタ | Hidemaru.Hidemaru | 9.39 | 9.43"),
            QStringLiteral("サクラエディタ | SakuraEditor.SakuraEditor | 2.4.2.6048 | None"),
            QStringLiteral("Microsoft Teams (作業または学校) | MSIX\\MSTeams_24335.206.3266.3866_x64__8wekyb3d8bbwe | 24335.206.3266.3866 | None"),
            QStringLiteral("ＬＩＮＥ\u3000ＷＯＲＫＳ | WorksMobile.LINEWORKS | 4.1.2 | 4.2.0"),
        };
        // "장치 ID" and "사용 가능": header names that hold a blank.
        QTest::newRow("Korean") << QStringLiteral("list_ko_v1_29.txt") << QStringList{
            QStringLiteral("카카오톡 | Kakao.KakaoTalk | 4.2.3.4040 | None"),
            QStringLiteral("네이버 웨일 | NAVER.Whale | 3.29.258.18 | 4.29.282.14"),
            QStringLiteral("한컴오피스 한글 2022 | ARP\\Machine\\X86\\{F0D89A5E-8A1B-4E4B-9C56-4F5D0B2A7C11} | 12.0.0.3650 | None"),
            QStringLiteral("반디집 | Bandisoft.Bandizip | 7.36 | 7.37"),
        };
        // Nothing to update: the fourth column is the source, not a version.
        QTest::newRow("no updates, Source fourth") << QStringLiteral("list_no_updates.txt") << QStringList{
            QStringLiteral("Microsoft Edge | Microsoft.Edge | 131.0.2903.112 | None"),
            QStringLiteral("Microsoft Store | 9WZDNCRFJBMP | 22411.1401.5.0 | None"),
            QStringLiteral("Microsoft Edge Update | ARP\\Machine\\X86\\Microsoft Edge Update | 1.3.195.39 | None"),
            QStringLiteral("Git | Git.Git | 2.47.1 | None"),
        };
        // One configured source: no Source column, the fourth is the available version.
        QTest::newRow("single source, Available fourth") << QStringLiteral("list_single_source.txt") << QStringList{
            QStringLiteral("Microsoft Edge | Microsoft.Edge | 131.0.2903.112 | None"),
            QStringLiteral("Git | Git.Git | 2.47.1 | 2.47.1.2"),
            QStringLiteral("7-Zip 24.09 (x64) | 7zip.7zip | 24.09 | None"),
        };
        // The second table (packages that need explicit targeting) is not read.
        QTest::newRow("second table") << QStringLiteral("upgrade_two_tables.txt") << QStringList{
            QStringLiteral("Microsoft Edge | Microsoft.Edge | 131.0.2903.112 | 131.0.2903.146"),
            QStringLiteral("Git | Git.Git | 2.47.1 | 2.47.1.2"),
            QStringLiteral("Notepad++ (64-bit x64) | Notepad++.Notepad++ | 8.7.1 | 8.7.5"),
        };
        // A note whose slices would pass every field rule, but that runs across the columns.
        QTest::newRow("closing note across the columns") << QStringLiteral("list_unknown_note.txt") << QStringList{
            QStringLiteral("Mozilla Firefox (x64) | Mozilla.Firefox | 133.0.3 | 134.0"),
            QStringLiteral("Microsoft Teams | Microsoft.Teams | 24335.206 | None"),
            QStringLiteral("Spotify | Spotify.Spotify | 1.2.52.442 | 1.2.53.440"),
        };
    }
    // Runs the complete parser, from the raw text with its spinner frames and notes to the list of
    // detections. The scan and its process are left out, so a failure here points at the parsing.
    void parse_fixtures() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(parse_winget_list_output(fixture_text(fixture))), expected);
    }

    void the_note_alone_would_pass_the_field_rules() {
        // What makes the closing note no detection is the row test, not the field rules.
        const QStringList lines = text::split_lines(fixture_text(QStringLiteral("list_unknown_note.txt")));
        const ColumnSpans spans = extract_column_spans(lines.at(0), lines.mid(2));
        const QStringList fields = slice_row(lines.last(), spans);
        // The slices look like a usable row: name, identifier and version are filled, and the
        // version holds no blank. Should the fixture change so that this no longer holds, the last
        // check would pass for the wrong reason.
        QCOMPARE(fields.size(), 4);
        QVERIFY(!fields.at(0).isEmpty() && !fields.at(1).isEmpty() && !fields.at(2).isEmpty());
        QVERIFY(!fields.at(2).contains(QLatin1Char(' ')));
        // The same line and the same spans as above, yet no detection: parse_row also looks at
        // whether text runs through the start of a column, which the sliced fields no longer show.
        QVERIFY(!winget_scanner::parse_row(lines.last(), spans, true));
    }

    void line_ends_of_every_kind_read_alike() {
        // The empty line between the two rows is deliberate input: it does not end the table, and
        // Bar has to be found behind it in each variant.
        const QString lf = QStringLiteral("Name  Id     Version\n--------------------\nFoo   Foo.F  1.0\n\nBar   Bar.B  2.0\n");
        QString cr = lf;
        cr.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        QString crlf = lf;
        crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QString mixed = lf;
        // Replaces only the double line feed, by a line separator (U+2028) and a vertical tab. The
        // first ends the Foo row and the second ends the empty line; the other lines keep their
        // plain line feeds, so three kinds of line end meet in one text.
        mixed.replace(QStringLiteral("\n\n"), QStringLiteral("\u2028\u000b"));
        const QStringList expected{QStringLiteral("Foo | Foo.F | 1.0 | None"), QStringLiteral("Bar | Bar.B | 2.0 | None")};
        QCOMPARE(describe(parse_winget_list_output(lf)), expected);
        QCOMPARE(describe(parse_winget_list_output(cr)), expected);
        QCOMPARE(describe(parse_winget_list_output(crlf)), expected);
        QCOMPARE(describe(parse_winget_list_output(mixed)), expected);
    }

    void no_table_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("line");
        // Shared by the rows in which no header above a hyphen line is found. That is an ordinary
        // outcome and logged as INFO, whereas a table with too few columns gives a WARNING.
        const QString none = QStringLiteral("INFO Nessuna tabella riconoscibile nell'output di winget list");
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("no hyphen line") << QStringLiteral("No installed package found matching input criteria.\n") << none;
        // A hyphen line needs a header above it. As the first line it has none, so the row below
        // is not read, although it looks like data.
        QTest::newRow("hyphen line first") << QStringLiteral("----------\nFoo Foo.F 1.0\n") << none;
        // With a lone carriage return as line end, each spinner frame becomes a line of its own.
        // The frame that holds a single "-" must not be mistaken for the hyphen line of a table.
        QTest::newRow("spinner only") << QStringLiteral("\r   - \r   \\ \r   | \r   / \r") << none;
        // Header and hyphen line are both there, but two columns leave no place for a version. The
        // output is dropped as a whole instead of yielding rows without one.
        QTest::newRow("two columns") << QStringLiteral("Name   Id\n---------\nFoo    Foo.F\n")
                                     << QStringLiteral("WARNING Struttura colonne di winget list inattesa, output ignorato");
    }
    void no_table() {
        QFETCH(QString, output);
        QFETCH(QString, line);
        // Built before the parser is called, so that it catches the line the parser writes. The
        // comparison below then asks for exactly one line, not merely for one that matches.
        LogTail tail(kLogger);
        QVERIFY(parse_winget_list_output(output).isEmpty());
        QCOMPARE(tail.lines(), QStringList{line});
    }

    // The lines are laid out for columns that start at 0, 10, 20, 29 and 38. In "plain", "Foo Bar"
    // fills 0 to 6, "Foo.Bar" starts at 10, "1.0" at 20, "2.0" at 29 and "winget" at 38. Changing
    // the blanks in a line changes what it checks.
    void row_rules_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");  // empty: no detection
        QTest::newRow("plain") << QStringLiteral("Foo Bar   Foo.Bar   1.0      2.0      winget") << QStringLiteral("Foo Bar | Foo.Bar | 1.0 | 2.0");
        QTest::newRow("no available") << QStringLiteral("Foo Bar   Foo.Bar   1.0               winget") << QStringLiteral("Foo Bar | Foo.Bar | 1.0 | None");
        // "< 1.0" occupies 20 to 24 and is followed by blanks up to 29, so the blank inside it is
        // part of the version and no column boundary is crossed.
        QTest::newRow("version with a blank") << QStringLiteral("Foo Bar   Foo.Bar   < 1.0    2.0      winget") << QStringLiteral("Foo Bar | Foo.Bar | < 1.0 | 2.0");
        // The version starts at 20 and is 19 characters long. "(June" covers 28 to 32 and so runs
        // through the column start at 29; slicing there would tear it apart and give a false
        // available version, so the row is refused.
        QTest::newRow("version spilling over") << QStringLiteral("Foo Bar   Foo.Bar   17.14.6 (June 2025) winget") << QString();
        QTest::newRow("version single word") << QStringLiteral("Foo Bar   Foo.Bar   Unknown           winget") << QStringLiteral("Foo Bar | Foo.Bar | Unknown | None");
        QTest::newRow("empty id") << QStringLiteral("Foo Bar             1.0") << QString();
        QTest::newRow("empty name") << QStringLiteral("          Foo.Bar   1.0") << QString();
        // The line ends at position 17, before the version column begins at 20. Slicing has to
        // cope with a line that is shorter than the spans and give an empty field, which then
        // rules the row out.
        QTest::newRow("empty version") << QStringLiteral("Foo Bar   Foo.Bar") << QString();
        // A blank inside an identifier is accepted, as registry-style identifiers hold them. The
        // "E" stands at 16, well inside the column from 10 to 19.
        QTest::newRow("id with blanks") << QStringLiteral("Edge Upd  ARP\\M E   1.3") << QStringLiteral("Edge Upd | ARP\\M E | 1.3 | None");
        QTest::newRow("cut id") << QStringLiteral("Foo Bar   Foo.Bar…  1.0") << QStringLiteral("Foo Bar | None | 1.0 | None");
        // The cut name fills 0 to 8, which leaves a single blank before the identifier at 10. One
        // blank is enough to separate two columns, and the name is kept together with its mark.
        QTest::newRow("cut name keeps id") << QStringLiteral("Foo Barr… Foo.Bar   1.0") << QStringLiteral("Foo Barr… | Foo.Bar | 1.0 | None");
        // "Baz" covers 8 to 10 and so lies across the start of the identifier column. The row is
        // refused, although three non-empty fields could be sliced out of it.
        QTest::newRow("runs across") << QStringLiteral("Foo Bar Baz Foo.Bar   1.0") << QString();
        // There are five spans, so "extra" falls into the last one behind "winget". That text does
        // not reach the detection and does no harm to the other fields.
        QTest::newRow("sixth field ignored") << QStringLiteral("Foo       Foo.F     1.0      2.0      winget extra") << QStringLiteral("Foo | Foo.F | 1.0 | 2.0");
    }
    void row_rules() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        // Columns at 0, 10, 20, 29, 38.
        const ColumnSpans spans = extract_column_spans(QStringLiteral("Name      Id        Version  Avail    Source"));
        // With true as last argument the fourth column comes out as the available version, as 2.0
        // does in "plain". The spans come from the header alone here, without any rows.
        const std::optional<InstalledApp> app = winget_scanner::parse_row(line, spans, true);
        QCOMPARE(app ? describe(*app) : QString(), expected);
        // The source is the name of this scanner and not the text of the Source column: "id with
        // blanks" prints no source at all and still has to report "winget".
        if (app) QCOMPARE(app->source, QStringLiteral("winget"));
    }

    void three_columns_have_no_available_version() {
        const QString output = QStringLiteral("Name   Id      Version\n----------------------\nFoo    Foo.F   1.0 2.0\n");
        // The version column is the last one and runs to the end of the line.
        QCOMPARE(describe(parse_winget_list_output(output)), QStringList{QStringLiteral("Foo | Foo.F | 1.0 2.0 | None")});
        // The same header with an ordinary version, to show that the last column needs neither a
        // following column nor padding to be read.
        const QString ok = QStringLiteral("Name   Id      Version\n----------------------\nFoo    Foo.F   1.0\n");
        QCOMPARE(describe(parse_winget_list_output(ok)), QStringList{QStringLiteral("Foo | Foo.F | 1.0 | None")});
    }

    // Versions as "winget upgrade" and "winget list" print them for some packages: the
    // row keeps its identifier and its offer, and the version stays as printed.
    void versions_holding_a_blank() {
        // The version column runs from 25 to 45 here. "17.14.6 (June 2025)" takes 19 characters,
        // 25 to 43, and fits, whereas the same text is refused in row_rules, where the column is
        // nine wide. Width decides, not the blanks in the value.
        const QString output = QStringLiteral(
            "Name     Id              Version              Available  Source\r\n"
            "---------------------------------------------------------------\r\n"
            "Tool A   Vendor.ToolA    4.2.0 Patched                   winget\r\n"
            "Tool B   Vendor.ToolB    17.14.6 (June 2025)  17.14.7    winget\r\n"
            "Tool C   Vendor.ToolC    < 17.14.35           17.14.36   winget\r\n");
        // The list stands in parentheses because the preprocessor does not see braces as grouping:
        // its commas would otherwise split it into further arguments of QCOMPARE.
        QCOMPARE(describe(parse_winget_list_output(output)),
                 (QStringList{QStringLiteral("Tool A | Vendor.ToolA | 4.2.0 Patched | None"),
                              QStringLiteral("Tool B | Vendor.ToolB | 17.14.6 (June 2025) | 17.14.7"),
                              QStringLiteral("Tool C | Vendor.ToolC | < 17.14.35 | 17.14.36")}));
    }

    void which_column_is_the_available_version_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("available");
        const QString four = QStringLiteral("Name  Id     Version  Fourth");
        // The fourth column starts at 22 and holds "winget" and "msstore". Neither is a version,
        // so the column must not be offered as an update.
        QTest::newRow("sources") << four << QStringList{QStringLiteral("Foo   Foo.F  1.0      winget"), QStringLiteral("Bar   Bar.B  1.0      msstore")} << false;
        // The first row has nothing in the fourth column, the second has 1.1. One version among
        // empty values is enough to make it the available column.
        QTest::newRow("a version among empties") << four << QStringList{QStringLiteral("Foo   Foo.F  1.0"), QStringLiteral("Bar   Bar.B  1.0      1.1")} << true;
        QTest::newRow("all empty") << four << QStringList{QStringLiteral("Foo   Foo.F  1.0")} << false;
        // With five columns the count decides: the fourth is the available version even though the
        // only row leaves it empty. The four-column rows above are the ones where the values have
        // to be looked at.
        QTest::newRow("five columns") << QStringLiteral("Name  Id     Version  Avail  Source") << QStringList{QStringLiteral("Foo   Foo.F  1.0             winget")} << true;
        QTest::newRow("three columns") << QStringLiteral("Name  Id     Version") << QStringList{QStringLiteral("Foo   Foo.F  1.0")} << false;
    }
    void which_column_is_the_available_version() {
        QFETCH(QString, header);
        QFETCH(QStringList, rows);
        QFETCH(bool, available);
        QCOMPARE(winget_scanner::has_available_column(extract_column_spans(header), rows), available);
    }

    // ---- availability and the scan, against the fake tool ----------------

    void availability_follows_the_search_path() {
        // Asked twice within one process with different answers, so the result of the first call
        // must not be kept and reused after the tool has gone.
        QVERIFY(is_winget_available());
        sandbox_->without_tool(QStringLiteral("winget"));
        QVERIFY(!is_winget_available());
    }

    void scan_reads_the_tool_output() {
        // The fake matches on the leading arguments: an output registered for "list" also answers
        // the longer command line checked below. The raw bytes are used, so the decoding of the
        // broken character takes part as well.
        sandbox_->with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), fixture_bytes(QStringLiteral("list_en_v1_28.txt")));
        LogTail tail(kLogger);
        const SourceScan scan = run_winget_scan();
        QVERIFY(scan.completed);
        QCOMPARE(scan.apps.size(), 16);
        QCOMPARE(describe(scan.apps.at(1)), QStringLiteral("Git | Git.Git | 2.47.1 | 2.47.1.2"));
        // Compares the complete record of calls: the tool is started once, with exactly these
        // arguments in this order. A second start for the available versions would fail here.
        QCOMPARE(sandbox_->tool_calls(),
                 (QList<QStringList>{{QStringLiteral("winget"), QStringLiteral("list"), QStringLiteral("--accept-source-agreements"),
                                      QStringLiteral("--disable-interactivity")}}));
        const QStringList lines = tail.lines();
        QCOMPARE(lines.size(), 1);
        // The duration differs from run to run, so this line is matched by a pattern, anchored at
        // both ends, rather than compared.
        QVERIFY2(QRegularExpression(QStringLiteral("^INFO Scansione WinGet completata: 16 applicazioni trovate in \\d+ ms$"))
                     .match(lines.at(0))
                     .hasMatch(),
                 qPrintable(lines.at(0)));
        // Starts the tool again and so has to stay behind the checks of the recorded calls and the
        // log, which count a single run.
        QCOMPARE(scan_winget_installed_apps().size(), 16);
    }

    void non_zero_exit_is_parsed_all_the_same() {
        sandbox_->with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), fixture_bytes(QStringLiteral("list_single_source.txt")));
        sandbox_->with_tool_stderr(QStringLiteral("winget"), QStringLiteral("list"), "Failed when searching source: msstore\r\n");
        // WinGet's HRESULT 0x8A15002B; a POSIX exit status keeps its low 8 bits (43), Windows all 32.
        sandbox_->with_tool_exit(QStringLiteral("winget"), QStringLiteral("list"), 0x8A15002B);
#ifdef Q_OS_WIN
        const QString code = QStringLiteral("2316632107");
#else
        // The low byte of 0x8A15002B is 0x2B, which is 43. On Windows the full code is logged as
        // an unsigned number; read as a signed 32-bit value it would be negative.
        const QString code = QStringLiteral("43");
#endif
        LogTail tail(kLogger);
        const SourceScan scan = run_winget_scan();
        QVERIFY(scan.completed);
        QCOMPARE(scan.apps.size(), 3);
        const QStringList lines = tail.lines();
        // The exit code is noted first and the result of the parsing second. The text on the error
        // output adds no line of its own, and the three rows are kept.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("DEBUG winget list terminato con codice %1, si tenta comunque il parsing").arg(code));
        QVERIFY(lines.at(1).startsWith(QStringLiteral("INFO Scansione WinGet completata: 3 applicazioni trovate in ")));
    }

    // A run counts as complete when it printed a table, whatever its exit code; without one
    // the list is unknown, also after 0 (an empty list is a header over its hyphen line).
    void completeness_data() {
        // This function runs before init, so it may read fixtures but not the sandbox. The codes
        // are written as qint64 because a value must have the exact type of its column; a plain 0
        // would be an int.
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<qint64>("code");
        QTest::addColumn<bool>("completed");
        const QByteArray table = fixture_bytes(QStringLiteral("list_single_source.txt"));
        const QByteArray message = "No installed package found matching input criteria.\r\n";
        QTest::newRow("table, 0") << table << qint64(0) << true;
        // 0x8A15002B: one source failed; the table is there all the same.
        QTest::newRow("table, error code") << table << qint64(0x8A15002B) << true;
        QTest::newRow("message, 0") << message << qint64(0) << false;
        QTest::newRow("nothing, 0") << QByteArray() << qint64(0) << false;
        // A header over its hyphen line without any row proves that the tool did list its
        // packages. The scan is complete with zero applications, unlike the runs that print just a
        // message.
        QTest::newRow("empty table, 0") << fixture_bytes(QStringLiteral("list_empty.txt")) << qint64(0) << true;
        QTest::newRow("message, error code") << message << qint64(0x8A150014) << false;
        QTest::newRow("nothing, error code") << QByteArray() << qint64(1) << false;
        // There is a hyphen line, but a header of two columns cannot be read. The scan must not
        // report this as complete with no applications, since a row was printed.
        QTest::newRow("unreadable header, error code") << QByteArray("Name   Id\r\n---------\r\nFoo    Foo.F\r\n") << qint64(1) << false;
    }
    void completeness() {
        QFETCH(QByteArray, output);
        QFETCH(qint64, code);
        QFETCH(bool, completed);
        sandbox_->with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), output);
        sandbox_->with_tool_exit(QStringLiteral("winget"), QStringLiteral("list"), code);
        const SourceScan scan = run_winget_scan();
        QCOMPARE(scan.completed, completed);
        // A single listing carries both the installed and the available versions, so both flags
        // have to stand or fall together.
        QCOMPARE(scan.offers_completed, completed);
    }

    void missing_tool_starts_nothing() {
        sandbox_->without_tool(QStringLiteral("winget"));
        LogTail tail(kLogger);
        const SourceScan scan = run_winget_scan();
        QVERIFY(!scan.completed);
        QVERIFY(scan.apps.isEmpty());
        // An absent tool is an ordinary state of a system and logged as INFO. The scan stops at
        // its availability check, before the code that would give the WARNING of
        // vanished_tool_is_reported.
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("INFO WinGet non disponibile su questo sistema, fonte saltata")});
        QVERIFY(sandbox_->tool_calls().isEmpty());
    }

    void a_tool_in_the_working_folder_never_runs() {
        sandbox_->without_tool(QStringLiteral("winget"));
        QTemporaryDir here;
        // Declared after the temporary folder and therefore destroyed before it. The folder can be
        // deleted only once the process has left it, at least on Windows.
        const testing::ScopedWorkingFolder working_folder;
        const QString marker = here.filePath(QStringLiteral("ran"));
        // Both spellings are planted, the plain name for POSIX systems and the one with extension
        // for Windows. The script leaves the marker file as proof should it ever be started.
        for (const QString& name : {QStringLiteral("winget"), QStringLiteral("winget.exe")}) {
            QFile planted(here.filePath(name));
            QVERIFY(planted.open(QIODevice::WriteOnly));
            planted.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
            planted.close();
            planted.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
#ifdef Q_OS_WIN
        // Windows would start a program of the current folder: the fake, which records a call.
        QVERIFY(sandbox_->install_fake_as(here.filePath(QStringLiteral("winget.exe"))));
#endif
        QDir::setCurrent(here.path());
        const QByteArray separator = QString(QDir::listSeparator()).toLatin1();
        // Puts two entries in front of the saved path: "." and an empty one, between the two
        // separators. POSIX systems read both as the current folder, so the lookup itself has to
        // skip them.
        qputenv("PATH", "." + separator + separator + sandbox_->saved_path());
        QVERIFY(!is_winget_available());
        QVERIFY(run_winget_scan().apps.isEmpty());
        // Called directly as well, since run_winget_scan stops at its availability check and would
        // not show whether the command itself looks in the current folder.
        QVERIFY(!winget_scanner::run_winget_list());
        QVERIFY(!QFile::exists(marker));
        QVERIFY(sandbox_->tool_calls().isEmpty());
    }

    void vanished_tool_is_reported() {
        // Found by the check, gone when the command starts.
        sandbox_->without_tool(QStringLiteral("winget"));
        LogTail tail(kLogger);
        // Skips the availability check on purpose: run_winget_scan would stop there with its INFO
        // line, and this WARNING would not be reached.
        QVERIFY(!winget_scanner::run_winget_list());
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("WARNING Eseguibile winget non trovato nonostante il controllo iniziale")});
    }

    void start_failure_is_reported() {
        // A file that the system refuses to start (no interpreter, no executable format).
        const QString path = sandbox_->tool_path(QStringLiteral("winget"));
        // The fake is removed first, so that opening the path creates a new file. Were it a link,
        // writing through it would change the file behind it.
        QFile::remove(path);
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The literal is split because a hexadecimal escape takes in every hex digit that follows.
        // Written in one piece, the "E" of ELF would become part of the escape.
        broken.write("\x7f" "ELF garbage");
        broken.close();
        // The execute permission lets the lookup on POSIX systems find the file, so the failure
        // comes from starting it and not from the search.
        broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LogTail tail(kLogger);
        const SourceScan scan = run_winget_scan();
        QVERIFY(!scan.completed);
        QVERIFY(scan.apps.isEmpty());
        const QStringList lines = tail.lines();
        QCOMPARE(lines.size(), 1);
        // The reason after the prefix comes from the system and differs between platforms. The
        // prefix is 42 characters long, so a size above 45 asks for at least four characters of
        // reason.
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("WARNING Errore nell'esecuzione di winget: ")) &&
                     lines.at(0).size() > 45,
                 qPrintable(lines.at(0)));
    }

    void time_limit_kills_the_tool() {
        sandbox_->with_tool_output(QStringLiteral("winget"), QStringLiteral("list"), fixture_bytes(QStringLiteral("list_single_source.txt")));
        // The fake would wait for two minutes against a limit of one second. Its table is
        // registered too, so the empty result below comes from the time limit and not from a lack
        // of output.
        sandbox_->with_tool_sleep(QStringLiteral("winget"), QStringLiteral("list"), 120);
        LogTail tail(kLogger);
        QElapsedTimer clock;
        clock.start();
        const SourceScan scan = run_winget_scan(1);
        // Half of the waiting time of the fake: ample room for a slow machine, yet too short for a
        // run that had waited for the tool to end by itself.
        QVERIFY(clock.elapsed() < 60000);
        QVERIFY(!scan.completed);
        QVERIFY(scan.apps.isEmpty());
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("WARNING winget list ha superato il timeout di 1s")});
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file below has to be
// included because the Q_OBJECT class is defined in this source file; it holds the slot table
// through which Qt Test finds the tests.
QTEST_GUILESS_MAIN(TestWingetScanner)
#include "tst_winget_scanner.moc"
