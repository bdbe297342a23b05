// The registry as the Linux stand-in gives it: the `reg export` file reader, the
// in-memory registry with its fault injection, and the shared cases that the Win32
// layer must answer alike under Wine.

#include "platform/posix/memory_registry.h"
#include "platform/platform.h"
#include "platform/posix/reg_file.h"
#include "platform/reg_value.h"
#include "platform/registry_cases.h"
#include "support/test_files.h"

#include <QtTest>

using namespace keelgate::platform;
using keelgate::testing::ScopedEnv;
namespace cases = keelgate::registry_cases;

namespace {

// Checks how registry files and direct edits turn into the tree that the Registry interface
// answers from. File text goes through load_reg_file_bytes into a MemoryRegistry, edits go
// straight into one, and the result is read back by opening keys and then listing or querying
// them, often through the helpers read, subkeys and dump. The shared cases come from a text file
// and run against whatever registry they are given, so one set of expectations covers the fixture
// in several encodings as well as system_registry. Tests of system_registry steer it through one
// environment variable, which they guard before they set it.
const QString kDataDir = QStringLiteral(KEELGATE_TEST_DATA_DIR "/platform");

#ifdef Q_OS_WIN
// Needed just in the Windows branches that skip a test, so it is defined under the same condition.
constexpr char kStandInFile[] = "the stand-in's registry file: the Windows program reads the real registry";
#endif

// A file that cannot be opened gives the same empty array as an empty file. Callers notice a
// missing fixture by what they check next, such as its first bytes.
QByteArray read_file(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Parses the list anew on each call. Parse errors are printed as warnings and whatever was parsed
// is still returned, so a damaged list does not fail here; shared_cases_data checks the size for
// that reason.
std::vector<cases::Case> load_shared_cases() {
    std::vector<std::string> errors;
    auto list = cases::parse_cases(read_file(kDataDir + "/registry_cases.txt").toStdString(), &errors);
    for (const auto& e : errors) qWarning("%s", e.c_str());
    return list;
}

// Converts one char at a time, so a negative char becomes its byte: -1 turns into 0xFF, and the
// bytes of a byte-order mark survive.
std::vector<std::uint8_t> bytes_of(const QByteArray& data) { return std::vector<std::uint8_t>(data.begin(), data.end()); }

// With QString on both sides, a failed comparison prints the two texts.
QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Loads a file's text (UTF-8 here) into a new registry.
std::unique_ptr<MemoryRegistry> load_text(const char* utf8, RegFileResult* result = nullptr) {
    auto registry = std::make_unique<MemoryRegistry>();
    // QByteArray takes the text up to its first null byte, so UTF-16 content cannot go through
    // this helper; tests that need it call load_reg_file_bytes themselves.
    const RegFileResult r = load_reg_file_bytes(bytes_of(QByteArray(utf8)), registry.get());
    // The outcome is optional: tests that care only about the tree leave the pointer out.
    if (result) *result = r;
    return registry;
}

// Reads one value; the error number when the key or the value cannot be read.
long read(const Registry& registry, RegRoot root, const std::u16string& path, const std::u16string& name,
          RegValue* value, RegView view = RegView::Default) {
    std::unique_ptr<RegistryKey> key;
    const long rc = registry.open_key(root, path, view, &key);
    // The failure to open comes back as it is. ERR_FILE_NOT_FOUND from this helper can therefore
    // mean a missing key as well as a missing value.
    if (rc != ERR_SUCCESS) return rc;
    return key->query_value(name, value);
}

// Lists names until a call does not succeed and hands that code out through end, so a caller can
// tell the normal end of the list from a fault partway. A key that cannot be opened gives the
// single entry "<no key>", which differs from the empty list of a key without subkeys; end is then
// left as it was.
QStringList subkeys(const Registry& registry, RegRoot root, const std::u16string& path, long* end = nullptr) {
    QStringList names;
    std::unique_ptr<RegistryKey> key;
    if (registry.open_key(root, path, RegView::Default, &key) != ERR_SUCCESS) return {QStringLiteral("<no key>")};
    for (std::uint32_t i = 0;; ++i) {
        std::u16string name;
        const long rc = key->enum_key(i, &name);
        if (rc != ERR_SUCCESS) {
            if (end) *end = rc;
            return names;
        }
        names << q(name);
    }
}

// Everything below a key as lines: each key's path, then its values in their order
// ("  name = type text number (bytes)"), then its subkeys in their order.
void dump(const Registry& registry, RegRoot root, const std::u16string& path, QStringList* out) {
    std::unique_ptr<RegistryKey> key;
    // A key that cannot be opened leaves a line of its own, so a missing key shows as a difference
    // between two dumps.
    if (registry.open_key(root, path, RegView::Default, &key) != ERR_SUCCESS) {
        *out << q(path) + QStringLiteral(" <no key>");
        return;
    }
    *out << q(path);
    RegValue v;
    std::u16string name;
    // Ends at the first failure of whatever kind, so a fault would look like a shorter key. The
    // tests that use it dump before they set faults, or set none.
    for (std::uint32_t i = 0; key->enum_value(i, &name, &v) == ERR_SUCCESS; ++i)
        *out << QStringLiteral("  %1 = %2 %3 %4 (%5)").arg(q(name)).arg(v.type).arg(q(v.text)).arg(v.number).arg(v.bytes.size());
    // The inner call has a name variable of its own, so this loop's variable is simply overwritten
    // by the next enum_key. Keys come before their subkeys in the lines, and siblings in listing
    // order, so two dumps are equal only if the order is equal too.
    for (std::uint32_t i = 0; key->enum_key(i, &name) == ERR_SUCCESS; ++i) dump(registry, root, path + u"\\" + name, out);
}

}  // namespace

// The class holds no registry. A test that needs one makes or fetches it and lets it go at its
// end, which matters because system_registry keeps a loaded file only while somebody holds it.
class TestRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixture_is_utf16le_with_bom_and_crlf();
    void shared_cases_data();
    void shared_cases();
    void same_answers_in_every_encoding_data();
    void same_answers_in_every_encoding();
    void file_syntax_details();
    void line_ends_and_quotes_found_anywhere_data();
    void line_ends_and_quotes_found_anywhere();
    void values_and_keys_deleted_in_the_file_are_left_out();
    void file_order_and_size_do_not_change_the_registry();
    void registry_read_out_of_order_takes_changes();
    void file_without_header_is_refused();
    void system_registry_follows_the_variable();
    void system_registry_reloads_a_changed_file();
    void system_registry_is_freed_with_its_last_holder();
    void memory_registry_faults();
    void memory_registry_edits();
    void memory_registry_views();
    void memory_registry_keeps_every_byte();
    void subkey_opened_by_the_name_just_listed();
    void subkeys_sort_like_windows();
    void decode_data();
    void decode();
    void names_ignore_case_data();
    void names_ignore_case();
};

// Looks at the fixture, not at the reader: had an editor or a checkout saved the file in another
// form, the tests built on it would no longer cover UTF-16, CR LF and wrapped lines.
void TestRegistry::fixture_is_utf16le_with_bom_and_crlf() {
    const QByteArray data = read_file(kDataDir + "/registry.reg");
    QVERIFY(data.startsWith("\xff\xfe" "W\0i\0n\0"));
    // The length is passed because the literal holds null bytes: CR and LF as UTF-16 units are
    // four bytes, and without the 4 the array would end after the first.
    QVERIFY(data.contains(QByteArray("\r\0\n\0", 4)));
    QVERIFY(data.contains(QByteArray("\\\0\r\0\n\0 \0 \0", 10)));  // a wrapped hex line
}

