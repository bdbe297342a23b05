// The registry scanner over an in-memory registry (with failures injected) and over a
// real `reg export` file read by the Linux stand-in.

#include "core/logger.h"
#include "core/scanning/registry_scanner.h"
#include "core/scanning/registry_scanner_internal.h"
#include "platform/posix/memory_registry.h"
#include "platform/reg_value.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/program_harness.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QtTest>

using namespace keelgate;
using namespace keelgate::platform;
using keelgate::registry_scanner::Value;
using keelgate::testing::LogWatch;

namespace {

using Values = QList<QPair<QString, RegValue>>;

// Feeds made-up uninstall entries to the registry scanner and checks which of them become
// applications, how each field is read and what is reported when the registry fails. Tests fill a
// MemoryRegistry through add_entry() and compare the records the scan returns; several table tests
// use scan_app_entry(), so that their rows differ in the values under test alone. RegKeyFaults
// make a chosen key fail on opening or from a given index of its listing. run_registry_scan() also
// tells whether the scan completed, and a LogWatch made just before a scan yields its log lines.
const std::u16string kUninstall = u"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Where the 32-bit view of HKLM has its entries. Tests write to this full path, while the scanner
// gets there through RegView::View32 and reports the key without WOW6432Node. The capitals in
// SOFTWARE do not matter, as registry key names ignore letter case.
const std::u16string kUninstall32 = u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

// Registry names and texts are UTF-16, which QString already holds, so the units pass through
// unchanged, unpaired surrogates included.
std::u16string u16(const QString& s) { return s.toStdU16String(); }

// The short name keeps the tables readable. Rows that need damaged or unterminated data use
// reg_raw() with explicit bytes instead.
RegValue sz(const QString& s) { return reg_sz(u16(s)); }

void add_entry(MemoryRegistry& reg, RegRoot root, const std::u16string& uninstall, const QString& subkey,
               const Values& values) {
    const std::u16string path = uninstall + u"\\" + u16(subkey);
    // The key is created before its values, so an entry with an empty value list still exists and
    // is visited by the scan.
    reg.add_key(root, path);
    // Values are set in list order. entry_judged_on_values_read_before_a_failure() depends on that
    // order, and a later value replaces an earlier one of the same name.
    for (const auto& [name, value] : values) reg.set_value(root, path, u16(name), value);
}

// What the scanner reads from a single uninstall entry named "App" with these values besides.
QList<InstalledApp> scan_app_entry(Values values) {
    // Without a DisplayName the entry would be left out and there would be no record to look at.
    // The list is taken by value, so the caller's row is not changed.
    values.prepend({QStringLiteral("DisplayName"), sz("App")});
    MemoryRegistry reg;
    add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("e"), values);
    return scan_registry_installed_apps(reg);
}

// The scanner's records written to app.log since the watch was made.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.scanning.registry_scanner")); }

// Returns the first match, or null when the name is absent. The pointer leads into the given list
// and is valid as long as that list lives unchanged.
const InstalledApp* find_app(const QList<InstalledApp>& apps, const QString& name) {
    for (const auto& app : apps)
        if (app.name == name) return &app;
    return nullptr;
}

// Keeps the order and the duplicates, so one comparison checks count, order and names before a
// test goes on to index the list.
QStringList names(const QList<InstalledApp>& apps) {
    QStringList out;
    for (const auto& app : apps) out.append(app.name);
    return out;
}

}  // namespace

// QtTest stores table cells in a QVariant, which needs these types declared. Values is an alias
// for a reason here: the comma in QPair<QString, RegValue> would be taken as a separator between
// macro arguments.
Q_DECLARE_METATYPE(RegValue)
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(OptText)
Q_DECLARE_METATYPE(std::optional<qint64>)

class TestRegistryScanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // A registry file named in the caller's environment would otherwise be picked up by scans
        // that are given no registry.
        qunsetenv("KEELGATE_REGISTRY_FILE");
        setup_logging(true);
    }

    // The order matters beyond this list, because the scan returns its records view by view in the
    // same order.
    void scan_targets_are_the_three_views_in_order() {
        const auto targets = registry_scanner::scan_targets();
        QCOMPARE(targets.size(), 3);
        QCOMPARE(targets[0].hive, RegRoot::LocalMachine);
        QCOMPARE(targets[0].view, RegView::View64);
        QCOMPARE(targets[0].hive_label, QStringLiteral("HKLM"));
        QCOMPARE(targets[0].arch_label, QStringLiteral("64"));
        QCOMPARE(targets[1].hive, RegRoot::LocalMachine);
        QCOMPARE(targets[1].view, RegView::View32);
        QCOMPARE(targets[1].arch_label, QStringLiteral("32"));
        QCOMPARE(targets[2].hive, RegRoot::CurrentUser);
        QCOMPARE(targets[2].view, RegView::Default);
        QCOMPARE(targets[2].hive_label, QStringLiteral("HKCU"));
        // The user's hive is opened with the default view, not with a 64-bit one, yet its entries
        // are labelled "64".
        QCOMPARE(targets[2].arch_label, QStringLiteral("64"));
    }

    void filter_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<bool>("listed");

        // Puts the name in front of the other values, so each row spells out just what differs
        // from an ordinary entry.
        const auto named = [](const QString& name, Values more = {}) {
            more.prepend({QStringLiteral("DisplayName"), sz(name)});
            return more;
        };
        QTest::newRow("plain name") << named("Git") << true;
        QTest::newRow("no DisplayName") << Values{{"Publisher", sz("Someone")}} << false;
        // The name is trimmed before it is judged, so blanks count as no name.
        QTest::newRow("DisplayName of blanks") << named("   ") << false;
        QTest::newRow("DisplayName empty") << named("") << false;
        // A number can serve as a name, but zero counts as empty. The 7 in the next row gives a
        // listed entry.
        QTest::newRow("DisplayName dword 0") << Values{{"DisplayName", reg_dword(0)}} << false;
        QTest::newRow("DisplayName dword 7") << Values{{"DisplayName", reg_dword(7)}} << true;
        // An update is recognised by a name that is "KB" and at least six digits from start to
        // end, in either letter case and after trimming. "kb123456" has six and is hidden,
        // "KB12345" has five and is listed, and "KB5034441 Update" is listed because words follow
        // the digits.
        QTest::newRow("KB only") << named("KB5034441") << false;
        QTest::newRow("kb lower case") << named("kb123456") << false;
        QTest::newRow("KB with blanks around") << named("  KB5034441\t") << false;
        QTest::newRow("KB five digits") << named("KB12345") << true;
        QTest::newRow("KB then words") << named("KB5034441 Update") << true;
        // Digits outside ASCII count too: these are six full-width ones, so the entry is hidden.
        QTest::newRow("KB in full-width digits") << named(QString::fromUtf8("KB\uff15\uff10\uff13\uff14\uff14\uff14")) << false;
        // What hides an entry is the number 1, stored as a dword or as a qword. 0, 2 and the text
        // "1" leave it listed.
        QTest::newRow("SystemComponent dword 1") << named("App", {{"SystemComponent", reg_dword(1)}}) << false;
        QTest::newRow("SystemComponent qword 1") << named("App", {{"SystemComponent", reg_qword(1)}}) << false;
        QTest::newRow("SystemComponent dword 0") << named("App", {{"SystemComponent", reg_dword(0)}}) << true;
        QTest::newRow("SystemComponent dword 2") << named("App", {{"SystemComponent", reg_dword(2)}}) << true;
        QTest::newRow("SystemComponent text 1") << named("App", {{"SystemComponent", sz("1")}}) << true;
        QTest::newRow("ParentKeyName empty") << named("App", {{"ParentKeyName", sz("")}}) << true;
        QTest::newRow("ParentKeyName set") << named("App", {{"ParentKeyName", sz("OperatingSystem")}}) << false;
        // Unlike the name, this value is not trimmed before it is judged: two blanks are a text
        // that is not empty, so the entry counts as part of another product.
        QTest::newRow("ParentKeyName blanks") << named("App", {{"ParentKeyName", sz("  ")}}) << false;
        // The whole text is compared, ignoring letter case. "HOTFIX" and "update" match, while
        // "Service Pack" with a blank inside and "Update " with one at its end do not.
        QTest::newRow("ReleaseType Security Update") << named("App", {{"ReleaseType", sz("Security Update")}}) << false;
        QTest::newRow("ReleaseType HOTFIX") << named("App", {{"ReleaseType", sz("HOTFIX")}}) << false;
        QTest::newRow("ReleaseType ServicePack") << named("App", {{"ReleaseType", sz("ServicePack")}}) << false;
        QTest::newRow("ReleaseType update") << named("App", {{"ReleaseType", sz("update")}}) << false;
        QTest::newRow("ReleaseType Service Pack") << named("App", {{"ReleaseType", sz("Service Pack")}}) << true;
        QTest::newRow("ReleaseType Update and a blank") << named("App", {{"ReleaseType", sz("Update ")}}) << true;
        QTest::newRow("ReleaseType Product") << named("App", {{"ReleaseType", sz("Product")}}) << true;
        // Value names in another letter case are the same values, as on Windows.
        QTest::newRow("displayname lower case") << Values{{"displayname", sz("App")}} << true;
        QTest::newRow("SYSTEMCOMPONENT upper case") << named("App", {{"SYSTEMCOMPONENT", reg_dword(1)}}) << false;
        QTest::newRow("parentkeyname lower case") << named("App", {{"parentkeyname", sz("X")}}) << false;
        QTest::newRow("releasetype lower case") << named("App", {{"releasetype", sz("Hotfix")}}) << false;
    }

    void filter() {
        QFETCH(Values, values);
        QFETCH(bool, listed);
        MemoryRegistry reg;
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("Entry"), values);
        const auto apps = scan_registry_installed_apps(reg);
        // The registry holds one entry, so the size alone says whether it was listed.
        QCOMPARE(apps.size(), listed ? 1 : 0);
    }

    // Covers one entry with many values at once, so a value that ends up in the wrong field shows.
    // HelpLink must not win over URLInfoAbout, and NoModify has no field to go to.
    void field_mapping() {
        MemoryRegistry reg;
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("Git_is1"),
                  {{"DisplayName", sz("  Git \t")},
                   {"DisplayVersion", sz("2.45.1 ")},
                   {"Publisher", sz("The Git Development Community")},
                   {"InstallLocation", sz("C:\\Program Files\\Git\\")},
                   {"UninstallString", sz("\"C:\\Program Files\\Git\\unins000.exe\"")},
                   {"QuietUninstallString", sz("\"C:\\Program Files\\Git\\unins000.exe\" /SILENT")},
                   {"InstallDate", sz("20240601")},
                   {"EstimatedSize", reg_dword(0x4a1b7)},
                   {"DisplayIcon", sz("C:\\Program Files\\Git\\git.ico")},
                   {"URLInfoAbout", sz("https://git.example/")},
                   {"HelpLink", sz("https://git.example/help")},
                   {"NoModify", reg_dword(1)}});
        const auto apps = scan_registry_installed_apps(reg);
        QCOMPARE(apps.size(), 1);
        InstalledApp expected;
        expected.name = QStringLiteral("Git");
        expected.version = QStringLiteral("2.45.1");
        expected.publisher = QStringLiteral("The Git Development Community");
        expected.install_location = QStringLiteral("C:\\Program Files\\Git\\");
        expected.uninstall_string = QStringLiteral("\"C:\\Program Files\\Git\\unins000.exe\"");
        expected.quiet_uninstall_string = QStringLiteral("\"C:\\Program Files\\Git\\unins000.exe\" /SILENT");
        expected.install_date = QStringLiteral("20240601");
        // 0x4a1b7 is 303543, taken over as it stands, without conversion to another unit.
        expected.estimated_size_kb = 0x4a1b7;
        expected.icon_path = QStringLiteral("C:\\Program Files\\Git\\git.ico");
        expected.website_url = QStringLiteral("https://git.example/");
        expected.registry_key = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Git_is1");
        expected.hive = QStringLiteral("HKLM");
        expected.architecture = QStringLiteral("64");
        expected.source = QStringLiteral("registry");
        // Compares whole records. Fields not set above keep their defaults, so a field filled by
        // mistake also makes this fail.
        QCOMPARE(apps[0], expected);
    }

    // A value that is present but empty or blank must read the same as a missing one. The fields
    // are then absent, not empty texts, so later code has a single case to test for.
    void only_name_gives_absent_fields() {
        MemoryRegistry reg;
        add_entry(reg, RegRoot::CurrentUser, kUninstall, QStringLiteral("x"),
                  {{"DisplayName", sz("Tool")}, {"DisplayVersion", sz("")}, {"Publisher", sz("   ")},
                   {"InstallLocation", reg_expand_sz(u"")}});
        const auto apps = scan_registry_installed_apps(reg);
        QCOMPARE(apps.size(), 1);
        const InstalledApp& app = apps[0];
        QVERIFY(!app.version && !app.publisher && !app.install_location && !app.uninstall_string);
        QVERIFY(!app.quiet_uninstall_string && !app.install_date && !app.estimated_size_kb && !app.icon_path);
        QVERIFY(!app.website_url && !app.available_version && !app.package_id);
        QCOMPARE(app.hive, OptText(QStringLiteral("HKCU")));
        QCOMPARE(app.architecture, OptText(QStringLiteral("64")));
    }

    void text_fields_data() {
        QTest::addColumn<RegValue>("value");
        QTest::addColumn<OptText>("expected");
        // The no-break space U+00A0 is trimmed like an ordinary blank.
        QTest::newRow("text trimmed") << sz(QString::fromUtf8("\u00a0 1.0\t")) << OptText(QStringLiteral("1.0"));
        QTest::newRow("text of blanks") << sz("   ") << OptText();
        // Reading stops at the first NUL unit, as for a C string, so the "x" stored after it is
        // dropped.
        QTest::newRow("text up to NUL") << reg_raw(REG_TYPE_SZ, {'4', 0, '.', 0, '2', 0, 0, 0, 'x', 0, 0, 0}) << OptText(QStringLiteral("4.2"));
        // Variables stay as written. Their values depend on the account the program runs under, so
        // the stored text is the one thing that is the same everywhere.
        QTest::newRow("expand string stays unexpanded") << reg_expand_sz(u"%ProgramFiles%\\App") << OptText(QStringLiteral("%ProgramFiles%\\App"));
        QTest::newRow("dword 5") << reg_dword(5) << OptText(QStringLiteral("5"));
        // A number becomes its decimal text, but zero counts as empty and leaves the field absent.
        // EstimatedSize treats zero differently; see estimated_size_data().
        QTest::newRow("dword 0") << reg_dword(0) << OptText();
        // The largest 64-bit value checks that the number is read as unsigned; a signed reading
        // would give "-1".
        QTest::newRow("qword large") << reg_qword(18446744073709551615ull) << OptText(QStringLiteral("18446744073709551615"));
        // The parts of a multi-string are joined with one blank.
        QTest::newRow("multi string") << reg_multi_sz({u"1.2", u"beta"}) << OptText(QStringLiteral("1.2 beta"));
        QTest::newRow("empty multi string") << reg_multi_sz(std::vector<std::u16string>{}) << OptText();
        // Binary data is not turned into text, whatever its bytes are.
        QTest::newRow("binary") << reg_binary({1, 2, 3}) << OptText();
        QTest::newRow("empty binary") << reg_binary({}) << OptText();
        // Data read raw: odd lengths, missing NULs, types that are no text.
        QTest::newRow("text odd last byte dropped") << reg_raw(REG_TYPE_SZ, {'4', 0, '.', 0, '2'}) << OptText(QStringLiteral("4."));
        QTest::newRow("text without NUL") << reg_raw(REG_TYPE_SZ, {'4', 0, '.', 0, '2', 0}) << OptText(QStringLiteral("4.2"));
        QTest::newRow("text of one byte") << reg_raw(REG_TYPE_SZ, {'4'}) << OptText();
        QTest::newRow("text without data") << reg_raw(REG_TYPE_SZ, {}) << OptText();
        // The bytes are little-endian units: AC 20 is U+20AC, the euro sign, and 3D D8 00 DE is
        // the surrogate pair D83D DE00, which stands for U+1F600.
        QTest::newRow("text outside ASCII") << reg_raw(REG_TYPE_EXPAND_SZ, {0xAC, 0x20, '1', 0, 0x3D, 0xD8, 0x00, 0xDE, 0, 0})
                                            << OptText(QString::fromUtf8("\u20ac1\U0001F600"));
        // The odd last byte is dropped here as well, and "b" counts although no NUL ends it.
        QTest::newRow("multi string odd last byte") << reg_raw(REG_TYPE_MULTI_SZ, {'a', 0, 0, 0, 'b', 0, 'c'}) << OptText(QStringLiteral("a b"));
        // An empty part marks the end of the list, so the "b" stored behind it is not read.
        QTest::newRow("multi string ends at an empty one") << reg_raw(REG_TYPE_MULTI_SZ, {'a', 0, 0, 0, 0, 0, 'b', 0, 0, 0})
                                                          << OptText(QStringLiteral("a"));
        QTest::newRow("multi string without NULs") << reg_raw(REG_TYPE_MULTI_SZ, {'a', 0, 'b', 0}) << OptText(QStringLiteral("ab"));
        // Missing high bytes count as zero: 01 02 is read as 0x0201, which is 513. With too much
        // data, as in the next row, the first four bytes are used.
        QTest::newRow("dword short data") << reg_raw(REG_TYPE_DWORD, {0x01, 0x02}) << OptText(QStringLiteral("513"));
        QTest::newRow("dword extra data") << reg_raw(REG_TYPE_DWORD, {7, 0, 0, 0, 9}) << OptText(QStringLiteral("7"));
        QTest::newRow("qword short data") << reg_raw(REG_TYPE_QWORD, {0x00, 0x01, 0x00}) << OptText(QStringLiteral("256"));
        // This type is handled like binary data, so the field is absent. Read as an ordinary
        // little-endian dword, the same bytes would give 83886080 instead of 5.
        QTest::newRow("big-endian dword is bytes") << reg_raw(REG_TYPE_DWORD_BIG_ENDIAN, {0, 0, 0, 5}) << OptText();
        QTest::newRow("link is bytes") << reg_raw(REG_TYPE_LINK, {'a', 0, 0, 0}) << OptText();
        QTest::newRow("no type, no data") << reg_raw(REG_TYPE_NONE, {}) << OptText();
    }

    // DisplayVersion stands for every text field.
    void text_fields() {
        QFETCH(RegValue, value);
        QFETCH(OptText, expected);
        // One value per row under a fixed name, so a wrong result points to the reading of that
        // value.
        const auto apps = scan_app_entry({{"DisplayVersion", value}});
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps[0].version, expected);
    }

    // Registry texts are UTF-16 units as stored: U+FEFF and U+FFFE at the start are no
    // byte-order marks.
    void leading_feff_and_fffe_kept_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        // A general UTF-16 decoder may swallow U+FEFF as a byte-order mark, and may take U+FFFE as
        // a sign to swap the bytes of what follows. Either would alter the name.
        const QString feff = QString(QChar(0xFEFF)) + QStringLiteral("Lumen Paint");
        const QString fffe = QString(QChar(0xFFFE)) + QStringLiteral("Lumen Paint");
        QTest::newRow("DisplayName with U+FEFF first") << QStringLiteral("DisplayName") << feff;
        QTest::newRow("DisplayName with U+FFFE first") << QStringLiteral("DisplayName") << fffe;
        QTest::newRow("Publisher with U+FEFF first") << QStringLiteral("Publisher") << feff;
        QTest::newRow("Publisher with U+FFFE first") << QStringLiteral("Publisher") << fffe;
        // U+FEFF is not a blank for the trimming, so a version made of it alone is present and one
        // unit long.
        QTest::newRow("DisplayVersion of U+FEFF alone") << QStringLiteral("DisplayVersion") << QString(QChar(0xFEFF));
    }

    void leading_feff_and_fffe_kept() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        MemoryRegistry reg;
        // The row's value comes last and replaces the default of the same name. A DisplayName row
        // thus renames the entry instead of giving it a second name.
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("e"),
                  {{"DisplayName", sz("App")}, {"Publisher", sz("Someone")}, {field, sz(text)}});
        const auto apps = scan_registry_installed_apps(reg);
        QCOMPARE(apps.size(), 1);
        const InstalledApp& app = apps[0];
        // An absent field is read as an empty text, so it fails the comparison below instead of
        // being dereferenced.
        const QString read = field == QLatin1String("DisplayName") ? app.name
                           : field == QLatin1String("Publisher")   ? app.publisher.value_or(QString())
                                                                   : app.version.value_or(QString());
        QCOMPARE(read, text);
        // The length is checked on its own, because the marks are invisible in a printed failure.
        // "Lumen Paint" with one in front has 12 units.
        QCOMPARE(read.size(), text.size());
    }

    void estimated_size_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<std::optional<qint64>>("expected");
        QTest::newRow("missing") << Values{} << std::optional<qint64>();
        // Zero is a size and stays present, unlike in the text fields, where a dword 0 gives an
        // absent one.
        QTest::newRow("dword 0") << Values{{"EstimatedSize", reg_dword(0)}} << std::optional<qint64>(0);
        QTest::newRow("dword") << Values{{"EstimatedSize", reg_dword(5592)}} << std::optional<qint64>(5592);
        QTest::newRow("qword") << Values{{"EstimatedSize", reg_qword(240000)}} << std::optional<qint64>(240000);
        // Text is accepted if, after trimming, the whole of it is an integer with an optional
        // sign. "2 MB" and "1.5" are therefore absent, not cut down to 2 and 1.
        QTest::newRow("text with blanks") << Values{{"EstimatedSize", sz(" 2048 ")}} << std::optional<qint64>(2048);
        QTest::newRow("text with sign") << Values{{"EstimatedSize", sz("+12")}} << std::optional<qint64>(12);
        // A negative number is passed on as it was stored; nothing here limits the range to
        // sensible sizes.
        QTest::newRow("negative text") << Values{{"EstimatedSize", sz("-1")}} << std::optional<qint64>(-1);
        QTest::newRow("text 2 MB") << Values{{"EstimatedSize", sz("2 MB")}} << std::optional<qint64>();
        QTest::newRow("text 1.5") << Values{{"EstimatedSize", sz("1.5")}} << std::optional<qint64>();
        QTest::newRow("text sign only") << Values{{"EstimatedSize", sz("-")}} << std::optional<qint64>();
        QTest::newRow("empty text") << Values{{"EstimatedSize", sz("")}} << std::optional<qint64>();
        // The type decides before the content does: a list holding "12" gives no size, and neither
        // do four bytes that would be 16 as a dword.
        QTest::newRow("list") << Values{{"EstimatedSize", reg_multi_sz({u"12"})}} << std::optional<qint64>();
        QTest::newRow("binary") << Values{{"EstimatedSize", reg_binary({0x10, 0, 0, 0})}} << std::optional<qint64>();
        // Twenty nines exceed the largest qint64, 9223372036854775807. The size is then absent,
        // not clamped or wrapped round.
        QTest::newRow("text too large") << Values{{"EstimatedSize", sz("99999999999999999999")}} << std::optional<qint64>();
        QTest::newRow("lower-case name") << Values{{"estimatedsize", reg_dword(77)}} << std::optional<qint64>(77);
    }

    void estimated_size() {
        QFETCH(Values, values);
        QFETCH(std::optional<qint64>, expected);
        const auto apps = scan_app_entry(values);
        QCOMPARE(apps.size(), 1);
        // Compares the optional itself, so a missing size and a size of 0 are told apart.
        QCOMPARE(apps[0].estimated_size_kb, expected);
    }

    void website_data() {
        QTest::addColumn<Values>("values");
        QTest::addColumn<OptText>("expected");
        QTest::newRow("URLInfoAbout") << Values{{"URLInfoAbout", sz("https://a.example")}, {"HelpLink", sz("https://b.example")}}
                                      << OptText(QStringLiteral("https://a.example"));
        QTest::newRow("missing URLInfoAbout") << Values{{"HelpLink", sz("  https://b.example ")}} << OptText(QStringLiteral("https://b.example"));
        // An empty URLInfoAbout gives way to HelpLink.
        QTest::newRow("empty URLInfoAbout") << Values{{"URLInfoAbout", sz("")}, {"HelpLink", sz("https://b.example")}}
                                            << OptText(QStringLiteral("https://b.example"));
        // The choice between the two values is made before trimming. Three blanks are not empty,
        // so URLInfoAbout is chosen, and trimming then leaves nothing; HelpLink is not tried
        // again.
        QTest::newRow("URLInfoAbout of blanks") << Values{{"URLInfoAbout", sz("   ")}, {"HelpLink", sz("https://b.example")}} << OptText();
        QTest::newRow("neither") << Values{} << OptText();
        QTest::newRow("names in other case") << Values{{"urlinfoabout", sz("")}, {"HELPLINK", sz("https://b.example")}}
                                             << OptText(QStringLiteral("https://b.example"));
    }

    void website() {
        QFETCH(Values, values);
        QFETCH(OptText, expected);
        const auto apps = scan_app_entry(values);
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps[0].website_url, expected);
    }

    void icon_path_data() {
        QTest::addColumn<RegValue>("value");
        QTest::addColumn<OptText>("expected");
        // Shortens the rows whose result is present; OptText() stands for an absent path.
        const auto some = [](const char* s) { return OptText(QString::fromUtf8(s)); };
        // Quotes and the icon index after the last comma are both removed, which leaves a path
        // that can be opened as a file.
        QTest::newRow("quoted with index") << sz("\"C:\\Program Files\\App\\app.exe\",0") << some("C:\\Program Files\\App\\app.exe");
        QTest::newRow("plain icon file") << sz("C:\\App\\app.ico") << some("C:\\App\\app.ico");
        QTest::newRow("negative index") << sz("C:\\App\\app.exe,-101") << some("C:\\App\\app.exe");
        QTest::newRow("index after a blank") << sz("C:\\App\\app.exe, 2") << some("C:\\App\\app.exe");
        QTest::newRow("blanks around") << sz("  \"C:\\App\\app.exe\"  ") << some("C:\\App\\app.exe");
        // A comma is cut together with what follows it only if that is a number. In "C:\Foo,
        // Inc\app.exe" and "a,b.ico" it is not, so the comma belongs to the path.
        QTest::newRow("comma in folder name") << sz("C:\\Foo, Inc\\app.exe") << some("C:\\Foo, Inc\\app.exe");
        QTest::newRow("comma in folder name and index") << sz("\"C:\\Foo, Inc\\app.exe\",0") << some("C:\\Foo, Inc\\app.exe");
        QTest::newRow("comma in file name") << sz("C:\\App\\a,b.ico") << some("C:\\App\\a,b.ico");
        // Once the quotes or the index are removed nothing is left, and that gives an absent path,
        // not an empty one.
        QTest::newRow("two quotes only") << sz("\"\"") << OptText();
        QTest::newRow("index only") << sz(",0") << OptText();
        QTest::newRow("empty") << sz("") << OptText();
        QTest::newRow("blanks") << sz("   ") << OptText();
        QTest::newRow("expand string") << reg_expand_sz(u"%SystemRoot%\\system32\\shell32.dll,-154") << some("%SystemRoot%\\system32\\shell32.dll");
        QTest::newRow("dword") << reg_dword(3) << some("3");
    }

    void icon_path() {
        QFETCH(RegValue, value);
        QFETCH(OptText, expected);
        // Calls the cleaning function directly, with a value built from the row's type and raw
        // bytes, so no scan or entry filter comes in between.
        const Value read = Value::from_data(value.type, value.bytes);
        QCOMPARE(registry_scanner::clean_icon_path(&read), expected);
        // A null pointer stands for an entry without the value and must give an absent path.
        QCOMPARE(registry_scanner::clean_icon_path(nullptr), OptText());
    }

    void views_in_order_with_their_labels() {
        MemoryRegistry reg;
        // The entries are added in the reverse order of the views, so the order of the result must
        // come from the scan and not from this code.
        add_entry(reg, RegRoot::CurrentUser, kUninstall, QStringLiteral("UserApp"), {{"DisplayName", sz("User App")}});
        // "Both" exists in the two HKLM views under the same key name. The publisher is set in the
        // 32-bit one alone and later shows which record came from where.
        add_entry(reg, RegRoot::LocalMachine, kUninstall32, QStringLiteral("Both"), {{"DisplayName", sz("Shared")}, {"Publisher", sz("P32")}});
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("Both"), {{"DisplayName", sz("Shared")}});
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("Alpha"), {{"DisplayName", sz("Alpha")}});
        const auto apps = scan_registry_installed_apps(reg);
        // Equal names from two views stay two records; joining them is not the scanner's task.
        // "Alpha" comes before "Both" within its view although it was added later.
        QCOMPARE(names(apps), (QStringList{"Alpha", "Shared", "Shared", "User App"}));
        const QString both = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Both");
        QCOMPARE(apps[1].registry_key, OptText(both));
        QCOMPARE(apps[1].architecture, OptText(QStringLiteral("64")));
        QCOMPARE(apps[1].publisher, OptText());
        // Both records carry the same key path, so the path alone does not identify an entry; the
        // architecture label is needed as well.
        QCOMPARE(apps[2].registry_key, OptText(both));
        QCOMPARE(apps[2].architecture, OptText(QStringLiteral("32")));
        QCOMPARE(apps[2].hive, OptText(QStringLiteral("HKLM")));
        QCOMPARE(apps[2].publisher, OptText(QStringLiteral("P32")));
        QCOMPARE(apps[3].hive, OptText(QStringLiteral("HKCU")));
        QCOMPARE(apps[3].architecture, OptText(QStringLiteral("64")));
        for (const auto& app : apps) QCOMPARE(app.source, QStringLiteral("registry"));
    }

    // A 32-bit view without an Uninstall key is an ordinary state. It must neither mark the scan
    // incomplete nor add a log line.
    void missing_view_adds_nothing_silently() {
        MemoryRegistry reg;
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("A"), {{"DisplayName", sz("A")}});
        add_entry(reg, RegRoot::CurrentUser, kUninstall, QStringLiteral("B"), {{"DisplayName", sz("B")}});
        const LogWatch tail = watch();
        const SourceScan scan = run_registry_scan(reg);
        QVERIFY(scan.completed);  // a missing key is no failure
        const auto& apps = scan.apps;
        QCOMPARE(names(apps), (QStringList{"A", "B"}));
        const auto records = tail.records();
        // One record means that the summary is there and that the missing view was not mentioned.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, QStringLiteral("INFO"));
        QVERIFY2(QRegularExpression(QStringLiteral("^Scansione registro completata: 2 applicazioni trovate in \\d+ ms$"))
                     .match(records[0].message).hasMatch(),
                 qPrintable(records[0].message));
    }

    void empty_registry_logs_zero() {
        MemoryRegistry reg;
        const LogWatch tail = watch();
        // No view has an Uninstall key here, and the scan still ends normally with its summary
        // line.
        QVERIFY(scan_registry_installed_apps(reg).isEmpty());
        const auto records = tail.records();
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0].message.startsWith(QStringLiteral("Scansione registro completata: 0 applicazioni trovate in ")));
    }

    void refused_view_warns_and_goes_on() {
        MemoryRegistry reg;
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("A"), {{"DisplayName", sz("A")}});
        add_entry(reg, RegRoot::LocalMachine, kUninstall32, QStringLiteral("B"), {{"DisplayName", sz("B")}});
        add_entry(reg, RegRoot::CurrentUser, kUninstall, QStringLiteral("C"), {{"DisplayName", sz("C")}});
        // The fault sits on the Uninstall key of one view, so that view as a whole cannot be
        // opened, while the other two are intact.
        RegKeyFaults faults;
        faults.open = ERR_ACCESS_DENIED;
        reg.set_faults(RegRoot::LocalMachine, kUninstall32, faults);
        const LogWatch tail = watch();
        const SourceScan scan = run_registry_scan(reg);
        // B may exist but could not be seen, so the list must not be taken as complete. Compare
        // the missing key in missing_view_adds_nothing_silently().
        QVERIFY(!scan.completed);
        const auto& apps = scan.apps;
        // C lies in the view after the refused one, which shows that the scan went on.
        QCOMPARE(names(apps), (QStringList{"A", "C"}));
        const auto records = tail.records();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].level, QStringLiteral("WARNING"));
        QCOMPARE(records[0].message,
                 QStringLiteral("Impossibile accedere al registro (HKLM 32-bit): ") + QString::fromStdU16String(error_text(ERR_ACCESS_DENIED)));
        // Access denied is Windows error 5, so the message must end with the system's own wording
        // for it.
        QVERIFY(records[0].message.endsWith(testing::windows_error_text(5)));
        QVERIFY(records[1].message.startsWith(QStringLiteral("Scansione registro completata: 2 applicazioni")));
    }

    void unreadable_entry_is_skipped_with_a_debug_line() {
        MemoryRegistry reg;
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("A"), {{"DisplayName", sz("A")}});
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("B"), {{"DisplayName", sz("B")}});
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("C"), {{"DisplayName", sz("C")}});
        RegKeyFaults faults;
        faults.open = ERR_ACCESS_DENIED;
        // The fault is on a single entry, not on the Uninstall key above it, so the listing itself
        // still works.
        reg.set_faults(RegRoot::LocalMachine, kUninstall + u"\\B", faults);
        const LogWatch tail = watch();
        const SourceScan scan = run_registry_scan(reg);
        QVERIFY(scan.completed);  // the listing went to its end
        const auto& apps = scan.apps;
        QCOMPARE(names(apps), (QStringList{"A", "C"}));
        const auto records = tail.records();
        // The debug line comes first and the summary last. An unreadable entry is reported more
        // quietly than a refused view, which gets a warning.
        QCOMPARE(records.size(), 2);
        QCOMPARE(records[0].level, QStringLiteral("DEBUG"));
        QCOMPARE(records[0].message,
                 QStringLiteral("Chiave illeggibile Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\B: ") +
                     QString::fromStdU16String(error_text(ERR_ACCESS_DENIED)));
    }

    void enumeration_failure_keeps_what_was_read() {
        MemoryRegistry reg;
        for (const char* name : {"A", "B", "C", "D"})
            add_entry(reg, RegRoot::LocalMachine, kUninstall, QString::fromLatin1(name), {{"DisplayName", sz(QString::fromLatin1(name))}});
        add_entry(reg, RegRoot::CurrentUser, kUninstall, QStringLiteral("U"), {{"DisplayName", sz("U")}});
        RegKeyFaults faults;
        faults.enum_key = ERR_ACCESS_DENIED;
        // Indexes count from zero: 0 and 1 give A and B, and the request for index 2 fails, so C
        // and D are not reached.
        faults.enum_key_from = 2;
        reg.set_faults(RegRoot::LocalMachine, kUninstall, faults);
        const LogWatch tail = watch();
        const SourceScan scan = run_registry_scan(reg);
        QVERIFY(!scan.completed);
        const auto& apps = scan.apps;
        // The 64-bit view stops after two entries; the 32-bit view sees no Uninstall key.
        QCOMPARE(names(apps), (QStringList{"A", "B", "U"}));
        // The summary is the one line logged. No warning tells of the broken listing, so a caller
        // has to look at completed.
        QCOMPARE(tail.records().size(), 1);
    }

    void entry_judged_on_values_read_before_a_failure() {
        MemoryRegistry reg;
        const std::u16string path = kUninstall + u"\\A";
        add_entry(reg, RegRoot::LocalMachine, kUninstall, QStringLiteral("A"),
                  {{"DisplayName", sz("A")}, {"DisplayVersion", sz("1.0")}, {"SystemComponent", reg_dword(1)}});
        RegKeyFaults faults;
        faults.enum_value = ERR_ACCESS_DENIED;
        // Listing fails at index 2, after the name and the version. The entry is then judged on
        // those two and appears in the list.
        faults.enum_value_from = 2;
        reg.set_faults(RegRoot::LocalMachine, path, faults);
        const auto apps = scan_registry_installed_apps(reg);
        QCOMPARE(apps.size(), 1);
        QCOMPARE(apps[0].version, OptText(QStringLiteral("1.0")));
    }

    void no_registry_logs_one_error() {
#ifdef Q_OS_WIN
        QSKIP("Windows always has a registry: only the stand-in without its registry file has none");
#endif
        // Cleared here too, so the outcome does not depend on which tests ran before.
        qunsetenv("KEELGATE_REGISTRY_FILE");
        const LogWatch tail = watch();
        // Called without a registry, the scan looks for the system's own. Finding none is an error
        // and an incomplete scan, not an empty but complete one.
        const SourceScan scan = run_registry_scan();
        QVERIFY(scan.apps.isEmpty());
        QVERIFY(!scan.completed);
        const auto records = tail.records();
        // The error takes the place of the summary line; a message about 0 applications would look
        // like a successful scan.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].level, QStringLiteral("ERROR"));
        QCOMPARE(records[0].message, QStringLiteral("Scansione registro non disponibile: richiede Windows"));
    }

    void reg_export_file_through_the_stand_in() {
#ifdef Q_OS_WIN
        QSKIP("the stand-in's registry file: the Windows program reads the system's registry "
              "(tst_pipeline scans entries imported into it)");
#endif
        const QString path = QStringLiteral(KEELGATE_TEST_DATA_DIR "/scanning/uninstall_export.reg");
        QVERIFY(QFile::exists(path));
        // encodeName() gives the bytes the file system uses for names, so a folder with letters
        // outside ASCII still works.
        qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(path));
        const LogWatch tail = watch();
        const SourceScan scan = run_registry_scan();
        // Cleared directly after the scan and before the checks: a failed check leaves the
        // function and would otherwise leave the variable set.
        qunsetenv("KEELGATE_REGISTRY_FILE");
        QVERIFY(scan.completed);
        const QList<InstalledApp>& apps = scan.apps;
        // View by view: three names from the 64-bit part of HKLM, two from the 32-bit part, then
        // the user's own. As this compares the full list, the find_app() calls below cannot return
        // null for these names.
        QCOMPARE(names(apps), (QStringList{QStringLiteral("7-Zip 23.01 (x64)"), QStringLiteral("Git"),
                                           QString::fromUtf8("R\u00e9cup\u00e9ration Outil\u00ae 2024"),
                                           QStringLiteral("Foo Viewer"), QStringLiteral("Microsoft Edge"),
                                           QStringLiteral("Kestrel Notes"),
                                           QString::fromUtf8("\u30da\u30a4\u30f3\u30c8\u30c4\u30fc\u30eb 2")}));
        const auto records = tail.records();
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0].message.startsWith(QStringLiteral("Scansione registro completata: 7 applicazioni trovate in ")));

        const InstalledApp* zip = find_app(apps, QStringLiteral("7-Zip 23.01 (x64)"));
        QCOMPARE(zip->registry_key, OptText(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\7-Zip")));
        QCOMPARE(zip->hive, OptText(QStringLiteral("HKLM")));
        QCOMPARE(zip->architecture, OptText(QStringLiteral("64")));
        QCOMPARE(zip->version, OptText(QStringLiteral("23.01")));
        // 0x15d8 is 5592.
        QCOMPARE(zip->estimated_size_kb, std::optional<qint64>(0x15d8));
        QCOMPARE(zip->uninstall_string, OptText(QStringLiteral("\"C:\\Program Files\\7-Zip\\Uninstall.exe\"")));
        QCOMPARE(zip->install_location, OptText(QStringLiteral("C:\\Program Files\\7-Zip\\")));

        const InstalledApp* git = find_app(apps, QStringLiteral("Git"));
        QCOMPARE(git->quiet_uninstall_string, OptText(QStringLiteral("\"C:\\Program Files\\Git\\unins000.exe\" /SILENT")));
        QCOMPARE(git->website_url, OptText(QStringLiteral("https://git.example/")));
        QCOMPARE(git->install_date, OptText(QStringLiteral("20240601")));

        // Lower-case value names, an expand string with an index, URLInfoAbout of blanks.
        const InstalledApp* outil = find_app(apps, QString::fromUtf8("R\u00e9cup\u00e9ration Outil\u00ae 2024"));
        QCOMPARE(outil->version, OptText(QStringLiteral("5.2.0")));
        QCOMPARE(outil->publisher, OptText(QStringLiteral("Atelier Lune SARL")));
        // The icon index is gone but the variable is still unexpanded, so whoever opens the file
        // has to expand it first.
        QCOMPARE(outil->icon_path, OptText(QStringLiteral("%ProgramFiles%\\Atelier Lune\\Outil\\outil.exe")));
        QCOMPARE(outil->website_url, OptText());
        QCOMPARE(outil->estimated_size_kb, std::optional<qint64>(2048));

        const InstalledApp* foo = find_app(apps, QStringLiteral("Foo Viewer"));
        QCOMPARE(foo->architecture, OptText(QStringLiteral("32")));
        // The entry comes from the 32-bit part, yet the path does not mention WOW6432Node; the
        // label "32" above carries that information.
        QCOMPARE(foo->registry_key, OptText(QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Foo Viewer")));
        // The comma in the folder name survives the removal of the icon index.
        QCOMPARE(foo->icon_path, OptText(QStringLiteral("C:\\Program Files (x86)\\Foo, Inc\\Viewer\\viewer.exe")));
        QCOMPARE(foo->publisher, OptText(QStringLiteral("Foo, Inc")));

        const InstalledApp* edge = find_app(apps, QStringLiteral("Microsoft Edge"));
        QCOMPARE(edge->icon_path, OptText(QStringLiteral("C:\\Program Files (x86)\\Microsoft\\Edge\\Application\\msedge.exe")));
        QCOMPARE(edge->architecture, OptText(QStringLiteral("32")));

        const InstalledApp* kestrel = find_app(apps, QStringLiteral("Kestrel Notes"));
        QCOMPARE(kestrel->hive, OptText(QStringLiteral("HKCU")));
        QCOMPARE(kestrel->architecture, OptText(QStringLiteral("64")));
        QCOMPARE(kestrel->icon_path, OptText(QStringLiteral("%LOCALAPPDATA%\\Programs\\kestrel-notes\\Kestrel Notes.exe")));
        // Uninstall commands are kept whole, with quotes, arguments and variables, unlike icon
        // paths, which are reduced to the bare file.
        QCOMPARE(kestrel->uninstall_string,
                 OptText(QStringLiteral("\"%LOCALAPPDATA%\\Programs\\kestrel-notes\\Uninstall Kestrel Notes.exe\" /currentuser")));
        // 0x3a980 is 240000.
        QCOMPARE(kestrel->estimated_size_kb, std::optional<qint64>(0x3a980));
    }
};

// The scanner needs no display, so a QCoreApplication is enough. The .moc line that follows brings
// in the code generated for the test class, which is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestRegistryScanner)
#include "tst_registry_scanner.moc"
