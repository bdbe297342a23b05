// The scan service and the full scan, run for real: the registry read from a `reg export`
// file (on Windows the system's registry, into which the Windows stage imports the same
// file), "winget" and "choco" played by the fake tool answering with recorded output,
// the merge and the ignore rules on the real data folder.

#include "core/config.h"
#include "core/ignore_manager.h"
#include "core/ignore_manager_internal.h"
#include "core/logger.h"
#include "core/scanning/pipeline.h"
#include "core/scanning/scanner_service.h"
#include "platform/platform.h"
#include "support/data_layouts.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/test_files.h"
#include "utils/errors.h"
#include "utils/json.h"
#include "utils/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::indented_json;
using keelgate::testing::kScanCalls;
using keelgate::testing::kWingetList;
using keelgate::testing::LogRecord;
using keelgate::testing::write_file;

namespace {

// Runs the scan service and the full scan against one fixed set of sources and checks what comes
// out: the lists, the log lines, the tool calls and the ignore-rule file. init() gives each test
// the same start, with a fresh tool sandbox, both package managers switched on and no rule file. A
// test then bends one thing, such as a tool's output or exit code, scans and compares; a function
// ending in _data supplies the rows for its test. The expected sizes follow from the recorded
// data: 7 registry entries, 6 from WinGet and 4 from Chocolatey give 17 raw records, merged into
// 12.
const QString kData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/scanning/full_scan");

// Worked out on each call, so the path follows the app data folder in force at that moment. A
// constant would be fixed before main() runs, and so before a test has set up its environment.
QString rules_path() { return QDir(get_app_data_dir()).filePath(QStringLiteral("ignored_apps.json")); }


// "source:name" of every raw detection.
QStringList describe(const QList<InstalledApp>& apps) {
    // Keeps the order of the list, so comparing the result with kRawOrder checks the sorting as
    // well as the content.
    QStringList out;
    for (const InstalledApp& a : apps) out << a.source + QLatin1Char(':') + a.name;
    return out;
}

// "name | version | available | sources" of every merged record.
QStringList describe(const MergedAppList& apps) {
    // An absent version or offer is written as "None", which keeps it apart from an empty text and
    // makes it visible when a comparison fails.
    QStringList out;
    for (const MergedAppPtr& a : apps)
        out << QStringList{a->name, a->version.value_or(QStringLiteral("None")), a->available_version.value_or(QStringLiteral("None")),
                           a->display_sources()}
                   .join(QStringLiteral(" | "));
    return out;
}

// The order follows code points, not a language's alphabet. "Météo" comes after "Mozilla" because
// é (U+00E9) is greater than o, "Notepad++" comes before "notepadplusplus" because + is smaller
// than p, and "Ärger" ends the list because ä (U+00E4) is greater than z.
const QStringList kRawOrder{
    "registry:7-Zip 23.01 (x64)",
    "winget:7-Zip 23.01 (x64)",
    "chocolatey:chocolatey",
    "registry:Git",
    "winget:Git",
    "chocolatey:git",
    "winget:Microsoft Edge",
    "winget:Microsoft Visual Studio Code",
    "registry:Mozilla Thunderbird (x64 it)",
    "winget:Mozilla Thunderbird (x64 it)",
    "registry:Météo Desk",
    "registry:Notepad++ (32-bit x86)",
    "chocolatey:notepadplusplus",
    "chocolatey:vlc",
    "registry:Zoom Workplace",
    "winget:Zoom Workplace",
    "registry:Ärger Manager",
};

// What the 17 raw records become. Git joins three of them, although Chocolatey spells it "git";
// 7-Zip, Thunderbird and Zoom join two each. "Notepad++ (32-bit x86)" and "notepadplusplus" stay
// two records, because their names differ in more than letter case.
const QStringList kMerged{
    "7-Zip 23.01 (x64) | 23.01 | 24.09 | registry, winget",
    "chocolatey | 2.4.1 | None | chocolatey",
    "Git | 2.47.1 | 2.47.2 | registry, winget, chocolatey",
    "Microsoft Edge | 131.0.2903.112 | 131.0.2903.146 | winget",
    "Microsoft Visual Studio Code | 1.95.0 | 1.96.2 | winget",
    "Mozilla Thunderbird (x64 it) | 128.5.0 | None | registry, winget",
    "Météo Desk | 3.2 | None | registry",
    "Notepad++ (32-bit x86) | 8.6.0 | None | registry",
    "notepadplusplus | 8.6.0 | None | chocolatey",
    "vlc | 3.0.21 | 3.0.22 | chocolatey",
    "Zoom Workplace | 6.2.0 | 6.3.6.56144 | registry, winget",
    "Ärger Manager | 1.0 | None | registry",
};

// The records the log gained since the tail was made, as "LEVEL logger message".
class LogTail {
public:
    // Lines of loggers outside the list are dropped and the rest keep the order in which they were
    // logged, so a test can also check which source reported first. An empty result means the
    // named loggers were silent.
    QStringList lines(const QStringList& loggers) const {
        QStringList out;
        for (const LogRecord& r : watch_.records())
            if (loggers.contains(r.logger)) out << r.level + QLatin1Char(' ') + r.logger + QLatin1Char(' ') + r.message;
        return out;
    }

private:
    // Its starting point is the moment the LogTail is built. Where a test declares its tail
    // therefore decides which scans are covered: declared between two scans, it reports the second
    // one alone.
    testing::LogWatch watch_;
};

// These must equal the logger names in the records to the letter, since lines() compares whole
// names. A wrong one would make the tests that expect silence pass without checking anything.
const QString kService = QStringLiteral("tarvello.core.scanning.scanner_service");
const QString kRegistry = QStringLiteral("tarvello.core.scanning.registry_scanner");
const QString kWinget = QStringLiteral("tarvello.core.scanning.winget_scanner");
const QString kChoco = QStringLiteral("tarvello.core.scanning.chocolatey_scanner");
const QString kMerge = QStringLiteral("tarvello.core.scanning.merge_engine");

// Writes a whole settings file: apart from the two switches, each setting goes back to its
// default. A scan called without a Settings argument reads this file, so the call must come before
// the scan it is meant for.
void save_sources(bool winget, bool chocolatey) {
    Settings s;
    s.source_winget = winget;
    s.source_chocolatey = chocolatey;
    save_settings(s);
}

}  // namespace