void TestRegistry::shared_cases_data() {
    QTest::addColumn<int>("index");
    const auto list = load_shared_cases();
    // A missing or badly damaged case file would otherwise give a short table or an empty one, and
    // the test would pass with little or nothing checked.
    QVERIFY(list.size() > 50);
    // A row carries just the position in the list, so Case need not be a type that QFETCH knows.
    // The test loads the same file again and picks the case at that position.
    for (std::size_t i = 0; i < list.size(); ++i)
        QTest::newRow(cases::describe(list[i]).c_str()) << static_cast<int>(i);
}

// Runs one case for each row through system_registry, so the path from the environment variable to
// the loaded file is covered along with the answers.
void TestRegistry::shared_cases() {
    QFETCH(int, index);
    const ScopedEnv guard("KEELGATE_REGISTRY_FILE");
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(kDataDir + "/registry.reg"));
    const std::shared_ptr<const Registry> registry = system_registry();
    QVERIFY(registry);
    // Has to parse the list in the same order as the data slot did, since the row knows its case
    // by position alone.
    const cases::Case c = load_shared_cases().at(static_cast<std::size_t>(index));
    QCOMPARE(QString::fromStdString(cases::run_case(*registry, c)), QString::fromStdString(c.expected));
}

// Makes the other forms from the fixture itself, so the content is the same and a different answer
// can only come from the encoding, the mark or the line ends.
void TestRegistry::same_answers_in_every_encoding_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray original = read_file(kDataDir + "/registry.reg");
    QVERIFY(original.startsWith("\xff\xfe"));
    // Steps over the two bytes of the mark and halves the rest: a file of 2 + 2n bytes gives n
    // units. The units are read in place, which takes a little-endian machine for granted.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(original.constData() + 2),
                                            (original.size() - 2) / 2);
    QString lf = text;
    lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTest::newRow("UTF-16LE, BOM, CR LF") << original;
    // Without a mark the reader gets no sign of the encoding from the first bytes, so this form
    // has a row of its own beside the one with EF BB BF.
    QTest::newRow("UTF-8, CR LF") << text.toUtf8();
    QTest::newRow("UTF-8, BOM, CR LF") << QByteArray("\xef\xbb\xbf") + text.toUtf8();
    QTest::newRow("UTF-8, LF") << lf.toUtf8();
    QByteArray utf16_lf("\xff\xfe");
    // size() counts UTF-16 units, so the number of bytes is twice that.
    utf16_lf.append(reinterpret_cast<const char*>(lf.utf16()), lf.size() * 2);
    QTest::newRow("UTF-16LE, BOM, LF") << utf16_lf;
}

void TestRegistry::same_answers_in_every_encoding() {
    QFETCH(QByteArray, bytes);
    MemoryRegistry registry;
    const RegFileResult result = load_reg_file_bytes(bytes_of(bytes), &registry);
    QVERIFY(result.ok);
    // A skipped line would mean that this encoding hid something from the reader, even if no
    // shared case asks for that line's value.
    QCOMPARE(result.skipped, std::size_t(0));
    // One row runs the whole list, so the description is put on both sides of the comparison: a
    // failure then names its case.
    for (const auto& c : load_shared_cases())
        QCOMPARE(QString::fromStdString(cases::describe(c) + " => " + cases::run_case(registry, c)),
                 QString::fromStdString(cases::describe(c) + " => " + c.expected));
}

