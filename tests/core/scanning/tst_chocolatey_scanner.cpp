// The Chocolatey source: "choco list" and "choco outdated" lines as Chocolatey prints
// them, and the scan run against the fake tool through the real process runner.

#include "core/logger.h"
#include "core/scanning/chocolatey_scanner.h"
#include "core/scanning/chocolatey_scanner_internal.h"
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

// The full logger name, because the log reader compares it as a whole. A changed name would leave
// the tail empty, and the tests that count log lines would fail rather than pass unnoticed.
const QString kLogger = QStringLiteral("tarvello.core.scanning.chocolatey_scanner");

// The recorded output this test reads, by file name.
QByteArray fixture_bytes(const QString& name) { return testing::fixture_bytes(QStringLiteral("scanning/chocolatey/") + name); }
// Decoded text goes straight into the parsers, while the byte form above is handed to the fake
// tool as its output, so that the scan has to decode it itself.
QString fixture_text(const QString& name) { return testing::fixture_text(QStringLiteral("scanning/chocolatey/") + name); }

// Keeps the order of the detections, which lets the tests below check single rows by index. An
// absent version shows as "None".
QStringList describe(const QList<InstalledApp>& apps) { return testing::describe_detections(apps, QStringLiteral("chocolatey")); }

// A QHash has no fixed iteration order, so the rows are sorted before they are compared. The sort
// is case-sensitive, which puts "Notepadplusplus" before "chocolatey".
QStringList describe(const QHash<QString, QString>& map) {
    QStringList out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) out.append(it.key() + QStringLiteral(" -> ") + it.value());
    out.sort();
    return out;
}

// The whole command line, tool name first, in the form in which the sandbox reports its calls. It
// is compared exactly, so an added, dropped or reordered option fails the scan tests.
const QStringList kListCall{QStringLiteral("choco"), QStringLiteral("list"), QStringLiteral("--local-only"), QStringLiteral("--limit-output")};
// Kept apart from the list call because one test has to show that this second command was not
// started.
const QStringList kOutdatedCall{QStringLiteral("choco"), QStringLiteral("outdated"), QStringLiteral("--limit-output")};

}  // namespace

// The parser tests pass text straight to the parse functions. The scan tests first script what the
// fake choco prints, how it exits or how long it sleeps, then run the real scan, and at last check
// the returned flags and rows, the recorded calls and the log. Scripting has to come before the
// scan, and the log tail has to be made before it too, since it reports just what is written after
// its creation.
class TestChocolateyScanner : public QObject {
    Q_OBJECT

    // Fake tools, fixtures and their call log; the runner sees 8-bit statuses.
    std::unique_ptr<FakeTools> sandbox_;

private Q_SLOTS:
    // Done once for the whole run. Some tests below expect DEBUG records, so the log level set
    // here has to let them through.
    void initTestCase() { setup_logging(true); }
    // Qt Test calls this before each test function and again before each data row, so scripted
    // output, exit codes, removed tools and recorded calls do not leak from one row into the next.
    void init() { sandbox_ = std::make_unique<FakeTools>(FakeTools::ExitCodes::LowByte); }
    // The old sandbox has to go before init makes the next. The assignment there builds the new
    // object first, so a sandbox still alive would put the saved PATH back afterwards and hide the
    // new fake tools.
    void cleanup() { sandbox_.reset(); }

    // ---- the lines ---------------------------------------------------------

    void list_lines() {
        // The comparison covers the whole list: order of the file, letter case ("KB2919355"), dots
        // and hyphens in ids, and versions of any length. The last column is "None" throughout
        // because this command reports no offers.
        QCOMPARE(describe(parse_choco_list_output(fixture_text(QStringLiteral("list.txt")))),
                 (QStringList{
                     QStringLiteral("chocolatey | chocolatey | 2.4.1 | None"),
                     QStringLiteral("chocolatey-compatibility.extension | chocolatey-compatibility.extension | 1.0.0 | None"),
                     QStringLiteral("7zip | 7zip | 24.9.0 | None"),
                     QStringLiteral("7zip.install | 7zip.install | 24.9.0 | None"),
                     QStringLiteral("git | git | 2.47.1 | None"),
                     QStringLiteral("git.install | git.install | 2.47.1 | None"),
                     QStringLiteral("googlechrome | googlechrome | 131.0.6778.205 | None"),
                     QStringLiteral("nodejs-lts | nodejs-lts | 22.12.0 | None"),
                     QStringLiteral("vlc | vlc | 3.0.21 | None"),
                     QStringLiteral("notepadplusplus | notepadplusplus | 8.7.1 | None"),
                     QStringLiteral("KB2919355 | KB2919355 | 1.0.20160915 | None"),
                 }));
    }