// QtTest runs the private slots in the order they are declared, on one object, with init() before
// and cleanup() after each test and each data row. Members therefore outlive a row, and what a
// test leaves in them is still there for the next unless init() or cleanup() renews it.
class TestPipeline : public QObject {
    Q_OBJECT

    // Fake tools, their answers and their call log; the runner sees 8-bit statuses.
    std::unique_ptr<FakeTools> sandbox_;
    // Windows: changes a fake tool's file while the scan runs.
    std::unique_ptr<QThread> swapper_;
    // Atomic because the test's own thread writes it while the swapper thread reads it.
    std::atomic<bool> scan_ended_{false};

private Q_SLOTS:
    void initTestCase() {
        // Must come before the tests, since many of them read the scanners' messages back from the
        // log.
        setup_logging(true);
#ifdef Q_OS_WIN
        // The entries of uninstall.reg must be in the system's registry.
        std::unique_ptr<platform::RegistryKey> key;
        // One entry stands for the whole import: if it cannot be opened, the file was not
        // imported. A failure in initTestCase() makes QtTest skip the tests, which gives one clear
        // message instead of a wrong list in each of them.
        QVERIFY2(platform::system_registry()->open_key(platform::RegRoot::CurrentUser,
                                                       u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ZoomUMX",
                                                       platform::RegView::Default, &key) == platform::ERR_SUCCESS,
                 "the registry lacks the entries of tests/data/scanning/full_scan/uninstall.reg "
                 "(scripts/windows_test.sh imports them with regedit /S)");
#endif
    }

    // Runs before each data row too, so a row never meets the exit codes, removed tools or rules
    // of the row before it.
    void init() {
        sandbox_ = std::make_unique<FakeTools>(FakeTools::ExitCodes::LowByte);
        // The recorded answers are the starting point; with_tool_output(), with_tool_exit() and
        // their like then change single answers inside a test.
        sandbox_->with_tool_fixtures(kData + QStringLiteral("/tools"));
        qputenv("KEELGATE_REGISTRY_FILE", (kData + QStringLiteral("/uninstall.reg")).toLocal8Bit());
        // Settings are kept in a file and so survive from one test to the next. Without this line,
        // a test that switched a source off would change the counts of those after it.
        save_sources(true, true);
        // A missing file is a normal state and means no rules; full_scan_without_rules() depends
        // on starting this way.
        QFile::remove(rules_path());
    }

    void cleanup() {
        // The variable belongs to the whole process, so it would otherwise stay set after the test
        // that needed it.
        qunsetenv("KEELGATE_REGISTRY_FILE");
        sandbox_.reset();
    }

    // ---- the scan service ----------------------------------------------------------