void TestRegistry::file_syntax_details() {
    RegFileResult result;
    // Nearly each line tries a form of its own: short and lower-case root names, "@" for the
    // default value, escapes, blanks around the equals sign, hex data wrapped over lines, types
    // given by number, and lines that must be passed over without stopping the rest.
    const auto registry = load_text(
        "\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n"
        "\r\n"
        "; a comment line\r\n"
        "[HKLM\\SOFTWARE\\Short]\r\n"
        "@=\"default\"\r\n"
        "\"Escapes\"=\"a \\\"b\\\" c:\\\\d\\\\\"\r\n"
        "\"name = with \\\"equals\\\"\" = \"spaced\"\r\n"
        "\"Wrapped\"=hex:01,02,\\\r\n"
        "  03,04,\\\r\n"
        "\t05\r\n"
        "\"DwordAsHex\"=hex(4):2a,00,00,00\r\n"
        "\"Other\"=hex(a):01\r\n"
        "\"Upper\"=DWORD:0000FFFF\r\n"
        "\"Twice\"=\"first\"\r\n"
        "\"After\"=\"x\"\r\n"
        "\"TWICE\"=\"second\"\r\n"
        "\"Broken dword\"=dword:xyz\r\n"
        "\"Too long dword\"=dword:123456789\r\n"
        "\"Broken hex\"=hex:1,zz\r\n"
        "\"Unclosed=\"x\r\n"
        "NoQuotes=\"x\"\r\n"
        "\r\n"
        "[HKEY_CLASSES_ROOT\\.keel]\r\n"
        "@=\"not read\"\r\n"
        "[hkcu\\Software\\Short]\r\n"
        "\"User\"=\"yes\"\r\n"
        "[HKEY_LOCAL_MACHINE\\software\\SHORT\\Child]\r\n",
        &result);
    QVERIFY(result.ok);
    // The five are dword:xyz, the dword of nine digits, hex:1,zz, the name that lacks its closing
    // quote and the name without quotes. Comments, empty lines and the value under the root that
    // is not read do not count as skipped.
    QCOMPARE(result.skipped, std::size_t(5));

    RegValue v;
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("default"));
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"Escapes", &v), ERR_SUCCESS);
    // In the file the text ends in two backslashes and a quote. The pair is one backslash, so the
    // quote after it closes the text; a reader that looked back just one character would take that
    // quote for an escaped one.
    QCOMPARE(q(v.text), QStringLiteral("a \"b\" c:\\d\\"));
    // The equals sign and the escaped quotes inside the name must not end it: the name is read to
    // its closing quote before the separator is looked for.
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"name = with \"equals\"", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("spaced"));
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"Wrapped", &v), ERR_SUCCESS);
    QCOMPARE(v.type, std::uint32_t(REG_TYPE_BINARY));
    // A backslash at the end of a line joins the next one, and the blanks or the tab in front of
    // the following bytes are dropped.
    QCOMPARE(v.bytes, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"DwordAsHex", &v), ERR_SUCCESS);
    // The number in hex(4) is the value's type, and 2a,00,00,00 read from the low byte up is 42.
    // The value must be the same as if it had been written with dword.
    QCOMPARE(v.type, std::uint32_t(REG_TYPE_DWORD));
    QCOMPARE(v.number, std::uint64_t(42));
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"Other", &v), ERR_SUCCESS);
    // The type in brackets is hexadecimal, so "a" is 10. A type without special treatment keeps
    // its number and its raw bytes.
    QCOMPARE(v.type, std::uint32_t(10));
    QCOMPARE(v.bytes, (std::vector<std::uint8_t>{1}));
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short", u"Upper", &v), ERR_SUCCESS);
    // The keyword and the digits are in upper case here and must be understood all the same.
    QCOMPARE(v.number, std::uint64_t(0xFFFF));
    // A value written twice keeps its first place and first spelling, with the last data.
    std::unique_ptr<RegistryKey> key;
    QCOMPARE(registry->open_key(RegRoot::LocalMachine, u"SOFTWARE\\Short", RegView::Default, &key), ERR_SUCCESS);
    QStringList names;
    for (std::uint32_t i = 0;; ++i) {
        std::u16string name;
        if (key->enum_value(i, &name, &v) != ERR_SUCCESS) break;
        names << q(name);
    }
    // The empty first name is the default value. The refused lines leave no entries, and "TWICE"
    // adds none because it names the value already there.
    QCOMPARE(names, (QStringList{"", "Escapes", "name = with \"equals\"", "Wrapped", "DwordAsHex", "Other", "Upper",
                                 "Twice", "After"}));
    QCOMPARE(key->query_value(u"twice", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("second"));
    // A refused line must not leave a value with empty data behind; the name is simply not there.
    QCOMPARE(key->query_value(u"Broken dword", &v), ERR_FILE_NOT_FOUND);
    // Keys named in other letter case are one key; other roots are not read.
    QCOMPARE(subkeys(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Short"), QStringList{"Child"});
    QCOMPARE(read(*registry, RegRoot::CurrentUser, u"Software\\Short", u"User", &v), ERR_SUCCESS);
    // An empty path means the root itself. The single entry also shows that the key of the unread
    // root was not put under this one.
    QCOMPARE(subkeys(*registry, RegRoot::LocalMachine, u""), QStringList{"SOFTWARE"});
    QCOMPARE(subkeys(*registry, RegRoot::CurrentUser, u""), QStringList{"Software"});
}

void TestRegistry::line_ends_and_quotes_found_anywhere_data() {
    QTest::addColumn<bool>("utf16");
    QTest::addColumn<QString>("line_end");
    // Two encodings with three line ends each give six rows.
    for (const bool utf16 : {true, false}) {
        const char* encoding = utf16 ? "UTF-16LE" : "UTF-8";
        QTest::addRow("%s CR LF", encoding) << utf16 << QStringLiteral("\r\n");
        QTest::addRow("%s LF", encoding) << utf16 << QStringLiteral("\n");
        QTest::addRow("%s CR", encoding) << utf16 << QStringLiteral("\r");
    }
}

// Builds the same ten values in the row's encoding and with its line ends, then expects them back
// unchanged.
void TestRegistry::line_ends_and_quotes_found_anywhere() {
    // Line ends, quotes and backslashes at every place within a run of units, after units
    // whose one byte is that of a line end, a quote or a backslash: U+0A0D, U+0D0A, U+2222,
    // U+5C5C and U+0A22.
    QFETCH(bool, utf16);
    QFETCH(QString, line_end);
    // A search that compared bytes instead of whole units would find line ends, quotes or
    // backslashes inside these characters: U+2222 is two quote bytes and U+5C5C two backslash
    // bytes.
    const QString odd = QString(QChar(0x0A0D)) + QChar(0x0D0A) + QChar(0x2222) + QChar(0x5C5C) + QChar(0x0A22);
    QString text = QStringLiteral("Windows Registry Editor Version 5.00") + line_end + line_end +
                   QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Places]") + line_end;
    QStringList wanted;
    for (int n = 0; n < 10; ++n) {
        // The run of x grows by one unit from value to value and n % 6 adds zero to five of the
        // odd characters, so the special ones after them fall at changing offsets. For n = 7 the
        // lead is seven x and U+0A0D. A reader that looks at several units at once meets them at
        // different places in its block.
        const QString lead = QString(n, u'x') + odd.left(n % 6);
        // Written in the file as a, escaped quote, b, doubled backslash, c. The wanted text on the
        // next line has the plain quote and a single backslash.
        text += QStringLiteral("\"V%1\"=\"").arg(n) + lead + QStringLiteral("a\\\"b\\\\c\"") + line_end;
        wanted << lead + QStringLiteral("a\"b\\c");
    }
    QByteArray bytes;
    if (utf16) {
        // The mark is asked for explicitly, since the encoder does not write one by default.
        QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
        bytes = encoder(text);
    } else {
        bytes = text.toUtf8();
    }
    MemoryRegistry registry;
    const RegFileResult result = load_reg_file_bytes(bytes_of(bytes), &registry);
    QVERIFY(result.ok);
    // A line cut in two at a wrong place would show up here as a skipped line, even if the values
    // still came out right.
    QCOMPARE(result.skipped, std::size_t(0));
    for (int n = 0; n < 10; ++n) {
        RegValue v;
        QCOMPARE(read(registry, RegRoot::LocalMachine, u"SOFTWARE\\Places", QStringLiteral("V%1").arg(n).toStdU16String(), &v),
                 ERR_SUCCESS);
        QCOMPARE(q(v.text), wanted[n]);
    }
}

// A minus as data and a minus before a key both mean deletion in this file format. In a registry
// that starts empty there is nothing to delete, so the named value and key must simply not come to
// exist.
void TestRegistry::values_and_keys_deleted_in_the_file_are_left_out() {
    const auto registry = load_text(
        "Windows Registry Editor Version 5.00\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Kept]\n"
        "\"Value\"=\"kept\"\n"
        "\"Gone\"=-\n"
        "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Deleted]\n"
        "\"Orphan\"=\"belongs to no key\"\n");
    RegValue v;
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Kept", u"Value", &v), ERR_SUCCESS);
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Kept", u"Gone", &v), ERR_FILE_NOT_FOUND);
    // The line after a deleted key's header belongs to no key, and it must not bring the deleted
    // key into being.
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Deleted", u"Orphan", &v), ERR_FILE_NOT_FOUND);
    QCOMPARE(subkeys(*registry, RegRoot::LocalMachine, u"SOFTWARE"), QStringList{"Kept"});
    // A size of 0 also proves that the key opened: otherwise the helper would have returned its
    // one entry "<no key>".
    QCOMPARE(subkeys(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Kept").size(), 0);
}

void TestRegistry::file_order_and_size_do_not_change_the_registry() {
    // Many subkeys listed out of order, a key that comes back later in other letter case,
    // many values in one key with some written twice: the registry read from the file is
    // the one built key by key.
    const std::u16string base = u"SOFTWARE\\Wide";
    QByteArray file = "Windows Registry Editor Version 5.00\r\n\r\n";
    MemoryRegistry expected;
    expected.add_key(RegRoot::LocalMachine, base);
    for (int i = 39; i >= 0; --i) {
        // 17 and 40 have no common factor, so the 40 values of i give 40 different numbers: 39
        // gives 663 % 40 = 23, and 38 gives 646 % 40 = 6.
        const int n = (i * 17) % 40;  // every number once, in no order
        const QByteArray name = "Key" + QByteArray::number(n);
        // A dword is written as eight hexadecimal digits, so 39 becomes 00000027.
        file += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wide\\" + name + "]\r\n\"Number\"=dword:" +
                QByteArray::number(n, 16).rightJustified(8, '0') + "\r\n";
        expected.set_value(RegRoot::LocalMachine, base + u"\\" + QString::fromLatin1(name).toStdU16String(), u"Number",
                           reg_dword(static_cast<std::uint32_t>(n)));
    }
    // The key comes back in other letter case after its siblings. Its value has to join the Key7
    // already there, and the first spelling stays.
    file += "[HKEY_LOCAL_MACHINE\\software\\WIDE\\key7]\r\n\"Again\"=\"later\"\r\n";
    expected.set_value(RegRoot::LocalMachine, base + u"\\Key7", u"Again", reg_sz(u"later"));
    // Comes right after the repeated key, so the new subkey must also land below the Key7 that was
    // made first.
    file += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wide\\Key7\\Below]\r\n";
    expected.add_key(RegRoot::LocalMachine, base + u"\\Key7\\Below");
    file += "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Values]\r\n";
    for (int i = 0; i < 40; ++i) {
        const QByteArray name = "Value" + QByteArray::number(i);
        file += "\"" + name + "\"=\"text " + QByteArray::number(i) + "\"\r\n";
        expected.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Values", QString::fromLatin1(name).toStdU16String(),
                           reg_sz(QStringLiteral("text %1").arg(i).toStdU16String()));
    }
    // Written again after the other forty values: the two keep their places and first spelling and
    // take the new data, which the expected registry gets through set_value.
    for (int i : {3, 30}) {
        const QByteArray name = "VALUE" + QByteArray::number(i);
        file += "\"" + name + "\"=\"again " + QByteArray::number(i) + "\"\r\n";
        expected.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Values", QString::fromLatin1(name).toStdU16String(),
                           reg_sz(QStringLiteral("again %1").arg(i).toStdU16String()));
    }
    // A text with an escaped null ends there, as the registry reads it.
    file += "\"Nul\"=\"ab\\0cd\"\r\n";
    // Built from raw bytes, because reg_sz takes a text and this value has more data after its
    // end. The data are twelve bytes: "ab", a null, "cd" and a null. The dump prints the byte
    // count, so the reader must keep all twelve although the text stops at "ab".
    expected.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Values", u"Nul",
                       decode_reg_value(REG_TYPE_SZ, std::vector<std::uint8_t>{'a', 0, 'b', 0, 0, 0, 'c', 0, 'd', 0, 0, 0}));

    RegFileResult result;
    const auto registry = load_text(file.constData(), &result);
    QVERIFY(result.ok);
    QCOMPARE(result.skipped, std::size_t(0));
    QStringList got;
    QStringList want;
    dump(*registry, RegRoot::LocalMachine, u"SOFTWARE", &got);
    dump(expected, RegRoot::LocalMachine, u"SOFTWARE", &want);
    QCOMPARE(got, want);
    // Names sort as text and not as numbers, so Key10 and Key11 come before Key2.
    QCOMPARE(subkeys(*registry, RegRoot::LocalMachine, base).mid(0, 4), (QStringList{"Key0", "Key1", "Key10", "Key11"}));
    RegValue v;
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Values", u"value30", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("again 30"));
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Values", u"Nul", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("ab"));
    // Values run from 0 to 39, so this is the first number past the end. A search that stopped at
    // the nearest name would wrongly find something.
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Values", u"Value40", &v), ERR_FILE_NOT_FOUND);
    // Path and name are both in other letter case, so each step of the lookup has to ignore it.
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\wide\\KEY39", u"number", &v), ERR_SUCCESS);
    QCOMPARE(v.number, std::uint64_t(39));
}