    // Each row gives one raw output and the complete list of packages expected from it, so a line
    // that should be dropped shows up as an extra entry.
    void list_line_rules_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("blanks around") << QStringLiteral("  \t git \t|\u00a02.47.1  \r\n") << QStringList{QStringLiteral("git | git | 2.47.1 | None")};
        // Two fields are enough, and whatever follows the second bar is ignored.
        QTest::newRow("three fields") << QStringLiteral("git|2.47.1|x") << QStringList{QStringLiteral("git | git | 2.47.1 | None")};
        // Both fields must hold text. Here the version is missing; in the next row the id is a
        // single blank, which is empty once trimmed.
        QTest::newRow("empty version") << QStringLiteral("git|\n") << QStringList{};
        QTest::newRow("empty id") << QStringLiteral(" |1.0\n") << QStringList{};
        QTest::newRow("no bar") << QStringLiteral("Chocolatey v2.4.1\n1 packages installed.\n") << QStringList{};
        // The list parser does not remove repeats: two equal lines give two detections.
        QTest::newRow("duplicates kept") << QStringLiteral("git|1\ngit|1\n")
                                         << QStringList{QStringLiteral("git | git | 1 | None"), QStringLiteral("git | git | 1 | None")};
        // The lone byte 0xE9 is not valid UTF-8 and becomes U+FFFD. That is no white space, so the
        // package is kept under the altered id instead of being lost.
        QTest::newRow("undecodable byte") << text::decode_console_output("caf\xe9|1.0\r\n") << QStringList{QStringLiteral("caf\ufffd | caf\ufffd | 1.0 | None")};
        // Identifiers never hold white space: a sentence with bars is no package.
        QTest::newRow("explanation line") << QStringLiteral(" Output is package name | current version | available version | pinned?\r\ngit|2.47.1\r\n")
                                          << QStringList{QStringLiteral("git | git | 2.47.1 | None")};
        // Trimming reaches the ends alone, so the tab inside "my\tpkg" survives it and the id is
        // then rejected for holding white space.
        QTest::newRow("id holding a tab") << QStringLiteral("my\tpkg|1.0\n") << QStringList{};
        QTest::newRow("licence notices only") << fixture_text(QStringLiteral("licence_error.txt")) << QStringList{};
        QTest::newRow("empty") << QString() << QStringList{};
    }
    void list_line_rules() {
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(parse_choco_list_output(output)), expected);
    }

    void outdated_lines() {
        // Keys are case-sensitive, so "Notepadplusplus" and "notepadplusplus" remain two entries,
        // each with its own offer.
        QCOMPARE(describe(parse_choco_outdated_output(fixture_text(QStringLiteral("outdated.txt")))),
                 (QStringList{
                     QStringLiteral("Notepadplusplus -> 8.7.5"),
                     QStringLiteral("chocolatey -> 2.4.2"),  // empty installed version is allowed
                     QStringLiteral("git -> 2.47.1.2"),
                     // nodejs-lts is pinned ("true"): "choco upgrade" would refuse it.
                     QStringLiteral("notepadplusplus -> 8.7.5"),  // the later of two lines
                 }));
    }

    // The fields are id, installed version, available version and pinned. A line yields an offer
    // when id and available version hold text, the two versions differ and the pin is not "true".
    void outdated_line_rules_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("equal versions") << QStringLiteral("vlc|3.0.21|3.0.21|false") << QStringList{};
        // The versions are compared after trimming. Compared raw, " 3.0.21 " and "3.0.21\t" would
        // differ and produce an update to the version already installed.
        QTest::newRow("equal after trimming") << QStringLiteral("vlc| 3.0.21 |3.0.21\t|false") << QStringList{};
        QTest::newRow("two fields") << QStringLiteral("vlc|3.0.21") << QStringList{};
        QTest::newRow("empty available") << QStringLiteral("vlc|3.0.21||false") << QStringList{};
        QTest::newRow("empty id") << QStringLiteral("|3.0.21|3.0.22|false") << QStringList{};
        // The last line decides, not the highest version: 3 comes first, then 2 replaces it.
        QTest::newRow("later wins") << QStringLiteral("vlc|1|3\nvlc|1|2\n") << QStringList{QStringLiteral("vlc -> 2")};
        QTest::newRow("pinned") << QStringLiteral("name|1.0|2.0|true") << QStringList{};
        QTest::newRow("pinned, blanks and capitals") << QStringLiteral("name|1.0|2.0| True ") << QStringList{};
        // A pinned line also withdraws the offer that an earlier line made for the same id. Merely
        // skipping it would leave "name -> 2.0" behind.
        QTest::newRow("pinned after an unpinned line") << QStringLiteral("name|1.0|2.0|false\nname|1.0|2.0|true") << QStringList{};
        QTest::newRow("not pinned") << QStringLiteral("name|1.0|2.0|false") << QStringList{QStringLiteral("name -> 2.0")};
        // It has four fields, two differing "versions" and a last field that is not "true", so the
        // white space in "Output is package name" is what keeps it out of the map.
        QTest::newRow("explanation line") << QStringLiteral("Output is package name | current version | available version | pinned?")
                                          << QStringList{};
    }
    void outdated_line_rules() {
        QFETCH(QString, output);
        QFETCH(QStringList, expected);
        QCOMPARE(describe(parse_choco_outdated_output(output)), expected);
    }

    // ---- availability and the scan, against the fake tool ----------------

    void availability_follows_the_search_path() {
        // The first check shows that the fake is found at all; without it the second would also
        // pass in a broken sandbox. The changed answer shows that the result is not remembered
        // between calls.
        QVERIFY(is_chocolatey_available());
        sandbox_->without_tool(QStringLiteral("choco"));
        QVERIFY(!is_chocolatey_available());
    }

    void scan_joins_list_and_outdated() {
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), fixture_bytes(QStringLiteral("list.txt")));
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("outdated"), fixture_bytes(QStringLiteral("outdated.txt")));
        // Made right before the scan, so the count of log lines below covers this scan alone.
        LogTail tail(kLogger);
        const SourceScan scan = run_chocolatey_scan();
        QVERIFY(scan.completed);
        QVERIFY(scan.offers_completed);
        const QStringList apps = describe(scan.apps);
        QCOMPARE(apps.size(), 11);
        // This offer comes from an outdated line whose installed version is empty, so the join
        // relies on the id and not on matching versions.
        QCOMPARE(apps.at(0), QStringLiteral("chocolatey | chocolatey | 2.4.1 | 2.4.2"));
        QCOMPARE(apps.at(4), QStringLiteral("git | git | 2.47.1 | 2.47.1.2"));
        // Offers are joined by the whole id: "git.install" does not inherit the offer made for
        // "git".
        QCOMPARE(apps.at(5), QStringLiteral("git.install | git.install | 2.47.1 | None"));
        QCOMPARE(apps.at(6), QStringLiteral("googlechrome | googlechrome | 131.0.6778.205 | None"));
        QCOMPARE(apps.at(7), QStringLiteral("nodejs-lts | nodejs-lts | 22.12.0 | None"));  // pinned
        QCOMPARE(apps.at(8), QStringLiteral("vlc | vlc | 3.0.21 | None"));
        // "Notepadplusplus" differs in letter case and does not apply; the later line does.
        QCOMPARE(apps.at(9), QStringLiteral("notepadplusplus | notepadplusplus | 8.7.1 | 8.7.5"));
        // One call of each command, the list first. The order matters because a list that runs out
        // of time must keep the second command from starting.
        QCOMPARE(sandbox_->tool_calls(), (QList<QStringList>{kListCall, kOutdatedCall}));
        const QStringList lines = tail.lines();
        // With both commands ending in 0 the summary is the one record; a note about an exit code
        // would make this fail.
        QCOMPARE(lines.size(), 1);
        // The duration differs from run to run, so it is matched as digits while the rest of the
        // text is fixed.
        QVERIFY2(QRegularExpression(QStringLiteral("^INFO Scansione Chocolatey completata: 11 pacchetti trovati in \\d+ ms$"))
                     .match(lines.at(0))
                     .hasMatch(),
                 qPrintable(lines.at(0)));
        // Comes last so that whatever this call runs or logs cannot disturb the counts checked
        // above.
        QCOMPARE(scan_chocolatey_installed_apps().size(), 11);
    }

    void non_zero_exit_is_parsed_all_the_same() {
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), "git|2.47.1\r\n");
        sandbox_->with_tool_exit(QStringLiteral("choco"), QStringLiteral("list"), 1);
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("outdated"), "git|2.47.1|2.48.0|false\r\n");
        // Code 2 does not spoil the offers, yet it is still logged as a non-zero exit, as the
        // second DEBUG record below shows.
        sandbox_->with_tool_exit(QStringLiteral("choco"), QStringLiteral("outdated"), 2);
        LogTail tail(kLogger);
        const SourceScan scan = run_chocolatey_scan();
        QCOMPARE(describe(scan.apps), QStringList{QStringLiteral("git | git | 2.47.1 | 2.48.0")});
        QVERIFY(!scan.completed);  // 1 is a failure: what the list left out is unknown
        QVERIFY(scan.offers_completed);
        const QStringList lines = tail.lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("DEBUG 'choco list --local-only --limit-output' terminato con codice 1, si tenta comunque il parsing"));
        QCOMPARE(lines.at(1), QStringLiteral("DEBUG 'choco outdated --limit-output' terminato con codice 2, si tenta comunque il parsing"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("INFO Scansione Chocolatey completata: 1 pacchetti trovati in ")));
    }

    // 0 is success, and so is 2 (enhanced exit codes: "no results" from the list,
    // "outdated packages found" from the outdated command); anything else is a failure.
    void completeness_follows_the_exit_codes_data() {
        // The two codes are varied independently: the list code decides "completed" and the
        // outdated code decides "offers_completed".
        QTest::addColumn<int>("list_code");
        QTest::addColumn<int>("outdated_code");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("offers_completed");
        QTest::newRow("both succeed") << 0 << 0 << true << true;
        QTest::newRow("enhanced codes") << 2 << 2 << true << true;
        QTest::newRow("list fails") << 1 << 0 << false << true;
        QTest::newRow("outdated fails") << 0 << 1 << true << false;
        // The runner sees 8-bit statuses, so -1 arrives as 255. That is neither 0 nor 2 and counts
        // as a failure.
        QTest::newRow("outdated ends with -1") << 0 << -1 << true << false;
    }
    void completeness_follows_the_exit_codes() {
        QFETCH(int, list_code);
        QFETCH(int, outdated_code);
        QFETCH(bool, completed);
        QFETCH(bool, offers_completed);
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), "vlc|3.0.21\r\n");
        sandbox_->with_tool_exit(QStringLiteral("choco"), QStringLiteral("list"), list_code);
        // None of these lines holds a bar, so no offer is parsed and the package row below stays
        // the same for every pair of codes.
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("outdated"),
                                   "Chocolatey v2.4.1\r\nChocolatey has determined 0 package(s) are outdated.\r\n");
        sandbox_->with_tool_exit(QStringLiteral("choco"), QStringLiteral("outdated"), outdated_code);
        const SourceScan scan = run_chocolatey_scan();
        QCOMPARE(describe(scan.apps), QStringList{QStringLiteral("vlc | vlc | 3.0.21 | None")});
        QCOMPARE(scan.completed, completed);
        QCOMPARE(scan.offers_completed, offers_completed);
    }

    void empty_list_still_asks_for_updates() {
        LogTail tail(kLogger);
        // Nothing is scripted, so the list yields no packages but ends well. That is a complete
        // scan with an empty result, unlike the missing tool in the next test.
        const SourceScan scan = run_chocolatey_scan();
        QVERIFY(scan.completed);
        QVERIFY(scan.apps.isEmpty());
        QCOMPARE(sandbox_->tool_calls(), (QList<QStringList>{kListCall, kOutdatedCall}));
        const QStringList lines = tail.lines();
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.at(0).startsWith(QStringLiteral("INFO Scansione Chocolatey completata: 0 pacchetti trovati in ")));
    }

    void missing_tool_starts_nothing() {
        sandbox_->without_tool(QStringLiteral("choco"));
        LogTail tail(kLogger);
        const SourceScan scan = run_chocolatey_scan();
        // The flag tells this empty result apart from that of a machine where Chocolatey runs but
        // has no packages.
        QVERIFY(!scan.completed);
        QVERIFY(scan.apps.isEmpty());
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("INFO Chocolatey non disponibile su questo sistema, fonte saltata")});
        QVERIFY(sandbox_->tool_calls().isEmpty());
    }

    void vanished_tool_is_reported() {
        sandbox_->without_tool(QStringLiteral("choco"));
        LogTail tail(kLogger);
        // Calls the runner helper directly, because a full scan would stop at its availability
        // check and not get this far.
        QVERIFY(!chocolatey_scanner::run_choco(chocolatey_scanner::list_arguments(), 60));
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("WARNING Eseguibile choco non trovato nonostante il controllo iniziale")});
    }

    void list_time_limit_skips_outdated() {
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), fixture_bytes(QStringLiteral("list.txt")));
        sandbox_->with_tool_sleep(QStringLiteral("choco"), QStringLiteral("list"), 30);
        LogTail tail(kLogger);
        // The first argument limits the list and the second limits the outdated command, in
        // seconds. The fake sleeps for 30, far beyond the 1 allowed here.
        const SourceScan scan = run_chocolatey_scan(1, 120);
        QVERIFY(!scan.completed);
        QVERIFY(scan.apps.isEmpty());
        // Comparing the whole list also shows that no summary is logged when the list itself was
        // cut off.
        QCOMPARE(tail.lines(), QStringList{QStringLiteral("WARNING 'choco list --local-only --limit-output' ha superato il timeout di 1s")});
        // The list may have been ended before it could record its call (a busy machine);
        // what matters is that the outdated list was never asked for.
        QVERIFY(!sandbox_->tool_calls().contains(kOutdatedCall));
    }

    void outdated_time_limit_keeps_the_list() {
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("list"), fixture_bytes(QStringLiteral("list.txt")));
        sandbox_->with_tool_output(QStringLiteral("choco"), QStringLiteral("outdated"), fixture_bytes(QStringLiteral("outdated.txt")));
        sandbox_->with_tool_sleep(QStringLiteral("choco"), QStringLiteral("outdated"), 30);
        LogTail tail(kLogger);
        const SourceScan scan = run_chocolatey_scan(60, 1);
        QVERIFY(scan.completed);
        // This flag says that the offers are unknown. Without it the rows, none of which has an
        // available version, would look as if everything were up to date.
        QVERIFY(!scan.offers_completed);
        QCOMPARE(scan.apps.size(), 11);
        for (const InstalledApp& app : scan.apps) QVERIFY(!app.available_version);
        const QStringList lines = tail.lines();
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QStringLiteral("WARNING 'choco outdated --limit-output' ha superato il timeout di 1s"));
        QCOMPARE(lines.at(1), QStringLiteral("DEBUG Impossibile ottenere l'elenco aggiornamenti Chocolatey, si prosegue solo con l'elenco pacchetti installati"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("INFO Scansione Chocolatey completata: 11 pacchetti trovati in ")));
    }
};

// The tests need an event loop and processes but no windows, so a QCoreApplication is enough. The
// moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestChocolateyScanner)
#include "tst_chocolatey_scanner.moc"
