// Package search: WinGet's search table and Chocolatey's "|" lines as the tools print
// them, the search run against the fake tools, and the two description look-ups.

#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "core/scanning/search_service.h"
#include "core/scanning/search_service_internal.h"
#include "utils/text.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace keelgate;
using namespace keelgate::search_service;
using keelgate::testing::FakeTools;
using keelgate::testing::LogTail;

namespace {

// LogTail is opened on this name in the tests below, and several of them compare the complete list
// of logged lines, so it has to match the name the search service logs under.
const QString kLogger = QStringLiteral("tarvello.core.scanning.search_service");

// The recorded output this test reads, by file name.
QByteArray fixture_bytes(const QString& name) { return testing::fixture_bytes(QStringLiteral("operations/") + name); }
// Decoded text goes straight into the parsers, while the raw bytes above are what a fake tool
// prints, so the tests that run a search cover the decoding as well.
QString fixture_text(const QString& name) { return testing::fixture_text(QStringLiteral("operations/") + name); }

// "name | id | version", with a note when the source is not `source` or a description is set.
QStringList describe(const QList<SearchResult>& results, const QString& source) {
    QStringList out;
    for (const SearchResult& r : results) {
        // An absent identifier or version prints as "None", which keeps it apart from one that is
        // present but empty.
        out << QStringList{r.name, r.package_id.value_or(QStringLiteral("None")), r.version.value_or(QStringLiteral("None"))}.join(
            QStringLiteral(" | "));
        // Each note is an extra list entry, so a wrong source or a description that is set makes
        // the comparison fail even when name, identifier and version are right.
        if (r.source != source) out << QStringLiteral("wrong source: ") + r.source;
        if (r.description) out << QStringLiteral("description set");
    }
    return out;
}

// Short form for results of both managers together, where order and origin matter:
// "winget:Git.Git". A missing identifier leaves nothing after the colon.
QStringList describe(const QList<SearchResult>& results) {
    QStringList out;
    for (const SearchResult& r : results) out << r.source + QLatin1Char(':') + r.package_id.value_or(QString());
    return out;
}

// These names select a fake tool and also come first in each recorded call. Results use a
// different word for the second one: their source is "chocolatey", not "choco".
const QString W = QStringLiteral("winget");
const QString C = QStringLiteral("choco");

}  // namespace

// Each parser is tested first on recorded text alone, then the whole search and the description
// look-ups run against fake tools. Tests set up the fakes first, open a LogTail if they check the
// log, and only then call the service.
class TestSearchService : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;