void TestRegistry::registry_read_out_of_order_takes_changes() {
    // Keys listed out of order under both roots, a key listed after one below it: the
    // registry read from the file takes changes like one built key by key.
    const char* file =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\B]\r\n\"V\"=\"b\"\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Zeta]\r\n\"V\"=\"z\"\r\n"
        "[HKEY_CURRENT_USER\\Software\\A]\r\n\"V\"=\"a\"\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Alpha\\Inner]\r\n\"V\"=dword:00000007\r\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Alpha]\r\n\"W\"=\"w\"\r\n";
    const auto registry = load_text(file);
    MemoryRegistry expected;
    // Built in sorted order, while the file mixes the two roots and lists Alpha after Alpha\Inner.
    // The dumps can be equal only if the reader sorted what it read.
    expected.set_value(RegRoot::CurrentUser, u"Software\\A", u"V", reg_sz(u"a"));
    expected.set_value(RegRoot::CurrentUser, u"Software\\B", u"V", reg_sz(u"b"));
    expected.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Alpha", u"W", reg_sz(u"w"));
    expected.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Alpha\\Inner", u"V", reg_dword(7));
    expected.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Zeta", u"V", reg_sz(u"z"));
    // The same edits go to both registries. They change a value and add one, put a key between
    // others and one before the rest, and take away a key and a value, so a tree left unsorted or
    // half joined after loading would show.
    for (MemoryRegistry* r : {registry.get(), &expected}) {
        r->set_value(RegRoot::LocalMachine, u"SOFTWARE\\Alpha", u"W", reg_sz(u"changed"));
        r->set_value(RegRoot::LocalMachine, u"SOFTWARE\\Alpha\\Inner", u"New", reg_sz(u"new"));
        // Beta belongs between Alpha and Zeta, and "0" on the next line belongs before A; simply
        // appending either would break the listing order.
        r->add_key(RegRoot::LocalMachine, u"SOFTWARE\\Beta");
        r->add_key(RegRoot::CurrentUser, u"Software\\0");
        QVERIFY(r->remove_key(RegRoot::LocalMachine, u"SOFTWARE\\Zeta"));
        QVERIFY(r->remove_value(RegRoot::CurrentUser, u"Software\\B", u"V"));
    }
    // Both roots are compared, since the file switched between them and a key could have ended up
    // under the wrong one.
    for (const RegRoot root : {RegRoot::LocalMachine, RegRoot::CurrentUser}) {
        const std::u16string top = root == RegRoot::LocalMachine ? u"SOFTWARE" : u"Software";
        QStringList got;
        QStringList want;
        dump(*registry, root, top, &got);
        dump(expected, root, top, &want);
        QCOMPARE(got, want);
    }
    QCOMPARE(subkeys(*registry, RegRoot::LocalMachine, u"SOFTWARE"), (QStringList{"Alpha", "Beta"}));
    QCOMPARE(subkeys(*registry, RegRoot::CurrentUser, u"Software"), (QStringList{"0", "A", "B"}));
    // Faults have to work on a key that came from a file just as on one made by add_key.
    registry->set_faults(RegRoot::LocalMachine, u"SOFTWARE\\Alpha\\Inner", RegKeyFaults{5});
    RegValue v;
    // The value V is still there, so 5 can only come from the fault. The parent key, read next,
    // must not be affected.
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Alpha\\Inner", u"V", &v), 5L);
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\Alpha", u"W", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("changed"));
}

// A file is accepted by its first line. Without a known header its content is not read at all,
// even where the lines below would be well formed.
void TestRegistry::file_without_header_is_refused() {
    RegFileResult result;
    auto registry = load_text("[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\r\n\"A\"=\"b\"\r\n", &result);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.empty());
    RegValue v;
    // The key in the text was not taken over: refusal leaves the registry empty, not partly
    // filled.
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\X", u"A", &v), ERR_FILE_NOT_FOUND);
    // An empty file has no header either, so it is refused like the one before.
    registry = load_text("", &result);
    QVERIFY(!result.ok);
    // The older header is accepted too, and the same two lines that were refused above are now
    // read.
    registry = load_text("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\X]\r\n\"A\"=\"b\"\r\n", &result);
    QVERIFY(result.ok);
    QCOMPARE(read(*registry, RegRoot::LocalMachine, u"SOFTWARE\\X", u"A", &v), ERR_SUCCESS);
}

void TestRegistry::system_registry_follows_the_variable() {
    const ScopedEnv guard("KEELGATE_REGISTRY_FILE");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
#ifdef Q_OS_WIN
    // Windows has its registry, one object for the process, whatever the variable says
    // (the test session imported tests/data/platform/registry.reg into it).
    qunsetenv("KEELGATE_REGISTRY_FILE");
    const std::shared_ptr<const Registry> real = system_registry();
    QVERIFY(real);
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(dir.filePath("missing.reg")));
    // Compares the two pointers: it is one object, although the variable now names a file that
    // does not exist.
    QCOMPARE(system_registry(), real);
    RegValue number;
    QCOMPARE(read(*real, RegRoot::LocalMachine, u"SOFTWARE\\KeelgateTest\\Types", u"Dword", &number), ERR_SUCCESS);
    QCOMPARE(number.number, std::uint64_t(42));
    return;
