// The list of the last scan, as the program state owns it: the time read from
// "last_scan.json" when the state is made, a scan's list stored and announced in order and
// shared without copies, its two files written in the background by one writer that ends
// with the latest scan's, and changes between scans that only announce.

#include "app/program_state.h"
#include "core/logger.h"
#include "support/log_reading.h"
#include "support/scan_files.h"
#include "support/program_state_peer.h"
#include "support/test_files.h"
#include "utils/paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

using namespace keelgate;
using namespace keelgate::testing;

namespace {

// Upper limit of two minutes for the background writing. The QTRY macros poll and go on as soon as
// their condition holds, so only a failing run takes this long.
constexpr int kWaitMs = 120000;

// Publishing a scan only hands the files over to the writer. Any case that reads them has to wait
// for this first, or it may see the previous content or no file.
bool files_written() { return !ProgramStateTestPeer::scan_files_pending(); }

// The whole content of the time file: one space after the colon, seconds but no fraction, and no
// zone. {"last_scan": "2020-01-01T10:00:00"} matches; the same time ending in "Z" or ".123" does
// not.
const QRegularExpression kTimeFile(QStringLiteral(R"(^\{"last_scan": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d"\}$)"));

ProgramState* state() { return get_program_state(); }

// Receives on a thread of its own.
class Receiver : public QObject {
    Q_OBJECT
public:
    MergedAppList received;
    std::atomic<QThread*> received_on = nullptr;  // set after `received`
public Q_SLOTS:
    void take(const keelgate::MergedAppList& apps) {
        received = apps;
        // Stored last on purpose: the test's thread polls this atomic and reads `received` only
        // once it is no longer null, so the list is complete by then and the two threads never
        // touch it together.
        received_on = QThread::currentThread();
    }
};

}  // namespace

