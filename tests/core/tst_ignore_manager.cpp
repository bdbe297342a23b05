// The ignore rules: the file's exact layout, the three writers, the filter of a scan
// (every row of its decision table, against a clock the test sets), the listing, the
// removal, the change signal, and the repairs: a failed source keeps "version" rules,
// changes from several threads are serialised, an unreadable file is kept, a write that
// fails changes nothing and says why.

#include "core/ignore_manager.h"
#include "core/ignore_manager_internal.h"
#include "core/logger.h"
#include "core/scanning/merge_engine.h"
#include "support/data_layouts.h"
#include "support/file_permissions.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "utils/json.h"
#include "utils/paths.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <optional>

using namespace keelgate;
using namespace keelgate::ignore_manager;
using keelgate::testing::ignore_rule;
using keelgate::testing::ignore_rules_file;
using keelgate::testing::indented_json;
using keelgate::testing::LogWatch;
using keelgate::testing::read_file;
using keelgate::testing::write_file;

namespace {

// Limits the watch to the logger of the ignore rules, so lines from other parts of the program
// don't disturb the exact comparisons.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.ignore_manager")); }

QString data_dir() { return get_app_data_dir(); }
// The name is spelled out here and not asked of the tested code, so a change of the file's name or
// place would make these tests fail.
QString rules_path() { return QDir(data_dir()).filePath(QStringLiteral("ignored_apps.json")); }
// The one place where an unreadable rule file is kept. A later unreadable file replaces the copy.
QString bad_path() { return rules_path() + QStringLiteral(".bad"); }

// Gives a record as the merge of a scan would: an absent offer means no update is known. The
// source is always winget, which matters for the rows about failed sources. The records are shared
// pointers, so a change made by the filter is visible through the test's own pointer.
MergedAppPtr app(const QString& name, const std::optional<QString>& available = std::nullopt,
                 const std::optional<QString>& version = QStringLiteral("1.0")) {
    auto a = std::make_shared<MergedApp>(MergedApp::named(name));
    a->version = version;
    a->available_version = available;
    a->sources = {QStringLiteral("winget")};
    return a;
}

QStringList names(const MergedAppList& apps) {
    QStringList out;
    for (const MergedAppPtr& a : apps) out << a->name;
    return out;
}

// Follows items(), that is the order of the file, and lets a test check order and content in one
// comparison.
QStringList keys(const IgnoreRuleMap& rules) {
    QStringList out;
    for (const auto& item : rules.items()) out << item.first;
    return out;
}

// A mistyped constant ends the whole run through qFatal() instead of giving a test a wrong time to
// work with.
UtcTime at(const char* iso) {
    const std::optional<UtcTime> t = parse_iso_datetime(QString::fromLatin1(iso));
    if (!t) qFatal("bad test time %s", iso);
    return *t;
}

// Set before main() runs. The microseconds are deliberate material for the tests at the edge: an
// expiry of .123457 is still ahead, one of .123456 is not.
const UtcTime kNow = at("2026-12-15T18:40:04.123456+00:00");

// Files and folders of the rule file's family in the data folder.
QStringList leftovers() {
    // The pattern covers the rules, the ".bad" copy and the temporary files "ignored_apps_….tmp".
    // Folders and hidden entries are listed too, so nothing can be left unnoticed, and sorting by
    // name makes the list comparable.
    return QDir(data_dir()).entryList({QStringLiteral("ignored_apps*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                      QDir::Name);
}

}  // namespace

// The tests share the data folder, the clock and one IgnoreState. Each test starts with an empty
// family of files and a clock standing at kNow. In the writers and in the removal an empty result
// means success and a text is the error, which is why so many calls are wrapped in QVERIFY(!...).
class TestIgnoreManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setup_logging(true); }

    void init() {
        set_clock([] { return kNow; });
        // Removes by pattern and not by name, because some tests leave a folder in place of the
        // file or of its copy.
        testing::remove_matching(data_dir(), {QStringLiteral("ignored_apps*")});
    }
    // Takes the test's function away before the next test. One test installs a clock that captures
    // a local counter by reference, and that must not be called after its test has ended.
    void cleanup() { set_clock({}); }

    // ---- the state object ------------------------------------------------------

    void state_exists_from_load_on_the_main_thread() {
        // Other threads emit through this object, so it has to be one and the same for each call.
        IgnoreState* state = get_ignore_state();
        QVERIFY(state);
        QCOMPARE(get_ignore_state(), state);
        // Thread affinity decides how receivers on the main thread are told of a change. Without a
        // parent the object isn't destroyed along with some other one.
        QCOMPARE(state->thread(), QCoreApplication::instance()->thread());
        QVERIFY(!state->parent());
    }


    // ---- time ------------------------------------------------------------------

    void expiry_form_data() {
        // Left what a file may contain, right the one form the program writes: UTC with "+00:00",
        // and a fraction of six digits or none.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        QTest::newRow("microseconds") << "2026-12-15T18:40:04.123456+00:00" << "2026-12-15T18:40:04.123456+00:00";
        QTest::newRow("no fraction when zero") << "2026-12-15T18:40:04Z" << "2026-12-15T18:40:04+00:00";
        // The fraction is a number of microseconds padded to six places: 70 is written as .000070,
        // not as .70.
        QTest::newRow("leading zeros of the fraction") << "2026-01-02T03:04:05.000070Z" << "2026-01-02T03:04:05.000070+00:00";
        QTest::newRow("another offset, same instant") << "2026-12-15T20:40:04.5+02:00" << "2026-12-15T18:40:04.500000+00:00";
        // 22:30 at five and a half hours behind UTC is 04:00 of the next day, which here moves the
        // month and the year as well.
        QTest::newRow("negative offset over midnight") << "2026-12-31T22:30:00-05:30" << "2027-01-01T04:00:00+00:00";
        QTest::newRow("without offset: UTC") << "2026-12-15T18:40:04" << "2026-12-15T18:40:04+00:00";
        QTest::newRow("date alone: midnight UTC") << "2026-12-15" << "2026-12-15T00:00:00+00:00";
        // The basic form without separators carries an offset of one hour, so 18:40:04 becomes
        // 17:40:04.
        QTest::newRow("basic form") << "20261215T184004+0100" << "2026-12-15T17:40:04+00:00";
        QTest::newRow("blank separator, comma") << "2026-12-15 18:40:04,25+00:00" << "2026-12-15T18:40:04.250000+00:00";
        // The seventh digit is cut off, not rounded: .1234567 gives .123456, while rounding would
        // give .123457 and move the expiry later.
        QTest::newRow("beyond six digits dropped") << "2026-12-15T18:40:04.1234567Z" << "2026-12-15T18:40:04.123456+00:00";
        QTest::newRow("hour and minute only") << "2026-12-15T18:40+00:00" << "2026-12-15T18:40:00+00:00";
        QTest::newRow("leap day") << "2028-02-29T12:00:00+00:00" << "2028-02-29T12:00:00+00:00";
    }
    void expiry_form() {
        QFETCH(QString, given);
        QFETCH(QString, written);
        // The two directions are tested as a pair, which is also how the program uses them: it
        // writes an expiry and reads it back at a later scan.
        const std::optional<UtcTime> t = parse_iso_datetime(given);
        QVERIFY(t);
        QCOMPARE(format_expiry(*t), written);
    }

    void not_a_date_time_data() {
        QTest::addColumn<QString>("given");
        // Besides plain nonsense these are near misses: 29 February of a common year, hour 24,
        // second 61, a point without digits, an offset over a day, a blank at either end, and the
        // year zero. A bare number and digits outside ASCII are refused too.
        for (const char* bad : {"", "soon", "2026-13-01T00:00:00+00:00", "2026-02-30", "2027-02-29T00:00:00Z",
                                "2026-12-15T24:00:00Z", "2026-12-15T18:60:00Z", "2026-12-15T18:40:61Z", "2026-12-15T18:40:04+",
                                "2026-12-15T18:40:04+25:00", "2026-12-15X18:40:04", "2026-12-15T18:40:04.Z",
                                "2026-12-15T18:40:04Z ", " 2026-12-15", "0000-01-01", "1700000000", "١٢٣٤-01-01"})
            QTest::newRow(bad) << QString::fromUtf8(bad);
    }
    void not_a_date_time() {
        QFETCH(QString, given);
        QVERIFY(!parse_iso_datetime(given));
    }

    // ---- loading -----------------------------------------------------------------

    void missing_or_empty_map_returns_the_given_list_data() {
        // The marker text is needed because an empty array would mean an empty file, which isn't
        // the same as none.
        QTest::addColumn<QByteArray>("content");  // "<none>": no file
        QTest::addColumn<QStringList>("log");
        QTest::newRow("no file") << QByteArray("<none>") << QStringList();
        QTest::newRow("empty object") << QByteArray("{}") << QStringList();
        // The array contains something that looks like a rule, but the outermost value must be an
        // object. Such a file counts as having no rules, without a warning.
        QTest::newRow("an array") << QByteArray(R"([{"kind": "duration", "value": null, "name": "Foo"}])") << QStringList();
        // A member needs a "kind" that is one of the known texts; a string, an unknown kind, a
        // missing one and a number all fail that.
        QTest::newRow("only members that are no rules")
            << QByteArray(R"({"foo": "x", "bar": {"kind": "other"}, "baz": {"value": null}, "qux": {"kind": 1}})") << QStringList();
        // A file starting with a byte-order mark isn't read, even though what follows it is valid.
        // This is the one row with a log line.
        QTest::newRow("byte-order mark")
            << QByteArray("\xEF\xBB\xBF{}")
            << QStringList{QStringLiteral("WARNING File delle app ignorate non leggibile (Unexpected UTF-8 BOM (decode using "
                                          "utf-8-sig): line 1 column 1 (char 0)), si riparte senza regole")};
    }
    void missing_or_empty_map_returns_the_given_list() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, log);
        if (content != "<none>") write_file(rules_path(), content);
        // Taken after the file has been written, so the comparison shows whether the filter itself
        // added or removed anything.
        const QStringList before = leftovers();
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch lines = watch();