    void raw_list_of_all_sources() {
        // Declared before the scan, so that the check for silence below covers it. With both
        // sources switched on, the service has nothing to say about a skipped one.
        const LogTail log;
        const QList<InstalledApp> raw = scan_installed_apps();
        // Code-point order of the lower-cased names; equal names keep the order registry,
        // WinGet, Chocolatey; "zoom" before "ärger".
        QCOMPARE(describe(raw), kRawOrder);
        // Checked before the second scan, so that the list holds the calls of a single scan.
        QCOMPARE(sandbox_->tool_calls(), kScanCalls);
        QCOMPARE(log.lines({kService}), QStringList());

        // The second entry point must give the same list, and adds the names of the sources that
        // did not finish.
        const RawScan full = run_installed_apps_scan();
        QCOMPARE(describe(full.apps), kRawOrder);
        QCOMPARE(full.incomplete_sources, QStringList());
    }

    // With both managers off, the registry's 7 entries remain. The empty call list at the end
    // shows that the tools were not even started, rather than started and their answers thrown
    // away.
    void both_package_managers_switched_off() {
        save_sources(false, false);
        const LogTail log;
        const RawScan raw = run_installed_apps_scan();
        QCOMPARE(describe(raw.apps),
                 (QStringList{"registry:7-Zip 23.01 (x64)", "registry:Git", "registry:Mozilla Thunderbird (x64 it)", "registry:Météo Desk",
                              "registry:Notepad++ (32-bit x86)", "registry:Zoom Workplace", "registry:Ärger Manager"}));
        QCOMPARE(raw.incomplete_sources, QStringList());  // switched off is not failed
        QCOMPARE(log.lines({kService}),
                 (QStringList{"INFO " + kService + " Fonte WinGet disattivata dalle impostazioni, saltata",
                              "INFO " + kService + " Fonte Chocolatey disattivata dalle impostazioni, saltata"}));
        QCOMPARE(sandbox_->tool_calls(), QList<QStringList>());
    }

    void settings_given_are_followed_instead_of_the_file() {
        // File and argument are set to opposite values so that the count tells which was followed:
        // the argument gives 7 + 6 = 13 records, the file would give 7 + 4 = 11.
        save_sources(false, true);  // the file says: no WinGet
        Settings given;
        given.source_winget = true;
        given.source_chocolatey = false;
        const LogTail log;
        const QList<InstalledApp> raw = scan_installed_apps(given);
        QCOMPARE(raw.size(), 13);
        QCOMPARE(sandbox_->tool_calls(), QList<QStringList>{kWingetList});
        QCOMPARE(log.lines({kService}), QStringList{"INFO " + kService + " Fonte Chocolatey disattivata dalle impostazioni, saltata"});
    }

    void settings_are_read_afresh_for_every_scan() {
        // The first scan must find all 17 records before the file changes. Settings remembered
        // from it would make the second scan return 17 again instead of 13.
        QCOMPARE(scan_installed_apps().size(), 17);
        save_sources(true, false);
        QCOMPARE(scan_installed_apps().size(), 13);
    }

    void winget_enabled_but_missing() {
        sandbox_->without_tool(QStringLiteral("winget"));
        const LogTail log;
        const RawScan raw = run_installed_apps_scan();
        // 7 from the registry and 4 from Chocolatey: a missing tool costs its own records and does
        // not stop the scan.
        QCOMPARE(raw.apps.size(), 11);
        // A source that is switched on but cannot run counts as incomplete, unlike one that is
        // switched off. Rule clean-up depends on this difference, as
        // a_source_that_did_not_finish_keeps_version_rules() shows.
        QCOMPARE(raw.incomplete_sources, QStringList{"winget"});
        QCOMPARE(log.lines({kService}), QStringList());  // no line about a switched-off source
        QCOMPARE(log.lines({kWinget}), QStringList{"INFO " + kWinget + " WinGet non disponibile su questo sistema, fonte saltata"});
    }

    // ---- the full scan ------------------------------------------------------------------

