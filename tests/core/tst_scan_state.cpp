// The two files of the last scan in their exact one-line form, each written through a
// temporary file of its own that a failed write removes, and read back.

#include "core/logger.h"
#include "core/scan_state.h"
#include "core/scanning/merge_engine.h"
#include "support/file_permissions.h"
#include "support/log_reading.h"
#include "support/scan_files.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "utils/paths.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

using namespace keelgate;
using namespace keelgate::scan_state;
using namespace keelgate::testing;

namespace {

// Checks the time of the last scan and the index of installed applications as files on disk: the
// exact bytes a save writes, what a load makes of good and damaged content, and what is logged.
// Saves and loads meet in the data folder, so a case prepares files there, calls the functions,
// and then looks at the bytes, the file names and the log. init removes both files first, which
// keeps the cases independent. The index holds signatures derived from application names, sorted
// and without repeats. A failed save costs a warning and leaves what was there in place.
const QRegularExpression kTimeFile(QStringLiteral(R"(^\{"last_scan": "\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d"\}$)"));

}  // namespace

// The fixture has no members: the state is in the data folder, and what a case leaves there is
// removed by the next init, not by a cleanup.
class TestScanStateFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setup_logging(true); }

    // The patterns cover more than the two .json names: last_scan.tmp, installed_index.tmp and
    // temporary files beginning with last_scan_ match as well.
    void init() { testing::remove_matching(get_app_data_dir(), {QStringLiteral("last_scan*"), QStringLiteral("installed_index*")}); }

    void paths() {
        // The cases read through the helpers' paths while the program writes through its own; this
        // check ties the two together.
        QCOMPARE(last_scan_file_path(), scan_time_path());
        QCOMPARE(installed_index_file_path(), installed_index_path());
    }

    // ---- the written forms ------------------------------------------------------

    void index_form_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("written");
        // The signature is in lower case and without the hyphen: 7-Zip gives 7zip, which sorts
        // before thunderbird although it came second.
        QTest::newRow("two applications") << QStringList{"Thunderbird", "7-Zip"}
                                          << QByteArray(R"({"signatures": ["7zip", "thunderbird"]})");
        QTest::newRow("accented letters escaped") << QStringList{"Météo"} << QByteArray(R"({"signatures": ["m\u00e9t\u00e9o"]})");
        // U+1D11E less 0x10000 is 0xD11E. Its upper ten bits, 0x34, give d834 and its lower ten,
        // 0x11E, give dd1e.
        QTest::newRow("above U+FFFF as a surrogate pair")
            << QStringList{QStringLiteral("\U0001D11E Notes")} << QByteArray(R"({"signatures": ["\ud834\udd1enotes"]})");
        QTest::newRow("empty list") << QStringList{} << QByteArray(R"({"signatures": []})");
        // Foo-Bar and foo bar both become foobar and are written once. The empty name adds no
        // entry, but "---" loses every character and adds the empty text, and (R) keeps its
        // letter.
        QTest::newRow("equal signatures once, empty name nothing, only removed characters the empty text")
            << QStringList{"Foo-Bar", "foo bar", "", "---", "(R)"} << QByteArray(R"({"signatures": ["", "foobar", "r"]})");
        // Code points, not UTF-16 units: U+E000 comes before U+1D11E, é after every ASCII letter.
        QTest::newRow("code-point order")
            << QStringList{QStringLiteral("\U0001D11E"), QStringLiteral("\uE000"), "élan", "zoom", "Audacity", "7-Zip"}
            << QByteArray(R"({"signatures": ["7zip", "audacity", "zoom", "\u00e9lan", "\ue000", "\ud834\udd1e"]})");
        // The tilde stands as it is and the backslash is doubled. U+007F, one above the tilde, is
        // escaped like the control character U+0001.
        QTest::newRow("quotes, backslash and control characters")
            << QStringList{QStringLiteral("A\\B\u0001\u007f~")} << QByteArray(R"({"signatures": ["a\\b\u0001\u007f~"]})");
    }
    void index_form() {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, written);
        save_installed_index(scanned_apps_named(names));
        QCOMPARE(read_file(installed_index_path()), written);
        // The one name in the folder shows that the temporary file is gone and that saving the
        // index does not touch the time file.
        QCOMPARE(scan_files(), QStringList{QStringLiteral("installed_index.json")});
    }

    // Whatever the order of the list (in order, nearly so, reversed, shuffled), the file
    // lists every signature once in order.
    void index_order_data() {
        QTest::addColumn<QStringList>("names");
        QStringList in_order;
        // Three digits make text order equal number order; without them App 10 would sort before
        // App 2.
        for (int i = 0; i < 300; ++i) in_order << QStringLiteral("App %1").arg(i, 3, 10, QLatin1Char('0'));
        QStringList few_out_of_place = in_order;
        // App 250 goes to index 3, which shifts the names behind it by one, so index 10 then holds
        // App 009 and that goes to 290. The second move shifts the middle back, and the swap
        // exchanges App 100 and App 101.
        few_out_of_place.move(250, 3);
        few_out_of_place.move(10, 290);
        few_out_of_place.swapItemsAt(100, 101);
        QStringList reversed(in_order.crbegin(), in_order.crend());
        QStringList shuffled;
        // 7 and 300 have no common factor, so the steps 0, 7, 14 and so on reach each of the 300
        // indexes exactly once.
        for (int i = 0; i < 300; ++i) shuffled << in_order.at((i * 7) % 300);
        // 600 names for 300 signatures. Apart from the two App 299 in the middle, equal names are
        // not neighbours here, so repeats can be dropped by comparing neighbours only after
        // sorting.
        QStringList repeated = in_order + reversed;
        QTest::newRow("in order") << in_order;
        QTest::newRow("a few out of place") << few_out_of_place;
        QTest::newRow("reversed") << reversed;
        QTest::newRow("shuffled") << shuffled;
        QTest::newRow("each twice") << repeated;
    }
    void index_order() {
        QFETCH(QStringList, names);
        save_installed_index(scanned_apps_named(names));
        QByteArray written = "{\"signatures\": [";
        // Builds the expected text by hand, app000 to app299, with a comma and a space before each
        // entry but the first.
        for (int i = 0; i < 300; ++i) written += (i ? ", \"app" : "\"app") + QByteArray::number(i).rightJustified(3, '0') + '"';
        written += "]}";
        QCOMPARE(read_file(installed_index_path()), written);
    }

    // Records from the merge bring the signatures it took: the file is the same.
    void index_form_of_merged_records_data() { index_form_data(); }
    // The rows are those of index_form, so both routes are held to the same bytes: names given
    // directly, and names that went through merge_installed_apps.
    void index_form_of_merged_records() {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, written);
        QList<InstalledApp> raw;
        for (const QString& name : names) raw.append(InstalledApp{.name = name});
        save_installed_index(merge_installed_apps(raw));
        QCOMPARE(read_file(installed_index_path()), written);
    }

    void time_form() {
        // The 517 milliseconds are cut off, not rounded: 19:40:03.517 is written as 19:40:03, not
        // as 19:40:04.
        const QDateTime when(QDate(2026, 12, 8), QTime(19, 40, 3, 517));
        save_persisted_last_scan(when);
        QCOMPARE(read_file(scan_time_path()), QByteArray(R"({"last_scan": "2026-12-08T19:40:03"})"));
        QCOMPARE(scan_files(), QStringList{QStringLiteral("last_scan.json")});
    }

    void failed_writes_are_logged_and_stop_nothing_data() {
        QTest::addColumn<bool>("folders_in_place");  // else: files that can be read, not saved
        QTest::addColumn<QString>("error");           // how the logged reasons begin
        QTest::newRow("saves refused") << false << testing::SavesRefused::error_start();
        QTest::newRow("the files cannot be replaced") << true << testing::folder_replace_error() + QStringLiteral(": ");
    }
    void failed_writes_are_logged_and_stop_nothing() {
        QFETCH(bool, folders_in_place);
        QFETCH(QString, error);
        // Optional, because only one of the rows needs them, and so that the refusal can be ended
        // before the checks instead of at the end of the function.
        std::optional<testing::SavesRefused> time_refused;
        std::optional<testing::SavesRefused> index_refused;
        if (folders_in_place) {
            // Folders with content where the files belong: neither read nor replaced.
            QVERIFY(QDir(get_app_data_dir()).mkpath(QStringLiteral("last_scan.json/x")));
            QVERIFY(QDir(get_app_data_dir()).mkpath(QStringLiteral("installed_index.json/x")));
        } else {
            // The older content has to be written before saving is refused; it is what must still
            // be there at the end.
            write_file(scan_time_path(), R"({"last_scan": "2020-01-01T10:00:00"})");
            write_file(installed_index_path(), R"({"signatures": ["old"]})");
            time_refused.emplace(scan_time_path());
            index_refused.emplace(installed_index_path());
            if (!time_refused->ok() || !index_refused->ok()) QSKIP("a save cannot be made to fail for this process");
        }
        const LogWatch log = scan_files_log();
        save_persisted_last_scan(QDateTime::currentDateTime());
        save_installed_index(scanned_apps_named({"New"}));
        // Saving is possible again from here on, so nothing the checks read is still under the
        // refusal.
        index_refused.reset();
        time_refused.reset();

        const QStringList lines = log.lines();
        // Two lines mean that both saves returned normally and that the first failure did not keep
        // the second from being tried.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile salvare la data dell'ultima scansione: ") + error),
                 qPrintable(lines[0]));
        // The underscore belongs to the temporary file's name; last_scan.json does not contain
        // this text. The logged reason therefore names the file that was being written.
        QVERIFY2(lines[0].contains(QStringLiteral("last_scan_")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("WARNING Impossibile salvare l'indice delle app installate: ") + error),
                 qPrintable(lines[1]));
        // No temporary file is left in the data folder.
        QCOMPARE(scan_files(), (QStringList{"installed_index.json", "last_scan.json"}));
        if (!folders_in_place) {
            QCOMPARE(read_file(scan_time_path()), QByteArray(R"({"last_scan": "2020-01-01T10:00:00"})"));
            // The save of "New" left nothing of itself: the load gives the older signature alone.
            QCOMPARE(load_installed_signatures(), QSet<QString>{"old"});
            // The next start shows the older time.
            QCOMPARE(load_persisted_last_scan(), QDateTime(QDate(2020, 1, 1), QTime(10, 0)));
        }
    }

    void each_write_has_a_temporary_file_of_its_own() {
        // Whatever is found under the temporary names of older versions (a folder, a
        // half-written file of another copy of the program) is not this write's.
        QVERIFY(QDir(get_app_data_dir()).mkpath(QStringLiteral("last_scan.tmp/x")));
        // Cut off in the middle of the JSON, so a save that reused or completed this file would
        // show in the bytes compared at the end.
        write_file(QDir(get_app_data_dir()).filePath(QStringLiteral("installed_index.tmp")), "{\"signatures\": [\"old\"");
        const LogWatch log = scan_files_log();
        save_persisted_last_scan(QDateTime::currentDateTime());
        save_installed_index(scanned_apps_named({"Git"}));
        QVERIFY(log.lines().isEmpty());
        QCOMPARE(scan_files(), (QStringList{"installed_index.json", "installed_index.tmp", "last_scan.json", "last_scan.tmp"}));
        QCOMPARE(read_file(installed_index_path()), QByteArray(R"({"signatures": ["git"]})"));
        // The time saved is the current one, so its form is checked and not its value: date, T,
        // and time to the second, with no fraction or zone.
        QVERIFY(kTimeFile.match(QString::fromLatin1(read_file(scan_time_path()))).hasMatch());
        QCOMPARE(read_file(QDir(get_app_data_dir()).filePath(QStringLiteral("installed_index.tmp"))), QByteArray("{\"signatures\": [\"old\""));
    }

    void a_data_folder_that_cannot_be_made_is_logged() {
        QTemporaryDir scratch;
        const QString blocker = scratch.filePath(QStringLiteral("a-file"));
        write_file(blocker, "x");
        const LogWatch log = scan_files_log();
        {
            // LOCALAPPDATA names a plain file, so no folder can be made below it. The block ends
            // the override before the log is checked.
            const testing::ScopedEnv data_folder("LOCALAPPDATA", blocker.toLocal8Bit());
            save_persisted_last_scan(QDateTime::currentDateTime());
            save_installed_index(scanned_apps_named({"Foo"}));
        }
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile salvare la data dell'ultima scansione: ")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("WARNING Impossibile salvare l'indice delle app installate: ")), qPrintable(lines[1]));
    }

    // ---- reading the time back -------------------------------------------------------

    void time_read_back_data() {
        QTest::addColumn<QByteArray>("content");  // "<none>": no file
        QTest::addColumn<QDateTime>("expected");  // invalid: absent
        QTest::addColumn<QString>("warning");     // the start of the logged error text, or empty: no line

        // A default-constructed QDateTime is invalid, which time_read_back takes as "no value
        // expected".
        const QDateTime absent;
        QTest::newRow("no file") << QByteArray("<none>") << absent << QString();
        QTest::newRow("local time") << QByteArray(R"({"last_scan": "2026-12-08T19:40:03"})")
                                    << QDateTime(QDate(2026, 12, 8), QTime(19, 40, 3)) << QString();
        QTest::newRow("with Z") << QByteArray(R"({"last_scan": "2026-12-08T18:40:03Z"})")
                                << QDateTime(QDate(2026, 12, 8), QTime(18, 40, 3), Qt::UTC) << QString();
        // 7200 is the offset of two hours in seconds. The offset has to survive the load, not just
        // the instant it describes.
        QTest::newRow("with an offset") << QByteArray(R"({"last_scan": "2026-12-08T21:40:03+02:00"})")
                                        << QDateTime(QDate(2026, 12, 8), QTime(21, 40, 3), Qt::OffsetFromUTC, 7200)
                                        << QString();
        // A text that is no date gives no value and no warning, unlike the values of a wrong type
        // further down, which are logged.
        QTest::newRow("rejected by the ISO parser") << QByteArray(R"({"last_scan": "yesterday"})") << absent << QString();
        QTest::newRow("not an object") << QByteArray(R"(["2026-12-08T19:40:03"])") << absent << QString();
        QTest::newRow("member missing") << QByteArray(R"({"when": "2026-12-08T19:40:03"})") << absent << QString();
        // These values count as no time stored and pass without a log line. The row is named after
        // the value, which is pasted into the JSON as it stands.
        for (const char* empty : {"null", "\"\"", "0", "0.0", "false", "[]", "{}"})
            QTest::newRow(empty) << (QByteArray(R"({"last_scan": )") + empty + "}") << absent << QString();
        QTest::newRow("empty file") << QByteArray("") << absent << QStringLiteral("Expecting value: line 1 column 1 (char 0)");
        QTest::newRow("not JSON") << QByteArray("{\"last_scan\": ") << absent << QStringLiteral("Expecting value");
        // The JSON behind the mark is valid, so it is the mark alone that makes the file
        // unreadable.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"last_scan\": \"2026-12-08T19:40:03\"}") << absent
                                         << QStringLiteral("Unexpected UTF-8 BOM");
        QTest::newRow("not UTF-8") << QByteArray("{\"last_scan\": \"2026\xFF\"}") << absent << QStringLiteral("'utf-8'");
        QTest::newRow("a number") << QByteArray(R"({"last_scan": 1765219203})") << absent << QStringLiteral("last_scan is not a string");
        QTest::newRow("true") << QByteArray(R"({"last_scan": true})") << absent << QStringLiteral("last_scan is not a string");
        QTest::newRow("a list") << QByteArray(R"({"last_scan": ["2026-12-08T19:40:03"]})") << absent
                                << QStringLiteral("last_scan is not a string");
    }
    void time_read_back() {
        QFETCH(QByteArray, content);
        QFETCH(QDateTime, expected);
        QFETCH(QString, warning);
        if (content != "<none>") write_file(scan_time_path(), content);
        const LogWatch log = scan_files_log();
        const std::optional<QDateTime> read = load_persisted_last_scan();
        QCOMPARE(read.has_value(), expected.isValid());
        if (read) {
            QCOMPARE(*read, expected);
            // Equal QDateTime values mean the same instant, whatever their zones. Without this
            // check a time with Z that came back as local time would pass.
            QCOMPARE(read->timeSpec(), expected.timeSpec());
        }
        const QStringList lines = log.lines();
        if (warning.isEmpty()) {
            QCOMPARE(lines, QStringList());
        } else {
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING File della data ultima scansione non leggibile (")), qPrintable(lines[0]));
            QVERIFY2(lines[0].contains(warning), qPrintable(lines[0]));
        }
    }

    void whole_seconds_after_a_restart() {
        const QDateTime stored(QDate(2026, 12, 8), QTime(19, 40, 3, 517));
        save_persisted_last_scan(stored);
        const std::optional<QDateTime> read = load_persisted_last_scan();
        QVERIFY(read.has_value());
        QCOMPARE(read->time().msec(), 0);
        // The value read back is the stored one without its 517 milliseconds, so the two agree
        // when counted in whole seconds.
        QCOMPARE(read->toSecsSinceEpoch(), stored.toSecsSinceEpoch());
    }

    // ---- reading the index ---------------------------------------------------------

    void installed_signatures_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("warned");
        QTest::newRow("no file") << QByteArray("<none>") << QStringList() << false;
        QTest::newRow("as written") << QByteArray(R"({"signatures": ["7zip", "m\u00e9t\u00e9o", "\ud834\udd1e"]})")
                                    << QStringList{"7zip", "météo", QStringLiteral("\U0001D11E")} << false;
        // Entries that are not texts are skipped without a warning, and the repeated git is one
        // member of the set. Texts are taken as they stand: "Git " keeps its capital and its
        // space.
        QTest::newRow("repeated, other types and the empty text")
            << QByteArray(R"({"signatures": ["git", "git", 5, null, "", ["x"], "Git "]})") << QStringList{"git", "", "Git "} << false;
        QTest::newRow("not an object") << QByteArray(R"(["git"])") << QStringList() << false;
        QTest::newRow("member missing") << QByteArray(R"({"names": ["git"]})") << QStringList() << false;
        QTest::newRow("not an array") << QByteArray(R"({"signatures": "git"})") << QStringList() << false;
        QTest::newRow("not JSON") << QByteArray(R"({"signatures": ["git")") << QStringList() << true;
        // The file exists but has no content, which is reported; the row without a file gives the
        // same empty set silently.
        QTest::newRow("empty file") << QByteArray() << QStringList() << true;
    }
    void installed_signatures() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, expected);
        QFETCH(bool, warned);
        if (content != "<none>") write_file(installed_index_path(), content);
        const LogWatch log = scan_files_log();
        // Compared as sets, so the order of entries in the file does not matter.
        QCOMPARE(load_installed_signatures(), QSet<QString>(expected.cbegin(), expected.cend()));
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), warned ? 1 : 0);
        if (warned)
            QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Indice delle app installate non leggibile (Expecting")), qPrintable(lines[0]));
    }

    // The second load must see the second save: a result kept from the first load would still give
    // "one".
    void index_read_afresh_every_time() {
        save_installed_index(scanned_apps_named({"One"}));
        QCOMPARE(load_installed_signatures(), QSet<QString>{"one"});
        save_installed_index(scanned_apps_named({"Two"}));
        QCOMPARE(load_installed_signatures(), QSet<QString>{"two"});
    }

};

// The tests need no display, so a core application is created. The include below brings in the moc
// output for the class defined above.
QTEST_GUILESS_MAIN(TestScanStateFiles)
#include "tst_scan_state.moc"
