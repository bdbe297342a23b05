// The settings file: defaults, the exact bytes written, damaged and hand-edited files.

#include "core/config.h"
#include "core/config_internal.h"
#include "core/logger.h"
#include "support/data_layouts.h"
#include "support/file_permissions.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "utils/errors.h"
#include "utils/file_io.h"
#include "utils/file_io_internal.h"
#include "utils/paths.h"

#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace keelgate;
using keelgate::testing::read_file;
using keelgate::testing::write_file;

namespace {

// The bytes a save of untouched settings must produce. Called with key and value pairs, the same
// helper gives this file with those values changed, as the locked-file case does.
const QByteArray kDefaultsFile = testing::settings_file();

}  // namespace

// Qt Test calls initTestCase() once, then init() and cleanup() around each case and each data row.
// So every row starts in a fresh data folder with no settings file, while the log file is shared
// by the whole run. A case tells its own log lines from earlier ones by log_offset_ alone.
class TestConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void allowed_keys_in_field_order();
    void missing_file_gives_defaults();
    void defaults_file_exact_bytes();
    void saved_file_reads_back();
    void texts_written_raw_and_escaped();
    void kind_rule_data();
    void kind_rule();
    void sanitize_keeps_file_order();
    void unknown_key_dropped_on_next_save();
    void missing_key_written_on_next_save();
    void empty_object_is_quiet();
    void repeated_key_takes_last_value();
    void unreadable_file_data();
    void unreadable_file();
    void unreadable_file_kept_as_bad_on_save_data();
    void unreadable_file_kept_as_bad_on_save();
    void older_bad_file_replaced();
    void readable_file_not_kept_as_bad();
    void directory_in_place_of_the_file();
    void file_without_read_permission_is_never_replaced();
    void malformed_file_that_cannot_be_kept_is_never_replaced();
    void saved_once_the_file_can_be_read_again();
    void temp_file_cannot_be_created();
    void data_folder_cannot_be_made();

private:
    // (level, message) of the lines of "tarvello.config" logged since the test began.
    QList<QPair<QString, QString>> config_lines() const;
    QStringList messages(const QString& level) const;
    QStringList temp_files() const;

    // Holds the log for the whole run, apart from the data folders that come and go with each
    // case.
    QTemporaryDir log_home_;
    QString log_path_;
    // Size of the log in bytes at the point from which lines count. init() sets it, and a case
    // moves it forward after a load when only the lines of the following save are to be checked.
    qint64 log_offset_ = 0;
    // While it lives, LOCALAPPDATA names its folder; its destruction puts the former value back.
    // At most one may exist at a time, or the values would be restored in the wrong order.
    std::unique_ptr<testing::TempLocalAppData> data_home_;
    QString config_path_;
};

void TestConfig::initTestCase() {
    QVERIFY(log_home_.isValid());
    // Must come before setup_logging(), so that the log is opened in the temporary folder and not
    // among the user's own files.
    qputenv("LOCALAPPDATA", log_home_.path().toUtf8());
    setup_logging(true);
    log_path_ = get_log_file_path();
    QVERIFY(QFileInfo::exists(log_path_));
}

void TestConfig::init() {
    // The last case's folder goes first (after a failed init() no cleanup() ran), so that
    // its LOCALAPPDATA comes back before this case names its own.
    data_home_.reset();
    // The reset above can't be left to this assignment: the right side is built first, so the old
    // object would be destroyed after the new one had set LOCALAPPDATA and would overwrite it.
    data_home_ = std::make_unique<testing::TempLocalAppData>();
    QVERIFY(data_home_->isValid());
    config_path_ = get_config_path();
    QCOMPARE(config_path_, testing::program_path(data_home_->path(), QStringLiteral("Tarvello/Keelgate/config.json")));
    // Taken last, so that anything logged while the folder and path were set up doesn't count as
    // the case's own.
    log_offset_ = QFileInfo(log_path_).size();
}

void TestConfig::cleanup() {
    data_home_.reset();
}

// Reads the log file again on each call, from log_offset_ to its end, so a later call in the same
// case also sees the lines added since. Lines of other loggers are left out, which lets a case
// demand an empty list even if other parts of the program log something.
QList<QPair<QString, QString>> TestConfig::config_lines() const {
    QList<QPair<QString, QString>> out;
    for (const testing::LogRecord& r : testing::read_log_records(log_path_, log_offset_)) {
        if (r.logger == QLatin1String("tarvello.config")) out.append({r.level, r.message});
    }
    return out;
}