    void full_scan_without_rules() {
        const LogTail log;
        const MergedAppList apps = run_full_scan();
        QCOMPARE(describe(apps), kMerged);
        QCOMPARE(sandbox_->tool_calls(), kScanCalls);
        // With no rules to apply, a full scan must not leave a rule file behind.
        QVERIFY(!QFileInfo::exists(rules_path()));

        // The service's logger is included so that an unexpected line from it would raise the
        // count above four.
        const QStringList lines = log.lines({kService, kRegistry, kWinget, kChoco, kMerge});
        // Must stand before the lines are indexed: a failed QCOMPARE leaves the function, so a
        // short list is not read past its end.
        QCOMPARE(lines.size(), 4);
        const QRegularExpression ms(QStringLiteral(R"( in \d+(\.\d+)? ms$)"));
        QVERIFY2(lines[0].startsWith("INFO " + kRegistry + " Scansione registro completata: 7 applicazioni trovate in "), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith("INFO " + kWinget + " Scansione WinGet completata: 6 applicazioni trovate in "), qPrintable(lines[1]));
        QVERIFY2(lines[2].startsWith("INFO " + kChoco + " Scansione Chocolatey completata: 4 pacchetti trovati in "), qPrintable(lines[2]));
        // Covers the three source lines, which end in a duration; the merge line carries none and
        // can be compared whole. The fraction is optional, so both "in 12 ms" and "in 12.5 ms"
        // match.
        for (int i = 0; i < 3; ++i) QVERIFY2(ms.match(lines[i]).hasMatch(), qPrintable(lines[i]));
        QCOMPARE(lines[3], "INFO " + kMerge + " Merge completato: 17 voci grezze unificate in 12 applicazioni");
    }

    void full_scan_applies_the_rules() {
        // Each key is the name in lower case with its letters and digits only: "7-Zip 23.01 (x64)"
        // becomes "7zip2301x64". A version rule hides its own version, but a newer offer ends it:
        // Edge's 131.0.2903.146 is above 131.0.2903.140. A duration rule hides the application
        // until its time, or without end when the value is null; the one for vlc ran out in 2020.
        write_file(rules_path(), indented_json(R"js({
            "7zip2301x64": {"kind": "version", "value": "24.09", "name": "7-Zip 23.01 (x64)"},
            "microsoftedge": {"kind": "version", "value": "131.0.2903.140", "name": "Microsoft Edge"},
            "vlc": {"kind": "duration", "value": "2020-01-01T00:00:00+00:00", "name": "vlc"},
            "microsoftvisualstudiocode": {"kind": "duration", "value": null, "name": "Microsoft Visual Studio Code"},
            "zoomworkplace": {"kind": "duration", "value": "2099-01-01T00:00:00.5+00:00", "name": "Zoom Workplace"},
            "uninstalledapp": {"kind": "version", "value": "1.0", "name": "Uninstalled App"},
            "mozillathunderbirdx64it": {"kind": "version", "value": "129.0", "name": "Mozilla Thunderbird (x64 it)"}})js"));
        const MergedAppList apps = run_full_scan();
        // 10 of the 12 merged records are left, because the two running duration rules take out
        // Visual Studio Code and Zoom. A version rule that applies leaves the application listed
        // and clears its offer.
        QCOMPARE(describe(apps), (QStringList{
                                     "7-Zip 23.01 (x64) | 23.01 | None | registry, winget",  // the ignored version cleared
                                     "chocolatey | 2.4.1 | None | chocolatey",
                                     "Git | 2.47.1 | 2.47.2 | registry, winget, chocolatey",
                                     "Microsoft Edge | 131.0.2903.112 | 131.0.2903.146 | winget",
                                     "Mozilla Thunderbird (x64 it) | 128.5.0 | None | registry, winget",
                                     "Météo Desk | 3.2 | None | registry",
                                     "Notepad++ (32-bit x86) | 8.6.0 | None | registry",
                                     "notepadplusplus | 8.6.0 | None | chocolatey",
                                     "vlc | 3.0.21 | 3.0.22 | chocolatey",
                                     "Ärger Manager | 1.0 | None | registry",
                                 }));
        QStringList kept;
        // Held in a named variable so that the map stays alive while the loop walks through its
        // items.
        const IgnoreRuleMap rules = ignore_manager::load_rules();
        for (const auto& item : rules.items()) kept << item.first;
        // Three of the seven rules are gone: Edge's was overtaken, vlc's ran out, and
        // Thunderbird's had no offer left to hide in a complete scan. A rule for an application
        // that was not found stays. The order is that of the file.
        QCOMPARE(kept, (QStringList{"7zip2301x64", "microsoftvisualstudiocode", "zoomworkplace", "uninstalledapp"}));
    }