private Q_SLOTS:
    // Qt Test runs this once, before the first test. Logging has to be set up by then, because
    // later tests compare logged lines, down to DEBUG ones.
    void initTestCase() { setup_logging(true); }
    // Qt Test calls this before every test function and every data row, so outputs, exit codes and
    // recorded calls never carry over. That is why a test can take call 0 as its own first call.
    void init() { fakes_ = std::make_unique<FakeTools>(); }
    // Destroys the old fakes before the next init() builds new ones. Assignment alone would
    // construct the new object while the old one was still alive.
    void cleanup() { fakes_.reset(); }

    // ---- WinGet's table -----------------------------------------------------

    void parse_winget_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("expected");
        // The Match column ("Tag: vlc") is not read; an empty version cell skips the row.
        QTest::newRow("English, Match column") << QStringLiteral("winget_search_en.txt") << QStringList{
            QStringLiteral("VLC media player | VideoLAN.VLC | 3.0.21"),
            QStringLiteral("VLC media player Nightly | VideoLAN.VLC.Nightly | 4.0.0-dev"),
            QStringLiteral("MPC-BE | MPC-BE.MPC-BE | 1.8.1"),
            QStringLiteral("Player for VLC | Player.ForVLC | 2.1.0"),
            QStringLiteral("VLC | XPDM1ZW6815MQM | Unknown"),
            QStringLiteral("Transcoder for VLC (Portable) | Portable.VLCTranscoder | 0.9.2"),
        };
        // The same three columns must be found when the header words are not English.
        QTest::newRow("German headers") << QStringLiteral("winget_search_de.txt") << QStringList{
            QStringLiteral("Mozilla Firefox (de) | Mozilla.Firefox.de | 133.0.3"),
            QStringLiteral("Firefox Nightly | Mozilla.Firefox.Nightly | 135.0a1"),
            QStringLiteral("Mozilla Firefox ESR | Mozilla.Firefox.ESR | 128.5.2"),
        };
        // Wide characters take two console columns each.
        QTest::newRow("Japanese, wide characters") << QStringLiteral("winget_search_ja.txt") << QStringList{
            QStringLiteral("秀丸エディタ | Hidemaru.Hidemaru | 9.43"),
            QStringLiteral("サクラエディタ | SakuraEditor.SakuraEditor | 2.4.2.6048"),
            QStringLiteral("ＬＩＮＥ　ＷＯＲＫＳ | WorksMobile.LINEWORKS | 4.2.0"),
        };
        // Cut cells: a cut name stays, a cut identifier names nothing installable, a
        // version with a blank is kept as printed, the closing note is no row.
        QTest::newRow("cut cells, closing note") << QStringLiteral("winget_search_cut.txt") << QStringList{
            QStringLiteral("Microsoft Visual Studio Code | Microsoft.VisualStudioCode | 1.96.2"),
            QStringLiteral("Microsoft Visual Studio Community 2022 | Microsoft.VisualStudio.2022.Community | 17.12.3"),
            QStringLiteral("Visual Studio Code Insiders Edition Prev… | Microsoft.VisualStudioCode.Insiders | 1.97.0-insider"),
            QStringLiteral("Microsoft Visual Studio 2022 Build Tools | Microsoft.VisualStudio.2022.BuildTools | 17.12.3 preview"),
        };
        // A reply that is only a message gives an empty list, not an error or a row made from the
        // sentence.
        QTest::newRow("message, no table") << QStringLiteral("winget_search_no_match.txt") << QStringList();
    }
    void parse_winget() {
        QFETCH(QString, fixture);
        QFETCH(QStringList, expected);
        // The second argument makes describe() check the source of each row too.
        QCOMPARE(describe(parse_winget_search_output(fixture_text(fixture)), QStringLiteral("winget")), expected);
    }

    void winget_rows_are_capped_at_30() {
        const QList<SearchResult> results = parse_winget_search_output(fixture_text(QStringLiteral("winget_search_45.txt")));
        // The output has more rows than this: the cap, not the end of the table, stops the list.
        QCOMPARE(results.size(), 30);
        QCOMPARE(results.first().package_id, std::optional<QString>(QStringLiteral("Python.Python.3.0")));
        // Rows 28, 29 and 30 of the output, in order.
        QCOMPARE(results.at(27).package_id, std::optional<QString>(QStringLiteral("Python.Python.3.9")));
        // Indexes 27 to 29 are the last three places under the cap, so this also shows that rows
        // are taken from the top without reordering.
        QCOMPARE(results.at(28).package_id, std::optional<QString>(QStringLiteral("Python.Launcher.3.9")));
        QCOMPARE(results.at(29).package_id, std::optional<QString>(QStringLiteral("9NCVDN91XZQ09")));
        // Skipped rows do not count.
        QString text = fixture_text(QStringLiteral("winget_search_45.txt"));
        // Blanks out the identifier of one early row, which makes the parser skip that row.
        text.replace(QStringLiteral("Python.Launcher.3.0  "), QStringLiteral("                    "));
        const QList<SearchResult> fewer = parse_winget_search_output(text);
        QCOMPARE(fewer.size(), 30);
        // With one row gone, the later ones move up a place: the entry that was at index 30, just
        // past the cap, is now the last one at index 29.
        QCOMPARE(fewer.at(29).package_id, std::optional<QString>(QStringLiteral("Python.Python.3.10")));
    }

    void winget_table_shapes_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        // Nothing stands above the separator, so there is no header to take column positions from,
        // and "A  B  C" below it is not used as one.
        QTest::newRow("separator on the first line") << QStringLiteral("------\nA  B  C\n") << QStringList();
        // Name, identifier and version are all needed, so a table with two columns gives nothing,
        // even though its row is well formed.
        QTest::newRow("header of two columns") << QStringLiteral("Name    Id\n----------\nFoo     Foo.Foo\n") << QStringList();
        // The header puts Id at column 6, Version at 13 and Match at 22, so "Tag: x" stays out of
        // the version. Empty and blank lines between rows are passed over without ending the
        // table, and the last row may stop after its version.
        QTest::newRow("five columns, first three read")
            << QStringLiteral("Name  Id     Version  Match  Source\n-----------------------------------\n"
                              "Foo   Foo.F  1.0      Tag: x winget\n\n   \nBar   Bar.B  2.0\n")
            << QStringList{QStringLiteral("Foo | Foo.F | 1.0"), QStringLiteral("Bar | Bar.B | 2.0")};
        // Cells are cut by position, not by splitting on blanks: "Foo.F" sits under Id and does
        // not become the name of the first row, and "2.0" does not become the identifier of Bar.
        // Both rows are dropped for their empty cell.
        QTest::newRow("empty name or id cell")
            << QStringLiteral("Name  Id     Version\n--------------------\n      Foo.F  1.0\nBar          2.0\nBaz   Baz.B  3.0\n")
            << QStringList{QStringLiteral("Baz | Baz.B | 3.0")};
        // A header line alone does not start a table; the line of dashes is what marks it.
        QTest::newRow("no separator") << QStringLiteral("Name  Id  Version\nFoo  Foo.F  1.0\n") << QStringList();
        // Version covers columns 13 to 21. "4.2.0 Patched" runs from 13 to 25, across the start of
        // Source at 22, so its row is dropped. "< 2.0" also holds a blank but ends inside its
        // column, so it is kept whole.
        QTest::newRow("version spilling over")
            << QStringLiteral("Name  Id     Version  Source\n---------------------------\nFoo   Foo.F  4.2.0 Patched\nBar   Bar.B  < 2.0    winget\n")
            << QStringList{QStringLiteral("Bar | Bar.B | < 2.0")};
    }
    void winget_table_shapes() {
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(parse_winget_search_output(output), QStringLiteral("winget")), expected);
    }

    // ---- Chocolatey's lines -------------------------------------------------

    void parse_chocolatey() {
        // A line carries only an identifier and a version, so the identifier serves as the name as
        // well.
        QCOMPARE(describe(parse_chocolatey_search_output(fixture_text(QStringLiteral("choco_search.txt"))), QStringLiteral("chocolatey")),
                 (QStringList{QStringLiteral("vlc | vlc | 3.0.21"), QStringLiteral("vlc.install | vlc.install | 3.0.21"),
                              QStringLiteral("vlc-nightly | vlc-nightly | 4.0.0.20241212"),
                              QStringLiteral("vlc.portable | vlc.portable | 3.0.21"), QStringLiteral("vlc-skins | vlc-skins | 1.0")}));
        const QList<SearchResult> many = parse_chocolatey_search_output(fixture_text(QStringLiteral("choco_search_45.txt")));
        // Chocolatey's list has the same cap of 30 as WinGet's.
        QCOMPARE(many.size(), 30);
        QCOMPARE(many.last().package_id, std::optional<QString>(QStringLiteral("python329")));
        QVERIFY(parse_chocolatey_search_output(QString()).isEmpty());
        // Identifiers never hold white space: a sentence with bars is no package.
        QCOMPARE(describe(parse_chocolatey_search_output(QStringLiteral(" Output is package name | version\r\nvlc|3.0.21\r\n")),
                          QStringLiteral("chocolatey")),
                 QStringList{QStringLiteral("vlc | vlc | 3.0.21")});
    }

    // ---- the search, against the fakes --------------------------------------

    void search_asks_both_managers() {
        (*fakes_)->with_tool_output(W, QStringLiteral("search vlc"), fixture_bytes(QStringLiteral("winget_search_en.txt")));
        (*fakes_)->with_tool_output(C, QStringLiteral("search vlc"), fixture_bytes(QStringLiteral("choco_search.txt")));
        // Opened before the search, so that the closing line is caught.
        LogTail log(kLogger);

        // The blanks around the query are cut before the tools are called: the fakes above answer
        // to "search vlc", and the recorded argument below is plain "vlc".
        const QList<SearchResult> results = search_packages(QStringLiteral("  vlc\t"));
        // Six rows from WinGet and five from Chocolatey.
        QCOMPARE(results.size(), 11);
        // Positions 5 and 6 straddle the join: the last WinGet row is followed directly by the
        // first Chocolatey row, so the lists are appended and not mixed or sorted.
        QCOMPARE(describe(results.mid(5, 2)), (QStringList{QStringLiteral("winget:Portable.VLCTranscoder"), QStringLiteral("chocolatey:vlc")}));
        QCOMPARE((*fakes_)->tool_calls(),
                 (QList<QStringList>{{W, QStringLiteral("search"), QStringLiteral("vlc"), QStringLiteral("--accept-source-agreements"),
                                      QStringLiteral("--disable-interactivity")},
                                     {C, QStringLiteral("search"), QStringLiteral("vlc"), QStringLiteral("--limit-output")}}));
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        // The duration differs on every run, so only its form is checked. The count is that of the
        // joined list, and the query appears trimmed.
        QVERIFY2(QRegularExpression(QStringLiteral("^INFO Ricerca 'vlc' completata: 11 risultati in \\d+ ms$")).match(lines.first()).hasMatch(),
                 qPrintable(lines.first()));
    }

    void same_package_from_both_is_listed_twice() {
        (*fakes_)->with_tool_output(W, QStringLiteral("search"), "Name  Id      Version\n---------------------\nGit   Git.Git 2.47.1\n");
        (*fakes_)->with_tool_output(C, QStringLiteral("search"), "git|2.47.1\n");
        // Rows are not merged across managers, since each identifier is only of use to the manager
        // it came from.
        QCOMPARE(describe(search_packages(QStringLiteral("git"))), (QStringList{QStringLiteral("winget:Git.Git"), QStringLiteral("chocolatey:git")}));
    }

    void failing_exit_code_still_gives_rows() {
        (*fakes_)->with_tool_output(W, QStringLiteral("search"), fixture_bytes(QStringLiteral("winget_search_de.txt")));
        (*fakes_)->with_tool_exit(W, QStringLiteral("search"), 1);
        (*fakes_)->with_tool_output(C, QStringLiteral("search"), "firefox|133.0.3\n");
        (*fakes_)->with_tool_stderr(C, QStringLiteral("search"), "licence error\n");
        (*fakes_)->with_tool_exit(C, QStringLiteral("search"), 1);
        // Three rows from WinGet and one from Chocolatey: what was printed counts, whatever the
        // exit code or the error stream says.
        QCOMPARE(search_packages(QStringLiteral("firefox")).size(), 4);
    }

    void blank_query_does_nothing() {
        LogTail log(kLogger);
        // The ideographic space U+3000 counts as blank too, so trimming has to follow Unicode and
        // not just ASCII.
        QVERIFY(search_packages(QStringLiteral(" \t\u3000 ")).isEmpty());
        QVERIFY((*fakes_)->tool_calls().isEmpty());
        // The early return comes before the closing line, so even that is not logged.
        QCOMPARE(log.lines(), QStringList());
    }

    void query_is_one_argument() {
        // Only the outer blanks go. The inner ones and "&&" reach each tool inside a single
        // argument, with no shell to split or interpret them.
        search_packages(QStringLiteral(" --version && calc "));
        // In a recorded call, index 0 is the program, 1 the subcommand and 2 the query. value()
        // gives an empty string if a call is absent, so the comparison fails instead of stopping
        // the run.
        QCOMPARE((*fakes_)->tool_calls().value(0).value(2), QStringLiteral("--version && calc"));
        QCOMPARE((*fakes_)->tool_calls().value(1).value(2), QStringLiteral("--version && calc"));
    }

    void missing_managers_data() {
        QTest::addColumn<bool>("winget");
        QTest::addColumn<bool>("choco");
        // Log lines expected before the closing one, in the order the managers are asked.
        QTest::addColumn<QStringList>("info");
        QTest::addColumn<int>("count");
        QTest::newRow("winget missing") << false << true << QStringList{QStringLiteral("INFO WinGet non disponibile, ricerca saltata")} << 1;
        QTest::newRow("choco missing") << true << false << QStringList{QStringLiteral("INFO Chocolatey non disponibile, ricerca saltata")} << 1;
        QTest::newRow("both missing") << false << false
                                      << QStringList{QStringLiteral("INFO WinGet non disponibile, ricerca saltata"),
                                                     QStringLiteral("INFO Chocolatey non disponibile, ricerca saltata")}
                                      << 0;
    }
    void missing_managers() {
        QFETCH(bool, winget);
        QFETCH(bool, choco);
        QFETCH(QStringList, info);
        QFETCH(int, count);
        // Outputs are set for both tools below regardless, so a lower count can only come from the
        // absent tool.
        if (!winget) (*fakes_)->without_tool(W);
        if (!choco) (*fakes_)->without_tool(C);
        (*fakes_)->with_tool_output(W, QStringLiteral("search"), "Name  Id      Version\n---------------------\nGit   Git.Git 2.47.1\n");
        (*fakes_)->with_tool_output(C, QStringLiteral("search"), "git|2.47.1\n");
        LogTail log(kLogger);
        QCOMPARE(search_packages(QStringLiteral("git")).size(), count);
        QStringList lines = log.lines();
        // One more than the skip notices, because the closing line is logged even when no manager
        // is present and the count is 0.
        QCOMPARE(lines.size(), info.size() + 1);
        // takeLast() also removes the closing line, which leaves just the skip notices for the
        // comparison below.
        QVERIFY(lines.takeLast().startsWith(QStringLiteral("INFO Ricerca 'git' completata: %1 risultati in ").arg(count)));
        QCOMPARE(lines, info);
    }

    void one_search_timing_out_lets_the_other_run() {
        (*fakes_)->with_tool_sleep(W, QStringLiteral("search"), 120);
        (*fakes_)->with_tool_output(C, QStringLiteral("search"), "git|2.47.1\n");
        LogTail log(kLogger);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(search_winget(QStringLiteral("git"), 1).isEmpty());
        // Far above the limit of 1 second, so a slow machine still passes, but short enough to
        // show that the call did not wait for the sleeping tool to finish.
        QVERIFY(clock.elapsed() < 60000);
        QCOMPARE(search_chocolatey(QStringLiteral("git")).size(), 1);
        // The two searches are called directly here, so there is no closing line: that belongs to
        // search_packages().
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING 'winget search' ha superato il timeout di 1s")});
    }

    // A start failure other than a missing program must be reported as a warning, not as the INFO
    // notice that the manager is unavailable.
    void other_start_failure() {
        // Found on the search path, but not a program the system can start.
        QFile::remove((*fakes_)->tool_path(C));
        QFile broken((*fakes_)->tool_path(C));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The literal is split because a hex escape takes every hex digit after it: unsplit, the
        // "E" of "ELF" would be read as part of the number.
        broken.write("\x7f" "ELF garbage");
        broken.close();
        // The execute bit lets the look-up accept the file, so that the failure comes from
        // starting it.
        QVERIFY(broken.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        LogTail log(kLogger);
        QVERIFY(search_chocolatey(QStringLiteral("git")).isEmpty());
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        // The rest of the line is an error text that depends on the system, so only the fixed
        // start is compared.
        QVERIFY2(lines.first().startsWith(QStringLiteral("WARNING Errore nella ricerca Chocolatey: ")), qPrintable(lines.first()));
    }

    // ---- descriptions -------------------------------------------------------

    void extract_labeled_line_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("expected");  // "None" for absent
        // The lines before the label are passed over, and the blank at the end of the value is
        // trimmed.
        QTest::newRow("English") << QStringLiteral("Found Git [Git.Git]\nVersion: 2\nDescription: Distributed VCS \n") << QStringLiteral("Distributed VCS");
        // Case and indentation of the label do not matter, while the value keeps its own capitals.
        QTest::newRow("Italian, any case") << QStringLiteral("  DESCRIZIONE:   Un Programma") << QStringLiteral("Un Programma");
        // An empty value ends the search: the second line is not tried, and the result is absent,
        // not an empty string.
        QTest::newRow("first labelled line decides") << QStringLiteral("Description:\nDescription: later") << QStringLiteral("None");
        QTest::newRow("none") << QStringLiteral("Version: 1\nHomepage: x") << QStringLiteral("None");
    }
    void extract_labeled_line() {
        QFETCH(QString, output);
        QFETCH(QString, expected);
        QCOMPARE(search_service::extract_labeled_line(output, description_labels()).value_or(QStringLiteral("None")), expected);
    }

    void winget_description() {
        (*fakes_)->with_tool_output(W, QStringLiteral("show --id 7zip.7zip"), fixture_bytes(QStringLiteral("winget_show_it.txt")));
        (*fakes_)->with_tool_output(W, QStringLiteral("show --id Git.Git"), fixture_bytes(QStringLiteral("winget_show_en.txt")));
        // The Italian description starts on the line below its label: the look-up stops there.
        QCOMPARE(fetch_winget_description(QStringLiteral("7zip.7zip")), std::nullopt);
        QVERIFY(fetch_winget_description(QStringLiteral("Git.Git")).value_or(QString()).startsWith(QStringLiteral("Git for Windows focuses")));
        // The second call, as the first was for 7zip.7zip. With --exact the identifier has to
        // match in full.
        QCOMPARE((*fakes_)->tool_calls().value(1),
                 (QStringList{W, QStringLiteral("show"), QStringLiteral("--id"), QStringLiteral("Git.Git"), QStringLiteral("--exact"),
                              QStringLiteral("--accept-source-agreements"), QStringLiteral("--disable-interactivity")}));
        QCOMPARE(fetch_winget_description(QString()), std::nullopt);
        // Still two, so the empty identifier was turned away before any tool was started.
        QCOMPARE((*fakes_)->tool_calls().size(), 2);
    }

    void chocolatey_description() {
        (*fakes_)->with_tool_output(C, QStringLiteral("info git"), fixture_bytes(QStringLiteral("choco_info_git.txt")));
        (*fakes_)->with_tool_output(C, QStringLiteral("info last"), " Title: Last\n Description:  \n");
        (*fakes_)->with_tool_output(C, QStringLiteral("info twice"), "Description:\n\nDescription: second one\n");
        (*fakes_)->with_tool_output(C, QStringLiteral("info inline"), "  Description:  Inline text  \n");
        QCOMPARE(fetch_chocolatey_description(QStringLiteral("git")),
                 std::optional<QString>(QStringLiteral("Git (for Windows) focuses on offering a lightweight, native set of tools that bring the "
                                                       "full feature set of the Git SCM to Windows.")));
        // The label is on the last line with only blanks behind it, so there is no text to return.
        QCOMPARE(fetch_chocolatey_description(QStringLiteral("last")), std::nullopt);
        // Unlike extract_labeled_line(), this look-up goes on past a label without text: the empty
        // first line and the blank one are skipped and the second label supplies the value.
        QCOMPARE(fetch_chocolatey_description(QStringLiteral("twice")), std::optional<QString>(QStringLiteral("second one")));
        QCOMPARE(fetch_chocolatey_description(QStringLiteral("inline")), std::optional<QString>(QStringLiteral("Inline text")));
        QCOMPARE((*fakes_)->tool_calls().first(), (QStringList{C, QStringLiteral("info"), QStringLiteral("git")}));
    }

    // An identifier that starts with "-" or "/" would be read by the tool as an option. Both
    // look-ups refuse it with a warning and start nothing.
    void descriptions_of_identifiers_that_are_options() {
        LogTail log(kLogger);
        QCOMPARE(fetch_winget_description(QStringLiteral("--help")), std::nullopt);
        QCOMPARE(fetch_chocolatey_description(QStringLiteral("/y")), std::nullopt);
        QVERIFY((*fakes_)->tool_calls().isEmpty());
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("WARNING Identificativo di pacchetto non valido rifiutato: '--help'"),
                                           QStringLiteral("WARNING Identificativo di pacchetto non valido rifiutato: '/y'")}));
    }

    void descriptions_when_the_tool_is_missing_or_slow() {
        (*fakes_)->without_tool(C);
        (*fakes_)->with_tool_sleep(W, QStringLiteral("show"), 60);
        LogTail log(kLogger);
        QCOMPARE(fetch_chocolatey_description(QStringLiteral("git")), std::nullopt);
        // This variant takes the limit in seconds, which lets the test reach the timeout quickly.
        QCOMPARE(fetch_winget_description_within(QStringLiteral("Git.Git"), 1), std::nullopt);
        // A failed description look-up is logged at DEBUG only, where a search reports a missing
        // tool at INFO and a timeout at WARNING. The lines follow the order of the two calls.
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("DEBUG Impossibile recuperare la descrizione Chocolatey per git: ") +
                                               testing::missing_program_text(C),
                                           QStringLiteral("DEBUG Impossibile recuperare la descrizione WinGet per Git.Git: "
                                                          "'winget show' timed out after 1 seconds")}));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file has to be
// included after the class, because Q_OBJECT is used in a source file and not in a header.
QTEST_GUILESS_MAIN(TestSearchService)
#include "tst_search_service.moc"
