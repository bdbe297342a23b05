// The dashboard page in process: the real full scan against fake "winget" and "choco"
// (3 WinGet rows and 3 Chocolatey packages giving 5 applications, 2 with a newer
// version), the program state and its files, the settings file, the cards and the
// chart as the user sees them.

#include "app/program_state.h"
#include "app/workers.h"
#include "core/config.h"
#include "core/logger.h"
#include "support/data_layouts.h"
#include "support/fake_tools.h"
#include "support/program_look.h"
#include "support/program_state_peer.h"
#include "support/queued_calls.h"
#include "support/screenshots.h"
#include "support/test_files.h"
#include "ui/screens/dashboard_cards.h"
#include "ui/screens/dashboard_screen.h"
#include "ui/screens/update_status_chart.h"
#include "utils/paths.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace keelgate;
using keelgate::testing::FakeTools;
using keelgate::testing::ignore_rule;
using keelgate::testing::ignore_rules_file;
using keelgate::testing::kScanCalls;
using keelgate::testing::save_screenshot;
using keelgate::testing::ScopedEnv;

namespace {

// The string of fixture paths is joined at compile time, so the macro has to expand to a string
// literal. init() hands this folder to fresh fake tools before each test.
const QString kData = QStringLiteral(KEELGATE_TEST_DATA_DIR "/ui/dashboard");
// Whole seconds on purpose: Qt::ISODate writes no milliseconds. As a local time it also gets no
// offset, so the text put into last_scan.json is 2026-01-02T03:04:05.
const QDateTime kEarlierScan(QDate(2026, 1, 2), QTime(3, 4, 5));

QString data_file(const QString& name) { return QDir(get_app_data_dir()).filePath(name); }

// Builds one list entry with installed version 1.0. Without the third argument the entry has no
// newer version and counts as up to date, while app("A", {"winget"}, "2.0") counts as an update.
// The result is a shared pointer, so a test can still change an entry after it has been published.
MergedAppPtr app(const QString& name, const QStringList& sources, const std::optional<QString>& available = {}) {
    auto a = std::make_shared<MergedApp>(MergedApp::named(name));
    a->version = QStringLiteral("1.0");
    a->available_version = available;
    a->sources = sources;
    return a;
}

// What the page shows, read from its widgets.
struct Shown {
    QString status;
    QString last_scan;
    QStringList cards;    // found, up to date, updates available
    QStringList sources;  // "WinGet 3", in the rows' order
    QStringList legend;
    QString button;
    bool button_enabled = false;

    // Copies the texts once, at construction; later changes of the page don't reach an existing
    // object. That is why the tests build a new Shown for each check after something has happened.
    explicit Shown(DashboardScreen& screen) {
        // Two labels share this object name. The search follows the order of the page's object
        // tree, so the status has to come before the time of the last scan; both must exist,
        // because neither pointer is tested.
        const QList<QLabel*> placeholders = screen.findChildren<QLabel*>(QStringLiteral("screenPlaceholder"));
        status = placeholders.value(0)->text();
        last_scan = placeholders.value(1)->text();
        for (SummaryCard* card : screen.findChildren<SummaryCard*>())
            cards << card->findChild<QLabel*>(QStringLiteral("summaryCardValue"))->text();
        for (SourceRow* row : screen.findChildren<SourceRow*>()) {
            // In a source row the label named appCardVersion holds the source's name and the one
            // named appCardName its count, which gives "WinGet 3".
            sources << row->findChild<QLabel*>(QStringLiteral("appCardVersion"))->text() + QLatin1Char(' ') +
                           row->findChild<QLabel*>(QStringLiteral("appCardName"))->text();
        }
        auto* chart = screen.findChild<UpdateStatusChartCard*>();
        // Searched below the chart card only: the source rows use the same object name, and a
        // search from the screen would mix their names into the legend.
        for (QLabel* label : chart->findChildren<QLabel*>(QStringLiteral("appCardVersion"))) legend << label->text();
        QPushButton* scan = screen.findChild<QPushButton*>(QStringLiteral("primaryButton"));
        button = scan->text();
        button_enabled = scan->isEnabled();
    }
};

// Looked up by object name and not by text, since the same button reads "Scanning..." while a scan
// runs.
QPushButton* scan_button(DashboardScreen& screen) {
    // The first accent button of the page is the header's "Scan now".
    return screen.findChild<QPushButton*>(QStringLiteral("primaryButton"));
}

// Dereferences the state's time without a test, so it may be called only once a scan time is
// known. The tests call it after a published list or a finished scan.
QString last_scan_text() {
    return QStringLiteral("Last scan: ") + QLocale().toString(*get_program_state()->last_scan(), QLocale::ShortFormat);
}

// Shown while the page has no list to report on. A page built over an already published empty list
// shows it too, see rebuilt_dashboard_fills_itself().
const QString kStart = QStringLiteral("Press \"Scan now\" to get an overview of your system.");
// Shown when an existing page receives an empty list, whether from its own scan or from elsewhere.
const QString kEmpty = QStringLiteral(
    "No applications found. This is expected on non-Windows systems or if no detection source is available.");

}  // namespace