    // Thunderbird's "version" rule, while Thunderbird offers no version in this scan.
    void a_source_that_did_not_finish_keeps_version_rules_data() {
        // In these rows the rule is kept exactly when some source is named as incomplete. An error
        // code alone does not decide it: WinGet failing with a readable table counts as finished,
        // while the same tool without a table does not.
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QStringList>("incomplete");
        QTest::addColumn<bool>("kept");
        QTest::newRow("every source ran") << "ran" << QStringList() << false;
        QTest::newRow("WinGet error code with its table") << "winget-code" << QStringList() << false;
        QTest::newRow("WinGet error code and no table") << "empty" << QStringList{"winget"} << true;
        // Switching a source off is the user's choice and leaves nothing unknown, so the scan is
        // complete and the rule goes.
        QTest::newRow("WinGet switched off") << "off" << QStringList() << false;
        QTest::newRow("WinGet missing") << "missing" << QStringList{"winget"} << true;
        QTest::newRow("WinGet found but failing to start") << "broken" << QStringList{"winget"} << true;
        QTest::newRow("Chocolatey outdated failing to start") << "choco-broken" << QStringList{"chocolatey"} << true;
        QTest::newRow("Chocolatey list failing") << "choco-list-1" << QStringList{"chocolatey"} << true;
        QTest::newRow("Chocolatey outdated failing") << "choco-outdated-1" << QStringList{"chocolatey"} << true;
        // Exit code 2 from Chocolatey counts as success here, for "list" as well as for
        // "outdated".
        QTest::newRow("Chocolatey enhanced exit codes") << "choco-2" << QStringList() << false;
    }
    void a_source_that_did_not_finish_keeps_version_rules() {
        QFETCH(QString, situation);
        QFETCH(QStringList, incomplete);
        QFETCH(bool, kept);
        const QString bin = sandbox_->bin_dir();
        if (situation == "empty") {
            // Output and exit code are both replaced, because a failing WinGet that still prints
            // its table is accepted; see the next branch.
            sandbox_->with_tool_output("winget", "list", "No installed package found matching input criteria.\r\n");
            sandbox_->with_tool_exit("winget", "list", 0x8A150014);
        } else if (situation == "winget-code") {
            // The recorded table stays in place and the exit code alone changes.
            sandbox_->with_tool_exit("winget", "list", 0x8A15002B);
        } else if (situation == "choco-list-1") {
            sandbox_->with_tool_exit("choco", "list", 1);
        } else if (situation == "choco-outdated-1") {
            // "choco list" still succeeds, so the packages are found and just their offers are
            // unknown. That is enough to make the source incomplete.
            sandbox_->with_tool_exit("choco", "outdated", 1);
        } else if (situation == "choco-2") {
            sandbox_->with_tool_exit("choco", "list", 2);
            sandbox_->with_tool_exit("choco", "outdated", 2);
        } else if (situation == "off") {
            save_sources(false, true);
        } else if (situation == "missing") {
            sandbox_->without_tool("winget");
        } else if (situation == "broken") {
            // The file exists but names an interpreter that does not, so the tool is found and
            // then fails to start. This is a different path from "missing", where nothing is
            // found.
            write_file(sandbox_->tool_path("winget"), "#!/nonexistent/interpreter\n");
        } else if (situation == "choco-broken") {
#ifdef Q_OS_WIN
            // "choco" answers its list; while it waits at its gate, its file is swapped for
            // one that cannot start (the file of a running program can be renamed).
            sandbox_->with_tool_gate("choco", "list");
            // The real file is moved away before the broken one takes its name, and the broken one
            // is closed before the gate opens. The waiting "list" call can then finish normally,
            // while the later "outdated" call meets a complete file that cannot start.
            swapper_.reset(QThread::create([this, bin] {
                const QString gate_pid = QDir(sandbox_->fixtures_dir()).filePath("choco_list.gate.pid");
                while (!QFileInfo::exists(gate_pid) && !scan_ended_) QThread::msleep(20);
                QDir(bin).mkpath("real");
                QFile::rename(sandbox_->tool_path("choco"), QDir(bin).filePath("real/choco.exe"));
                QFile broken(sandbox_->tool_path("choco"));
                if (broken.open(QIODevice::WriteOnly)) broken.write("#!/nonexistent/interpreter\n");
                broken.close();
                sandbox_->open_tool_gate("choco", "list");
            }));
            swapper_->start();
#else
            // "choco" answers its list, and leaves behind a file that cannot start.
            QVERIFY(QDir(bin).mkpath("real"));
            // The real tool keeps its file name in its new folder, and the wrapper below calls it
            // there by its full path.
            const QString real = QDir(bin).filePath("real/choco");
            QVERIFY(QFile::rename(QDir(bin).filePath("choco"), real));
            // On its first call the wrapper prepares the broken file beside itself, moves it over
            // its own path and hands over to the real tool with the same arguments. The move
            // replaces the directory entry, so the shell goes on reading the old script; writing
            // into the running script could change the lines it has yet to read.
            write_file(QDir(bin).filePath("choco"),
                       ("#!/bin/sh\nprintf '#!/nonexistent/interpreter\\n' > \"$0.new\"\nchmod 755 \"$0.new\"\n"
                        "mv \"$0.new\" \"$0\"\nexec '" + real + "' \"$@\"\n")
                           .toUtf8());
            // A newly written file is not executable, so without this even the "list" call would
            // fail.
            QFile::setPermissions(QDir(bin).filePath("choco"), QFile::permissions(real));
#endif
        }
        // Gives the broken winget the permissions of a working tool. Otherwise it might be passed
        // over as not executable and the row would test a missing tool instead.
        if (situation == "broken")
            QFile::setPermissions(sandbox_->tool_path("winget"), QFile::permissions(sandbox_->tool_path("choco")));

        write_file(rules_path(), indented_json(R"js({
            "mozillathunderbirdx64it": {"kind": "version", "value": "129.0", "name": "Mozilla Thunderbird (x64 it)"}})js"));
        scan_ended_ = false;
        const RawScan raw = run_installed_apps_scan();
        // Ends the swapper's polling if the tool has not reached its gate by now, so the wait()
        // below cannot hang on it.
        scan_ended_ = true;
        if (swapper_) {
            // The thread must have ended before it is released, since destroying a running QThread
            // aborts the program.
            QVERIFY(swapper_->wait());
            swapper_.reset();
        }
        // Checked on the service alone first, so that a wrong verdict on a source is told apart
        // from a wrong treatment of the rules.
        QCOMPARE(raw.incomplete_sources, incomplete);

        const MergedAppList apps = run_full_scan();
        QVERIFY(!apps.isEmpty());
        // The file held one rule, so its size says whether that rule survived.
        QCOMPARE(ignore_manager::load_rules().size(), kept ? 1 : 0);
    }