QStringList TestConfig::messages(const QString& level) const {
    QStringList out;
    for (const auto& [l, m] : config_lines()) {
        if (l == level) out << m;
    }
    return out;
}

// Hidden and system entries are asked for because QDir leaves them out by default, and a leftover
// temporary file must not escape the check. A folder that doesn't exist gives an empty list.
QStringList TestConfig::temp_files() const {
    return QDir(QFileInfo(config_path_).absolutePath()).entryList({QStringLiteral("config_*.tmp")}, QDir::AllEntries | QDir::Hidden | QDir::System);
}

void TestConfig::allowed_keys_in_field_order() {
    // The comparison depends on order as well as content. Other cases rely on the same order in
    // the saved file, where "theme" is the first member and "schema_version" the last.
    QCOMPARE(config::allowed_keys(),
             (QStringList{"theme", "language", "source_winget", "source_chocolatey", "primary_source", "scan_on_startup",
                          "check_updates_automatically", "check_app_updates_on_startup", "installation_mode",
                          "show_notifications", "debug_logging", "run_as_admin", "startup_dependency_check_passed",
                          "schema_version"}));
}

void TestConfig::missing_file_gives_defaults() {
    QVERIFY(!QFileInfo::exists(config_path_));
    // Starts with a value the load must not report, so the check below fails if load_settings()
    // leaves the variable alone. The other cases choose their starting state the same way.
    SettingsFileState state = SettingsFileState::Read;
    QCOMPARE(load_settings(&state), Settings());
    QCOMPARE(state, SettingsFileState::Absent);
    QCOMPARE(messages("INFO"), QStringList{"Nessun config esistente, uso i valori di default"});
    QVERIFY(messages("WARNING").isEmpty());
    QVERIFY(!QFileInfo::exists(config_path_));  // loading writes nothing
}

void TestConfig::defaults_file_exact_bytes() {
    save_settings(Settings());
    QCOMPARE(read_file(config_path_), kDefaultsFile);
    QCOMPARE(messages("DEBUG"), QStringList{"Config salvato correttamente"});
    // The whole listing is compared, so neither a temporary file nor a ".bad" copy may remain
    // beside the settings.
    QCOMPARE(QDir(QFileInfo(config_path_).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"config.json"});
}

void TestConfig::saved_file_reads_back() {
    Settings s;
    s.theme = QStringLiteral("light");
    s.language = QStringLiteral("it");
    s.source_chocolatey = false;
    s.primary_source = QStringLiteral("chocolatey");
    s.scan_on_startup = true;
    s.installation_mode = QStringLiteral("interactive");
    s.debug_logging = true;
    s.startup_dependency_check_passed = true;
    // Thirty digits fit neither a 64-bit integer nor a double without loss. The number has to
    // travel as its decimal text through save and load for the comparison below to hold.
    s.schema_version = json::Value::number(QStringLiteral("123456789012345678901234567890"));
    save_settings(s);
    SettingsFileState state = SettingsFileState::Absent;
    QCOMPARE(load_settings(&state), s);
    QCOMPARE(state, SettingsFileState::Read);
    QVERIFY(read_file(config_path_).contains("\"schema_version\": 123456789012345678901234567890\r\n}"));
    // A second save over an existing file replaces it whole.
    s.language = QStringLiteral("de");
    save_settings(s);
    QCOMPARE(load_settings().language, QStringLiteral("de"));
    QVERIFY(temp_files().isEmpty());
}

void TestConfig::texts_written_raw_and_escaped() {
    Settings s;
    // One text with every kind of character the writer treats differently: accented and Chinese
    // letters, quotes, a backslash, a tab, and a control character with no short escape.
    s.theme = QStringLiteral("M\u00e9t\u00e9o \"x\" \\ \u4e2d\t\x01");
    save_settings(s);
    const QByteArray bytes = read_file(config_path_);
    QVERIFY(bytes.startsWith("{\r\n  \"theme\": \"M\xc3\xa9t\xc3\xa9o \\\"x\\\" \\\\ \xe4\xb8\xad\\t\\u0001\",\r\n"));
    QVERIFY(!bytes.endsWith("\n"));
    QCOMPARE(load_settings().theme, s.theme);
}