#endif
    qunsetenv("KEELGATE_REGISTRY_FILE");
    // No registry at all is the answer for an unset variable, an empty one, a missing file and,
    // further down, a folder. Callers have to be ready for a null pointer.
    QCOMPARE(system_registry(), nullptr);
    qputenv("KEELGATE_REGISTRY_FILE", "");
    QCOMPARE(system_registry(), nullptr);
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(dir.filePath("missing.reg")));
    QCOMPARE(system_registry(), nullptr);
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(dir.path()));
    QCOMPARE(system_registry(), nullptr);

    // QVERIFY returns from the function it stands in, which is the lambda here. A failed open is
    // recorded as a failure, but the test itself goes on.
    auto write = [&](const QString& name, const QByteArray& value) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n\"Path\"=\"" + value +
                   "\"\r\n");
    };
    // The file holds C:\One with one backslash. The reader keeps a backslash that does not begin
    // an escape, as the comparison below expects.
    write("one.reg", "C:\\One");
    write("two.reg", "C:\\Two");
    RegValue v;
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(dir.filePath("one.reg")));
    const std::shared_ptr<const Registry> one = system_registry();
    QVERIFY(one);
    QCOMPARE(system_registry(), one);  // read once while nothing changes
    QCOMPARE(read(*one, RegRoot::CurrentUser, u"Environment", u"Path", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("C:\\One"));

    // The first registry is still held while the variable changes, so the next call must notice
    // the new path and not hand out the one it already has.
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(dir.filePath("two.reg")));
    const std::shared_ptr<const Registry> two = system_registry();
    QVERIFY(two);
    QCOMPARE(read(*two, RegRoot::CurrentUser, u"Environment", u"Path", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("C:\\Two"));
    // The registry read before stays usable for whoever still holds it.
    QCOMPARE(read(*one, RegRoot::CurrentUser, u"Environment", u"Path", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("C:\\One"));

    // A file that is no registry file gives an empty registry, not "no registry".
    QFile bad(dir.filePath("bad.reg"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("just text\n");
    bad.close();
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(bad.fileName()));
    // The file could be read but has no header, so the answer is an object without keys. That
    // differs from the null pointer for a file that cannot be read.
    const std::shared_ptr<const Registry> empty = system_registry();
    QVERIFY(empty);
    QCOMPARE(read(*empty, RegRoot::CurrentUser, u"Environment", u"Path", &v), ERR_FILE_NOT_FOUND);
}

void TestRegistry::system_registry_reloads_a_changed_file() {
#ifdef Q_OS_WIN
    QSKIP(kStandInFile);
#endif
    const ScopedEnv guard("KEELGATE_REGISTRY_FILE");
    QTemporaryDir dir;
    const QString path = dir.filePath("changing.reg");
    auto write = [&](const QByteArray& value) {
        // QSaveFile writes to a temporary file and puts it in place of the old one on commit, so
        // the path leads to a complete file and not to one that is half written.
        QSaveFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n\"Path\"=\"" + value +
                   "\"\r\n");
        QVERIFY(file.commit());
    };
    write("before");
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(path));
    RegValue v;
    // The shared pointer returned here lives until the whole expression is done, so the registry
    // stays in being while the helper opens and reads the key.
    QCOMPARE(read(*system_registry(), RegRoot::CurrentUser, u"Environment", u"Path", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("before"));
    write("after");
    // The variable has not changed, only the file behind it, so comparing paths alone would not be
    // enough to give the new value.
    QCOMPARE(read(*system_registry(), RegRoot::CurrentUser, u"Environment", u"Path", &v), ERR_SUCCESS);
    QCOMPARE(q(v.text), QStringLiteral("after"));
}

void TestRegistry::system_registry_is_freed_with_its_last_holder() {
#ifdef Q_OS_WIN
    QSKIP(kStandInFile);
#endif
    const ScopedEnv guard("KEELGATE_REGISTRY_FILE");
    qputenv("KEELGATE_REGISTRY_FILE", QFile::encodeName(kDataDir + "/registry.reg"));
    // A weak pointer watches the registry without holding it, so it can tell whether anybody else
    // still does.
    std::weak_ptr<const Registry> watch;
    {
        // The inner block ends the life of both holders before the check below. Were either
        // declared outside it, the registry would rightly still exist.
        const std::shared_ptr<const Registry> first = system_registry();
        QVERIFY(first);
        watch = first;
        // Shared while held: every caller gets the same registry, read once.
        const std::shared_ptr<const Registry> second = system_registry();
        // Compares addresses, because equal content would also be found in a second copy of the
        // file.
        QCOMPARE(second.get(), first.get());
    }
    // Nobody holds it any more: it is gone, and the next caller has the file read again.
    QVERIFY(watch.expired());
    // The stored state has to recover after the last holder is gone: this call must load again,
    // not return a dead pointer.
    const std::shared_ptr<const Registry> again = system_registry();
    QVERIFY(again);
    RegValue v;
    QCOMPARE(read(*again, RegRoot::LocalMachine, u"SOFTWARE\\KeelgateTest\\Types", u"Dword", &v), ERR_SUCCESS);
    QCOMPARE(v.number, std::uint64_t(42));
}

void TestRegistry::memory_registry_faults() {
    MemoryRegistry registry;
    const std::u16string uninstall = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    for (const char16_t* name : {u"A", u"B", u"C"}) registry.add_key(RegRoot::LocalMachine, uninstall + u"\\" + name);
    registry.set_value(RegRoot::LocalMachine, uninstall + u"\\A", u"DisplayName", reg_sz(u"App A"));
    registry.set_value(RegRoot::LocalMachine, uninstall + u"\\A", u"Version", reg_sz(u"1.0"));

    RegKeyFaults enum_faults;
    enum_faults.enum_key = ERR_ACCESS_DENIED;
    // The fault starts at index 2, so indexes 0 and 1 still answer with A and B. The third call
    // fails, and C is not listed.
    enum_faults.enum_key_from = 2;
    registry.set_faults(RegRoot::LocalMachine, uninstall, enum_faults);
    long end = 0;
    QCOMPARE(subkeys(registry, RegRoot::LocalMachine, uninstall, &end), (QStringList{"A", "B"}));
    // The list was cut short by the fault and not by its normal end, which would have been
    // ERR_NO_MORE_ITEMS.
    QCOMPARE(end, ERR_ACCESS_DENIED);

    RegKeyFaults value_faults;
    value_faults.enum_value = 1011;  // ERROR_CANTREAD
    // Index 0 still gives DisplayName, and the fault takes effect where Version would have come.
    value_faults.enum_value_from = 1;
    // Queries by name have a fault of their own, which does not touch the listing of values.
    value_faults.query = ERR_ACCESS_DENIED;
    registry.set_faults(RegRoot::LocalMachine, uninstall + u"\\A", value_faults);
    std::unique_ptr<RegistryKey> key;
    QCOMPARE(registry.open_key(RegRoot::LocalMachine, uninstall + u"\\A", RegView::View64, &key), ERR_SUCCESS);
    std::u16string name;
    RegValue v;
    QCOMPARE(key->enum_value(0, &name, &v), ERR_SUCCESS);
    QCOMPARE(q(name), QStringLiteral("DisplayName"));
    QCOMPARE(key->enum_value(1, &name, &v), 1011L);
    // The very value that enum_value has just given is refused by name, so the two faults work
    // apart from each other.
    QCOMPARE(key->query_value(u"DisplayName", &v), ERR_ACCESS_DENIED);
    // Reading the whole key stops at the same place with the same failure.
    QStringList visited;
    // Visiting must agree with listing by index: the callback gets DisplayName, then the fault's
    // code ends the visit.
    QCOMPARE(key->visit_values([&visited](std::u16string_view n, std::uint32_t, std::span<const std::uint8_t>) {
                 visited.append(q(std::u16string(n)));
             }), 1011L);
    QCOMPARE(visited, QStringList{QStringLiteral("DisplayName")});

    RegKeyFaults open_fault;
    open_fault.open = ERR_ACCESS_DENIED;
    registry.set_faults(RegRoot::LocalMachine, uninstall + u"\\B", open_fault);
    QCOMPARE(registry.open_key(RegRoot::LocalMachine, uninstall + u"\\b", RegView::View64, &key), ERR_ACCESS_DENIED);
    // The pointer still held an open key from before. A failed open has to clear it, or a caller
    // could go on reading the wrong key.
    QVERIFY(!key);
    // The same below an open key.
    std::unique_ptr<RegistryKey> parent;
    // The fault set on this key concerns listing its subkeys from index 2, so opening it and
    // opening subkeys by name still work.
    QCOMPARE(registry.open_key(RegRoot::LocalMachine, uninstall, RegView::View64, &parent), ERR_SUCCESS);
    // Fills the pointer on purpose, so that the refused open of B after it has something to clear.
    QCOMPARE(parent->open_subkey(u"C", &key), ERR_SUCCESS);
    QVERIFY(key);
    // The name is in other letter case, and the fault has to be found for it too.
    QCOMPARE(parent->open_subkey(u"b", &key), ERR_ACCESS_DENIED);
    QVERIFY(!key);
    // Only that key: the others and the keys below it open as usual.
    registry.add_key(RegRoot::LocalMachine, uninstall + u"\\B\\Below");
    // The path leads through the refused key. The open fault counts for the key that is asked for,
    // not for those passed on the way.
    QCOMPARE(registry.open_key(RegRoot::LocalMachine, uninstall + u"\\B\\Below", RegView::View64, &key), ERR_SUCCESS);
    QCOMPARE(registry.open_key(RegRoot::LocalMachine, uninstall + u"\\C", RegView::View64, &key), ERR_SUCCESS);
    // A fault on a key that did not exist makes it.
    registry.set_faults(RegRoot::CurrentUser, u"Environment", open_fault);
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, u"Environment", RegView::Default, &key), ERR_ACCESS_DENIED);
    // Setting faults replaces what was there, so a default-made object clears them. The key made
    // by the first set_faults stays.
    registry.set_faults(RegRoot::CurrentUser, u"Environment", RegKeyFaults{});
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, u"Environment", RegView::Default, &key), ERR_SUCCESS);
    // Opening without asking for the key object still answers.
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, u"Environment", RegView::Default, nullptr), ERR_SUCCESS);
}