    // A tool that ends with a success code but prints no list says nothing about what is
    // installed: its list is unknown, as after a failure, and no rule goes. Git's "version"
    // rule: Git is found by Chocolatey (and the registry), its newer version offered only by
    // WinGet. Thunderbird's: it offers nothing, so only a complete scan removes its rule.
    void an_output_without_a_list_keeps_the_rules_data() {
        QTest::addColumn<QString>("tool");  // "winget", "choco list" or "choco outdated"
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QStringList>("incomplete");
        QTest::addColumn<QStringList>("kept");  // the rules left; every rule: the file untouched
        QTest::addColumn<QString>("warning");   // the log line, or nothing

        // Kept in file order, because the test compares the rules left as an ordered list.
        const QStringList every_rule{"git", "mozillathunderbirdx64it"};
        const QString winget_warning = "WARNING " + kWinget +
                                       " winget list terminato con codice 0 senza una tabella leggibile: elenco sconosciuto, "
                                       "le regole 'ignora' restano";
        const QString list_warning = "WARNING " + kChoco +
                                     " 'choco list --local-only --limit-output' terminato con codice 0 senza righe leggibili: "
                                     "elenco sconosciuto, le regole 'ignora' restano";
        const QString outdated_warning = "WARNING " + kChoco +
                                         " 'choco outdated --limit-output' terminato con codice 0 senza righe leggibili: "
                                         "elenco sconosciuto, le regole 'ignora' restano";
        // Bytes that are no text: every byte value, in a scrambled order, over and over.
        QByteArray binary;
        // 167 is odd, so i * 167 passes through all 256 byte values in each run of 256 steps, and
        // i / 256 shifts each run by one. The bytes start 0, 167, 78, and the second run starts at
        // 1. That makes 64 KiB with NULs, line ends and invalid UTF-8 among them.
        for (int i = 0; i < 64 * 1024; ++i) binary.append(static_cast<char>((i * 167 + i / 256) & 0xFF));
        // A console's progress: spinners and bars redrawn in place, 10 MB of it.
        QByteArray progress;
        // The redraws use carriage returns and no line feed, so the whole text is one enormous
        // line. It stays well below the 64 MiB cap, so the tool ends by itself and the missing
        // table has to be noticed by reading.
        for (int i = 0; progress.size() < 10 * 1000 * 1000; ++i)
            progress += "\r   - \r   \\ \r   | \r   / \r  \xe2\x96\x88\xe2\x96\x88\xe2\x96\x88\xe2\x96\x92\xe2\x96\x92  " +
                        QByteArray::number(i % 100) + " MB / 100 MB";
        const QByteArray real_winget = testing::fixture_bytes("scanning/full_scan/tools/winget_list.txt");

        QTest::newRow("WinGet: binary bytes") << "winget" << binary << QStringList{"winget"} << every_rule << winget_warning;
        QTest::newRow("WinGet: progress only") << "winget" << progress << QStringList{"winget"} << every_rule << winget_warning;
        QTest::newRow("WinGet: a message only") << "winget" << testing::fixture_bytes("scanning/winget/list_message_only.txt")
                                                << QStringList{"winget"} << every_rule << winget_warning;
        QTest::newRow("WinGet: nothing at all") << "winget" << QByteArray() << QStringList{"winget"} << every_rule << winget_warning;
        // A table without entries is an answer: WinGet finished and knows of nothing. Git's newer
        // version is then offered by nobody, so both rules go and nothing is warned about.
        QTest::newRow("WinGet: an empty table") << "winget" << testing::fixture_bytes("scanning/winget/list_empty.txt")
                                                << QStringList() << QStringList() << QString();
        QTest::newRow("WinGet: a table") << "winget" << real_winget << QStringList() << QStringList{"git"} << QString();
        QTest::newRow("Chocolatey list: binary bytes") << "choco list" << binary << QStringList{"chocolatey"} << every_rule
                                                       << list_warning;
        QTest::newRow("Chocolatey list: a message only")
            << "choco list" << testing::fixture_bytes("scanning/chocolatey/licence_error.txt") << QStringList{"chocolatey"}
            << every_rule << list_warning;
        QTest::newRow("Chocolatey list: an empty list") << "choco list" << testing::fixture_bytes("scanning/chocolatey/list_empty.txt")
                                                        << QStringList() << QStringList{"git"} << QString();
        // For Chocolatey, no output at all is a valid empty list. WinGet's silence, in the row
        // above for it, is treated as unknown.
        QTest::newRow("Chocolatey list: nothing at all") << "choco list" << QByteArray() << QStringList() << QStringList{"git"}
                                                         << QString();
        QTest::newRow("Chocolatey outdated: a message only")
            << "choco outdated" << testing::fixture_bytes("scanning/chocolatey/licence_error.txt") << QStringList{"chocolatey"}
            << every_rule << outdated_warning;
        QTest::newRow("Chocolatey outdated: none outdated")
            << "choco outdated" << testing::fixture_bytes("scanning/chocolatey/outdated_none.txt") << QStringList()
            << QStringList{"git"} << QString();
    }
    void an_output_without_a_list_keeps_the_rules() {
        QFETCH(QString, tool);
        QFETCH(QByteArray, output);
        QFETCH(QStringList, incomplete);
        QFETCH(QStringList, kept);
        QFETCH(QString, warning);
        // Git's newer version comes from WinGet alone.
        sandbox_->with_tool_output("choco", "outdated", "chocolatey|2.4.1|2.4.1|false\r\nvlc|3.0.21|3.0.22|false\r\n");
        // "choco outdated" splits into the program "choco" and the argument "outdated"; plain
        // "winget" has no second word and gets "list".
        const QString program = tool.section(QLatin1Char(' '), 0, 0);
        const QString args = tool.contains(QLatin1Char(' ')) ? tool.section(QLatin1Char(' '), 1) : QStringLiteral("list");
        sandbox_->with_tool_output(program, args, output);
        const QByteArray rules = indented_json(R"js({
            "git": {"kind": "version", "value": "2.47.1.2", "name": "Git"},
            "mozillathunderbirdx64it": {"kind": "version", "value": "129.0", "name": "Mozilla Thunderbird (x64 it)"}})js");
        write_file(rules_path(), rules);

