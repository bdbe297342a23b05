// The merge of raw detections: signatures, the primary detection, field filling, the
// highest offered version, the order of the result, and names that WinGet cut short.

#include "core/logger.h"
#include "core/scanning/merge_engine.h"
#include "core/scanning/merge_engine_internal.h"
#include "support/log_reading.h"
#include "utils/text.h"

#include <QtTest>

using namespace keelgate;
using keelgate::testing::LogWatch;

namespace {

// Keeps the escapes readable in plain literals. Note that u("") is an empty text: put into an
// OptText it is a present value, not an absent one, and several tests depend on that difference.
QString u(const char* s) { return QString::fromUtf8(s); }

// Sets the name and the source alone. Each test adds the fields it is about, so whatever else
// appears in a merged record must have come from another detection.
InstalledApp registry_app(const QString& name) { return InstalledApp{.name = name, .source = QStringLiteral("registry")}; }

// An argument given as {} leaves the field absent, while u("") makes it present but empty. The
// merge treats the two differently.
InstalledApp winget_app(const QString& name, const OptText& id = {}, const OptText& version = {},
                        const OptText& available = {}) {
    return InstalledApp{.name = name, .version = version, .available_version = available, .package_id = id,
                        .source = QStringLiteral("winget")};
}

// The id doubles as the name, as in the Chocolatey scanner's own results, so the signature of such
// a row is derived from its package id.
InstalledApp choco_app(const QString& id, const OptText& version = {}, const OptText& available = {}) {
    return InstalledApp{.name = id, .version = version, .available_version = available, .package_id = id,
                        .source = QStringLiteral("chocolatey")};
}

// Keeps the order of the records, so comparing the result checks grouping and sorting together.
QStringList names(const MergedAppList& apps) {
    QStringList out;
    for (const auto& app : apps) out.append(app->name);
    return out;
}

// The records whose signature is not that of their own name, as "name: signature".
QStringList stale_signatures(const MergedAppList& apps) {
    // Recomputes each signature from the name the record shows. An empty result means that no
    // record kept the signature of a detection whose name was replaced.
    QStringList out;
    for (const auto& app : apps)
        if (app->signature != name_signature(app->name)) out.append(app->name + QStringLiteral(": ") + app->signature);
    return out;
}

// The merge engine's records in app.log since the watch was made.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.scanning.merge_engine")); }

}  // namespace

// Data columns below carry lists of detections, so the type has to be known to Qt's meta-type
// system. The macro specialises a Qt template and therefore stands outside every namespace.
Q_DECLARE_METATYPE(QList<InstalledApp>)

class TestMergeEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The records checked in these tests are INFO lines, so no DEBUG output is asked for.
    void initTestCase() { setup_logging(false); }

    // A signature is the lower-cased name without white space and without a fixed set of
    // punctuation. Everything else stays, and equal signatures are what bring detections together.
    void name_signature_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signature");
        QTest::newRow("plus signs stay") << u("Notepad++ (64-bit)") << u("notepad++64bit");
        // Digits of a version inside a name stay and just lose their dot: "7-Zip 23.01 (x64)"
        // gives "7zip2301x64". It therefore differs from the plain "7zip", which the grouping test
        // relies on.
        QTest::newRow("digits and parentheses") << u("7-Zip 23.01 (x64)") << u("7zip2301x64");
        QTest::newRow("words") << u("Mozilla Firefox (x64 en-US)") << u("mozillafirefoxx64enus");
        QTest::newRow("one word") << u("Git") << u("git");
        // The letters a to l separate the removed signs one by one, so a sign that wrongly stayed
        // is easy to place in a failure.
        QTest::newRow("punctuation set") << u("a-b_c.d,e(f)g'h\"i\u00aej\u2122k\u00a9l") << u("abcdefghijkl");
        // Look-alikes are not removed: the en dash U+2013 and the curly apostrophe U+2019 stay,
        // although the plain hyphen and the straight apostrophe go.
        QTest::newRow("other signs stay") << u("A&B / C: D! \u2013 E\u2019s") << u("a&b/c:d!\u2013e\u2019s");
        // Includes the separators U+001C to U+001F and the Unicode spaces. The literal is split
        // after \x0b and \x0c because the following "d" and "e" are hex digits and would be read
        // as part of the escape.
        QTest::newRow("every white space") << u("a\tb\nc\x0b" "d\x0c" "e\rf\x1cg\x1dh\x1ei\x1fj k\u0085l\u00a0m\u1680n\u2000o\u200ap\u2028q\u2029r\u202fs\u205ft\u3000u")
                                           << u("abcdefghijklmnopqrstu");
        // Neither character counts as white space in Unicode, so names that differ just by one of
        // them have different signatures.
        QTest::newRow("zero width space and BOM stay") << u("a\u200bb\ufeffc") << u("a\u200bb\ufeffc");
        // The signature may be empty for a name that is not. Such names still form a group, as the
        // grouping test shows.
        QTest::newRow("only removed characters") << u("---") << QString();
        QTest::newRow("empty") << QString() << QString();
        // Full lower-casing turns U+0130 into two code points, "i" and the combining dot U+0307,
        // so a signature can be longer than its name.
        QTest::newRow("dotted capital I") << u("\u0130stanbul") << u("i\u0307stanbul");
        // This is lower-casing, not case folding: the capital sharp s becomes the small one and
        // not "ss".
        QTest::newRow("capital sharp s") << u("STRA\u1e9eE") << u("stra\u00dfe");
        // Lower-casing has to come before the blanks are removed. The first word's last sigma
        // takes its final form because a space follows it; with the space already gone it would
        // stand before a letter and become the ordinary one.
        QTest::newRow("final sigma") << u("\u039f\u0394\u039f\u03a3 \u039f\u0394\u039f\u03a3") << u("\u03bf\u03b4\u03bf\u03c2\u03bf\u03b4\u03bf\u03c2");
        // The letter is a surrogate pair in UTF-16, so it has to be lower-cased as one code point
        // and not unit by unit.
        QTest::newRow("above U+FFFF") << u("\U00010400 App") << u("\U00010428app");
        // Full-width letters are lower-cased but not mapped to ASCII, so they do not match a name
        // typed in ordinary letters.
        QTest::newRow("wide letters") << u("\uff21\uff42\uff43") << u("\uff41\uff42\uff43");
        // Mixes what changes (the capitals), what stays (the multiplication sign, sharp s, micro
        // sign) and what is dropped (U+00A0, U+0085 and the registered sign), all within Latin-1.
        QTest::newRow("latin-1 letters and signs") << u("\u00c9T\u00c9 \u00ab\u00d7\u00df\u00b5\u00ff\u00de\u00a0\u0085\u00ae") << u("\u00e9t\u00e9\u00ab\u00d7\u00df\u00b5\u00ff\u00fe");
        // The trade mark sign U+2122 is the one character here beyond Latin-1, and it must be
        // dropped without changing how the others are treated.
        QTest::newRow("trade mark sign among latin-1") << u("Caf\u00c9\u2122 (R\u00c9)") << u("caf\u00e9r\u00e9");
    }

    void name_signature() {
        QFETCH(QString, name);
        QFETCH(QString, signature);
        // The qualification is needed: inside the class the plain name means this test slot, which
        // hides the free function.
        QCOMPARE(keelgate::name_signature(name), signature);
    }

    // Each run of decimal digits becomes one number, and whatever stands between the runs is
    // ignored. The numbers are texts in ASCII digits without leading zeros, so their size has no
    // limit.
    void parse_version_tuple_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<bool>("readable");
        QTest::newRow("pre-release") << u("1.2.3-beta") << QStringList{"1", "2", "3"} << true;
        // The "<" is skipped like any other text, so an "older than" version counts as the version
        // it names.
        QTest::newRow("less than") << u("< 1.0") << QStringList{"1", "0"} << true;
        QTest::newRow("words between") << u("2024.10 build 3") << QStringList{"2024", "10", "3"} << true;
        QTest::newRow("leading zeros") << u("1.02") << QStringList{"1", "2"} << true;
        // Stripping zeros has to leave one digit: "000" becomes "0" and not an empty text.
        QTest::newRow("zeros only") << u("000.0") << QStringList{"0", "0"} << true;
        // Too large for a 64-bit integer, which is why the parts are kept as texts.
        QTest::newRow("huge") << u("123456789012345678901234567890") << QStringList{"123456789012345678901234567890"} << true;
        QTest::newRow("Arabic-Indic digits") << u("\u0661\u0662.\u0663") << QStringList{"12", "3"} << true;
        QTest::newRow("full-width digits") << u("\uff12.\uff10") << QStringList{"2", "0"} << true;
        // A decimal digit outside the 16-bit range, stored as a surrogate pair. It must be read as
        // "1" and not be skipped as two unknown units.
        QTest::newRow("digit above U+FFFF") << u("\U0001D7CF.5") << QStringList{"1", "5"} << true;
        // A superscript two is not a decimal digit in Unicode. With no digits at all the result is
        // no value, which is distinct from an empty list of numbers.
        QTest::newRow("superscript is no digit") << u("v\u00b2") << QStringList{} << false;
        QTest::newRow("word") << u("latest") << QStringList{} << false;
        QTest::newRow("empty") << QString() << QStringList{} << false;
    }

    void parse_version_tuple() {
        QFETCH(QString, text);
        QFETCH(QStringList, numbers);
        QFETCH(bool, readable);
        const auto parsed = merge_engine::parse_version_tuple(text);
        QCOMPARE(parsed.has_value(), readable);
        // The numbers are compared just when a value is present, since dereferencing an empty
        // optional is undefined.
        if (readable) QCOMPARE(*parsed, numbers);
    }

    // The function returns one of its two texts unchanged. The candidate has to be strictly
    // greater to replace the current version, so a tie keeps what is already there.
    void pick_higher_version_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("picked");
        // Parts are compared as numbers: 10 beats 2 in the second place, where a text comparison
        // would put "1.10" before "1.2.3".
        QTest::newRow("1.10 beats 1.2.3") << u("1.2.3") << u("1.10") << u("1.10");
        QTest::newRow("1.10 stays against 1.2.3") << u("1.10") << u("1.2.3") << u("1.10");
        // The shorter version is padded with zeros: [1, 2] becomes [1, 2, 0], a tie, and the
        // current text stays. The next row shows the same with the sides swapped.
        QTest::newRow("equal after padding") << u("1.2") << u("1.2.0") << u("1.2");
        QTest::newRow("equal after padding, other way") << u("1.2.0") << u("1.2") << u("1.2.0");
        // The word "beta" holds no digits, so both sides read as [2, 0]. A release does not
        // replace its own pre-release here.
        QTest::newRow("beta equals release") << u("2.0-beta") << u("2.0") << u("2.0-beta");
        // A version without digits cannot be compared, so the current text wins whichever side is
        // unreadable; the next row has it on the candidate's side.
        QTest::newRow("unreadable current stays") << u("latest") << u("3.1") << u("latest");
        QTest::newRow("unreadable candidate loses") << u("3.1") << u("latest") << u("3.1");
        QTest::newRow("strictly greater") << u("2.0") << u("2.0.1") << u("2.0.1");
        // The first difference decides: 1 against 0 in the second place. The extra part 9 no
        // longer matters.
        QTest::newRow("longer but smaller") << u("2.1") << u("2.0.9") << u("2.1");
        QTest::newRow("leading zeros equal") << u("1.02") << u("1.2") << u("1.02");
        // Both second parts are beyond 64 bits. The longer number is greater, although a plain
        // text comparison would favour the one that starts with 9.
        QTest::newRow("beyond 64 bits") << u("1.99999999999999999999") << u("1.100000000000000000000") << u("1.100000000000000000000");
        QTest::newRow("less-than sign ignored") << u("< 17.14.35") << u("17.14.36") << u("17.14.36");
    }

    void pick_higher_version() {
        QFETCH(QString, current);
        QFETCH(QString, candidate);
        QFETCH(QString, picked);
        QCOMPARE(merge_engine::pick_higher_version(current, candidate), picked);
    }

    // A lower rank is preferred, both for the primary detection and for the order of the sources
    // in a record.
    void source_rank() {
        QCOMPARE(merge_engine::source_rank(u("registry")), 0);
        QCOMPARE(merge_engine::source_rank(u("winget")), 1);
        QCOMPARE(merge_engine::source_rank(u("chocolatey")), 2);
        QCOMPARE(merge_engine::source_rank(u("scoop")), 3);
        // Ranks are looked up by exact spelling. "WinGet" is not "winget" and falls into the last
        // rank, which unknown sources share.
        QCOMPARE(merge_engine::source_rank(u("WinGet")), 4);
        QCOMPARE(merge_engine::source_rank(u("msstore")), 4);
    }

    void empty_list() {
        const LogWatch tail = watch();
        QVERIFY(merge_installed_apps({}).isEmpty());
        // The summary is logged even when there is nothing to merge.
        QCOMPARE(tail.lines(), QStringList{u("INFO Merge completato: 0 voci grezze unificate in 0 applicazioni")});
    }

    // The same two detections in both orders: rank and not position has to decide which one leads.
    void registry_and_winget_data() {
        QTest::addColumn<bool>("winget_first");
        QTest::newRow("registry first") << false;
        QTest::newRow("winget first") << true;
    }

    void registry_and_winget() {
        QFETCH(bool, winget_first);
        InstalledApp reg = registry_app(u("Git"));
        reg.version = u("2.45.1");
        reg.publisher = u("The Git Development Community");
        reg.registry_key = u("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Git_is1");
        reg.hive = u("HKLM");
        reg.architecture = u("64");
        // The detection carries a size, but the expected record below lists none.
        reg.estimated_size_kb = 300000;
        const InstalledApp wg = winget_app(u("Git"), u("Git.Git"), u("2.45.1"), u("2.46.0"));
        const QList<InstalledApp> raw = winget_first ? QList<InstalledApp>{wg, reg} : QList<InstalledApp>{reg, wg};

        const LogWatch tail = watch();
        const auto merged = merge_installed_apps(raw);
        QCOMPARE(merged.size(), 1);
        // The whole record is compared, so fields left out here are expected at their defaults; a
        // field filled by mistake fails the test just as a missing one does.
        MergedApp expected{.name = u("Git"), .signature = u("git"), .version = u("2.45.1"), .available_version = u("2.46.0"),
                           .publisher = u("The Git Development Community"),
                           .registry_key = u("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Git_is1"),
                           .hive = u("HKLM"), .architecture = u("64")};
        expected.sources = {u("registry"), u("winget")};
        expected.package_ids.set(u("winget"), u("Git.Git"));
        QCOMPARE(*merged[0], expected);
        QVERIFY(merged[0]->has_update_available());
        QCOMPARE(tail.lines(), QStringList{u("INFO Merge completato: 2 voci grezze unificate in 1 applicazioni")});
    }

    void grouping_data() {
        QTest::addColumn<QList<InstalledApp>>("raw");
        QTest::addColumn<QStringList>("merged");
        // "mozillafirefox" is merely the beginning of "mozillafirefoxx64enus". A shared beginning
        // joins nothing unless the WinGet name is marked as cut.
        QTest::newRow("different signatures stay apart")
            << QList<InstalledApp>{registry_app(u("Mozilla Firefox (x64 en-US)")), winget_app(u("Mozilla Firefox"), u("Mozilla.Firefox"))}
            << QStringList{u("Mozilla Firefox"), u("Mozilla Firefox (x64 en-US)")};
        // The id "git" equals the signature of "Git", so they form one group, and the record shows
        // the registry spelling.
        QTest::newRow("chocolatey id equal to the signature joins")
            << QList<InstalledApp>{registry_app(u("Git")), choco_app(u("git"))} << QStringList{u("Git")};
        // The registry name gives "7zip2301x64", which is not equal to "7zip", so one program
        // remains as two records.
        QTest::newRow("chocolatey id unlike the signature stays")
            << QList<InstalledApp>{registry_app(u("7-Zip 23.01 (x64)")), choco_app(u("7zip"))}
            << QStringList{u("7-Zip 23.01 (x64)"), u("7zip")};
        // All three names have an empty signature and end up in one group, named after the first
        // of the two registry entries.
        QTest::newRow("names of removed characters merge")
            << QList<InstalledApp>{registry_app(u("---")), registry_app(u("...")), winget_app(u("( )"))}
            << QStringList{u("---")};
        // An empty name is different from an empty signature: such rows are dropped, even the one
        // that has a package id.
        QTest::newRow("empty names are skipped")
            << QList<InstalledApp>{registry_app(QString()), winget_app(QString(), u("X.Y")), registry_app(u("A"))}
            << QStringList{u("A")};
        // Both names give "vlcmediaplayer". The registry entry is listed second and still supplies
        // the name shown.
        QTest::newRow("case and blanks do not matter")
            << QList<InstalledApp>{winget_app(u("VLC media player")), registry_app(u("VLC Media-Player"))}
            << QStringList{u("VLC Media-Player")};
    }

    void grouping() {
        QFETCH(QList<InstalledApp>, raw);
        QFETCH(QStringList, merged);
        const LogWatch tail = watch();
        const auto result = merge_installed_apps(raw);
        QCOMPARE(names(result), merged);
        QCOMPARE(stale_signatures(result), QStringList());
        // The first number counts the raw rows as handed in, so rows skipped for an empty name are
        // included: 3 raw rows and 1 application in that case.
        QCOMPARE(tail.lines(), QStringList{u("INFO Merge completato: %1 voci grezze unificate in %2 applicazioni")
                                                  .arg(raw.size()).arg(merged.size())});
        // Rules that hold for each record whatever the input: a name, at least one source, no
        // source twice, and package ids that are not empty and belong to a listed source.
        for (const auto& app : result) {
            QVERIFY(!app->name.isEmpty());
            QVERIFY(!app->sources.isEmpty());
            QCOMPARE(QSet<QString>(app->sources.begin(), app->sources.end()).size(), app->sources.size());
            for (const auto& [key, id] : app->package_ids.items()) {
                QVERIFY(app->sources.contains(key));
                QVERIFY(!id.isEmpty());
            }
        }
    }

    void two_registry_views() {
        InstalledApp first = registry_app(u("Shared Tool"));
        first.registry_key = u("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Shared");
        first.hive = u("HKLM");
        first.architecture = u("64");
        first.version = u("1.0");
        // A copy of the first entry, so the registry key stays equal while the fields set below
        // either conflict with the first or fill a gap in it.
        InstalledApp second = first;
        second.architecture = u("32");
        second.version = u("0.9");
        second.publisher = u("Shared Inc.");
        second.install_location = u("C:\\Program Files (x86)\\Shared");
        second.hive = u("HKCU");
        const auto merged = merge_installed_apps({first, second});
        QCOMPARE(merged.size(), 1);
        const MergedApp& app = *merged[0];
        // Where both entries have a value, the first one listed wins, as they are of equal rank.
        // Publisher and install location are absent from the first and so come from the second.
        QCOMPARE(app.architecture, OptText(u("64")));
        QCOMPARE(app.hive, OptText(u("HKLM")));
        QCOMPARE(app.version, OptText(u("1.0")));
        QCOMPARE(app.publisher, OptText(u("Shared Inc.")));
        QCOMPARE(app.install_location, OptText(u("C:\\Program Files (x86)\\Shared")));
        // Two detections of one source name it once.
        QCOMPARE(app.sources, QStringList{u("registry")});
        QVERIFY(app.package_ids.isEmpty());
    }

    void field_filling() {
        InstalledApp reg = registry_app(u("Tool"));
        reg.publisher = QString();  // empty, but present: never replaced
        // Has a version that the primary lacks, to show that the version is not among the fields
        // filled from other detections.
        InstalledApp wg = winget_app(u("Tool"), u("Tool.Tool"), u("5.0"));
        wg.publisher = u("Tool Maker");
        wg.website_url = QString();  // empty: never copied
        wg.install_date = u("20240101");
        // Signatures ignore letter case, so this second registry entry joins the group. It
        // supplies the website address, which the WinGet row holds only as an empty text.
        InstalledApp other = registry_app(u("TOOL"));
        other.website_url = u("https://tool.example");
        other.icon_path = u("C:\\tool.ico");
        other.uninstall_string = u("uninstall.exe");
        other.quiet_uninstall_string = u("uninstall.exe /S");
        const auto merged = merge_installed_apps({reg, wg, other});
        QCOMPARE(merged.size(), 1);
        const MergedApp& app = *merged[0];
        QCOMPARE(app.name, u("Tool"));
        QCOMPARE(app.version, OptText());  // the primary has none; never taken from another
        QCOMPARE(app.publisher, OptText(QString()));
        // An empty publisher is kept in the record but displayed as a dash.
        QCOMPARE(app.display_publisher(), u("-"));
        QCOMPARE(app.website_url, OptText(u("https://tool.example")));
        QCOMPARE(app.install_date, OptText(u("20240101")));
        QCOMPARE(app.icon_path, OptText(u("C:\\tool.ico")));
        QCOMPARE(app.uninstall_string, OptText(u("uninstall.exe")));
        QCOMPARE(app.quiet_uninstall_string, OptText(u("uninstall.exe /S")));
        QCOMPARE(app.sources, (QStringList{u("registry"), u("winget")}));
    }

    void primary_without_registry() {
        // The Chocolatey row is listed first but ranks lower, so name and version come from
        // WinGet. The offer is still taken from Chocolatey, since the primary has none.
        const auto merged = merge_installed_apps({choco_app(u("git"), u("2.44.0"), u("2.46.0")),
                                                  winget_app(u("Git"), u("Git.Git"), u("2.45.1"))});
        QCOMPARE(merged.size(), 1);
        const MergedApp& app = *merged[0];
        QCOMPARE(app.name, u("Git"));
        QCOMPARE(app.version, OptText(u("2.45.1")));
        QCOMPARE(app.sources, (QStringList{u("winget"), u("chocolatey")}));
        QCOMPARE(app.package_ids.get(u("winget")), std::optional<QString>(u("Git.Git")));
        QCOMPARE(app.package_ids.get(u("chocolatey")), std::optional<QString>(u("git")));
        QCOMPARE(app.available_version, OptText(u("2.46.0")));
        // Without a registry entry in the group there is nothing to take these three fields from.
        QVERIFY(!app.registry_key && !app.hive && !app.architecture);
    }

    void first_package_id_of_a_source_without_offers() {
        // The first row's id is present but empty and is passed over. Of the remaining two the
        // earlier one is kept, because no row offers a version that could decide between them.
        const auto merged = merge_installed_apps({winget_app(u("Tool"), u("")), winget_app(u("Tool"), u("First.Id")),
                                                  winget_app(u("Tool"), u("Second.Id"))});
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged[0]->package_ids.size(), 1);
        QCOMPARE(merged[0]->package_ids.get(u("winget")), std::optional<QString>(u("First.Id")));
        QCOMPARE(merged[0]->sources, QStringList{u("winget")});
    }

    // The record offers a version under the identifier of the package that offers it.
    void package_id_follows_the_offer_data() {
        QTest::addColumn<QList<InstalledApp>>("raw");
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("winget_id");  // empty: none

        const InstalledApp edge = winget_app(u("Microsoft Edge"), u("Microsoft.Edge"), u("91.0.864.33"), u("91.0.864.37"));
        // Same name and same installed version as the row above, but no offer. Both rows fall into
        // one group, although a record has room for one WinGet id.
        const InstalledApp store =
            winget_app(u("Microsoft Edge"), u("Microsoft.MicrosoftEdge.Stable_8wekyb3d8bbwe"), u("91.0.864.33"));
        QTest::newRow("offering row first") << QList<InstalledApp>{edge, store} << u("91.0.864.37") << u("Microsoft.Edge");
        QTest::newRow("offering row second") << QList<InstalledApp>{store, edge} << u("91.0.864.37") << u("Microsoft.Edge");
        // The registry entry is the primary here and has no package id, so the choice between the
        // two WinGet rows must not depend on one of them leading the group.
        QTest::newRow("with the registry entry")
            << QList<InstalledApp>{registry_app(u("Microsoft Edge")), store, edge} << u("91.0.864.37") << u("Microsoft.Edge");

        const InstalledApp low = winget_app(u("Tool"), u("Tool.Low"), u("1.0"), u("1.5"));
        const InstalledApp high = winget_app(u("Tool"), u("Tool.High"), u("1.0"), u("2.0"));
        // Offers 2.0.0, which ties with 2.0 after padding, so neither the version text nor the id
        // of the earlier row may be replaced.
        const InstalledApp same = winget_app(u("Tool"), u("Tool.Same"), u("1.0"), u("2.0.0"));
        // The id moves along with the offer: 2.0 replaces 1.5, and "Tool.High" replaces
        // "Tool.Low". Keeping the first id would pair the version with the wrong package.
        QTest::newRow("higher offer later") << QList<InstalledApp>{low, high} << u("2.0") << u("Tool.High");
        QTest::newRow("higher offer first") << QList<InstalledApp>{high, low} << u("2.0") << u("Tool.High");
        QTest::newRow("equal offers keep the first") << QList<InstalledApp>{high, same} << u("2.0") << u("Tool.High");

        // A higher Chocolatey offer does not move the WinGet identifier to a row without one.
        QTest::newRow("chocolatey offers more")
            << QList<InstalledApp>{winget_app(u("tool"), u("Tool.Plain"), u("1.0")), low, choco_app(u("tool"), u("1.0"), u("3.0"))}
            << u("3.0") << u("Tool.Low");
        // The offering row's identifier was cut: no other package's identifier stands in.
        QTest::newRow("offering row without identifier")
            << QList<InstalledApp>{winget_app(u("Tool"), u("Tool.Plain"), u("1.0")), winget_app(u("Tool"), {}, u("1.0"), u("2.0"))}
            << u("2.0") << QString();
    }
    void package_id_follows_the_offer() {
        QFETCH(QList<InstalledApp>, raw);
        QFETCH(QString, available);
        QFETCH(QString, winget_id);
        const auto merged = merge_installed_apps(raw);
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged[0]->available_version, OptText(available));
        // An empty column stands for no id at all, so it is turned into an absent value and not
        // into a present but empty text.
        QCOMPARE(merged[0]->package_ids.get(u("winget")), winget_id.isEmpty() ? std::optional<QString>() : std::optional<QString>(winget_id));
    }

    // The three columns hold WinGet's offer, Chocolatey's offer and the one the record has to
    // show; an empty text means no offer.
    void offered_versions_data() {
        QTest::addColumn<QString>("winget");
        QTest::addColumn<QString>("chocolatey");
        QTest::addColumn<QString>("shown");
        QTest::newRow("higher later offer") << u("2.0") << u("2.0.1") << u("2.0.1");
        QTest::newRow("equal later offer") << u("2.0") << u("2.0.0") << u("2.0");
        // The unreadable offer is met first and stays, by the rule of pick_higher_version that a
        // text without digits is not replaced, even by 9.9.
        QTest::newRow("unreadable first offer") << u("Unknown") << u("9.9") << u("Unknown");
        QTest::newRow("lower later offer") << u("3.0") << u("2.9.9") << u("3.0");
        QTest::newRow("only chocolatey offers") << QString() << u("1.5") << u("1.5");
        QTest::newRow("nobody offers") << QString() << QString() << QString();
    }

    void offered_versions() {
        QFETCH(QString, winget);
        QFETCH(QString, chocolatey);
        QFETCH(QString, shown);
        // Turns the empty column into an absent offer. A present but empty text would be a
        // different input for the merge.
        const auto offer = [](const QString& v) { return v.isEmpty() ? OptText() : OptText(v); };
        // Chocolatey first in the raw list: the order of preference decides, not the list.
        const auto merged = merge_installed_apps({choco_app(u("tool"), u("1.0"), offer(chocolatey)),
                                                  winget_app(u("Tool"), u("Tool.Tool"), u("1.0"), offer(winget)),
                                                  registry_app(u("Tool"))});
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged[0]->available_version, offer(shown));
    }

    void same_version_is_no_update() {
        auto merged = merge_installed_apps({winget_app(u("A"), u("A.A"), u("1.2"), u("1.2"))});
        QVERIFY(!merged[0]->has_update_available());
        // The test for an update does not pad with zeros: "1.2" and "1.2.0" count as different
        // here, although pick_higher_version treats them as equal.
        merged = merge_installed_apps({winget_app(u("A"), u("A.A"), u("1.2"), u("1.2.0"))});
        QVERIFY(merged[0]->has_update_available());
    }

    void all_three_sources() {
        InstalledApp reg = registry_app(u("Git"));
        // Listed in reverse order of preference, so the displayed order cannot simply be that of
        // the input.
        const auto merged = merge_installed_apps({choco_app(u("git")), winget_app(u("Git"), u("Git.Git")), reg});
        QCOMPARE(merged[0]->display_sources(), u("registry, winget, chocolatey"));
    }

    void unknown_source_comes_last() {
        InstalledApp scoop = registry_app(u("Tool"));
        scoop.source = u("scoop");
        InstalledApp other = registry_app(u("tool"));
        other.source = u("portable");
        other.package_id = u("tool-portable");
        other.version = u("0.1");
        // Again in reverse order of rank: "portable" is unknown and ranks 4, "scoop" 3 and
        // "chocolatey" 2. The sources in the record come out the other way round.
        auto merged = merge_installed_apps({other, scoop, choco_app(u("tool"))});
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged[0]->sources, (QStringList{u("chocolatey"), u("scoop"), u("portable")}));
        QCOMPARE(merged[0]->name, u("tool"));
        // Chocolatey leads the group and has no version. The 0.1 of the lower source is not
        // borrowed, while its package id is still recorded.
        QCOMPARE(merged[0]->version, OptText());
        QCOMPARE(merged[0]->package_ids.get(u("portable")), std::optional<QString>(u("tool-portable")));

        // With no better source present, an unknown one becomes the primary and its version is
        // used.
        merged = merge_installed_apps({other});
        QCOMPARE(merged[0]->name, u("tool"));
        QCOMPARE(merged[0]->version, OptText(u("0.1")));
        QCOMPARE(merged[0]->sources, QStringList{u("portable")});
    }

    void sorted_by_code_point() {
        // Lower-casing decides between "edge" and "Git Extensions". Accents are not folded, so the
        // names starting with a-umlaut (U+00E4) and e-acute (U+00E9) come after "Zoom".
        const auto merged = merge_installed_apps({
            registry_app(u("\U0001F600 Smile")),
            registry_app(u("\uFF21pp Wide")),
            registry_app(u("\u00e4rger")),
            registry_app(u("Zoom")),
            registry_app(u("Audacity")),
            registry_app(u("7-Zip")),
            registry_app(u("Git Extensions")),
            registry_app(u("git")),
            registry_app(u("\u00c9clair")),
            registry_app(u("edge")),
        });
        // U+1F600 sorts after U+FF41 by code point, though its UTF-16 units come first.
        QCOMPARE(names(merged), (QStringList{u("7-Zip"), u("Audacity"), u("edge"), u("git"), u("Git Extensions"),
                                             u("Zoom"), u("\u00e4rger"), u("\u00c9clair"), u("\uFF21pp Wide"),
                                             u("\U0001F600 Smile")}));
    }

    // Whatever order the detections come in (the scan sorts them by name first), the
    // records follow the lower-cased names in code-point order.
    void order_of_lowered_names_data() {
        QTest::addColumn<QStringList>("raw");
        QTest::newRow("sorted already") << QStringList{u("a"), u("B"), u("b tool"), u("\u00c4rger"), u("\u00e4rger 2"), u("\u00c9clair")};
        // Some of these names share a signature and merge, such as the small and the capital
        // spelling of the first. The multiplication and division signs lie among the letters but
        // have no case.
        QTest::newRow("latin-1 capitals against small letters")
            << QStringList{u("\u00e9clair"), u("\u00c9CLAIR"), u("\u00c9clair 2"), u("\u00e9clair-2"), u("Eclair"), u("\u00d7 Times"), u("\u00f7 Div")};
        // Here lower-casing changes the length of a name (U+0130), depends on the position of a
        // letter (sigma), and surrogate pairs meet full-width letters.
        QTest::newRow("beyond latin-1")
            << QStringList{u("\u0130stanbul"), u("istanbul"), u("\u039f\u03a3 A"), u("\u03bf\u03c3 B"), u("\U0001F600 Smile"), u("\uFF21pp")};
        // The order follows the names, not the signatures: space, hyphen, dot and underscore sort
        // in that order, although a signature holds none of them.
        QTest::newRow("white space and punctuation") << QStringList{u("Foo-Bar 2"), u("Foo Bar"), u("foo.bar 10"), u("Foo_Bar (x64)")};
    }

    void order_of_lowered_names() {
        QFETCH(QStringList, raw);
        // One pass in the given order and one reversed, so the result cannot be right merely
        // because the input was already sorted.
        for (int pass = 0; pass < 2; ++pass) {
            QStringList input = raw;
            if (pass == 1) std::reverse(input.begin(), input.end());
            QList<InstalledApp> apps;
            for (const QString& name : input) apps.append(registry_app(name));
            const auto merged = merge_installed_apps(apps);
            // Built from the merged names and not from the raw ones, since names with equal
            // signatures become one record, and which spelling that record shows can depend on the
            // pass.
            QStringList expected;
            for (const auto& app : merged) expected.append(app->name);
            // A stable sort leaves names with equal lower-case forms as the merge put them, so a
            // tie cannot fail the test.
            std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
                return text::compare_code_points(text::lower(a), text::lower(b)) < 0;
            });
            QCOMPARE(names(merged), expected);
        }
    }

    void records_are_new_each_time() {
        const QList<InstalledApp> raw{registry_app(u("A"))};
        const auto first = merge_installed_apps(raw);
        const auto second = merge_installed_apps(raw);
        QVERIFY(first[0].get() != second[0].get());
        // A write through the first result must not appear in the second, so callers may change
        // their records without affecting another merge.
        first[0]->available_version = u("2");
        QVERIFY(!second[0]->available_version);
    }

    // A scan hands its detections over to be taken apart; a list still held elsewhere is
    // copied first. Either way the records are those of a merge that copies.
    void taken_detections_give_the_same_records() {
        // Each call makes texts of its own.
        const auto make = [] {
            InstalledApp reg = registry_app(u("Foo Bar"));
            reg.version = u("1.0");
            reg.install_location = u("C:\\Foo");
            reg.registry_key = u("Software\\Foo");
            // Paired with a WinGet row that does have a publisher, to check that an empty text is
            // kept in the moving merge as well as in the copying one.
            InstalledApp reg_empty_publisher = registry_app(u("Baz"));
            reg_empty_publisher.publisher = u("");
            InstalledApp wg = winget_app(u("foo-bar"), u("Foo.Bar"), u("1.0"), u("2.0"));
            wg.publisher = u("Foo Inc.");
            wg.icon_path = u("C:\\Foo\\foo.ico");
            InstalledApp wg_baz = winget_app(u("baz"), u("Baz.Baz"));
            wg_baz.publisher = u("Baz Ltd");
            return QList<InstalledApp>{reg,
                                       wg,
                                       choco_app(u("foo-bar"), u("1.0"), u("2.1")),
                                       reg_empty_publisher,
                                       wg_baz,
                                       registry_app(u("Microsoft Visual C++ 2015-2022 Redistributable (x64)")),
                                       winget_app(u("Microsoft Visual C++ 2015\u2026"), u("Microsoft.VCRedist.2015+.x64")),
                                       winget_app(u("Lone\u2026"), u("Lone.One"))};
        };
        // Stays in use until the end of the test: it is the input of the copying merge, the second
        // holder of the shared list, and at last the proof that nothing was taken from it.
        const QList<InstalledApp> raw = make();
        const MergedAppList copied = merge_installed_apps(raw);

        QList<InstalledApp> shared = raw;  // shares the records with `raw`
        // QList shares its data between copies, so although this list is moved in, `raw` still
        // refers to the same records. Taking texts out of them directly would empty `raw`.
        const MergedAppList from_shared = merge_installed_apps(std::move(shared));
        // The temporary list has no other holder, so this is the case in which texts may be moved
        // out instead of copied.
        const MergedAppList taken = merge_installed_apps(make());

        // Eight detections give four records. The cut redistributable name joins its registry
        // entry, while the cut "Lone" name has no entry to join and stays.
        QCOMPARE(names(copied), (QStringList{u("Baz"), u("Foo Bar"), u("Lone\u2026"),
                                             u("Microsoft Visual C++ 2015-2022 Redistributable (x64)")}));
        for (const MergedAppList* other : {&from_shared, &taken}) {
            QCOMPARE(other->size(), copied.size());
            for (qsizetype i = 0; i < copied.size(); ++i) {
                QCOMPARE((*other)[i]->name, copied[i]->name);
                // Compares the records by value; the pointers differ because each merge makes its
                // own. The name is checked first to give a clearer failure.
                QVERIFY(*(*other)[i] == *copied[i]);
            }
        }
        // What the copying merge gave, field by field where a text is taken.
        const MergedApp& foo = *copied[1];
        QCOMPARE(foo.name, u("Foo Bar"));
        QCOMPARE(foo.publisher, OptText(u("Foo Inc.")));
        QCOMPARE(foo.icon_path, OptText(u("C:\\Foo\\foo.ico")));
        // Takes the higher of two offers, WinGet's 2.0 and Chocolatey's 2.1.
        QCOMPARE(foo.available_version, OptText(u("2.1")));
        QCOMPARE(foo.package_ids.get(u("winget")), OptText(u("Foo.Bar")));
        QCOMPARE(foo.package_ids.get(u("chocolatey")), OptText(u("foo-bar")));
        QCOMPARE(copied[0]->publisher, OptText(u("")));  // an empty primary text is kept, not filled
        QCOMPARE(copied[3]->package_ids.get(u("winget")), OptText(u("Microsoft.VCRedist.2015+.x64")));
        // The list that was shared is whole.
        QVERIFY(raw == make());
    }

    // WinGet ends a name that did not fit its column with "…".
    void truncated_names_data() {
        QTest::addColumn<QList<InstalledApp>>("raw");
        QTest::addColumn<QStringList>("merged");
        // Sources of the first record after sorting, which is not always the one that the cut row
        // joined or failed to join.
        QTest::addColumn<QStringList>("first_sources");

        // This name and the next differ in "x64" against "x86", so a cut before that point fits
        // both and a cut after it fits just one.
        const QString vc64 = u("Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.38.33135");
        const QString vc86 = u("Microsoft Visual C++ 2015-2022 Redistributable (x86) - 14.38.33135");
        QTest::newRow("joins the one group it begins")
            << QList<InstalledApp>{registry_app(vc64), winget_app(u("Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.3\u2026"),
                                                                  u("Microsoft.VCRedist.2015+.x64"))}
            << QStringList{vc64} << QStringList{u("registry"), u("winget")};
        // Same pair in reverse order: the cut row is met before the entry it belongs to, so
        // joining cannot depend on the entry having been seen already.
        QTest::newRow("winget row listed first")
            << QList<InstalledApp>{winget_app(u("Microsoft Visual C++ 2015-2022 Redistributable (x64) - 14.3\u2026")), registry_app(vc64)}
            << QStringList{vc64} << QStringList{u("registry"), u("winget")};
        // The cut comes before the architecture, so the name begins two complete ones. Picking
        // either could attach the wrong package to a registry entry.
        QTest::newRow("ambiguous stands alone")
            << QList<InstalledApp>{registry_app(vc64), registry_app(vc86), winget_app(u("Microsoft Visual C++ 2015-2022 Redistrib\u2026"))}
            << QStringList{vc64, vc86, u("Microsoft Visual C++ 2015-2022 Redistrib\u2026")} << QStringList{u("registry")};
        QTest::newRow("no group stands alone")
            << QList<InstalledApp>{registry_app(u("Git")), winget_app(u("Kestrel Not\u2026"))}
            << QStringList{u("Git"), u("Kestrel Not\u2026")} << QStringList{u("registry")};
        // Nothing but the ellipsis was added: what stands before it gives "foobar", the entire
        // signature of the entry. A beginning may be as long as the whole.
        QTest::newRow("whole signature equal joins")
            << QList<InstalledApp>{registry_app(u("Foo Bar")), winget_app(u("Foo Bar\u2026"))}
            << QStringList{u("Foo Bar")} << QStringList{u("registry"), u("winget")};
        // Beginnings are compared as signatures: "Notepad++ (6" gives "notepad++6", which begins
        // "notepad++64bitx64" although brackets and hyphens are gone.
        QTest::newRow("cut inside punctuation")
            << QList<InstalledApp>{registry_app(u("Notepad++ (64-bit x64)")), winget_app(u("Notepad++ (6\u2026"))}
            << QStringList{u("Notepad++ (64-bit x64)")} << QStringList{u("registry"), u("winget")};
        QTest::newRow("not a prefix stays apart")
            << QList<InstalledApp>{registry_app(u("Foo Bar")), winget_app(u("Foo Baz\u2026"))}
            << QStringList{u("Foo Bar"), u("Foo Baz\u2026")} << QStringList{u("registry")};
        // In a registry name the ellipsis is an ordinary character. It sorts after "b", which puts
        // "Foobar" first.
        QTest::newRow("only winget names are cut")
            << QList<InstalledApp>{registry_app(u("Foobar")), registry_app(u("Foo\u2026"))}
            << QStringList{u("Foobar"), u("Foo\u2026")} << QStringList{u("registry")};
        QTest::newRow("chocolatey names are never cut")
            << QList<InstalledApp>{registry_app(u("Foobar")), choco_app(u("foo\u2026"))}
            << QStringList{u("Foobar"), u("foo\u2026")} << QStringList{u("registry")};
        // Before the ellipsis there is just a hyphen, which leaves an empty signature. That would
        // begin every name, so it must not count as a match.
        QTest::newRow("nothing before the ellipsis")
            << QList<InstalledApp>{registry_app(u("Foo")), winget_app(u("-\u2026"))}
            << QStringList{u("-\u2026"), u("Foo")} << QStringList{u("winget")};
        // Either could be the registry entry's package: neither joins, nor do they join each other.
        QTest::newRow("two cut rows claim one entry")
            << QList<InstalledApp>{winget_app(u("Foo Bar Ba\u2026")), registry_app(u("Foo Bar Baz")), winget_app(u("Foo B\u2026"))}
            << QStringList{u("Foo Bar Baz"), u("Foo Bar Ba\u2026"), u("Foo B\u2026")} << QStringList{u("registry")};
        // The visible "(" shows the name goes on: another install, not this package.
        const QString insiders = u("Microsoft Visual Studio Code Insiders");
        // Without the bracket its signature equals that of the complete name, so a comparison of
        // signatures alone would join two different installs.
        const QString insiders_cut = u("Microsoft Visual Studio Code Insiders (\u2026");
        QTest::newRow("cut row beside a whole WinGet name")
            << QList<InstalledApp>{winget_app(insiders, u("Microsoft.VisualStudioCode.Insiders")), winget_app(insiders_cut)}
            << QStringList{insiders, insiders_cut} << QStringList{u("winget")};
        // Both input orders have to keep the rows apart, so a cut row met first may not open a
        // group that the complete name then enters.
        QTest::newRow("cut row first, beside a whole WinGet name")
            << QList<InstalledApp>{winget_app(insiders_cut), winget_app(insiders, u("Microsoft.VisualStudioCode.Insiders"))}
            << QStringList{insiders, insiders_cut} << QStringList{u("winget")};
        // The entry is the only complete name that fits, but its WinGet package is already known.
        // The cut row must therefore belong to something else.
        QTest::newRow("entry already has its WinGet row")
            << QList<InstalledApp>{registry_app(u("Foo Bar Pro")), winget_app(u("Foo Bar Pro"), u("Foo.Pro")), winget_app(u("Foo Bar P\u2026"))}
            << QStringList{u("Foo Bar Pro"), u("Foo Bar P\u2026")} << QStringList{u("registry"), u("winget")};
        // Two records with the same name are intended here: equal cut names may hide different
        // endings, and the ids differ.
        QTest::newRow("equal cut names stay apart")
            << QList<InstalledApp>{winget_app(u("Foo Bar\u2026"), u("Foo.One")), winget_app(u("Foo Bar\u2026"), u("Foo.Two"))}
            << QStringList{u("Foo Bar\u2026"), u("Foo Bar\u2026")} << QStringList{u("winget")};
        // Another complete name beginning alike makes the cut name ambiguous: it stands alone.
        QTest::newRow("registry entry among WinGet names")
            << QList<InstalledApp>{registry_app(u("Foo Bar Pro")), winget_app(u("Foo Bar Lite"), u("Foo.Lite")), winget_app(u("Foo Bar\u2026"))}
            << QStringList{u("Foo Bar Lite"), u("Foo Bar Pro"), u("Foo Bar\u2026")} << QStringList{u("winget")};
        // Only a registry entry is joined, never a complete name of another source.
        QTest::newRow("only WinGet name begins alike")
            << QList<InstalledApp>{winget_app(u("Foo Bar Lite"), u("Foo.Lite")), winget_app(u("Foo Bar\u2026"))}
            << QStringList{u("Foo Bar Lite"), u("Foo Bar\u2026")} << QStringList{u("winget")};
        // Like the row before, with Chocolatey as the other source. The cut name sorts first
        // because a space comes before a hyphen.
        QTest::newRow("only Chocolatey name begins alike")
            << QList<InstalledApp>{choco_app(u("foo-bar-lite")), winget_app(u("Foo Bar\u2026"))}
            << QStringList{u("Foo Bar\u2026"), u("foo-bar-lite")} << QStringList{u("winget")};
        // One cut name begins another's: each counts the complete names it begins.
        QTest::newRow("nested cut names, the inner one ambiguous")
            << QList<InstalledApp>{registry_app(u("Foo Bar Baz")), registry_app(u("Foo Qux")), winget_app(u("Foo Bar\u2026")),
                                   winget_app(u("Foo\u2026"))}
            << QStringList{u("Foo Bar Baz"), u("Foo Qux"), u("Foo\u2026")} << QStringList{u("registry"), u("winget")};
        // "foobar" does not begin "foobazooka", but "foo" does, and it begins no other complete
        // name. So the shorter cut name joins the registry entry while the longer one stays alone.
        QTest::newRow("a name between nested cut names")
            << QList<InstalledApp>{registry_app(u("Foo Bazooka")), winget_app(u("Foo Bar\u2026")), winget_app(u("Foo\u2026"))}
            << QStringList{u("Foo Bar\u2026"), u("Foo Bazooka")} << QStringList{u("winget")};
        // "Foo A" fits one entry and joins it. "F" begins all three complete names and stands
        // alone, sorting last because the ellipsis comes after "o".
        QTest::newRow("three names under one cut name")
            << QList<InstalledApp>{registry_app(u("Foo A")), registry_app(u("Foo B")), registry_app(u("Foo C")),
                                   winget_app(u("Foo A\u2026")), winget_app(u("F\u2026"))}
            << QStringList{u("Foo A"), u("Foo B"), u("Foo C"), u("F\u2026")} << QStringList{u("registry"), u("winget")};
        // Cut names do not count as complete ones: "Foo" begins the other row's name but may not
        // join it.
        QTest::newRow("cut rows do not make groups for others")
            << QList<InstalledApp>{winget_app(u("Foo Bar\u2026")), winget_app(u("Foo\u2026"))}
            << QStringList{u("Foo Bar\u2026"), u("Foo\u2026")} << QStringList{u("winget")};
    }

    void truncated_names() {
        QFETCH(QList<InstalledApp>, raw);
        QFETCH(QStringList, merged);
        QFETCH(QStringList, first_sources);
        const auto result = merge_installed_apps(raw);
        QCOMPARE(names(result), merged);
        // Checks the group that the expected names put first; the names above already show whether
        // a row was joined or left apart.
        QCOMPARE(result[0]->sources, first_sources);
        // A cut name that joined a group, even one listed first, leaves the record the
        // signature of the complete name it shows.
        QCOMPARE(stale_signatures(result), QStringList());
    }

    // The cut row's offer and identifier reach the registry entry it joined.
    void truncated_row_brings_its_offer_and_id() {
        // The cut name ends in "(Us" and its signature in "codeus", which begins this entry's
        // "codeuser". The entry has no package id and no offer of its own, so both checked below
        // must come from the WinGet row.
        InstalledApp reg = registry_app(u("Microsoft Visual Studio Code (User)"));
        reg.version = u("1.89.1");
        const auto merged = merge_installed_apps(
            {reg, winget_app(u("Microsoft Visual Studio Code (Us\u2026"), u("Microsoft.VisualStudioCode"), u("1.89.1"), u("1.90.0"))});
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged[0]->name, u("Microsoft Visual Studio Code (User)"));
        QCOMPARE(merged[0]->available_version, OptText(u("1.90.0")));
        QCOMPARE(merged[0]->package_ids.get(u("winget")), std::optional<QString>(u("Microsoft.VisualStudioCode")));
        // Follows from values of two sources: 1.89.1 installed according to the registry entry,
        // 1.90.0 offered by the joined row.
        QVERIFY(merged[0]->has_update_available());
    }
};

// The merge needs no windows, so the test runs without a graphical application object.
QTEST_GUILESS_MAIN(TestMergeEngine)
#include "tst_merge_engine.moc"