void TestRegistry::memory_registry_edits() {
    MemoryRegistry registry;
    registry.set_value(RegRoot::CurrentUser, u"Software\\K", u"One", reg_dword(1));
    registry.set_value(RegRoot::CurrentUser, u"Software\\K", u"Two", reg_qword(2));
    // Path and name are in other letter case, so this replaces One instead of adding a third
    // value. The type changes along with the data, from a number to a list of strings.
    registry.set_value(RegRoot::CurrentUser, u"software\\k", u"ONE", reg_multi_sz({u"a", u"b"}));
    std::unique_ptr<RegistryKey> key;
    // A leading, a doubled and a trailing backslash are passed over: the path still means
    // Software\K.
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, u"\\Software\\\\K\\", RegView::Default, &key), ERR_SUCCESS);
    std::u16string name;
    RegValue v;
    QCOMPARE(key->enum_value(0, &name, &v), ERR_SUCCESS);
    QCOMPARE(q(name), QStringLiteral("One"));
    QCOMPARE(v.type, std::uint32_t(REG_TYPE_MULTI_SZ));
    QCOMPARE(v.strings.size(), std::size_t(2));
    // The key has two values, so index 2 is the first one past the end.
    QCOMPARE(key->enum_value(2, &name, &v), ERR_NO_MORE_ITEMS);
    QVERIFY(registry.remove_value(RegRoot::CurrentUser, u"Software\\K", u"one"));
    // The second try finds nothing and says so, which tells a caller whether anything was removed.
    QVERIFY(!registry.remove_value(RegRoot::CurrentUser, u"Software\\K", u"one"));
    QCOMPARE(key->enum_value(0, &name, &v), ERR_SUCCESS);  // open keys see the change
    QCOMPARE(q(name), QStringLiteral("Two"));
    QCOMPARE(v.number, std::uint64_t(2));
    // The open key is let go before its key is removed, so this test makes no statement about a
    // key removed while open.
    key.reset();
    QVERIFY(registry.remove_key(RegRoot::CurrentUser, u"SOFTWARE\\K"));
    QVERIFY(!registry.remove_key(RegRoot::CurrentUser, u"SOFTWARE\\K"));
    // An empty path names the root, and the root cannot be removed.
    QVERIFY(!registry.remove_key(RegRoot::CurrentUser, u""));
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, u"Software\\K", RegView::Default, &key), ERR_FILE_NOT_FOUND);
    // Removing a key leaves its parent in place, even when the parent has no subkeys left.
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, u"Software", RegView::Default, &key), ERR_SUCCESS);
}

void TestRegistry::memory_registry_views() {
    MemoryRegistry registry;
    registry.set_value(RegRoot::LocalMachine, u"SOFTWARE\\Vendor", u"Bits", reg_sz(u"64"));
    registry.set_value(RegRoot::LocalMachine, u"SOFTWARE\\WOW6432Node\\Vendor", u"Bits", reg_sz(u"32"));
    registry.set_value(RegRoot::LocalMachine, u"SYSTEM\\Vendor", u"Bits", reg_sz(u"shared"));
    registry.set_value(RegRoot::CurrentUser, u"Software\\Vendor", u"Bits", reg_sz(u"user"));
    // One lookup: the place, the view it is made through, and the text that tells which of the
    // stored keys answered.
    struct Row {
        RegRoot root;
        const char16_t* path;
        RegView view;
        const char* expected;
    };
    // The 32-bit view turns SOFTWARE\Vendor into SOFTWARE\WOW6432Node\Vendor, in whatever letter
    // case it is written. A path that already names the node is not turned again, so it gives "32"
    // in both views. SYSTEM and the user's root have one set of keys for both views.
    const Row rows[] = {
        {RegRoot::LocalMachine, u"SOFTWARE\\Vendor", RegView::Default, "64"},
        {RegRoot::LocalMachine, u"SOFTWARE\\Vendor", RegView::View64, "64"},
        {RegRoot::LocalMachine, u"SOFTWARE\\Vendor", RegView::View32, "32"},
        {RegRoot::LocalMachine, u"Software\\Vendor", RegView::View32, "32"},
        {RegRoot::LocalMachine, u"SOFTWARE\\WOW6432Node\\Vendor", RegView::View32, "32"},
        {RegRoot::LocalMachine, u"SOFTWARE\\WOW6432Node\\Vendor", RegView::View64, "32"},
        {RegRoot::LocalMachine, u"SYSTEM\\Vendor", RegView::View32, "shared"},
        {RegRoot::CurrentUser, u"Software\\Vendor", RegView::View32, "user"},
    };
    for (const Row& row : rows) {
        RegValue v;
        // Each row must be found: a redirection to a place that does not exist would fail here,
        // before the texts are compared.
        QCOMPARE(read(registry, row.root, row.path, u"Bits", &v, row.view), ERR_SUCCESS);
        QCOMPARE(q(v.text), QString::fromLatin1(row.expected));
    }
}