        const RawScan raw = run_installed_apps_scan();
        QCOMPARE(raw.incomplete_sources, incomplete);
        // Declared after the first scan, so the single expected warning is the one from the full
        // scan below.
        const LogTail log;
        const MergedAppList apps = run_full_scan();
        QVERIFY(!apps.isEmpty());
        QStringList left;
        const IgnoreRuleMap rules_left = ignore_manager::load_rules();
        for (const auto& item : rules_left.items()) left << item.first;
        QCOMPARE(left, kept);
        // With both rules left, the file must be the same byte for byte. Equal rules written out
        // again in another layout would fail here.
        if (kept.size() == 2) QCOMPARE(testing::read_file(rules_path()), rules);
        const QStringList warnings = log.lines({kWinget, kChoco}).filter(QRegularExpression("^WARNING "));
        QCOMPARE(warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // A tool that prints without end is ended at the output cap (its time limit is far
    // away): its list is unknown, the rules stay, and the log says why.
    void a_tool_printing_without_end_keeps_the_rules_data() {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<bool>("standard_error");
        QTest::addColumn<QString>("incomplete");
        QTest::addColumn<QString>("warning");
        const QString winget = "WARNING " + kWinget +
                               " winget list ha scritto più di 64 MiB di output ed è stato interrotto: elenco sconosciuto";
        QTest::newRow("winget list, standard output") << "winget" << false << "winget" << winget;
        // Standard error counts towards the cap as well, so a tool that floods that stream is
        // stopped in the same way.
        QTest::newRow("winget list, standard error") << "winget" << true << "winget" << winget;
        QTest::newRow("choco list") << "choco" << false << "chocolatey"
                                    << "WARNING " + kChoco +
                                           " 'choco list --local-only --limit-output' ha scritto più di 64 MiB di output ed è "
                                           "stato interrotto: elenco sconosciuto";
    }
    void a_tool_printing_without_end_keeps_the_rules() {
        QFETCH(QString, tool);
        QFETCH(bool, standard_error);
        QFETCH(QString, incomplete);
        QFETCH(QString, warning);
        sandbox_->with_tool_flood(tool, "list", "\r   - \r   \\ \r   | \r   / \r  \xe2\x96\x88\xe2\x96\x88\xe2\x96\x92  1 MB / 5 MB",
                                  standard_error);
        const QByteArray rules = indented_json(R"js({
            "mozillathunderbirdx64it": {"kind": "version", "value": "129.0", "name": "Mozilla Thunderbird (x64 it)"}})js");
        write_file(rules_path(), rules);
        // Declared before both scans, so the warning is expected twice at the end.
        const LogTail log;
        const RawScan raw = run_installed_apps_scan();
        QCOMPARE(raw.incomplete_sources, QStringList{incomplete});
        QVERIFY(!run_full_scan().isEmpty());
        QCOMPARE(testing::read_file(rules_path()), rules);
        QCOMPARE(log.lines({kWinget, kChoco}).filter(QRegularExpression("^WARNING ")), (QStringList{warning, warning}));
    }