// Each row puts one key with one value in the file. "taken" says whether the load accepts it;
// where it's refused, "written" is the default of that key, since that is what the next save puts
// in its place.
void TestConfig::kind_rule_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QByteArray>("written");  // the value the next save writes

    QTest::newRow("truth: true") << "debug_logging" << QByteArray("true") << true << QByteArray("true");
    // Numbers don't stand in for truth values, not even 0 and 1. With "show_notifications" the
    // refused 0 ends as true, the default, which shows that it wasn't converted.
    QTest::newRow("truth: 1 refused") << "debug_logging" << QByteArray("1") << false << QByteArray("false");
    QTest::newRow("truth: 0 refused") << "show_notifications" << QByteArray("0") << false << QByteArray("true");
    QTest::newRow("truth: text refused") << "run_as_admin" << QByteArray("\"true\"") << false << QByteArray("false");
    QTest::newRow("truth: null refused") << "source_winget" << QByteArray("null") << false << QByteArray("true");
    QTest::newRow("truth: false") << "source_winget" << QByteArray("false") << true << QByteArray("false");
    QTest::newRow("number: 2") << "schema_version" << QByteArray("2") << true << QByteArray("2");
    QTest::newRow("number: negative") << "schema_version" << QByteArray("-5") << true << QByteArray("-5");
    QTest::newRow("number: huge") << "schema_version" << QByteArray("99999999999999999999999999") << true
                                  << QByteArray("99999999999999999999999999");
    // Accepted but normalised: the sign of a zero is lost, so "-0" in the file becomes "0" at the
    // next save.
    QTest::newRow("number: -0 is 0") << "schema_version" << QByteArray("-0") << true << QByteArray("0");
    // The one mixed case: a number key also takes true and false, and keeps them as truth values
    // instead of turning them into 1 and 0.
    QTest::newRow("number: true kept as truth") << "schema_version" << QByteArray("true") << true << QByteArray("true");
    QTest::newRow("number: false kept as truth") << "schema_version" << QByteArray("false") << true << QByteArray("false");
    // The written form decides, not the value. 1.0 and 2e0 are whole numbers, but a fraction or an
    // exponent makes them the wrong kind, and the default 1 is used.
    QTest::newRow("number: 1.0 refused") << "schema_version" << QByteArray("1.0") << false << QByteArray("1");
    QTest::newRow("number: 2e0 refused") << "schema_version" << QByteArray("2e0") << false << QByteArray("1");
    // The parser itself accepts this word, so the file counts as readable and only the value is
    // refused. A parse failure would give a WARNING, which kind_rule() rules out.
    QTest::newRow("number: NaN refused") << "schema_version" << QByteArray("NaN") << false << QByteArray("1");
    QTest::newRow("number: text refused") << "schema_version" << QByteArray("\"2\"") << false << QByteArray("1");
    QTest::newRow("number: array refused") << "schema_version" << QByteArray("[2]") << false << QByteArray("1");
    // Only the kind is checked at load, not whether the text is a known choice. An unknown
    // language code or an empty source name is therefore kept and written back unchanged.
    QTest::newRow("text: xx") << "language" << QByteArray("\"xx\"") << true << QByteArray("\"xx\"");
    QTest::newRow("text: empty") << "primary_source" << QByteArray("\"\"") << true << QByteArray("\"\"");
    QTest::newRow("text: null refused") << "language" << QByteArray("null") << false << QByteArray("\"auto\"");
    QTest::newRow("text: number refused") << "theme" << QByteArray("5") << false << QByteArray("\"dark\"");
    QTest::newRow("text: truth refused") << "installation_mode" << QByteArray("true") << false << QByteArray("\"silent\"");
    QTest::newRow("text: object refused") << "language" << QByteArray("{\"a\": 1}") << false << QByteArray("\"auto\"");
    QTest::newRow("text: array refused") << "language" << QByteArray("[]") << false << QByteArray("\"auto\"");
}