void TestRegistry::memory_registry_keeps_every_byte() {
    // Values of every length, odd ones and empty ones included, one larger than the rest
    // together; their data is read back whole and unchanged, through every way of reading.
    MemoryRegistry registry;
    const std::u16string path = u"Software\\Bytes";
    std::vector<std::pair<std::u16string, RegValue>> expected;
    for (int i = 0; i < 3000; ++i) {
        // Sizes run from 0 to 300 and start again, so values 0, 301, 602 and so on are empty.
        // Value 1500 alone gets 300000 bytes.
        const std::size_t size = i == 1500 ? 300000 : static_cast<std::size_t>(i % 301);
        std::vector<std::uint8_t> data(size);
        // Each byte depends on the value and on its position, kept to eight bits: value 1 begins
        // 31, 38, 45. Data taken from a neighbour or shifted by a byte would therefore not match.
        for (std::size_t b = 0; b < size; ++b) data[b] = static_cast<std::uint8_t>(i * 31 + b * 7);
        // Three types take turns, the last a number that is none of the named ones, so the bytes
        // must be kept whatever the type says.
        const std::uint32_t type = i % 3 == 0 ? std::uint32_t(REG_TYPE_SZ) : (i % 3 == 1 ? std::uint32_t(REG_TYPE_BINARY) : 0x1234u);
        expected.emplace_back(u"Value" + QString::number(i).toStdU16String(), reg_raw(type, data));
        registry.set_value(RegRoot::CurrentUser, path, expected.back().first, expected.back().second);
    }
    // Replaced after many others: in its place, with its first spelling; removed: gone.
    expected[7].second = reg_raw(REG_TYPE_BINARY, {9, 8, 7, 6, 5});
    // Value 7 had seven bytes and now gets five, so the remains of the longer data must not show
    // behind the new.
    registry.set_value(RegRoot::CurrentUser, path, u"VALUE7", expected[7].second);
    expected[2].second = reg_sz(u"");
    // Replaces a value of an unnamed type with an empty text, so type and data both change in
    // place.
    registry.set_value(RegRoot::CurrentUser, path, u"value2", expected[2].second);
    QVERIFY(registry.remove_value(RegRoot::CurrentUser, path, u"value10"));
    // Value10 is still at index 10, because the replacements above moved nothing and this is the
    // first removal.
    expected.erase(expected.begin() + 10);

    std::unique_ptr<RegistryKey> key;
    QCOMPARE(registry.open_key(RegRoot::CurrentUser, path, RegView::Default, &key), ERR_SUCCESS);
    std::size_t visited = 0;
    // The result is gathered in a flag, since a QVERIFY inside the callback would return from the
    // callback only and the visit would go on.
    bool same = true;
    QCOMPARE(key->visit_values([&](std::u16string_view name, std::uint32_t type, std::span<const std::uint8_t> data) {
                 // The index is held at the last entry, so a visit too many does not read past the
                 // vector. The check visited < expected.size() then turns the flag false.
                 const auto& [want_name, want] = expected[std::min(visited, expected.size() - 1)];
                 same = same && visited < expected.size() && name == want_name && type == want.type &&
                        std::equal(data.begin(), data.end(), want.bytes.begin(), want.bytes.end());
                 ++visited;
             }),
             ERR_SUCCESS);
    QVERIFY(same);
    // Needed beside the flag: a visit that ended early would have found nothing wrong so far.
    QCOMPARE(visited, expected.size());
    // The same values are read by index and by name. Index i must match entry i, which also proves
    // that the removal closed the gap.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        std::u16string name;
        RegValue by_index;
        RegValue by_name;
        QCOMPARE(key->enum_value(static_cast<std::uint32_t>(i), &name, &by_index), ERR_SUCCESS);
        QCOMPARE(key->query_value(expected[i].first, &by_name), ERR_SUCCESS);
        QCOMPARE(q(name), q(expected[i].first));
        QCOMPARE(by_index.type, expected[i].second.type);
        // Compared as a yes or no with the value's name as the message, which says more on failure
        // than a long row of bytes.
        QVERIFY2(by_index.bytes == expected[i].second.bytes, qPrintable(q(name)));
        QVERIFY2(by_name.bytes == expected[i].second.bytes, qPrintable(q(name)));
        QCOMPARE(q(by_index.text), q(expected[i].second.text));
    }
}

void TestRegistry::subkey_opened_by_the_name_just_listed() {
    MemoryRegistry registry;
    const std::u16string base = u"Software\\Listed";
    for (const char16_t* name : {u"Alpha", u"beta", u"Gamma"}) {
        // The value repeats the key's own spelling, so reading it back tells exactly which key was
        // opened.
        registry.set_value(RegRoot::LocalMachine, base + u"\\" + name, u"Name", reg_sz(name));
        registry.set_value(RegRoot::LocalMachine, base + u"\\" + name + u"\\Below", u"Name", reg_sz(u"below"));
    }
    RegKeyFaults refused;
    refused.open = ERR_ACCESS_DENIED;
    registry.set_faults(RegRoot::LocalMachine, base + u"\\Gamma", refused);
    std::unique_ptr<RegistryKey> parent;
    QCOMPARE(registry.open_key(RegRoot::LocalMachine, base, RegView::Default, &parent), ERR_SUCCESS);
    // Opens a path below the parent and gives the outcome as one text: the error number if it
    // cannot be opened, "<no value>" if it has no Name, or the value. The lines below can then
    // compare success and failure alike.
    const auto name_below = [&parent](const std::u16string& path) {
        std::unique_ptr<RegistryKey> key;
        const long rc = parent->open_subkey(path, &key);
        if (rc != ERR_SUCCESS) return QString::number(rc);
        RegValue v;
        if (key->query_value(u"Name", &v) != ERR_SUCCESS) return QStringLiteral("<no value>");
        return q(v.text);
    };
    std::u16string listed;
    QCOMPARE(parent->enum_key(0, &listed), ERR_SUCCESS);
    // The name comes straight from the listing call before it, the case in which a registry could
    // reuse what it has just found.
    QCOMPARE(name_below(listed), QStringLiteral("Alpha"));
    // Another spelling, another subkey, a longer path, a missing one: found as ever.
    QCOMPARE(name_below(u"ALPHA"), QStringLiteral("Alpha"));
    // Asked as "Beta", but the answer is the stored spelling "beta", so the key was found whatever
    // the letter case.
    QCOMPARE(name_below(u"Beta"), QStringLiteral("beta"));
    QCOMPARE(name_below(u"Alpha\\Below"), QStringLiteral("below"));
    // The beginning of the name just listed is not that name, so a comparison by prefix would fail
    // here.
    QCOMPARE(name_below(u"Alph"), QString::number(ERR_FILE_NOT_FOUND));
    // An empty path opens the parent itself, which has subkeys but no value called Name.
    QCOMPARE(name_below(u""), QStringLiteral("<no value>"));
    // Sorted without regard to case the subkeys are Alpha, beta, Gamma, so index 2 is the refused
    // one.
    QCOMPARE(parent->enum_key(2, &listed), ERR_SUCCESS);
    // The fault has to count even when the name has just been listed: a shortcut to the key must
    // not go round it.
    QCOMPARE(name_below(listed), QString::number(ERR_ACCESS_DENIED));
    QCOMPARE(name_below(u"Alpha"), QStringLiteral("Alpha"));
    // Listed, then removed: no longer there.
    QCOMPARE(parent->enum_key(1, &listed), ERR_SUCCESS);
    QVERIFY(registry.remove_key(RegRoot::LocalMachine, base + u"\\beta"));
    // The listed name still says "beta", but whatever was remembered with it must not bring the
    // removed key back.
    QCOMPARE(name_below(listed), QString::number(ERR_FILE_NOT_FOUND));
    // Gamma has moved from index 2 to index 1 through the removal, and is still found by name with
    // its fault.
    QCOMPARE(name_below(u"Gamma"), QString::number(ERR_ACCESS_DENIED));
}

void TestRegistry::subkeys_sort_like_windows() {
    MemoryRegistry registry;
    // Added in no order and in mixed case. "beta" comes before "Beta2" because the shorter name is
    // its beginning once case is set aside, and "10" comes before "9" because names are compared
    // as text.
    for (const char16_t* name : {u"zeta", u"Alpha", u"_under", u"beta", u"Beta2", u"\u00e9t\u00e9", u"10", u"9"})
        registry.add_key(RegRoot::LocalMachine, std::u16string(u"SOFTWARE\\Sorted\\") + name);
    // Upper-cased UTF-16 order: '_' (0x5F) comes after the letters, as Windows lists it.
    QCOMPARE(subkeys(registry, RegRoot::LocalMachine, u"SOFTWARE\\Sorted"),
             (QStringList{"10", "9", "Alpha", "beta", "Beta2", "zeta", "_under", QString::fromUtf16(u"\u00e9t\u00e9")}));
}