        const MergedAppList apps{app(QStringLiteral("Foo"), QStringLiteral("2.0")), app(QStringLiteral("Bar"))};
        const MergedAppList result = apply_ignore_rules(apps);
        // isSharedWith() is stricter than equality: with no rules the very list that came in goes
        // back, without a copy of its data.
        QVERIFY(result.isSharedWith(apps));
        QCOMPARE(apps.at(0)->available_version, std::optional<QString>(QStringLiteral("2.0")));
        QCOMPARE(spy.count(), 0);
        QCOMPARE(leftovers(), before);
        if (content != "<none>") QCOMPARE(read_file(rules_path()), content);
        // Compared before the listing below, since the listing loads the file again and would add
        // a second warning in the row with the byte-order mark.
        QCOMPARE(lines.lines(), log);
        QVERIFY(list_ignored_items().isEmpty());
    }

    void load_takes_what_a_rule_needs_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<IgnoredItemView>>("expected");  // in file order (names sort the same way)
        // An absent value and a null are the same to the reader, and for a duration both mean
        // without end.
        QTest::newRow("missing value and null value are absent")
            << QByteArray(R"({"a": {"kind": "duration", "name": "A"}, "b": {"kind": "duration", "value": null, "name": "B"}})")
            << QList<IgnoredItemView>{{"a", "A", "duration", std::nullopt}, {"b", "B", "duration", std::nullopt}};
        // A listing needs something to show, so each of these unusable names is replaced by the
        // key of the member.
        QTest::newRow("name missing, null, empty, false or zero: the signature")
            << QByteArray(R"({"a1": {"kind": "version", "value": "1"}, "a2": {"kind": "version", "value": "1", "name": null},
                             "a3": {"kind": "version", "value": "1", "name": ""}, "a4": {"kind": "version", "value": "1", "name": false},
                             "a5": {"kind": "version", "value": "1", "name": 0}})")
            << QList<IgnoredItemView>{{"a1", "a1", "version", "1"}, {"a2", "a2", "version", "1"}, {"a3", "a3", "version", "1"},
                                      {"a4", "a4", "version", "1"}, {"a5", "a5", "version", "1"}};
        // The kind is matched exactly: "Version" with a capital is no rule. Unknown members inside
        // a good rule don't spoil it.
        QTest::newRow("other members ignored, members that are no rules skipped")
            << QByteArray(R"({"x": 5, "a": {"name": "A", "extra": [1], "kind": "version", "value": "2.0"}, "y": {"kind": "Version"},
                             "z": null})")
            << QList<IgnoredItemView>{{"a", "A", "version", "2.0"}};
        // Nothing is refused for its type. A number turns into its digits, true into "true", and
        // an array into its JSON text, so a rule holds texts only. A later step decides whether
        // such a text makes sense as a date or a version.
        QTest::newRow("values of other types as their JSON text")
            << QByteArray(R"({"a": {"kind": "duration", "value": 1700000000, "name": true},
                             "b": {"kind": "version", "value": [2, "x"], "name": 7}})")
            << QList<IgnoredItemView>{{"a", "true", "duration", "1700000000"}, {"b", "7", "version", R"([2, "x"])"}};
    }
    void load_takes_what_a_rule_needs() {
        QFETCH(QByteArray, content);
        QFETCH(QList<IgnoredItemView>, expected);
        write_file(rules_path(), content);
        const LogWatch log = watch();
        const IgnoreRuleMap rules = load_rules();
        // The sizes are compared first because the loop below indexes both lists with the same
        // number.
        QCOMPARE(rules.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto& [key, rule] = rules.items().at(i);
            QCOMPARE(key, expected[i].signature);
            QCOMPARE(rule.kind, expected[i].kind);
            QCOMPARE(rule.value, expected[i].value);
            QCOMPARE(rule.name, expected[i].name);
        }
        // Skipped members are passed over silently; a warning is kept for a file that can't be
        // read at all.
        QVERIFY(log.lines().isEmpty());
    }

    void members_that_are_no_rules_vanish_at_the_next_save() {
        // One good rule sits between two members that are none. A save writes back the loaded map
        // and not the old text, so whatever loading skipped is gone afterwards.
        write_file(rules_path(), R"({"x": "string", "foo": {"kind": "version", "value": "1", "name": "Foo"}, "y": {"kind": "later"}})");
        QVERIFY(!ignore_forever(*app(QStringLiteral("Bar"))));
        QCOMPARE(read_file(rules_path()), ignore_rules_file({ignore_rule("foo", "version", "\"1\"", "Foo"),
                                                   ignore_rule("bar", "duration", "null", "Bar")}));
    }

    // ---- the writers -------------------------------------------------------------------

    void writers_store_the_exact_layout() {
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch log = watch();

        // The key is the signature of the name: lower case, with blanks, points, hyphens and
        // brackets taken out, here "7zip2409x64". The value is the version on offer, not the one
        // installed.
        QVERIFY(!ignore_this_version(*app(QStringLiteral("7-Zip 24.09 (x64)"), QStringLiteral("24.09"))));
        QCOMPARE(read_file(rules_path()), ignore_rules_file({ignore_rule("7zip2409x64", "version", "\"24.09\"", "7-Zip 24.09 (x64)")}));
        QCOMPARE(spy.count(), 1);

        // Accented letters stay in the signature, "météopro", while the quotes go. In the stored
        // name the quotes are escaped for JSON.
        QVERIFY(!ignore_forever(*app(QStringLiteral("Météo \"Pro\""), QStringLiteral("3"))));
        // A time without microseconds, to see that the expiry is then written without a fraction:
        // 15 December plus 7 days gives "2026-12-22T18:40:04+00:00".
        set_clock([] { return at("2026-12-15T18:40:04Z"); });
        QVERIFY(!ignore_for_days(*app(QStringLiteral("Thunderbird")), 7));
        set_clock([] { return kNow; });
        // The period is counted in days, not in calendar years. No leap day lies in these 365
        // days, so the date is the same one year later, and the microseconds of the clock are
        // kept.
        QVERIFY(!ignore_for_days(*app(QStringLiteral("Git")), 365));

        // New rules go to the end of the file, so the layout shows the order of the four calls.
        QCOMPARE(read_file(rules_path()),
                 ignore_rules_file({ignore_rule("7zip2409x64", "version", "\"24.09\"", "7-Zip 24.09 (x64)"),
                          ignore_rule("météopro", "duration", "null", "Météo \\\"Pro\\\""),
                          ignore_rule("thunderbird", "duration", "\"2026-12-22T18:40:04+00:00\"", "Thunderbird"),
                          ignore_rule("git", "duration", "\"2027-12-15T18:40:04.123456+00:00\"", "Git")}));
        QVERIFY(read_file(rules_path()).contains("\"m\xC3\xA9t\xC3\xA9opro\""));  // raw UTF-8, no \u escapes
        // One signal for each of the four saves.
        QCOMPARE(spy.count(), 4);
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("INFO Ignorata la versione 24.09 di '7-Zip 24.09 (x64)'"),
                                           QStringLiteral("INFO 'Météo \"Pro\"' ignorata per sempre"),
                                           QStringLiteral("INFO 'Thunderbird' ignorata per 7 giorni (fino a 2026-12-22)"),
                                           QStringLiteral("INFO 'Git' ignorata per 365 giorni (fino a 2027-12-15)")}));
        QCOMPARE(leftovers(), QStringList{QStringLiteral("ignored_apps.json")});  // no temporary file left
    }

    void ignoring_a_version_without_offer_does_nothing_data() {
        QTest::addColumn<std::optional<QString>>("available");
        // Both an absent and an empty offer leave nothing to ignore. The call returns no error,
        // because the command had nothing to do and did not fail.
        QTest::newRow("absent") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>(QString());
    }
    void ignoring_a_version_without_offer_does_nothing() {
        QFETCH(std::optional<QString>, available);
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch log = watch();
        QVERIFY(!ignore_this_version(*app(QStringLiteral("Foo"), available)));
        // Not even an empty rule file is created.
        QVERIFY(!QFileInfo::exists(rules_path()));
        QCOMPARE(spy.count(), 0);
        QVERIFY(log.lines().isEmpty());
    }

    void removing_several_rules_at_once_keeps_the_order() {
        IgnoreRuleMap rules;
        for (const char* key : {"a", "b", "c", "d", "e"})
            rules.insert(QString::fromLatin1(key), IgnoreRule{QStringLiteral("duration"), std::nullopt, QString::fromLatin1(key)});
        // The list may hold an unknown key and the same key twice; both are harmless, and the
        // order given doesn't matter.
        rules.remove_all({QStringLiteral("d"), QStringLiteral("b"), QStringLiteral("x"), QStringLiteral("b")});
        QCOMPARE(keys(rules), (QStringList{"a", "c", "e"}));
        QVERIFY(!rules.find(QStringLiteral("b")));
        // "e" was the fifth rule and is now the third. Finding it by key shows that the lookup
        // follows the rules that moved up.
        QCOMPARE(rules.find(QStringLiteral("e"))->name, QStringLiteral("e"));
        // Inserting a known key replaces the rule where it stands, a new key is added at the end.
        // Hence "c" stays second although it was inserted last but one.
        rules.insert(QStringLiteral("c"), IgnoreRule{QStringLiteral("version"), QStringLiteral("2"), QStringLiteral("C")});
        rules.insert(QStringLiteral("f"), IgnoreRule{QStringLiteral("version"), QStringLiteral("1"), QStringLiteral("F")});
        QCOMPARE(keys(rules), (QStringList{"a", "c", "e", "f"}));
        QCOMPARE(rules.find(QStringLiteral("c"))->kind, QStringLiteral("version"));
        QVERIFY(rules.remove(QStringLiteral("a")));
        // The same check after a single removal: "f" has moved from the fourth place to the third.
        QCOMPARE(rules.find(QStringLiteral("f"))->name, QStringLiteral("F"));
        // Removing nothing is allowed and leaves the map as it is.
        rules.remove_all({});
        QCOMPARE(keys(rules), (QStringList{"c", "e", "f"}));
    }

    void replacing_a_rule_keeps_its_place() {
        QVERIFY(!ignore_forever(*app(QStringLiteral("Alpha"))));
        QVERIFY(!ignore_this_version(*app(QStringLiteral("Beta"), QStringLiteral("2.0"))));
        QVERIFY(!ignore_forever(*app(QStringLiteral("Gamma"))));
        // Same signature, another spelling of the name: the rule is replaced in place.
        QVERIFY(!ignore_for_days(*app(QStringLiteral("BETA")), 30));
        QCOMPARE(read_file(rules_path()),
                 ignore_rules_file({ignore_rule("alpha", "duration", "null", "Alpha"),
                          ignore_rule("beta", "duration", "\"2027-01-14T18:40:04.123456+00:00\"", "BETA"),
                          ignore_rule("gamma", "duration", "null", "Gamma")}));
        // The change of kind works the other way too, from a duration to a version, again without
        // moving the rule.
        QVERIFY(!ignore_this_version(*app(QStringLiteral("Alpha"), QStringLiteral("1.5"))));
        QCOMPARE(keys(load_rules()), (QStringList{"alpha", "beta", "gamma"}));
        QCOMPARE(load_rules().find(QStringLiteral("alpha"))->kind, QStringLiteral("version"));
    }

    // A rule file that cannot be written: every command that writes it reports why, and
    // nothing changes (no info line, no change announced, the file as it was).
    void failed_save_changes_nothing_data() {
        // Four commands, one path for saving: the row only picks which of them runs.
        QTest::addColumn<QString>("command");
        QTest::newRow("ignore forever") << QStringLiteral("forever");
        QTest::newRow("ignore for 30 days") << QStringLiteral("days");
        QTest::newRow("ignore this version") << QStringLiteral("version");
        QTest::newRow("remove a rule") << QStringLiteral("remove");
    }
    void failed_save_changes_nothing() {
        QFETCH(QString, command);
        // The rule for "foo" gives the removal something to remove; without it that command would
        // have nothing to save and couldn't fail.
        const QByteArray before = ignore_rules_file({ignore_rule("foo", "duration", "null", "Foo")});
        write_file(rules_path(), before);
        // The rules can be read, not written.
        std::optional<testing::SavesRefused> refused(std::in_place, rules_path());
        // Some processes can write regardless of the permissions, and then the case can't be
        // produced.
        if (!refused->ok()) QSKIP("a save cannot be made to fail for this process");
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch log = watch();

        // The offer is needed for the "version" row: without one ignore_this_version() would
        // return early and report no error.
        const MergedAppPtr bar = app(QStringLiteral("Bar"), QStringLiteral("2.0"));
        std::optional<QString> error;
        // Exactly one of the four conditions holds in each row. Were the command misspelled, error
        // would stay empty and the check below would fail.
        if (command == QLatin1String("forever")) error = ignore_forever(*bar);
        if (command == QLatin1String("days")) error = ignore_for_days(*bar, 30);
        if (command == QLatin1String("version")) error = ignore_this_version(*bar);
        if (command == QLatin1String("remove")) error = remove_ignored_item(QStringLiteral("foo"));
        // The refusal lasts as long as this object. It ends before the checks, so they look at the
        // folder in its normal state.
        refused.reset();

        QVERIFY(error.has_value());
        // The temporary file is named: the one that could not be made, or the one that
        // could not be moved over the rules.
        const QString temp_file = QDir::toNativeSeparators(QDir(data_dir()).filePath(QStringLiteral("ignored_apps_")));
        // The text gives the system's reason first and then the path. Since the temporary name has
        // a varying part, only its beginning "ignored_apps_" and its end ".tmp" are compared.
        QVERIFY2(error->startsWith(testing::SavesRefused::error_start() + temp_file) && error->contains(QStringLiteral(".tmp'")),
                 qPrintable(*error));
        // The log gets the same text as the caller, behind a fixed introduction, and the usual
        // info line of the command is missing.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("ERROR Impossibile salvare le regole delle app ignorate: ") + *error});
        QCOMPARE(spy.count(), 0);
        QCOMPARE(read_file(rules_path()), before);
        QCOMPARE(leftovers(), QStringList{QStringLiteral("ignored_apps.json")});
    }

    void failed_move_leaves_no_temporary_file() {
        // A folder with content where the file should be: it cannot be read nor replaced.
        QVERIFY(QDir(data_dir()).mkpath(QStringLiteral("ignored_apps.json/inside")));
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch log = watch();
        const std::optional<QString> error = ignore_forever(*app(QStringLiteral("Foo")));
        QVERIFY(error.has_value());
        // This time the temporary file could be written, and the failure comes only when it's
        // moved over the rules.
        QVERIFY2(error->startsWith(testing::folder_replace_error() + QStringLiteral(": '")), qPrintable(*error));
        const QStringList lines = log.lines();
        // Every writer loads before it saves. Hence the warning about the unreadable "file" comes
        // first and the error of the save second.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING File delle app ignorate non leggibile (") + testing::folder_read_error() + QStringLiteral(": '")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("ERROR Impossibile salvare le regole delle app ignorate: ") + *error);
        QCOMPARE(spy.count(), 0);
        // No ".bad" entry appears either: the folder in the way is neither copied nor renamed.
        QCOMPARE(leftovers(), QStringList{QStringLiteral("ignored_apps.json")});  // the temporary file went away
        QVERIFY(QFileInfo(rules_path()).isDir());
    }

    // ---- the filter of a scan ----------------------------------------------------------------

    void decision_table_data() {
        // The number at the start of each row's name is the row of the decision table. Three
        // outcomes are checked separately: whether the application is shown, what it offers
        // afterwards, and whether the rule stays in the file.
        QTest::addColumn<QByteArray>("rule");                 // the rule object for "foo", or empty: none
        QTest::addColumn<std::optional<QString>>("offered");  // Foo's available version before
        QTest::addColumn<bool>("shown");
        QTest::addColumn<std::optional<QString>>("after");  // Foo's available version after
        QTest::addColumn<bool>("kept");

        using V = std::optional<QString>;
        // The values get their exact type here, since QTest's operator<< has to match the type of
        // the column and a plain text would not.
        const V none;
        const V v20 = QStringLiteral("2.0");
        const V v21 = QStringLiteral("2.1");

        QTest::newRow("1 no rule") << QByteArray() << v20 << true << v20 << false;
        // A hidden application keeps its offer. Only its place in the result is lost.
        QTest::newRow("2 for ever (null)") << QByteArray(R"({"kind": "duration", "value": null, "name": "Foo"})") << v20 << false
                                           << v20 << true;
        QTest::newRow("2 for ever (no value member)") << QByteArray(R"({"kind": "duration", "name": "Foo"})") << none << false
                                                      << none << true;
        // An expiry that can't be read doesn't hide anything: the application is shown and the
        // rule is dropped, so a damaged rule can't hide it for good.
        QTest::newRow("3 unreadable expiry") << QByteArray(R"({"kind": "duration", "value": "next week", "name": "Foo"})") << v20
                                             << true << v20 << false;
        // The number has been turned into its digits while loading, and those are no date-time, so
        // it ends like the row above.
        QTest::newRow("3 expiry that is a number") << QByteArray(R"({"kind": "duration", "value": 1893456000, "name": "Foo"})")
                                                   << v20 << true << v20 << false;
        QTest::newRow("4 expiry a microsecond ahead")
            << QByteArray(R"({"kind": "duration", "value": "2026-12-15T18:40:04.123457+00:00", "name": "Foo"})") << v20 << false
            << v20 << true;
        // 20:40:04.123457 two hours ahead of UTC is 18:40:04.123457, one microsecond after the
        // clock. Instants are compared and not texts.
        QTest::newRow("4 expiry ahead, another offset")
            << QByteArray(R"({"kind": "duration", "value": "2026-12-15T20:40:04.123457+02:00", "name": "Foo"})") << v20 << false
            << v20 << true;
        QTest::newRow("4 expiry ahead, without offset (UTC)")
            << QByteArray(R"({"kind": "duration", "value": "2026-12-15T19:00:00", "name": "Foo"})") << v20 << false << v20 << true;
        // The limit belongs to the past: a rule holds only while its expiry is later than now, and
        // an equal time removes it.
        QTest::newRow("5 expiry equal to now")
            << QByteArray(R"({"kind": "duration", "value": "2026-12-15T18:40:04.123456+00:00", "name": "Foo"})") << v20 << true
            << v20 << false;
        // 13:10:04.123456 plus five and a half hours is exactly the time of the clock.
        QTest::newRow("5 expiry equal to now, another offset")
            << QByteArray(R"({"kind": "duration", "value": "2026-12-15T13:10:04.123456-05:30", "name": "Foo"})") << v20 << true
            << v20 << false;
        QTest::newRow("5 expiry passed") << QByteArray(R"({"kind": "duration", "value": "2026-12-01T00:00:00+00:00", "name": "Foo"})")
                                         << none << true << none << false;
        // A version rule doesn't hide the application, it takes the offer away. The rule must
        // stay, or the same update would be back at the next scan.
        QTest::newRow("6 same version") << QByteArray(R"({"kind": "version", "value": "2.0", "name": "Foo"})") << v20 << true << none
                                        << true;
        // Absent equals absent, so a version rule without a value matches an application without
        // an offer and is kept.
        QTest::newRow("6 both absent") << QByteArray(R"({"kind": "version", "value": null, "name": "Foo"})") << none << true << none
                                       << true;
        // A newer offer is what the user wanted to hear of: it stays in the record, and the rule
        // has served its purpose.
        QTest::newRow("7 another version") << QByteArray(R"({"kind": "version", "value": "2.0", "name": "Foo"})") << v21 << true
                                           << v21 << false;
        // With no offer and all sources complete, the ignored version is no longer there to be
        // ignored, and the rule goes. Failed sources change this case, as tested further below.
        QTest::newRow("7 no version offered") << QByteArray(R"({"kind": "version", "value": "2.0", "name": "Foo"})") << none << true
                                              << none << false;
        // Versions are compared as texts. "2.0.0" and "2.0" are different, however a version
        // comparison would see them.
        QTest::newRow("7 no exact text match") << QByteArray(R"({"kind": "version", "value": "2.0.0", "name": "Foo"})") << v20
                                               << true << v20 << false;
    }
    void decision_table() {
        QFETCH(QByteArray, rule);
        QFETCH(std::optional<QString>, offered);
        QFETCH(bool, shown);
        QFETCH(std::optional<QString>, after);
        QFETCH(bool, kept);

        // An unrelated rule whose application is not in the scan, even though it has expired.
        const QByteArray other = R"("gone": {"kind": "duration", "value": "2000-01-01T00:00:00+00:00", "name": "Gone"})";
        // The unrelated rule comes first, and the rule of the row is added only when there is one.
        // The file is written in the program's own layout, so that it can be compared byte for
        // byte after a rewrite.
        write_file(rules_path(), indented_json("{" + other + (rule.isEmpty() ? "" : ", \"foo\": " + rule) + "}"));
        const QByteArray before = read_file(rules_path());
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch log = watch();

        const MergedAppPtr foo = app(QStringLiteral("Foo"), offered);
        const MergedAppPtr bar = app(QStringLiteral("Bar"), QStringLiteral("9"));
        // The order is Bar, Foo, and the result has to keep it; Bar has no rule and must come
        // through untouched in all rows.
        const MergedAppList result = apply_ignore_rules({bar, foo});

        QCOMPARE(names(result), shown ? QStringList({"Bar", "Foo"}) : QStringList({"Bar"}));
        if (shown) QCOMPARE(result.at(1).get(), foo.get());  // the record itself, not a copy
        QCOMPARE(foo->available_version, after);
        QCOMPARE(bar->available_version, std::optional<QString>(QStringLiteral("9")));
        const bool had_rule = !rule.isEmpty();
        // The file is written only if a rule was dropped. Kept rules and a scan without matching
        // rules cause neither a save nor a signal.
        if (kept || !had_rule) {
            QCOMPARE(read_file(rules_path()), before);  // nothing written
            QCOMPARE(spy.count(), 0);
        } else {
            // The filter judges only rules whose application is in the scan. "gone" expired long
            // ago but stays, since its application wasn't seen.
            QCOMPARE(keys(load_rules()), QStringList{QStringLiteral("gone")});
            QCOMPARE(read_file(rules_path()), indented_json("{" + other + "}"));
            QCOMPARE(spy.count(), 1);
        }
        QVERIFY(log.lines().isEmpty());
    }

    void several_stale_rules_one_save_one_signal() {
        // Three of the five rules are stale, each for another reason: A offers 2 and not 1, B has
        // expired, and C has no readable expiry. D's version matches and Hidden has no end, so
        // these two stay.
        write_file(rules_path(), indented_json(R"({"a": {"kind": "version", "value": "1", "name": "A"},
                                               "hidden": {"kind": "duration", "value": null, "name": "Hidden"},
                                               "b": {"kind": "duration", "value": "2020-01-01T00:00:00+00:00", "name": "B"},
                                               "c": {"kind": "duration", "value": "garbage", "name": "C"},
                                               "d": {"kind": "version", "value": "5", "name": "D"}})"));
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        // The stale rules are gathered during the pass and removed together at the end. "a" offers
        // nothing and finds A's rule stale as well, so the same key comes up twice.
        const MergedAppList apps{app("A", QStringLiteral("2")), app("B"), app("C"), app("D", QStringLiteral("5")), app("Hidden"),
                                 app("a")};  // "a" has A's signature: listed twice for removal
        const MergedAppList result = apply_ignore_rules(apps);
        QCOMPARE(names(result), (QStringList{"A", "B", "C", "D", "a"}));
        QCOMPARE(keys(load_rules()), (QStringList{"hidden", "d"}));
        // Three removals, but one save and one signal, so a listener reloads once per scan.
        QCOMPARE(spy.count(), 1);
        // apps and result share the records, so the offer taken from D is gone from the caller's
        // list too.
        QVERIFY(!apps.at(3)->available_version);
    }

    void clock_is_read_once_per_pass() {
        write_file(rules_path(), indented_json(R"({"a": {"kind": "duration", "value": "2026-12-15T18:40:05+00:00", "name": "A"},
                                               "b": {"kind": "duration", "value": "2026-12-15T18:40:05+00:00", "name": "B"}})"));
        // Has to outlive each call of the clock, which holds it by reference; cleanup() replaces
        // that clock.
        std::atomic<int> calls = 0;
        set_clock([&calls] {
            // The first reading is before the expiry, any later one after it.
            return calls++ == 0 ? at("2026-12-15T18:40:04Z") : at("2026-12-15T18:40:06Z");
        });
        // Both rules end at 18:40:05. If the clock were read anew for each application, A would be
        // hidden at :04, but B would be shown at :06 and lose its rule.
        QCOMPARE(names(apply_ignore_rules({app("A"), app("B")})), QStringList());
        QCOMPARE(calls.load(), 1);
    }

    // A source that did not run to its end offers nothing this time; that says nothing
    // about the version the user ignored.
    void failed_source_keeps_version_rules_data() {
        // The first column lists the sources that didn't finish, the second what Foo offers, the
        // third whether Foo's version rule survives.
        QTest::addColumn<QStringList>("incomplete");
        QTest::addColumn<std::optional<QString>>("offered");
        QTest::addColumn<bool>("kept");
        QTest::newRow("all sources ran: removed") << QStringList() << std::optional<QString>() << false;
        QTest::newRow("winget failed, nothing offered: kept") << QStringList{"winget"} << std::optional<QString>() << true;
        // Foo comes from winget alone, yet a failed chocolatey keeps its rule too: one incomplete
        // source is enough, whichever it is. An empty offer counts as none.
        QTest::newRow("chocolatey failed, empty offer: kept") << QStringList{"chocolatey"} << std::optional<QString>(QString()) << true;
        // A real offer of another version is proof on its own, so here the failure of the source
        // makes no difference.
        QTest::newRow("winget failed, another version offered: removed")
            << QStringList{"winget"} << std::optional<QString>(QStringLiteral("2.1")) << false;
    }
    void failed_source_keeps_version_rules() {
        QFETCH(QStringList, incomplete);
        QFETCH(std::optional<QString>, offered);
        QFETCH(bool, kept);
        // The expired rule for Bar is in every row. It shows that only version rules get the
        // benefit of the doubt.
        write_file(rules_path(), indented_json(R"({"foo": {"kind": "version", "value": "2.0", "name": "Foo"},
                                               "bar": {"kind": "duration", "value": "2020-01-01T00:00:00Z", "name": "Bar"}})"));
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        // The filter learns of the failed sources only through this object. The calls without one
        // elsewhere in these tests behave as if every source had run.
        IgnoreScanContext context;
        context.incomplete_sources = incomplete;
        const MergedAppPtr foo = app("Foo", offered);
        const LogWatch log = watch();
        const MergedAppList result = apply_ignore_rules({foo, app("Bar")}, context);
        QCOMPARE(names(result), (QStringList{"Foo", "Bar"}));
        QCOMPARE(foo->available_version, offered);
        // The expired duration rule goes whatever the sources did.
        QCOMPARE(keys(load_rules()), kept ? QStringList{"foo"} : QStringList());
        // One in each row, because Bar's rule goes each time, with or without Foo's.
        QCOMPARE(spy.count(), 1);
        // The filter writes no log line of its own, whichever way a rule went.
        QVERIFY(log.lines().isEmpty());
    }

    void changed_comes_from_the_thread_that_changed_the_file() {
        // Version 1 is ignored and the worker will offer 2. The rule is dropped, and that removal
        // sends the signal.
        write_file(rules_path(), indented_json(R"({"foo": {"kind": "version", "value": "1", "name": "Foo"}})"));
        // Written on the worker and read here without a lock. This works because the reading comes
        // after wait() has seen the worker finish.
        QThread* emitted_on = nullptr;
        QThread* received_on = nullptr;
        int received = 0;
        QObject receiver;  // lives on this (the GUI) thread
        // A direct connection runs the function on the thread that emits, whatever thread the
        // object belongs to, and so reveals the emitter.
        const auto direct = connect(get_ignore_state(), &IgnoreState::changed, get_ignore_state(),
                                    [&] { emitted_on = QThread::currentThread(); }, Qt::DirectConnection);
        // With the default connection type Qt compares the emitting thread with that of the
        // receiver. They differ, so the call is queued, and a listener on the main thread can use
        // this safely only with its event loop running.
        connect(get_ignore_state(), &IgnoreState::changed, &receiver, [&] {
            received_on = QThread::currentThread();
            ++received;
        });
        std::unique_ptr<QThread> worker(QThread::create([] { apply_ignore_rules({app("Foo", QStringLiteral("2"))}); }));
        worker->start();
        // wait() blocks without running this thread's event loop, so the queued call can't have
        // been delivered by the next checks.
        QVERIFY(worker->wait(60000));
        QCOMPARE(emitted_on, worker.get());
        QCOMPARE(received, 0);  // queued: not yet delivered
        // This one does run the event loop while it waits, and the queued call arrives here.
        QTRY_COMPARE_WITH_TIMEOUT(received, 1, 30000);
        QCOMPARE(received_on, QThread::currentThread());
        // The context of this connection is the IgnoreState, which lives on after the test, while
        // the function refers to a local variable. The other connection ends by itself when
        // receiver is destroyed.
        disconnect(direct);
    }

    // ---- listing and removal ----------------------------------------------------------

    void listing_is_sorted_by_lower_case_name() {
        // Deliberately out of order, with mixed case, one rule without a name and one with an
        // accent. The keys are taken as they stand, so "Zed" keeps its capital.
        write_file(rules_path(), indented_json(R"({"zeta": {"kind": "duration", "value": null, "name": "zeta"},
                                               "beta": {"kind": "version", "value": "2", "name": "beta"},
                                               "alpha1": {"kind": "duration", "value": null, "name": "Alpha"},
                                               "élan": {"kind": "duration", "value": null, "name": "Élan"},
                                               "alpha2": {"kind": "duration", "value": null, "name": "alpha"},
                                               "anon": {"kind": "version", "value": "3"},
                                               "Zed": {"kind": "duration", "value": "2030-01-01T00:00:00+00:00", "name": "Zed"},
                                               "alpha3": {"kind": "duration", "value": null, "name": "ALPHA"}})"));
        const QByteArray before = read_file(rules_path());
        const QList<IgnoredItemView> items = list_ignored_items();
        // The three spellings of "alpha" are equal in lower case and appear in the order of the
        // file. Comparison goes by character code and not by the rules of a language: "élan" would
        // otherwise stand before "zeta".
        const QList<IgnoredItemView> expected{
            {"alpha1", "Alpha", "duration", std::nullopt}, {"alpha2", "alpha", "duration", std::nullopt},
            {"alpha3", "ALPHA", "duration", std::nullopt}, {"anon", "anon", "version", "3"},
            {"beta", "beta", "version", "2"},
            {"Zed", "Zed", "duration", "2030-01-01T00:00:00+00:00"},  // a capital among the lower-case letters
            {"zeta", "zeta", "duration", std::nullopt},
            {"élan", "Élan", "duration", std::nullopt},  // é comes after every ASCII letter
        };
        QCOMPARE(items.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(items[i].signature, expected[i].signature);
            QCOMPARE(items[i].name, expected[i].name);
            QCOMPARE(items[i].kind, expected[i].kind);
            QCOMPARE(items[i].value, expected[i].value);
        }
        // Sorting happens on the way out; the file keeps its own order.
        QCOMPARE(read_file(rules_path()), before);
    }

    void removing_a_rule() {
        QVERIFY(!ignore_forever(*app("Alpha")));
        QVERIFY(!ignore_forever(*app("Beta")));
        // Made after the two writers, so the counts below belong to the removals alone.
        QSignalSpy spy(get_ignore_state(), &IgnoreState::changed);
        const LogWatch log = watch();

        QVERIFY(!remove_ignored_item(QStringLiteral("alpha")));
        QCOMPARE(read_file(rules_path()), ignore_rules_file({ignore_rule("beta", "duration", "null", "Beta")}));
        QCOMPARE(spy.count(), 1);

        const QByteArray before = read_file(rules_path());
        // An unknown signature isn't an error. Nothing is written, announced or logged, and a
        // caller can't tell this from a removal by the result.
        QVERIFY(!remove_ignored_item(QStringLiteral("Beta")));  // signatures are exact
        QVERIFY(!remove_ignored_item(QStringLiteral("alpha")));
        QCOMPARE(read_file(rules_path()), before);
        QCOMPARE(spy.count(), 1);

        QVERIFY(!remove_ignored_item(QStringLiteral("beta")));
        QCOMPARE(read_file(rules_path()), QByteArray("{}"));  // an emptied map stays as a file
        QCOMPARE(spy.count(), 2);
        QCOMPARE(log.lines(), (QStringList{QStringLiteral("INFO Rimossa la regola 'ignora' per la firma 'alpha'"),
                                           QStringLiteral("INFO Rimossa la regola 'ignora' per la firma 'beta'")}));
    }

    // ---- an unreadable file is kept -----------------------------------------------------

    void unreadable_file_is_kept_before_it_is_replaced_data() {
        // The second column is the beginning of the reason that the warning must give in brackets.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Cut off before its closing braces, as a file looks when writing it was interrupted.
        QTest::newRow("not JSON") << QByteArray("{\"foo\": {\"kind\": \"version\", \"value\": \"1\"") << QStringLiteral("Expecting ");
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"foo\": {\"kind\": \"duration\"}}")
                                         << QStringLiteral("Unexpected UTF-8 BOM");
        // The byte E9 followed by a quote isn't valid UTF-8, so decoding already fails before the
        // JSON is looked at.
        QTest::newRow("not UTF-8") << QByteArray("{\"caf\xE9\": {\"kind\": \"duration\"}}") << QString();
    }
    void unreadable_file_is_kept_before_it_is_replaced() {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        write_file(rules_path(), content);
        // An earlier copy is in place, to see when it gets overwritten and when it doesn't.
        write_file(bad_path(), "an older copy");

        // Reading alone changes nothing.
        QVERIFY(apply_ignore_rules({app("Foo", QStringLiteral("1"))}).size() == 1);
        QVERIFY(list_ignored_items().isEmpty());
        // The unreadable file loads as an empty map, so "foo" isn't found in it and nothing has to
        // be saved. That's why the removal leaves the file alone.
        QVERIFY(!remove_ignored_item(QStringLiteral("foo")));
        QCOMPARE(read_file(rules_path()), content);
        QCOMPARE(read_file(bad_path()), QByteArray("an older copy"));

        const LogWatch log = watch();
        // The first command that really saves: it loads, keeps the unreadable file as the copy,
        // and only then puts the new rules in its place.
        QVERIFY(!ignore_forever(*app("Bar")));
        QCOMPARE(read_file(rules_path()), ignore_rules_file({ignore_rule("bar", "duration", "null", "Bar")}));
        QCOMPARE(read_file(bad_path()), content);
        const QStringList lines = log.lines();
        // One line for each step, in order: reading failed, the old content was kept, the rule was
        // stored.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING File delle app ignorate non leggibile (") + reason), qPrintable(lines[0]));
        QVERIFY2(lines[0].endsWith(QStringLiteral("), si riparte senza regole")), qPrintable(lines[0]));
        QVERIFY2(lines[1].startsWith(QStringLiteral("WARNING File delle app ignorate non leggibile (") + reason), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(") conservato come '%1' prima di sostituirlo").arg(QDir::toNativeSeparators(bad_path()))),
                 qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("INFO 'Bar' ignorata per sempre"));

        // A readable file is replaced without a copy.
        QVERIFY(!ignore_forever(*app("Baz")));
        // A copy at every save would replace the user's unreadable rules with the small new file,
        // and the one chance to recover them by hand would be gone.
        QCOMPARE(read_file(bad_path()), content);
        QCOMPARE(leftovers(), (QStringList{"ignored_apps.json", "ignored_apps.json.bad"}));
    }

    void valid_json_of_another_shape_is_replaced_without_a_copy() {
        // Readable JSON, only not an object. It loads as no rules without a warning, and it isn't
        // kept, because the copy is made only for content that couldn't be read.
        write_file(rules_path(), "[1, 2]");
        const LogWatch log = watch();
        QVERIFY(!ignore_forever(*app("Bar")));
        QCOMPARE(read_file(rules_path()), ignore_rules_file({ignore_rule("bar", "duration", "null", "Bar")}));
        QVERIFY(!QFileInfo::exists(bad_path()));
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO 'Bar' ignorata per sempre")});
    }

    void a_copy_that_cannot_be_kept_stops_the_save() {
        write_file(rules_path(), "not json");
        // The folder isn't empty, so the copy can't take its place.
        QVERIFY(QDir(data_dir()).mkpath(QStringLiteral("ignored_apps.json.bad/inside")));  // in the way of the copy
        const LogWatch log = watch();
        QVERIFY(ignore_forever(*app("Bar")).has_value());
        // The copy comes before the replacement, so if it fails, the save is given up while the
        // old content is still there.
        QCOMPARE(read_file(rules_path()), QByteArray("not json"));
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 2);  // the load's warning and the error: no info line
        QVERIFY2(lines[1].startsWith(QStringLiteral("ERROR Impossibile salvare le regole delle app ignorate: ")), qPrintable(lines[1]));
        // The error names the copy as the obstacle, not the rule file, so the user knows which
        // entry to remove.
        QVERIFY2(lines[1].contains(QStringLiteral("ignored_apps.json.bad")), qPrintable(lines[1]));
        QCOMPARE(leftovers(), (QStringList{"ignored_apps.json", "ignored_apps.json.bad"}));
    }

    // ---- changes from several threads at once ---------------------------------------------

    // A user adding and removing rules on one thread while scans on two others keep
    // storing and dropping stale rules: every change lands, none is lost.
    void concurrent_changes_lose_no_rule() {
        constexpr int kRounds = 60;
        // QVERIFY only returns from the function it stands in, so the threads set this flag and
        // the main thread checks it after all of them have ended.
        std::atomic<bool> failed = false;
        auto user = [&] {
            for (int i = 0; i < kRounds; ++i) {
                if (ignore_forever(*app(QStringLiteral("User %1").arg(i)))) failed = true;
                // Every third round, 20 in all, also stores a rule and removes it at once. Between
                // these two calls the scans may write the file, and the removal must still find
                // its rule.
                if (i % 3 == 0 && ignore_this_version(*app(QStringLiteral("Drop %1").arg(i), QStringLiteral("1.0")))) failed = true;
                if (i % 3 == 0 && remove_ignored_item(QStringLiteral("drop%1").arg(i))) failed = true;
                // "User 0" is stored before the first listing and nobody removes it, so an empty
                // list would mean a lost rule or a half-written file.
                if (list_ignored_items().isEmpty()) failed = true;
            }
        };
        auto scan = [&](const QString& prefix) {
            // The inner function runs on its thread after scan() has returned, so it takes a copy
            // of prefix, which may refer to a temporary. failed belongs to the test and outlives
            // the threads.
            return [&failed, prefix] {
                for (int i = 0; i < kRounds; ++i) {
                    const QString name = prefix + QString::number(i);
                    // The two prefixes give different signatures, such as "scana0" and "scanb0".
                    // The scans therefore compete for the file but not for a rule.
                    if (ignore_this_version(*app(name, QStringLiteral("1.0")))) failed = true;
                    // The next scan offers another version: the rule is stale and goes.
                    const MergedAppList result = apply_ignore_rules({app(name, QStringLiteral("1.1"))});
                    // A version rule doesn't hide its application, so exactly one record comes
                    // back, whatever the other threads do in between.
                    if (result.size() != 1) failed = true;
                }
            };
        };
        std::unique_ptr<QThread> a(QThread::create(user));
        std::unique_ptr<QThread> b(QThread::create(scan(QStringLiteral("Scan A "))));
        std::unique_ptr<QThread> c(QThread::create(scan(QStringLiteral("Scan B "))));
        // All three are started before the first is waited for; otherwise they would run one after
        // another and test nothing.
        a->start();
        b->start();
        c->start();
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY(c->wait(120000));
        QVERIFY(!failed);

        QStringList expected;
        for (int i = 0; i < kRounds; ++i) expected << QStringLiteral("user%1").arg(i);
        QStringList stored = keys(load_rules());
        // A load and a save that weren't held together would let one thread write back an old map.
        // A user rule would then be missing, or a dropped scan rule would be back.
        QCOMPARE(stored, expected);  // every user rule, in the order stored; no scan rule left
        QCOMPARE(leftovers(), QStringList{QStringLiteral("ignored_apps.json")});
    }
};

// Runs with a QCoreApplication and no window; its event loop is what delivers the queued signal in
// the test with the worker thread.
QTEST_GUILESS_MAIN(TestIgnoreManager)
#include "tst_ignore_manager.moc"