void TestConfig::kind_rule() {
    QFETCH(QString, key);
    QFETCH(QByteArray, value);
    QFETCH(bool, taken);
    QFETCH(QByteArray, written);

    QVERIFY(write_file(config_path_, "{\"" + key.toUtf8() + "\": " + value + "}"));
    const Settings loaded = load_settings();
    // A value of the wrong kind doesn't make the file a damaged one: it costs a DEBUG line and
    // that single value.
    QVERIFY(messages("WARNING").isEmpty());
    QCOMPARE(messages("DEBUG"), taken ? QStringList() : QStringList{"Ignorato valore di tipo errato per " + key});
    if (!taken) QCOMPARE(loaded, Settings());

    save_settings(loaded);
    const QByteArray bytes = read_file(config_path_);
    // The line break and indent in front, and the comma or closing brace behind, tie the match to
    // a whole member. Without the end, a written "1" would also be found in "12". The brace form
    // is needed for "schema_version", which comes last and has no comma.
    const QByteArray line = "\r\n  \"" + key.toUtf8() + "\": " + written;
    QVERIFY2(bytes.contains(line + ",\r\n") || bytes.contains(line + "\r\n}"), bytes.constData());
    // What was saved must load as the same settings, also for values changed on the way, such as
    // "-0".
    QCOMPARE(load_settings(), loaded);
}

void TestConfig::sanitize_keeps_file_order() {
    // Goes straight to the filter, past load_settings(), because the order of the kept members
    // can't be seen in the finished Settings. Of the five members, "bogus" is unknown and
    // "debug_logging" holds a number, so three remain.
    const auto raw = json::parse("{\"schema_version\": 3, \"bogus\": 1, \"theme\": \"x\", \"debug_logging\": 1, \"language\": \"fr\"}");
    QVERIFY(raw);
    const json::Object kept = config::sanitize_loaded_data(raw->members());
    QStringList keys;
    for (const auto& m : kept) keys << m.first;
    QCOMPARE(keys, (QStringList{"schema_version", "theme", "language"}));
    QCOMPARE(messages("DEBUG"), (QStringList{"Ignorata chiave di config sconosciuta: bogus",
                                             "Ignorato valore di tipo errato per debug_logging"}));
}

void TestConfig::unknown_key_dropped_on_next_save() {
    // Keys are matched by exact case: "Theme" is as unknown as "window_geometry", and the theme
    // stays at its default "dark".
    QVERIFY(write_file(config_path_, "{\"language\": \"it\", \"window_geometry\": [1, 2], \"Theme\": \"light\"}"));
    const Settings s = load_settings();
    QCOMPARE(s.language, QStringLiteral("it"));
    QCOMPARE(s.theme, QStringLiteral("dark"));
    QCOMPARE(messages("DEBUG"), (QStringList{"Ignorata chiave di config sconosciuta: window_geometry",
                                             "Ignorata chiave di config sconosciuta: Theme"}));
    save_settings(s);
    const QByteArray bytes = read_file(config_path_);
    QVERIFY(!bytes.contains("window_geometry"));
    QVERIFY(!bytes.contains("Theme"));
    // Unknown keys are dropped without a copy being kept; only a file that can't be parsed as an
    // object is set aside.
    QVERIFY(!QFileInfo::exists(config_path_ + ".bad"));
}

void TestConfig::missing_key_written_on_next_save() {
    QVERIFY(write_file(config_path_, "{\"scan_on_startup\": true}"));
    Settings expected;
    expected.scan_on_startup = true;
    QCOMPARE(load_settings(), expected);
    save_settings(load_settings());
    // The copy shares its data with the constant until replace() changes it, so kDefaultsFile
    // stays intact for the other cases. Every key missing from the file must now appear with its
    // default.
    QByteArray file = kDefaultsFile;
    file.replace("\"scan_on_startup\": false", "\"scan_on_startup\": true");
    QCOMPARE(read_file(config_path_), file);
}

void TestConfig::empty_object_is_quiet() {
    QVERIFY(write_file(config_path_, "{}"));
    QCOMPARE(load_settings(), Settings());
    // Nothing is logged at all, unlike a missing file, which gives an INFO line.
    QVERIFY(config_lines().isEmpty());
}

void TestConfig::repeated_key_takes_last_value() {
    // The repeats stand apart, with another key between them, so the last one must win wherever
    // the first one stood.
    QVERIFY(write_file(config_path_, "{\"language\": \"it\", \"theme\": \"x\", \"language\": \"de\"}"));
    QCOMPARE(load_settings().language, QStringLiteral("de"));
}