    // "choco outdated" that fails says nothing about the offers: the version rules of
    // the packages it did not list stay, and the rule file is not touched.
    void a_failing_outdated_command_leaves_the_rules_alone_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("untouched");
        QTest::newRow("fails") << 1 << true;
        QTest::newRow("succeeds, outdated packages found") << 2 << false;
    }
    void a_failing_outdated_command_leaves_the_rules_alone() {
        QFETCH(int, code);
        QFETCH(bool, untouched);
        // Exit code 2 keeps the recorded list of outdated packages. Code 1 gets an error message
        // in its place, as a failing command would print.
        if (code != 2) {
            sandbox_->with_tool_output("choco", "outdated",
                                       "Chocolatey v2.4.1\r\nUnable to load the service index for source "
                                       "https://community.chocolatey.org/api/v2/.\r\n");
        }
        sandbox_->with_tool_exit("choco", "outdated", code);
        // The two rules differ in what a complete scan does with them: vlc's matches the offer
        // 3.0.22 and stays in use, while notepadplusplus has no offer and would lose its rule.
        const QByteArray rules = indented_json(R"js({
            "vlc": {"kind": "version", "value": "3.0.22", "name": "vlc"},
            "notepadplusplus": {"kind": "version", "value": "8.7.5", "name": "notepadplusplus"}})js");
        write_file(rules_path(), rules);

        const MergedAppList apps = run_full_scan();
        // Both rows produce the same two records, so the list cannot tell them apart; the
        // difference shows in the rule file checked below.
        QVERIFY(describe(apps).contains("notepadplusplus | 8.6.0 | None | chocolatey"));
        QVERIFY(describe(apps).contains("vlc | 3.0.21 | None | chocolatey"));  // nothing offered, or the ignored offer
        if (untouched) {
            QCOMPARE(testing::read_file(rules_path()), rules);
        } else {
            const IgnoreRuleMap kept = ignore_manager::load_rules();
            QCOMPARE(kept.size(), 1);
            QVERIFY(kept.find("vlc"));
        }
    }

    void an_error_of_a_stage_reaches_the_caller() {
        QTemporaryDir scratch;
        // A plain file stands where the data folder should be, so nothing can be created or opened
        // beneath it. The full scan must let the resulting OsError through instead of returning a
        // list.
        const QString blocker = scratch.filePath(QStringLiteral("not-a-folder"));
        write_file(blocker, "x");
        // Declared after the scratch folder and so destroyed before it: the variable is released
        // while the path it names still exists.
        const testing::ScopedEnv data_folder("LOCALAPPDATA", blocker.toLocal8Bit());
        bool thrown = false;
        try {
            run_full_scan();
        } catch (const OsError&) {
            thrown = true;
        }
        QVERIFY(thrown);
    }
};

// Starts the tests with a QCoreApplication and no display. The .moc line after it is needed
// because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPipeline)
#include "tst_pipeline.moc"