// All cases share the one program state of the process, and `init` clears its files but not its
// list. Each case therefore publishes what it needs and counts signals with spies of its own.
class TestScanList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        // An earlier run scanned: the state, made here for the first time, reads its time.
        testing::remove_matching(get_app_data_dir(), {QStringLiteral("last_scan*"), QStringLiteral("installed_index*")});
        // Has to be written before the first call of state(), on the next line: the time is read
        // when the state is made, so a file written later would go unnoticed.
        write_file(scan_time_path(), R"({"last_scan": "2020-01-01T10:00:00"})");
        QCOMPARE(state()->last_scan(), QDateTime(QDate(2020, 1, 1), QTime(10, 0)));
        // A known time is not data: until a scan has stored a list, the state has a last scan but
        // no applications.
        QVERIFY(!state()->has_data());
        QVERIFY(state()->apps().isEmpty());
        QVERIFY(!state()->parent());
    }

    void init() {
        // The wait comes before the removal because a write still pending from the previous case
        // could otherwise put the files back after they were deleted.
        QTRY_VERIFY_WITH_TIMEOUT(files_written(), kWaitMs);
        testing::remove_matching(get_app_data_dir(), {QStringLiteral("last_scan*"), QStringLiteral("installed_index*")});
    }

    void a_scan_is_stored_announced_and_written() {
        QStringList order;
        // Context object of the two lambdas below. The state outlives this case, so the
        // connections must end with it; being declared after `order`, the receiver is destroyed
        // first and no lambda can reach a dead list.
        QObject receiver;
        connect(state(), &ProgramState::apps_changed, &receiver, [&](const MergedAppList& list) {
            // The new values are in place before the first signal.
            QVERIFY(state()->apps().isSharedWith(list));
            QVERIFY(state()->has_data());
            QVERIFY(state()->last_scan().has_value());
            order << QStringLiteral("apps_changed");
        });
        connect(state(), &ProgramState::scan_completed, &receiver, [&](const MergedAppList&) { order << QStringLiteral("scan_completed"); });
        QSignalSpy changed(state(), &ProgramState::apps_changed);
        QSignalSpy completed(state(), &ProgramState::scan_completed);

        const MergedAppList list{scanned_app("7-Zip", QStringLiteral("24.09")), scanned_app("Thunderbird")};
        const QDateTime before = QDateTime::currentDateTime();
        const LogWatch log = scan_files_log();
        ProgramStateTestPeer::publish_scan(list);
        // Taken before any waiting, which shows that the scan is stamped within publish_scan
        // itself and not when its files are written.
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(order, (QStringList{"apps_changed", "scan_completed"}));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(completed.count(), 1);
        // isSharedWith compares the storage and not the content, so an equal but copied list would
        // fail here.
        QVERIFY(changed.at(0).at(0).value<MergedAppList>().isSharedWith(list));
        QVERIFY(completed.at(0).at(0).value<MergedAppList>().isSharedWith(list));
        QVERIFY(state()->apps().isSharedWith(list));
        QVERIFY(state()->last_scan() >= before && state()->last_scan() <= after);
        QCOMPARE(state()->last_scan()->timeSpec(), Qt::LocalTime);
        QVERIFY(state()->is_installed(QStringLiteral("7-Zip"), QString()));

        QTRY_VERIFY_WITH_TIMEOUT(files_written(), kWaitMs);
        // The index holds signatures and not names: "7-Zip" becomes "7zip" and "Thunderbird"
        // becomes "thunderbird".
        QCOMPARE(read_file(installed_index_path()), QByteArray(R"({"signatures": ["7zip", "thunderbird"]})"));
        const QByteArray time_file = read_file(scan_time_path());
        QVERIFY2(kTimeFile.match(QString::fromLatin1(time_file)).hasMatch(), time_file.constData());
        // Qt::ISODate leaves out the milliseconds, so the file is coarser than the state: a scan
        // stamped 10:00:00.750 is written as 10:00:00.
        QCOMPARE(time_file, (R"({"last_scan": ")" + state()->last_scan()->toString(Qt::ISODate) + R"("})").toLatin1());
        QCOMPARE(scan_files(), (QStringList{"installed_index.json", "last_scan.json"}));
        QVERIFY(log.lines().isEmpty());

        // Records are shared: a change through one holder shows through every other.
        changed.at(0).at(0).value<MergedAppList>().at(0)->available_version.reset();
        QVERIFY(!state()->apps().at(0)->available_version);
        QVERIFY(!list.at(0)->available_version);
    }

    // An empty result is still a completed scan: it is stamped, announced and written like any
    // other. Only has_data() turns false, since it follows the list held now and not whether a
    // scan ever ran.
    void a_scan_with_an_empty_list() {
        QSignalSpy changed(state(), &ProgramState::apps_changed);
        QSignalSpy completed(state(), &ProgramState::scan_completed);
        ProgramStateTestPeer::publish_scan({});
        QVERIFY(!state()->has_data());
        QVERIFY(state()->last_scan().has_value());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(completed.count(), 1);
        QVERIFY(changed.at(0).at(0).value<MergedAppList>().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(files_written(), kWaitMs);
        QCOMPARE(read_file(installed_index_path()), QByteArray(R"({"signatures": []})"));
        QVERIFY(kTimeFile.match(QString::fromLatin1(read_file(scan_time_path()))).hasMatch());
    }

    // Scans stored faster than the files are written: the files end as the last one's.
    void the_files_end_with_the_latest_scan() {
        const LogWatch log = scan_files_log();
        // The 50 scans are published without a turn of the event loop in between. How many of them
        // reach the disk is left open; only the end is fixed, "App 49" giving "app49".
        for (int i = 0; i < 50; ++i) ProgramStateTestPeer::publish_scan(scanned_apps_named({QStringLiteral("App %1").arg(i)}));
        QTRY_VERIFY_WITH_TIMEOUT(files_written(), kWaitMs);
        QCOMPARE(read_file(installed_index_path()), QByteArray(R"({"signatures": ["app49"]})"));
        QCOMPARE(read_file(scan_time_path()), (R"({"last_scan": ")" + state()->last_scan()->toString(Qt::ISODate) + R"("})").toLatin1());
        QCOMPARE(scan_files(), (QStringList{"installed_index.json", "last_scan.json"}));
        QVERIFY(log.lines().isEmpty());
    }

    void a_change_between_scans_only_announces() {
        ProgramStateTestPeer::publish_scan(scanned_apps_named({"Foo", "Bar"}));
        // The files read below are the reference for "unchanged", so the scan's own writing must
        // be over; a late write would look like an effect of replace_apps.
        QTRY_VERIFY_WITH_TIMEOUT(files_written(), kWaitMs);
        const std::optional<QDateTime> stamped = state()->last_scan();
        const QByteArray time_file = read_file(scan_time_path());
        const QByteArray index_file = read_file(installed_index_path());

        QSignalSpy changed(state(), &ProgramState::apps_changed);
        QSignalSpy completed(state(), &ProgramState::scan_completed);
        const MergedAppList local{state()->apps().at(1)};  // "Foo" hidden by an ignore action
        ProgramStateTestPeer::replace_apps(local);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(completed.count(), 0);
        QVERIFY(state()->apps().isSharedWith(local));
        QCOMPARE(state()->last_scan(), stamped);
        // Checked without waiting: replace_apps must not even have queued a write.
        QVERIFY(files_written());
        QCOMPARE(read_file(scan_time_path()), time_file);
        QCOMPARE(read_file(installed_index_path()), index_file);
        // "Foo" has left the list but stays in the index, which only a scan rewrites.
        QCOMPARE(load_installed_signatures(), (QSet<QString>{"foo", "bar"}));  // still marked installed
    }

    // The list is shown all the same; the files' failures are logged.
    void a_data_folder_that_cannot_be_made() {
        QSignalSpy changed(state(), &ProgramState::apps_changed);
        QTemporaryDir scratch;
        const QString blocker = scratch.filePath(QStringLiteral("a-file"));
        // A regular file stands where the data folder's parent is expected, so no folder can be
        // created below it.
        write_file(blocker, "x");
        const LogWatch log = scan_files_log();
        {
            const testing::ScopedEnv data_folder("LOCALAPPDATA", blocker.toLocal8Bit());
            ProgramStateTestPeer::publish_scan(scanned_apps_named({"Foo"}));
            // The wait belongs inside the scope, so that the variable is still replaced while the
            // background writer works.
            QTRY_VERIFY_WITH_TIMEOUT(files_written(), kWaitMs);
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(state()->apps().size(), 1);
        const QStringList lines = log.lines();
        // One warning for each file, the time's first: failing on one does not keep the writer
        // from trying the other. Only the beginning of each line is compared, the reason after the
        // colon being left open.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile salvare la data dell'ultima scansione: ")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("WARNING Impossibile salvare l'indice delle app installate: ")), qPrintable(lines[1]));
    }

    // ---- the list crosses threads --------------------------------------------------------

    void list_type_is_registered() {
        // A lookup by name finds only a registered type.
        QVERIFY(QMetaType::fromName("keelgate::MergedAppList").isValid());
        QCOMPARE(QMetaType::fromName("keelgate::MergedAppList"), QMetaType::fromType<MergedAppList>());
        const MergedAppList list = scanned_apps_named({"A"});
        const QVariant carried = QVariant::fromValue(list);
        QVERIFY(carried.value<MergedAppList>().isSharedWith(list));
    }

    void signals_reach_another_thread_queued() {
        QThread thread;
        Receiver receiver;
        receiver.moveToThread(&thread);
        connect(state(), &ProgramState::apps_changed, &receiver, &Receiver::take);
        thread.start();
        const MergedAppList list = scanned_apps_named({"A", "B"});
        ProgramStateTestPeer::replace_apps(list);
        // The receiver lives in another thread, so the signal is queued and replace_apps returns
        // before `take` has run.
        QTRY_VERIFY_WITH_TIMEOUT(receiver.received_on.load() != nullptr, 30000);
        QCOMPARE(receiver.received_on.load(), &thread);
        QCOMPARE(receiver.received.size(), 2);
        // Only pointers cross the threads, so a record changed on one side changes on the other
        // too.
        QCOMPARE(receiver.received.at(0).get(), list.at(0).get());  // the same records
        disconnect(state(), &ProgramState::apps_changed, &receiver, &Receiver::take);
        thread.quit();
        // A QThread must not be destroyed while it runs, so its end is awaited before the locals
        // go.
        QVERIFY(thread.wait(30000));
    }
};

QTEST_GUILESS_MAIN(TestScanList)
#include "tst_scan_list.moc"