// Contents that make the load give up on the whole file, with the reason it puts in its warning.
// Valid JSON that isn't an object is treated just like broken JSON.
void TestConfig::unreadable_file_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty file") << QByteArray() << "Expecting value: line 1 column 1 (char 0)";
    QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf{}")
                                     << "Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)";
    QTest::newRow("empty array") << QByteArray("[]") << "Il contenuto del config non è un oggetto JSON";
    QTest::newRow("bare number") << QByteArray("42") << "Il contenuto del config non è un oggetto JSON";
    QTest::newRow("null") << QByteArray("null") << "Il contenuto del config non è un oggetto JSON";
    QTest::newRow("cut off") << QByteArray("{\r\n  \"theme\": \"dark\",\r\n  \"lang")
                             << "Unterminated string starting at: line 3 column 3 (char 25)";
    // The literal is split because "a" is a hex digit and would be read as part of the \xe7
    // escape. The byte stands at position 18, counted from 0, and the "a" after it can't continue
    // a UTF-8 sequence.
    QTest::newRow("not UTF-8") << QByteArray("{\"language\": \"fran\xe7" "ais\"}")
                               << "'utf-8' codec can't decode byte 0xe7 in position 18: invalid continuation byte";
    QTest::newRow("trailing comma") << QByteArray("{\"theme\": \"dark\",}")
                                    << "Expecting property name enclosed in double quotes: line 1 column 18 (char 17)";
}

void TestConfig::unreadable_file() {
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    QVERIFY(write_file(config_path_, content));
    SettingsFileState state = SettingsFileState::Read;
    QCOMPARE(load_settings(&state), Settings());
    QCOMPARE(state, SettingsFileState::Malformed);
    QCOMPARE(messages("WARNING"), QStringList{"Config non leggibile o corrotto (" + reason + "), uso i default"});
    // The warning is the only line; no DEBUG or INFO line may come with it.
    QCOMPARE(config_lines().size(), 1);
    QCOMPARE(read_file(config_path_), content);  // loading never writes
}

// Qt Test finds the rows by the name of the case plus "_data", so this case needs a function of
// its own to share the table.
void TestConfig::unreadable_file_kept_as_bad_on_save_data() { unreadable_file_data(); }

void TestConfig::unreadable_file_kept_as_bad_on_save() {
    QFETCH(QByteArray, content);
    QVERIFY(write_file(config_path_, content));
    Settings s = load_settings();  // the start-up road: load, then save
    s.language = QStringLiteral("it");
    // Leaves out the warning from the load, so the only one found below is the save's own, naming
    // the kept copy.
    log_offset_ = QFileInfo(log_path_).size();
    save_settings(s);

    const QString bad = config_path_ + ".bad";
    QCOMPARE(read_file(bad), content);
    QCOMPARE(messages("WARNING"), QStringList{"Config non leggibile conservato come " + QDir::toNativeSeparators(bad)});
    QCOMPARE(load_settings(), s);
    QVERIFY(temp_files().isEmpty());
}

// Only one kept copy exists at a time: a newly damaged file replaces the older ".bad", whose
// content is lost.
void TestConfig::older_bad_file_replaced() {
    const QString bad = config_path_ + ".bad";
    QVERIFY(write_file(bad, "old broken content"));
    QVERIFY(write_file(config_path_, "{\"theme\": "));
    save_settings(load_settings());
    QCOMPARE(read_file(bad), QByteArray("{\"theme\": "));
    QCOMPARE(read_file(config_path_), kDefaultsFile);
    // The next save finds a sound file and leaves the kept copy alone.
    log_offset_ = QFileInfo(log_path_).size();
    save_settings(load_settings());
    QCOMPARE(read_file(bad), QByteArray("{\"theme\": "));
    QVERIFY(messages("WARNING").isEmpty());
}

void TestConfig::readable_file_not_kept_as_bad() {
    // One value of the wrong kind and one unknown key: both are lost at the save, yet the file
    // counts as readable and no copy of it is made.
    QVERIFY(write_file(config_path_, "{\"debug_logging\": 1, \"x\": null}"));
    save_settings(load_settings());
    QVERIFY(!QFileInfo::exists(config_path_ + ".bad"));
    QVERIFY(messages("WARNING").isEmpty());
    QCOMPARE(read_file(config_path_), kDefaultsFile);
}