void TestRegistry::decode_data() {
    QTest::addColumn<quint32>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("strings");
    QTest::addColumn<quint64>("number");
    const QStringList none;
    // Takes a count of units, since the literals hold nulls in the middle. For "abc" a count of 4
    // includes the closing null and 3 leaves it out.
    auto u16 = [](const char16_t* s, qsizetype units) {
        return QByteArray(reinterpret_cast<const char*>(s), units * 2);
    };
    QTest::newRow("sz with null") << quint32(REG_TYPE_SZ) << u16(u"abc", 4) << "abc" << none << quint64(0);
    QTest::newRow("sz without null") << quint32(REG_TYPE_SZ) << u16(u"abc", 3) << "abc" << none << quint64(0);
    QTest::newRow("sz stops at the first null") << quint32(REG_TYPE_SZ) << u16(u"ab\0cd", 6) << "ab" << none << quint64(0);
    // Three bytes are one whole unit and half of another; the half is not turned into a character.
    QTest::newRow("sz odd byte dropped") << quint32(REG_TYPE_SZ) << QByteArray("a\0b", 3) << "a" << none << quint64(0);
    QTest::newRow("expand left unexpanded") << quint32(REG_TYPE_EXPAND_SZ) << u16(u"%TEMP%", 7) << "%TEMP%" << none
                                            << quint64(0);
    QTest::newRow("multi") << quint32(REG_TYPE_MULTI_SZ) << u16(u"a\0bc\0\0", 7) << "" << QStringList{"a", "bc"}
                           << quint64(0);
    QTest::newRow("multi without final nulls") << quint32(REG_TYPE_MULTI_SZ) << u16(u"a\0bc", 4) << ""
                                               << QStringList{"a", "bc"} << quint64(0);
    // The units are a, null, null, b, null, null. The second null closes an empty string, which
    // ends the list, so "b" is not reported.
    QTest::newRow("multi ends at an empty string") << quint32(REG_TYPE_MULTI_SZ) << u16(u"a\0\0b\0\0", 6) << ""
                                                   << QStringList{"a"} << quint64(0);
    // No data at all is a list without strings, not a list with one empty string.
    QTest::newRow("multi empty") << quint32(REG_TYPE_MULTI_SZ) << QByteArray() << "" << none << quint64(0);
    // The lowest byte comes first, so 01 02 03 04 is 0x04030201; the big-endian row further down
    // reads the same bytes as 0x01020304.
    QTest::newRow("dword") << quint32(REG_TYPE_DWORD) << QByteArray("\x01\x02\x03\x04", 4) << "" << none
                           << quint64(0x04030201);
    // The missing high bytes count as zero: 01 02 gives 0x0201, not an error.
    QTest::newRow("dword short data") << quint32(REG_TYPE_DWORD) << QByteArray("\x01\x02", 2) << "" << none
                                      << quint64(0x0201);
    QTest::newRow("dword no data") << quint32(REG_TYPE_DWORD) << QByteArray() << "" << none << quint64(0);
    // Just the first four bytes make the number, so the 05 behind them changes nothing.
    QTest::newRow("dword extra data") << quint32(REG_TYPE_DWORD) << QByteArray("\x01\0\0\0\x05", 5) << "" << none
                                      << quint64(1);
    QTest::newRow("big endian") << quint32(REG_TYPE_DWORD_BIG_ENDIAN) << QByteArray("\x01\x02\x03\x04", 4) << "" << none
                                << quint64(0x01020304);
    QTest::newRow("qword") << quint32(REG_TYPE_QWORD) << QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8) << "" << none
                           << quint64(0x0807060504030201ull);
    // Binary data has no reading as text or number: both stay empty, and the bytes themselves are
    // checked in decode.
    QTest::newRow("binary") << quint32(REG_TYPE_BINARY) << QByteArray("\x01\x00", 2) << "" << none << quint64(0);
}

// Checks all fields for each type, so a decoder that also filled a field not meant for the type
// would fail.
void TestRegistry::decode() {
    QFETCH(quint32, type);
    QFETCH(QByteArray, data);
    QFETCH(QString, text);
    QFETCH(QStringList, strings);
    QFETCH(quint64, number);
    // The length goes along with the pointer, so rows without data arrive as a length of 0 and
    // nulls inside the data end nothing.
    const RegValue v = decode_reg_value(type, reinterpret_cast<const std::uint8_t*>(data.constData()),
                                        static_cast<std::size_t>(data.size()));
    QCOMPARE(v.type, type);
    QCOMPARE(q(v.text), text);
    QStringList got;
    for (const auto& s : v.strings) got << q(s);
    QCOMPARE(got, strings);
    QCOMPARE(v.number, number);
    QCOMPARE(v.bytes, bytes_of(data));  // the raw data, always
}

void TestRegistry::names_ignore_case_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("ascii") << "DisplayName" << "DISPLAYNAME" << true;
    QTest::newRow("latin-1") << QString::fromUtf16(u"Caf\u00e9 \u00e4\u00f6\u00fc")
                             << QString::fromUtf16(u"CAF\u00c9 \u00c4\u00d6\u00dc") << true;
    // The small letter is in Latin-1 but its capital U+0178 is not, so a fixed distance between
    // the two letters would not find it.
    QTest::newRow("y diaeresis") << QString::fromUtf16(u"\u00ff") << QString::fromUtf16(u"\u0178") << true;
    QTest::newRow("latin extended-a") << QString::fromUtf16(u"\u0142\u0161\u017e") << QString::fromUtf16(u"\u0141\u0160\u017d")
                                      << true;
    // The last letter is the final sigma U+03C2, whose capital is the ordinary U+03A3.
    QTest::newRow("greek") << QString::fromUtf16(u"\u03b1\u03b2\u03c2") << QString::fromUtf16(u"\u0391\u0392\u03a3") << true;
    // The last pair, U+0451 and U+0401, is 0x50 apart, while the other letters here are 0x20
    // apart, so the block needs more than one rule.
    QTest::newRow("cyrillic") << QString::fromUtf16(u"\u043f\u0440\u0438\u0432\u0435\u0442\u0451")
                              << QString::fromUtf16(u"\u041f\u0420\u0418\u0412\u0415\u0422\u0401") << true;
    // Letters are matched one unit to one unit, so a single letter does not equal two.
    QTest::newRow("sharp s is no SS") << QString::fromUtf16(u"\u00df") << "SS" << false;
    QTest::newRow("different") << "Alpha" << "Alpha2" << false;
    // U+00D7 and U+00F7 are 0x20 apart just like the letter pairs around them, but they are signs
    // and not two cases of one letter.
    QTest::newRow("multiplication sign") << QString::fromUtf16(u"\u00d7") << QString::fromUtf16(u"\u00f7") << false;
}

// Asks the comparison directly and then through a registry, so that lookups and reg_names_equal
// cannot drift apart.
void TestRegistry::names_ignore_case() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(reg_names_equal(a.toStdU16String(), b.toStdU16String()), equal);
    MemoryRegistry registry;
    // The text serves as key name and as value name at once, so both kinds of lookup are tried
    // with it.
    registry.set_value(RegRoot::LocalMachine, u"K\\" + a.toStdU16String(), a.toStdU16String(), reg_dword(1));
    RegValue v;
    // For an unequal pair it does not matter whether the key or the value is missed; the read just
    // must not succeed.
    QCOMPARE(read(registry, RegRoot::LocalMachine, u"K\\" + b.toStdU16String(), b.toStdU16String(), &v) == ERR_SUCCESS,
             equal);
}

// Supplies main with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