// Each test drives a real DashboardScreen and compares a Shown snapshot with expected texts. Lists
// reach the page in two ways: a click on the button runs the full scan against the fake tools, or
// ProgramStateTestPeer publishes a list straight into the program state. That state is one object
// for the whole run, so what a test publishes is still there for the next one, and the tests
// depend on their order. init() resets the settings and rules, not the list.
class TestDashboardScreen : public QObject {
    Q_OBJECT

private:
    // Made anew in init() and dropped in cleanup(), after the last background job has ended, so
    // that a running scan never loses its tools.
    std::unique_ptr<FakeTools> fakes_;

    // Presses "Scan now" and waits until this screen's scan has reported.
    void scan(DashboardScreen& screen) {
        // The click disables the button at once, so the wait below can't be met by the state from
        // before the scan. A failed QVERIFY leaves only this helper; the calling test goes on and
        // fails at its own comparisons.
        QTest::mouseClick(scan_button(screen), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return scan_button(screen)->isEnabled(); }, 120000));
    }

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        QVERIFY(testing::apply_program_look());
        // An earlier run of the program scanned: the program state, made below for the first
        // time, reads that time.
        QVERIFY(testing::write_file(data_file(QStringLiteral("last_scan.json")),
                                    "{\"last_scan\": \"" + kEarlierScan.toString(Qt::ISODate).toUtf8() + "\"}"));
        // Leftovers of an earlier test run would spoil the first test, which requires that no
        // installed_index.json exists before a scan.
        testing::remove_matching(get_app_data_dir(), {QStringLiteral("config.json"), QStringLiteral("ignored_apps.json"),
                                                      QStringLiteral("installed_index.json")});
    }

    void init() {
        // Some tests remove a tool or slow it down, and others compare the complete list of calls,
        // so no test may inherit the fakes of the one before.
        fakes_ = std::make_unique<FakeTools>();
        fakes_->with_tool_fixtures(kData);  // winget_list.txt, choco_list.txt, choco_outdated.txt
        testing::remove_matching(get_app_data_dir(), {QStringLiteral("config.json"), QStringLiteral("ignored_apps.json")});
        // Deleting config.json isn't enough: the settings also live in the program state, where
        // scan_now() leaves "chocolatey" as the primary source.
        get_program_state()->set_loaded_settings(Settings{});
    }

    void cleanup() {
        // A scan can outlive the screen that started it, so the job count, not the button, tells
        // when the fakes may go.
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, 120000);
        fakes_.reset();
    }

    // Runs first: the program state's list is still empty.
    void before_any_scan() {
        // Connected before the screen exists, so that a scan started from its constructor would be
        // counted as well.
        QSignalSpy scan_changes(get_program_state(), &ProgramState::scan_running_changed);
        DashboardScreen screen;
        screen.resize(1000, 700);
        screen.show();
        const Shown shown(screen);
        QCOMPARE(shown.status, kStart);
        // Only the time of the earlier run's scan is there.
        QCOMPARE(shown.last_scan, QStringLiteral("Last scan: ") + QLocale().toString(kEarlierScan, QLocale::ShortFormat));
        // The cards show a dash for "not known yet", whereas the source rows and the legend start
        // at 0.
        QCOMPARE(shown.cards, (QStringList{"-", "-", "-"}));
        QCOMPARE(shown.sources, (QStringList{"WinGet 0", "Chocolatey 0", "System Registry 0"}));
        QCOMPARE(shown.legend, (QStringList{"Up to date: 0", "Updates available: 0"}));
        QCOMPARE(shown.button, QStringLiteral("Scan now"));
        QVERIFY(shown.button_enabled);
        // The page starts no scan of its own, not even just after it is built.
        QVERIFY(testing::run_calls_queued_so_far());
        // Three separate traces a scan would leave: the signal, a call of a tool and the written
        // index.
        QCOMPARE(scan_changes.size(), 0);
        QCOMPARE(fakes_->tool_calls(), QList<QStringList>());
        QVERIFY(!QFile::exists(data_file(QStringLiteral("installed_index.json"))));
        save_screenshot(&screen, QStringLiteral("dashboard_before_scan"));
    }

    void scan_now() {
        DashboardScreen screen;
        screen.resize(1000, 700);
        screen.show();
        // One second of slack, so that a scan time cut to whole seconds still doesn't come out
        // earlier than the click.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QTest::mouseClick(scan_button(screen), Qt::LeftButton);
        {
            // Read straight after the click with no wait in between: the page has to switch to its
            // scanning state within the click itself.
            const Shown scanning(screen);
            QCOMPARE(scanning.button, QStringLiteral("Scanning..."));
            QVERIFY(!scanning.button_enabled);
            QCOMPARE(scanning.status, QStringLiteral("Scan in progress, this may take a few seconds..."));
            QCOMPARE(scanning.cards, (QStringList{"-", "-", "-"}));
        }
        QTest::mouseClick(scan_button(screen), Qt::LeftButton);  // disabled: no second scan
        QVERIFY(QTest::qWaitFor([&] { return scan_button(screen)->isEnabled(); }, 120000));

        const Shown shown(screen);
        QCOMPARE(shown.status, QStringLiteral("Overview updated."));
        QCOMPARE(shown.button, QStringLiteral("Scan now"));
        QCOMPARE(shown.cards, (QStringList{"5", "3", "2"}));
        // One application is found by both managers and is counted once. With the default settings
        // it goes to WinGet, so 3 + 2 gives the 5 of the first card.
        QCOMPARE(shown.sources, (QStringList{"WinGet 3", "Chocolatey 2", "System Registry 0"}));
        QCOMPARE(shown.legend, (QStringList{"Up to date: 3", "Updates available: 2"}));
        // An empty optional compares less than any value, so this also fails if no time was set.
        QVERIFY(get_program_state()->last_scan() >= before);
        QCOMPARE(shown.last_scan, last_scan_text());
        // The exact list of one scan's calls; a second scan from the click on the disabled button
        // would have added to it.
        QCOMPARE(fakes_->tool_calls(), kScanCalls);
        // Written in the background.
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramStateTestPeer::scan_files_pending(), 120000);
        // Compared byte for byte, so the sorted order of the signatures and the spacing of the
        // JSON are part of what is checked.
        QCOMPARE(testing::read_file(data_file(QStringLiteral("installed_index.json"))),
                 QByteArray(R"({"signatures": ["7zip2301x64", "git", "mozillafirefox", "notepadplusplus", "vlc"]})"));
        QCOMPARE(get_program_state()->apps().size(), 5);
        QCoreApplication::processEvents();  // the layout follows the new texts
        save_screenshot(&screen, QStringLiteral("dashboard_after_scan"));

        // The primary source decides where an application found by both managers counts,
        // read again at the next refresh.
        QVERIFY(!get_program_state()->change_settings([](Settings& settings) { settings.primary_source = QStringLiteral("chocolatey"); }));
        QCOMPARE(Shown(screen).sources, (QStringList{"WinGet 3", "Chocolatey 2", "System Registry 0"}));
        scan(screen);
        // The application found by both has moved: 3 + 2 became 2 + 3, and the total is still 5.
        QCOMPARE(Shown(screen).sources, (QStringList{"WinGet 2", "Chocolatey 3", "System Registry 0"}));

        // Each scan's runner is released once it has reported: none piles up over a session.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // An object released with deleteLater() stays a child until its deferred delete event is
        // handled, hence the explicit delivery before this count.
        QCOMPARE(screen.findChildren<ThreadRunner*>().size(), 0);
    }

    void ignore_rules_change_the_counts() {
        // Firefox hidden for ever, 7-Zip's offered version ignored.
        QVERIFY(testing::write_file(data_file(QStringLiteral("ignored_apps.json")),
                                    ignore_rules_file({ignore_rule("mozillafirefox", "duration", "null", "Mozilla Firefox"),
                                                       ignore_rule("7zip2301x64", "version", "\"24.09\"", "7-Zip")})));
        DashboardScreen screen;
        scan(screen);
        const Shown shown(screen);
        // Starting from 5, 3 and 2: hiding Firefox, which was up to date, leaves 4 applications
        // and 2 up to date. 7-Zip then moves from the updates to the up-to-date ones, giving 3 and
        // 1.
        QCOMPARE(shown.cards, (QStringList{"4", "3", "1"}));
        // Firefox was counted under WinGet, so only that row drops, from 3 to 2.
        QCOMPARE(shown.sources, (QStringList{"WinGet 2", "Chocolatey 2", "System Registry 0"}));
        QCOMPARE(shown.legend, (QStringList{"Up to date: 3", "Updates available: 1"}));
    }

    void follows_lists_published_elsewhere() {
        DashboardScreen screen;
        const MergedAppList list{app("A", {"registry", "winget"}, "2.0"), app("B", {"registry"}),
                                 app("C", {"chocolatey", "registry"})};
        ProgramStateTestPeer::publish_scan(list);  // another screen's scan, or the tray's
        QCOMPARE(Shown(screen).cards, (QStringList{"3", "2", "1"}));
        // Each application counts in one row. A and C are also in the registry but go to their
        // package manager, so only B is left for the registry row.
        QCOMPARE(Shown(screen).sources, (QStringList{"WinGet 1", "Chocolatey 1", "System Registry 1"}));
        const QString time = Shown(screen).last_scan;
        QCOMPARE(time, last_scan_text());

        // The installed applications screen republishes a list changed in place: new
        // counts, the same time.
        list[0]->available_version.reset();
        // The list holds shared pointers, so it already carries the change made to A. Replacing
        // the list must not touch the scan time.
        ProgramStateTestPeer::replace_apps(list);
        QCOMPARE(Shown(screen).cards, (QStringList{"3", "3", "0"}));
        QCOMPARE(Shown(screen).status, QStringLiteral("Overview updated."));
        QCOMPARE(Shown(screen).last_scan, time);
        ProgramStateTestPeer::replace_apps({});
        QCOMPARE(Shown(screen).cards, (QStringList{"0", "0", "0"}));
        QCOMPARE(Shown(screen).status, kEmpty);

        // A refresh from elsewhere while this screen scans: the status follows it, the
        // button waits for this screen's own scan.
        QTest::mouseClick(scan_button(screen), Qt::LeftButton);
        // Publishes the three-entry list while this screen's own scan is still under way.
        ProgramStateTestPeer::publish_scan(list);
        QCOMPARE(Shown(screen).status, QStringLiteral("Overview updated."));
        QCOMPARE(Shown(screen).button, QStringLiteral("Scanning..."));
        QVERIFY(!Shown(screen).button_enabled);
        QVERIFY(QTest::qWaitFor([&] { return scan_button(screen)->isEnabled(); }, 120000));
        // The screen's own result replaces the list published in the meantime, so the counts are
        // those of the fake tools again.
        QCOMPARE(Shown(screen).cards, (QStringList{"5", "3", "2"}));
    }

    void rebuilt_dashboard_fills_itself() {
        // Published before any screen exists: the page has to read the program state when it is
        // built and can't rely on a change signal.
        ProgramStateTestPeer::publish_scan({app("A", {"winget"}, "2.0"), app("B", {"winget"})});
        {
            DashboardScreen screen;
            QCOMPARE(Shown(screen).cards, (QStringList{"2", "1", "1"}));
            QCOMPARE(Shown(screen).status, QStringLiteral("Overview updated."));
            QCOMPARE(Shown(screen).last_scan, last_scan_text());
        }
        // A scan that found nothing: the starting status, with the time.
        ProgramStateTestPeer::publish_scan({});
        DashboardScreen screen;
        // Dashes, not zeros: at construction an empty list is treated like no list, while a page
        // that already exists shows 0 for it.
        QCOMPARE(Shown(screen).cards, (QStringList{"-", "-", "-"}));
        QCOMPARE(Shown(screen).status, kStart);
        QCOMPARE(Shown(screen).last_scan, last_scan_text());
    }

    void scan_that_finds_nothing() {
        fakes_->without_tool(QStringLiteral("winget"));
        fakes_->without_tool(QStringLiteral("choco"));
        // The search path is cut down to the fakes' folder, so that a real tool on the machine
        // can't step in for the removed ones.
        const ScopedEnv path("PATH", fakes_->bin_dir().toLocal8Bit());
        DashboardScreen screen;
        scan(screen);
        const Shown shown(screen);
        QCOMPARE(shown.cards, (QStringList{"0", "0", "0"}));
        QCOMPARE(shown.legend, (QStringList{"Up to date: 0", "Updates available: 0"}));
        QCOMPARE(shown.status, kEmpty);
        QCOMPARE(shown.last_scan, last_scan_text());
    }

    void failed_scan_keeps_everything() {
        // Gives the page a list and a time that a failed scan could wrongly clear.
        ProgramStateTestPeer::publish_scan({app("A", {"winget"}, "2.0")});
        DashboardScreen screen;
        const QString time = Shown(screen).last_scan;
        {
            // No data folder can be made: the scan fails.
            QTemporaryDir dir;
            QVERIFY(testing::write_file(dir.filePath(QStringLiteral("file")), "x"));
            // The variable names a regular file, below which no folder can be created. It has to
            // stay set until the scan has reported, so the scan runs inside this block.
            const ScopedEnv appdata("LOCALAPPDATA", dir.filePath(QStringLiteral("file")).toLocal8Bit());
            scan(screen);
        }
        const Shown shown(screen);
        // "Scan failed: " is 13 characters long, so a longer text means that a reason follows it.
        QVERIFY2(shown.status.startsWith(QStringLiteral("Scan failed: ")) && shown.status.size() > 13,
                 qPrintable(shown.status));
        QCOMPARE(shown.button, QStringLiteral("Scan now"));
        QCOMPARE(shown.cards, (QStringList{"1", "0", "1"}));
        QCOMPARE(shown.last_scan, time);
        QCOMPARE(get_program_state()->apps().size(), 1);
        // The failure is told in the status line only, with no dialog to dismiss.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void scan_outlives_the_dashboard_that_started_it() {
        // Holds the scan up for a second, so that it is still running when the screen is deleted
        // below.
        fakes_->with_tool_sleep(QStringLiteral("winget"), QStringLiteral("list"), 1.0);
        ProgramStateTestPeer::publish_scan({});
        // The files of that list are written first: the scan is then the one job running.
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramStateTestPeer::scan_files_pending(), 120000);
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, 120000);
        // Allocated by hand, because the test has to destroy it in the middle of the scan.
        auto* screen = new DashboardScreen;
        QTest::mouseClick(scan_button(*screen), Qt::LeftButton);
        QCOMPARE(JobKeeper::instance()->running_jobs(), 1);
        delete screen;
        // The scan is the program's, not the page's: it ends and its list is published.
        QTRY_VERIFY_WITH_TIMEOUT(!get_program_state()->is_scanning(), 120000);
        // The list was empty before, so five applications can only come from the scan whose screen
        // is gone.
        QCOMPARE(get_program_state()->apps().size(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(JobKeeper::instance()->running_jobs(), 0, 120000);
    }

    // The column names and types must match the QFETCH lines of exclusive_breakdown(). Each entry
    // of "sources" stands for one application.
    void exclusive_breakdown_data() {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QList<QStringList>>("sources");
        QTest::addColumn<QList<qint64>>("counts");  // winget, chocolatey, registry
        const QList<QStringList> both{{"winget", "chocolatey"}};
        QTest::newRow("both managers, winget first") << "winget" << both << QList<qint64>{1, 0, 0};
        QTest::newRow("both managers, chocolatey first") << "chocolatey" << both << QList<qint64>{0, 1, 0};
        const QList<QStringList> registry_and_winget{{"registry", "winget"}};
        QTest::newRow("registry and winget, winget first") << "winget" << registry_and_winget << QList<qint64>{1, 0, 0};
        // The primary source decides only among sources the application has. Chocolatey isn't one
        // of them here, so WinGet gets it, ahead of the registry.
        QTest::newRow("registry and winget, chocolatey first")
            << "chocolatey" << registry_and_winget << QList<qint64>{1, 0, 0};
        QTest::newRow("registry only") << "winget" << QList<QStringList>{{"registry"}} << QList<qint64>{0, 0, 1};
        const QList<QStringList> mixed{{"registry"}, {"chocolatey"}, {"winget", "registry"}, {"scoop"}};
        // With "registry" as primary, the first and third applications count there. The one known
        // only to Chocolatey and the one from "scoop" are dropped, so four applications give a sum
        // of 2.
        QTest::newRow("hand-edited primary: chocolatey-only counts nowhere")
            << "registry" << mixed << QList<qint64>{0, 0, 2};
        // The same four applications with a regular primary: one in each row, and only "scoop" is
        // left out.
        QTest::newRow("unknown source counts nowhere") << "winget" << mixed << QList<qint64>{1, 1, 1};
        QTest::newRow("nothing") << "winget" << QList<QStringList>{} << QList<qint64>{0, 0, 0};
    }
    void exclusive_breakdown() {
        QFETCH(QString, primary);
        QFETCH(QList<QStringList>, sources);
        QFETCH(QList<qint64>, counts);
        MergedAppList apps;
        for (const QStringList& s : sources) apps << app(QStringLiteral("x"), s);
        const QMap<QString, qint64> got = exclusive_source_breakdown(apps, primary);
        // QMap returns its keys sorted. All three must be present even for an empty list; the next
        // line alone wouldn't notice a missing key, since it would read as 0.
        QCOMPARE(got.keys(), (QStringList{"chocolatey", "registry", "winget"}));
        QCOMPARE((QList<qint64>{got["winget"], got["chocolatey"], got["registry"]}), counts);
    }
};

// Qt Test runs the private slots in the order they are declared, which before_any_scan() needs.
QTEST_MAIN(TestDashboardScreen)
#include "tst_dashboard_screen.moc"