void TestConfig::directory_in_place_of_the_file() {
    // A non-empty folder named "config.json" can be neither read nor replaced.
    QVERIFY(QDir().mkpath(config_path_));
    // The inner file also serves as a witness: its content is checked at the end to prove that the
    // refused save left the folder alone.
    QVERIFY(write_file(config_path_ + "/keep.txt", "precious"));

    SettingsFileState state = SettingsFileState::Read;
    QCOMPARE(load_settings(&state), Settings());
    QCOMPARE(state, SettingsFileState::Unreadable);
    // The system's wording for reading a folder differs by platform and comes from the helper. The
    // path follows in quotes with native separators, and the same text must appear in the load's
    // warning and in the save's error.
    const QString read_error = testing::folder_read_error() + ": '" + QDir::toNativeSeparators(config_path_) + "'";
    QCOMPARE(messages("WARNING"), QStringList{"Config non leggibile o corrotto (" + read_error + "), uso i default"});

    // What cannot be read is not replaced: the save is refused before anything is written,
    // and the caller is told why.
    log_offset_ = QFileInfo(log_path_).size();
    Settings s;
    s.language = QStringLiteral("fr");
    QString thrown;
    try {
        save_settings(s);
        QFAIL("save_settings did not fail");
    } catch (const OsError& e) {
        thrown = e.message();
    }
    QCOMPARE(thrown, read_error);
    // A refused save logs nothing itself; the exception is the only report, so the caller has to
    // deal with it.
    QVERIFY(config_lines().isEmpty());
    QVERIFY(temp_files().isEmpty());
    QVERIFY(QFileInfo(config_path_).isDir());
    QCOMPARE(read_file(config_path_ + "/keep.txt"), QByteArray("precious"));
    QVERIFY(!QFileInfo::exists(config_path_ + ".bad"));
}

void TestConfig::file_without_read_permission_is_never_replaced() {
    // The user's settings in a file that cannot be read now (its permissions; on Windows
    // another program's lock): the program runs on the defaults and keeps the file.
    const QByteArray users = testing::settings_file({{"language", "\"it\""}, {"scan_on_startup", "true"}});
    QVERIFY(write_file(config_path_, users));
    QString thrown;
    {
        // The lock lasts only for this block. It must be gone before the final read_file(), which
        // would otherwise be unable to read the file it compares.
        const testing::FileLocked locked(config_path_);
        // Permissions don't bind every process: a superuser on Unix can still read the file, and
        // the case would then prove nothing.
        if (!locked.ok()) QSKIP("the file cannot be made unreadable for this process");

        SettingsFileState state = SettingsFileState::Read;
        Settings s = load_settings(&state);
        QCOMPARE(s, Settings());
        QCOMPARE(state, SettingsFileState::Unreadable);
        const QString read_error = "[Errno 13] Permission denied: '" + QDir::toNativeSeparators(config_path_) + "'";
        QCOMPARE(messages("WARNING"), QStringList{"Config non leggibile o corrotto (" + read_error + "), uso i default"});

        log_offset_ = QFileInfo(log_path_).size();
        // Makes the settings differ from both the defaults and the user's file, so any write would
        // show in the bytes compared at the end.
        s.show_notifications = false;
        try {
            save_settings(s);
        } catch (const OsError& e) {
            thrown = e.message();
        }
        // Also catches a save that didn't throw: the text would still be empty and the comparison
        // would fail.
        QCOMPARE(thrown, read_error);
    }
    QVERIFY(config_lines().isEmpty());
    QVERIFY(temp_files().isEmpty());
    QVERIFY(!QFileInfo::exists(config_path_ + ".bad"));
    QCOMPARE(read_file(config_path_), users);
}

void TestConfig::malformed_file_that_cannot_be_kept_is_never_replaced() {
    const QByteArray cut = "{\r\n  \"language\": \"it\",\r\n";
    QVERIFY(write_file(config_path_, cut));
    QVERIFY(QDir().mkpath(config_path_ + ".bad/inside"));  // in the way of the copy
    Settings s = load_settings();
    log_offset_ = QFileInfo(log_path_).size();
    s.language = QStringLiteral("de");
    QString thrown;
    try {
        save_settings(s);
    } catch (const OsError& e) {
        thrown = e.message();
    }
    // The number of the error is left open and only the form is checked: "[Errno ", then the
    // settings path, an arrow and the ".bad" path. Both names show that moving the damaged file
    // aside was the step that failed, before the new settings replaced anything.
    QVERIFY2(thrown.startsWith("[Errno ") && thrown.endsWith(QStringLiteral(": '%1' -> '%2'")
                                                               .arg(QDir::toNativeSeparators(config_path_),
                                                                    QDir::toNativeSeparators(config_path_ + ".bad"))),
             qPrintable(thrown));
    QVERIFY(config_lines().isEmpty());
    QCOMPARE(read_file(config_path_), cut);
    QVERIFY(temp_files().isEmpty());
}

void TestConfig::saved_once_the_file_can_be_read_again() {
    // Another program holds "config.json" (played by a folder in its place): the save is
    // refused while it does, and goes through once the file is free.
    QVERIFY(QDir().mkpath(config_path_ + "/held"));
    Settings s;
    s.language = QStringLiteral("de");
    // No load comes before this save, so the refusal has to come from the save looking at the path
    // itself, not from a state remembered by an earlier load.
    QVERIFY_THROWS_EXCEPTION(OsError, save_settings(s));
    QVERIFY(QDir(config_path_).removeRecursively());
    // The freed path gets a sound file, so the save can replace it without setting a copy aside.
    QVERIFY(write_file(config_path_, kDefaultsFile));
    save_settings(s);
    QVERIFY(messages("ERROR").isEmpty());
    QCOMPARE(messages("DEBUG").last(), QStringLiteral("Config salvato correttamente"));
    QCOMPARE(load_settings().language, QStringLiteral("de"));
    QVERIFY(temp_files().isEmpty());
}

void TestConfig::temp_file_cannot_be_created() {
#ifdef Q_OS_UNIX
    // No settings file yet: the temporary file is the first file the save opens.
    QVERIFY(!QFileInfo::exists(config_path_));
    Settings s;
    s.language = QStringLiteral("es");

    // No descriptor can be opened.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    // Only the soft limit is lowered; the hard one is kept from the copy, since an ordinary
    // process couldn't raise it again. Descriptors already open go on working, but each new one
    // fails with error 24, too many open files.
    tight.rlim_cur = 0;
    QString thrown;
    bool failed = false;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &tight), 0);
    try {
        save_settings(s);
    } catch (const OsError& e) {
        failed = true;
        thrown = e.message();
    }
    // Restored before any result is checked: a failing check returns from the function at once,
    // and the limit would stay at 0 for the later cases. The checks below also have to open the
    // log.
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &saved), 0);

    QVERIFY(failed);
    // The "config_" in the message is the start of the temporary file's name, which shows that
    // creating that file failed.
    QVERIFY2(thrown.startsWith("[Errno 24] ") && thrown.contains("config_"), qPrintable(thrown));
    QVERIFY(config_lines().isEmpty());  // reaches the caller without a line
    QVERIFY(!QFileInfo::exists(config_path_));
    QVERIFY(temp_files().isEmpty());
#else
    QSKIP("needs a POSIX descriptor limit");
#endif
}

void TestConfig::data_folder_cannot_be_made() {
    // A file where the maker's folder belongs: the data folder cannot be created.
    const QString base = qEnvironmentVariable("LOCALAPPDATA");
    // The name has to be free first, as a file can't be written where a folder stands.
    QDir(base + "/Tarvello").removeRecursively();
    QVERIFY(write_file(base + "/Tarvello", "not a folder"));
    // Here even the load throws. A settings file that is missing or unreadable gives the defaults,
    // but a data folder that can't be made is passed on to the caller.
    QVERIFY_THROWS_EXCEPTION(OsError, load_settings());
    QVERIFY_THROWS_EXCEPTION(OsError, save_settings(Settings()));
    QVERIFY(config_lines().isEmpty());
    QCOMPARE(read_file(base + "/Tarvello"), QByteArray("not a folder"));
}

// Runs the cases with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestConfig)
#include "tst_config.moc"
