// The search-path rebuild: splitting, expansion of %NAME% references, de-duplication
// keys in both path flavours, the rebuild from registry values (a `reg export` file and
// an in-memory registry with failing keys), and the process's own PATH (from the stand-in's
// registry file, or on Windows from the system's registry).

#include "core/logger.h"
#include "core/windows_path.h"
#include "core/windows_path_internal.h"
#include "platform/posix/memory_registry.h"
#include "platform/posix/reg_file.h"
#include "platform/reg_value.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/program_harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using namespace keelgate;
using namespace keelgate::windows_path;
using keelgate::platform::MemoryRegistry;
using keelgate::platform::RegRoot;
using keelgate::testing::LogWatch;

// Tests the search-path code from its text functions outward to the environment of the running
// process. The table-driven tests pass in their text and a made-up variable lookup, the rebuild
// tests add a MemoryRegistry and compare log lines, and the last group changes the real PATH,
// LOCALAPPDATA and KEELGATE_REGISTRY_FILE. Those variables are shared by all the tests, so
// initTestCase saves the first two and cleanup restores them after each test. Successful rebuilds
// are expected in one order: machine entries, user entries, the current value, then the
// WindowsApps folder, with the first spelling of a repeated folder kept.
Q_DECLARE_METATYPE(keelgate::windows_path::PathFlavour)

namespace {

// Both keys are written relative to their root, which is passed separately: this one goes with
// RegRoot::LocalMachine and kUserKey with RegRoot::CurrentUser.
const std::u16string kMachineKey = u"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";
const std::u16string kUserKey = u"Environment";

LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.windows_path")); }

// Fixed values keep the expected texts independent of the machine. "Empty" is set but empty, which
// must differ from a missing name; "Padded" brings blanks in through expansion; HOME is defined so
// that an untouched "$HOME" proves that dollar forms are not expanded.
EnvLookup windows_env() {
    return lookup_in({{"SystemRoot", "C:\\Windows"},
                       {"LOCALAPPDATA", "C:\\Users\\Ada\\AppData\\Local"},
                       {"ProgramFiles", "C:\\Program Files"},
                       {"HOME", "C:\\Users\\Ada"},
                       {"X", "ex"},
                       {"Empty", ""},
                       {"Padded", " C:\\P "}});
}

// "hex(2):25,00,..." for a REG_EXPAND_SZ text, as `reg export` writes it (unwrapped).
QString hex_expand_sz(const QString& text) {
    QStringList bytes;
    // The closing null belongs to the stored bytes of a registry text, so it is encoded like the
    // other characters.
    const QString with_null = text + QChar(0);
    for (const QChar c : with_null) {
        // The low byte comes first and each byte takes two digits: "%" is U+0025 and gives "25",
        // then "00".
        bytes.append(QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')));
        bytes.append(QStringLiteral("%1").arg(c.unicode() >> 8, 2, 16, QLatin1Char('0')));
    }
    // The text "A" becomes "hex(2):41,00,00,00", the last two bytes being the closing null.
    return QStringLiteral("hex(2):") + bytes.join(QLatin1Char(','));
}

// A registry export file: UTF-16LE with its byte-order mark, CR LF line ends.
void write_reg_file(const QString& path, const QStringList& lines) {
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n") + lines.join(QStringLiteral("\r\n")) +
                         QStringLiteral("\r\n\r\n");
    QByteArray bytes("\xff\xfe", 2);
    for (const QChar c : text) {
        // Splitting each unit by hand gives little-endian bytes whatever the byte order of the
        // machine running the test.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    QFile file(path);
    // On failure these macros return from this helper only. The calling test is marked as failed
    // but carries on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty vector and no failure of its own; it shows up later,
// in the caller's comparisons.
std::vector<std::uint8_t> read_bytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

}  // namespace

// Qt Test runs the private slots as tests in the order they are declared. The exceptions are
// initTestCase, run once at the start, cleanup, run after each test and each data row, and the
// slots ending in _data, which supply rows.
class TestWindowsPath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        setup_logging(true);
        original_path_ = read_path();
        original_localappdata_ = qEnvironmentVariable("LOCALAPPDATA");
        // The program has to be started with LOCALAPPDATA set: cleanup writes this value back and
        // several expected paths are built on it. A failure here stops the whole run.
        QVERIFY(!original_localappdata_.isEmpty());
        QVERIFY(files_.isValid());
    }

    // Restoring here and not at the end of each test matters because a failed check returns from
    // its test at once.
    void cleanup() {
        // A PATH that was unset at the start is removed again, since unset and empty are different
        // states for read_path.
        if (original_path_) write_path(*original_path_); else qunsetenv("PATH");
        qputenv("LOCALAPPDATA", original_localappdata_.toLocal8Bit());
        // These two are removed, not restored, so each test that needs a registry file or KG_TOOLS
        // has to set it itself.
        qunsetenv("KEELGATE_REGISTRY_FILE");
        qunsetenv("KG_TOOLS");
    }

    // ---- pure functions ----------------------------------------------------

    void expansion_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "C:\\Tools" << "C:\\Tools";
        QTest::newRow("reference") << "%SystemRoot%\\system32" << "C:\\Windows\\system32";
        QTest::newRow("name in any case") << "%SYSTEMROOT%;%systemroot%" << "C:\\Windows;C:\\Windows";
        // The second percent closes the first reference, so the two in the middle are not read as
        // a doubled percent: "%X%" gives "ex" twice.
        QTest::newRow("two in a row") << "%X%%X%" << "exex";
        // A variable that is set to nothing is replaced by nothing, while the unknown name in the
        // next row keeps its percents.
        QTest::newRow("set but empty") << "%Empty%\\bin" << "\\bin";
        QTest::newRow("unknown name stays") << "%NOSUCHVAR%\\bin" << "%NOSUCHVAR%\\bin";
        // The percent that closes the unknown name is used up with it. If it could open a new
        // reference, "%X%" would be found and the result would be "%NOSUCHex".
        QTest::newRow("unknown name, then text") << "%NOSUCH%X%" << "%NOSUCH%X%";
        QTest::newRow("double percent") << "100%%\\x" << "100%\\x";
        // The scan runs from the left: "%%" becomes one percent, and the "X%" that remains holds
        // only a lone percent, which stays.
        QTest::newRow("double percent before a name") << "%%X%" << "%X%";
        QTest::newRow("lone percent") << "C:\\50%off" << "C:\\50%off";
        QTest::newRow("unclosed reference") << "%SystemRoot\\x" << "%SystemRoot\\x";
        // "%X%" is replaced first, and the percent left over has no partner and stays: "ex%".
        QTest::newRow("trailing percent") << "%X%%" << "ex%";
        QTest::newRow("dollar name untouched") << "$HOME\\bin" << "$HOME\\bin";
        QTest::newRow("dollar braces untouched") << "${X}\\bin" << "${X}\\bin";
        QTest::newRow("double dollar untouched") << "C:\\$$\\x" << "C:\\$$\\x";
        QTest::newRow("recycle bin folder") << "C:\\$Recycle.Bin" << "C:\\$Recycle.Bin";
        // Single quotes do not shield a reference; the percents between them are expanded as
        // elsewhere.
        QTest::newRow("single quotes are ordinary") << "C:\\'%X%'\\it's" << "C:\\'ex'\\it's";
        QTest::newRow("unpaired single quote") << "C:\\O'Brien\\%X%" << "C:\\O'Brien\\ex";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("value not scanned again") << "%ProgramFiles%" << "C:\\Program Files";
    }

    void expansion() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(expand_references(text, windows_env()), expected);
    }

    void expansion_uses_values_verbatim() {
        // B is defined so that a second pass would be noticed: "%A%" must stop at "%B%" and not go
        // on to "no".
        const EnvLookup env = lookup_in({{"A", "%B%"}, {"B", "no"}, {"D", "$HOME"}});
        QCOMPARE(expand_references(QStringLiteral("%A%;%D%"), env), QStringLiteral("%B%;$HOME"));
    }

    void lookup_prefers_the_exact_name() {
        const EnvLookup env = lookup_in({{"path", "lower"}, {"PATH", "upper"}});
        QCOMPARE(env(QStringLiteral("PATH")), std::optional<QString>(QStringLiteral("upper")));
        QCOMPARE(env(QStringLiteral("path")), std::optional<QString>(QStringLiteral("lower")));
        // "Path" matches neither name exactly, so the lookup falls back to ignoring case and gives
        // the value of the entry listed first, "lower".
        QCOMPARE(env(QStringLiteral("Path")), std::optional<QString>(QStringLiteral("lower")));
        QCOMPARE(env(QStringLiteral("nothing")), std::optional<QString>());
    }

    // The rows pin the order of the steps. Text is split at the separators, pieces are trimmed and
    // then lose their outer quotes, and whatever is empty after expansion is dropped. Splitting
    // comes before expansion, so a separator inside a variable's value does not cut it.
    void split_data() {
        QTest::addColumn<PathFlavour>("flavour");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QStringList>("expected");
        const auto win = PathFlavour::Windows;
        const auto posix = PathFlavour::Posix;
        QTest::newRow("machine value") << win << "%SystemRoot%\\system32;%SystemRoot%;C:\\Tools"
                                       << QStringList{"C:\\Windows\\system32", "C:\\Windows", "C:\\Tools"};
        QTest::newRow("quoted folder") << win << "C:\\tools;\"C:\\My Tools\"" << QStringList{"C:\\tools", "C:\\My Tools"};
        QTest::newRow("empty pieces") << win << ";;C:\\A;;C:\\B;" << QStringList{"C:\\A", "C:\\B"};
        QTest::newRow("blanks only") << win << "  ;\t;C:\\A" << QStringList{"C:\\A"};
        // The second piece is four quotes in a row and still comes to nothing, so a whole run of
        // quotes is taken off, not just one pair.
        QTest::newRow("quotes only") << win << "\"\";\"\"\"\";C:\\A" << QStringList{"C:\\A"};
        // Blanks outside the quotes go and blanks inside stay, because trimming is already done
        // when the quotes come off.
        QTest::newRow("trimmed, then unquoted") << win << "  \"C:\\A\"  ;\" C:\\B \"" << QStringList{"C:\\A", " C:\\B "};
        QTest::newRow("inner quote kept") << win << "C:\\A\"B" << QStringList{"C:\\A\"B"};
        // Quotes do not protect a separator. The halves are "C:\A with a quote in front and B with
        // one behind, and each loses its single quote.
        QTest::newRow("quote inside splits too") << win << "\"C:\\A;B\"" << QStringList{"C:\\A", "B"};
        // Splitting leaves repeats alone; dropping them is the work of merge_unique.
        QTest::newRow("duplicates kept") << win << "C:\\A;c:\\a;C:\\A" << QStringList{"C:\\A", "c:\\a", "C:\\A"};
        // The piece is not empty when it is split off and becomes so only through expansion, so
        // emptiness has to be judged afterwards.
        QTest::newRow("expanded to nothing") << win << "%Empty%;C:\\A" << QStringList{"C:\\A"};
        QTest::newRow("unknown variable") << win << "%NOSUCHVAR%\\bin" << QStringList{"%NOSUCHVAR%\\bin"};
        // The blanks around the reference are trimmed, but those within the value of Padded arrive
        // later and stay, giving " C:\P ".
        QTest::newRow("not trimmed after expansion") << win << " %Padded% ;%X% " << QStringList{" C:\\P ", "ex"};
        QTest::newRow("dollar untouched") << win << "$HOME\\bin;${X};'%X%'" << QStringList{"$HOME\\bin", "${X}", "'ex'"};
        // Trimming covers Unicode blanks too: U+00A0 in front and U+3000 behind.
        QTest::newRow("no break space trimmed") << win << QStringLiteral("\u00a0C:\\A\u3000") << QStringList{"C:\\A"};
        QTest::newRow("empty") << win << "" << QStringList();
        QTest::newRow("posix") << posix << "/usr/local/bin:/usr/bin::/bin:" << QStringList{"/usr/local/bin", "/usr/bin", "/bin"};
        QTest::newRow("posix keeps semicolons") << posix << "/opt/a;b:/x" << QStringList{"/opt/a;b", "/x"};
        // The flavour changes the separator, not the reference syntax. The value of HOME contains
        // a colon, yet "C:\Users\Ada/bin" stays in one piece.
        QTest::newRow("posix expands %NAME%") << posix << "%HOME%/bin:$HOME/bin" << QStringList{"C:\\Users\\Ada/bin", "$HOME/bin"};
    }

    void split() {
        QFETCH(PathFlavour, flavour);
        QFETCH(QString, raw);
        QFETCH(QStringList, expected);
        QCOMPARE(split_and_expand(raw, flavour, windows_env()), expected);
    }

    // A key serves only to tell whether two entries name the same folder. The path itself keeps
    // the entry as it was written, which merge_keeps_the_first_form checks.
    void segment_key_data() {
        QTest::addColumn<PathFlavour>("flavour");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("key");
        const auto win = PathFlavour::Windows;
        const auto posix = PathFlavour::Posix;
        QTest::newRow("plain") << win << "C:\\Tools" << "c:\\tools";
        QTest::newRow("trailing backslash") << win << "C:\\Tools\\" << "c:\\tools";
        QTest::newRow("forward slashes") << win << "C:/Tools/" << "c:\\tools";
        QTest::newRow("runs of separators") << win << "C:\\\\Tools\\\\\\bin" << "c:\\tools\\bin";
        QTest::newRow("dot") << win << "C:\\.\\Tools\\." << "c:\\tools";
        QTest::newRow("dot dot") << win << "C:\\Tools\\sub\\..\\bin" << "c:\\tools\\bin";
        // There is nothing above a drive's root, so the ".." disappears, while the relative path
        // in the next row has to keep its own.
        QTest::newRow("dot dot at the root") << win << "C:\\..\\Tools" << "c:\\tools";
        QTest::newRow("relative dot dot kept") << win << "..\\Tools" << "..\\tools";
        // The root keeps its backslash, because "C:" alone means the current folder of that drive.
        // The two must not share a key.
        QTest::newRow("drive root") << win << "C:\\" << "c:\\";
        QTest::newRow("drive root, forward slash") << win << "c:/" << "c:\\";
        QTest::newRow("bare drive") << win << "C:" << "c:";
        QTest::newRow("drive relative") << win << "C:Tools\\" << "c:tools";
        QTest::newRow("share") << win << "\\\\Server\\Share\\Tools\\" << "\\\\server\\share\\tools";
        // As with a drive, the root of a share keeps its closing backslash, while the folder below
        // it in the row above loses its own.
        QTest::newRow("share root") << win << "\\\\Server\\Share\\" << "\\\\server\\share\\";
        QTest::newRow("device path untouched") << win << "\\\\?\\C:\\Tools\\" << "\\\\?\\c:\\tools\\";
        QTest::newRow("current folder") << win << "." << ".";
        QTest::newRow("non-ASCII case") << win << QStringLiteral("C:\\\u00c9DITEUR") << QStringLiteral("c:\\\u00e9diteur");
        QTest::newRow("posix plain") << posix << "/usr/bin" << "/usr/bin";
        QTest::newRow("posix trailing slash") << posix << "/usr/bin/" << "/usr/bin";
        QTest::newRow("posix case kept") << posix << "/Usr/Bin" << "/Usr/Bin";
        QTest::newRow("posix runs and dots") << posix << "/usr//./local/../bin" << "/usr/bin";
        QTest::newRow("posix root") << posix << "/" << "/";
        QTest::newRow("posix dot dot at the root") << posix << "/../bin" << "/bin";
        // POSIX lets exactly two leading slashes have a meaning of their own, so they are kept;
        // three or more count as one, as the next row shows.
        QTest::newRow("posix two leading slashes") << posix << "//net/bin" << "//net/bin";
        QTest::newRow("posix three leading slashes") << posix << "///usr/bin" << "/usr/bin";
        // The first ".." cancels "bin"; the second has nothing left to cancel and stays, giving
        // "../x".
        QTest::newRow("posix relative") << posix << "bin/../../x" << "../x";
        QTest::newRow("posix backslash is a letter") << posix << "a\\b" << "a\\b";
    }

    void segment_key() {
        QFETCH(PathFlavour, flavour);
        QFETCH(QString, segment);
        QFETCH(QString, key);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function inside the class.
        QCOMPARE(windows_path::segment_key(segment, flavour), key);
    }

    void merge_keeps_the_first_form() {
        const auto win = PathFlavour::Windows;
        // Four entries share the key "c:\tools" or add "d:\x", and the first spelling wins,
        // closing backslash included: "C:\Tools\" is kept, both later forms are dropped.
        QCOMPARE(merge_unique({{"C:\\Tools\\", "D:\\x"}, {"c:\\tools", "C:\\Tools"}}, win),
                 QStringList({"C:\\Tools\\", "D:\\x"}));
        QCOMPARE(merge_unique({{"c:\\tools"}, {"C:\\Tools\\"}}, win), QStringList({"c:\\tools"}));
        QCOMPARE(merge_unique({{"C:\\A", "C:\\A"}, {}, {"C:\\B"}}, win), QStringList({"C:\\A", "C:\\B"}));
        QCOMPARE(merge_unique({}, win), QStringList());
        // Letter case counts in this flavour, so "/Usr/bin" is a folder of its own, while
        // "/usr/bin/" and "/usr//bin" repeat the first entry.
        QCOMPARE(merge_unique({{"/usr/bin", "/usr/bin/", "/Usr/bin"}, {"/usr//bin"}}, PathFlavour::Posix),
                 QStringList({"/usr/bin", "/Usr/bin"}));
        // The program's own flavour is the one of the system it runs on.
#ifdef Q_OS_WIN
        QCOMPARE(native_flavour(), PathFlavour::Windows);
#else
        QCOMPARE(native_flavour(), PathFlavour::Posix);
#endif
        // Called without a flavour, the merge uses the native one. The two entries share a key in
        // either flavour, so the line holds on each system.
        QCOMPARE(merge_unique({{"/a", "/a/"}}), QStringList({"/a"}));
    }

    void windows_apps_folder_data() {
        QTest::addColumn<PathFlavour>("flavour");
        QTest::addColumn<QString>("localappdata");
        QTest::addColumn<QString>("expected");
        const auto win = PathFlavour::Windows;
        QTest::newRow("windows") << win << "C:\\Users\\Ada\\AppData\\Local" << "C:\\Users\\Ada\\AppData\\Local\\Microsoft\\WindowsApps";
        // The folder's own closing backslash must not lead to a doubled separator in the joined
        // path.
        QTest::newRow("trailing backslash") << win << "C:\\Users\\Ada\\AppData\\Local\\" << "C:\\Users\\Ada\\AppData\\Local\\Microsoft\\WindowsApps";
        QTest::newRow("posix") << PathFlavour::Posix << "/home/ada/.local" << "/home/ada/.local/Microsoft/WindowsApps";
        QTest::newRow("empty") << win << "" << "";
    }

    void windows_apps_folder() {
        QFETCH(PathFlavour, flavour);
        QFETCH(QString, localappdata);
        QFETCH(QString, expected);
        const auto folder = windows_apps_dir(flavour, lookup_in({{"LOCALAPPDATA", localappdata}}));
        // An empty expected text stands for "no folder": a LOCALAPPDATA that is set but empty is
        // treated like one that is missing.
        QCOMPARE(folder, expected.isEmpty() ? std::optional<QString>() : std::optional<QString>(expected));
        QCOMPARE(windows_apps_dir(flavour, lookup_in({})), std::optional<QString>());
    }

    void windows_apps_folder_of_the_process() {
        QCOMPARE(windows_apps_dir(), std::optional<QString>(windows_apps_of(original_localappdata_)));
        // The call without arguments looks at the environment afresh, so removing the variable
        // takes effect at once. cleanup puts it back.
        qunsetenv("LOCALAPPDATA");
        QCOMPARE(windows_apps_dir(), std::optional<QString>());
    }

    // ---- the rebuild -------------------------------------------------------

    // The machine and user values of a real `reg export` file, in the Windows flavour.
    void rebuild_from_export_file() {
        MemoryRegistry registry;
        const auto loaded = platform::load_reg_file_bytes(
            read_bytes(QStringLiteral(KEELGATE_TEST_DATA_DIR "/core/windows_path/path_example.reg")), &registry);
        QVERIFY2(loaded.ok, loaded.error.c_str());
        // An entry passed over by the loader would leave the registry incomplete, so that is ruled
        // out before the result is judged.
        QCOMPARE(loaded.skipped, std::size_t(0));

        const LogWatch log = watch();
        // Of the current value only "C:\Apps" is new. "C:\Windows\System32" has the key of the
        // machine's "C:\Windows\system32", and "C:\Tools" is already there too, so both are
        // dropped.
        const QString result = rebuild_path(&registry, QStringLiteral("C:\\Windows\\System32;C:\\Apps;C:\\Tools"),
                                             PathFlavour::Windows, windows_env());
        QCOMPARE(result, QStringLiteral("C:\\Windows\\system32;C:\\Windows;C:\\Tools;C:\\My Tools;C:\\Apps;"
                                        "C:\\Users\\Ada\\AppData\\Local\\Microsoft\\WindowsApps"));
        QCOMPARE(log.lines(), QStringList());
    }

    void rebuild_without_a_user_value() {
        MemoryRegistry registry;
        registry.set_value(RegRoot::LocalMachine, kMachineKey, u"Path", platform::reg_expand_sz(u"%SystemRoot%;C:\\Tools"));
        // The key exists but holds no Path. That gives code 2, and since a user without a Path is
        // normal, it is logged at DEBUG only.
        registry.add_key(RegRoot::CurrentUser, kUserKey);
        const LogWatch log = watch();
        QCOMPARE(rebuild_path(&registry, QStringLiteral("C:\\Apps"), PathFlavour::Windows, windows_env()),
                 QStringLiteral("C:\\Windows;C:\\Tools;C:\\Apps;C:\\Users\\Ada\\AppData\\Local\\Microsoft\\WindowsApps"));
        QCOMPARE(log.lines(), QStringList{"DEBUG Nessun PATH utente nel registro (normale): " + testing::windows_error_text(2)});
    }

    void rebuild_with_both_reads_failing() {
        MemoryRegistry registry;
        // Only the machine key is given a fault. The user key was never added, so the two reads
        // fail with different codes, 5 and 2.
        registry.set_faults(RegRoot::LocalMachine, kMachineKey, {.open = platform::ERR_ACCESS_DENIED});
        const LogWatch log = watch();
        // The current value comes back cleaned, with the WindowsApps folder after it.
        QCOMPARE(rebuild_path(&registry, QStringLiteral("C:\\Apps;;c:\\apps\\;\"C:\\B\";%X%"), PathFlavour::Windows,
                               windows_env()),
                 QStringLiteral("C:\\Apps;C:\\B;ex;C:\\Users\\Ada\\AppData\\Local\\Microsoft\\WindowsApps"));
        QCOMPARE(log.lines(),
                 QStringList({"WARNING Impossibile leggere il PATH di sistema dal registro: " + testing::windows_error_text(5),
                              "DEBUG Nessun PATH utente nel registro (normale): " + testing::windows_error_text(2)}));
    }

    void rebuild_with_a_missing_machine_value() {
        MemoryRegistry registry;
        registry.add_key(RegRoot::LocalMachine, kMachineKey);
        registry.set_value(RegRoot::CurrentUser, kUserKey, u"Path", platform::reg_sz(u"C:\\User"));
        const LogWatch log = watch();
        // With no current value and no LOCALAPPDATA the user's folder stands alone, without a
        // stray separator. The missing machine value is a WARNING, unlike a missing user value.
        QCOMPARE(rebuild_path(&registry, QString(), PathFlavour::Windows, lookup_in({})), QStringLiteral("C:\\User"));
        QCOMPARE(log.lines(), QStringList{"WARNING Impossibile leggere il PATH di sistema dal registro: " +
                                          testing::windows_error_text(2)});
    }

    // Texts of the registry are taken unit for unit: U+FEFF and U+FFFE at the start stay.
    void rebuild_keeps_leading_feff_and_fffe() {
        MemoryRegistry registry;
        registry.set_value(RegRoot::LocalMachine, kMachineKey, u"Path", platform::reg_expand_sz(u"\uFEFFC:\\M"));
        registry.set_value(RegRoot::CurrentUser, kUserKey, u"Path", platform::reg_sz(u"\uFFFEC:\\U"));
        QCOMPARE(rebuild_path(&registry, QString(), PathFlavour::Windows, lookup_in({})),
                 QString(QChar(0xFEFF)) + QStringLiteral("C:\\M;") + QChar(0xFFFE) + QStringLiteral("C:\\U"));
    }

    void rebuild_with_an_unreadable_user_value() {
        MemoryRegistry registry;
        registry.set_value(RegRoot::LocalMachine, kMachineKey, u"Path", platform::reg_sz(u"C:\\M"));
        registry.set_value(RegRoot::CurrentUser, kUserKey, u"Path", platform::reg_sz(u"C:\\U"));
        // The value "C:\U" is stored but its query fails, so its absence from the result shows
        // that one failed read does not stop the rest of the rebuild.
        registry.set_faults(RegRoot::CurrentUser, kUserKey, {.query = platform::ERR_ACCESS_DENIED});
        const LogWatch log = watch();
        // "C:\M\" has the same key as the machine's "C:\M", so the result holds the machine's
        // spelling once.
        QCOMPARE(rebuild_path(&registry, QStringLiteral("C:\\M\\"), PathFlavour::Windows, lookup_in({})),
                 QStringLiteral("C:\\M"));
        QCOMPARE(log.lines(), QStringList{"DEBUG Nessun PATH utente nel registro (normale): " + testing::windows_error_text(5)});
    }

    void rebuild_with_empty_values() {
        MemoryRegistry registry;
        registry.set_value(RegRoot::LocalMachine, kMachineKey, u"Path", platform::reg_sz(u""));
        // A number that is zero is passed over in silence like an empty text. The number 5 in
        // rebuild_with_a_value_that_is_not_text gives up the rebuild instead.
        registry.set_value(RegRoot::CurrentUser, kUserKey, u"Path", platform::reg_dword(0));
        const LogWatch log = watch();
        QCOMPARE(rebuild_path(&registry, QStringLiteral("C:\\A"), PathFlavour::Windows, lookup_in({})),
                 QStringLiteral("C:\\A"));
        QCOMPARE(log.lines(), QStringList());
    }

    void rebuild_with_a_value_that_is_not_text_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("type");
        QTest::newRow("number") << 0 << "REG_DWORD";
        QTest::newRow("big number") << 1 << "REG_QWORD";
        QTest::newRow("string list") << 2 << "REG_MULTI_SZ";
        QTest::newRow("raw bytes") << 3 << "REG_BINARY";
    }

    void rebuild_with_a_value_that_is_not_text() {
        QFETCH(int, which);
        QFETCH(QString, type);
        // The column "which" is an index into this array, so the rows and these elements must stay
        // in the same order.
        const platform::RegValue values[] = {platform::reg_dword(5), platform::reg_qword(1),
                                             platform::reg_multi_sz({u"C:\\A", u"C:\\B"}),
                                             platform::reg_binary({0x43, 0x00})};
        MemoryRegistry registry;
        registry.set_value(RegRoot::LocalMachine, kMachineKey, u"Path", platform::reg_sz(u"C:\\M"));
        registry.set_value(RegRoot::CurrentUser, kUserKey, u"Path", values[which]);
        const LogWatch log = watch();
        // The current value exactly as it was: not cleaned, nothing added.
        const QString current = QStringLiteral("C:\\A;;C:\\A");
        // Cleaning would have turned "C:\A;;C:\A" into "C:\A", and the machine's "C:\M" was
        // readable. Getting the text back unchanged shows that the rebuild is dropped as a whole.
        QCOMPARE(rebuild_path(&registry, current, PathFlavour::Windows, windows_env()), current);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile ricostruire il PATH aggiornato dal registro: "
                                                         "il valore 'Path' non è un testo (%1)")
                                              .arg(type)});
    }

    void rebuild_without_a_registry() {
        const LogWatch log = watch();
        // A null registry means that the system has none, which is told by one DEBUG line in place
        // of two failed reads. The current value is still cleaned and extended.
        QCOMPARE(rebuild_path(nullptr, QStringLiteral("/usr/bin:/usr/bin/:/bin"), PathFlavour::Posix,
                               lookup_in({{"LOCALAPPDATA", "/home/ada/.local"}})),
                 QStringLiteral("/usr/bin:/bin:/home/ada/.local/Microsoft/WindowsApps"));
        QCOMPARE(log.lines(), QStringList{"DEBUG Registro non disponibile su questo sistema: "
                                          "PATH ricostruito dal solo valore corrente"});
        QCOMPARE(rebuild_path(nullptr, QString(), PathFlavour::Posix, lookup_in({})), QString());
    }

    // ---- the process's PATH ------------------------------------------------

#ifdef Q_OS_WIN
    // The machine value (which Windows starts with %SystemRoot%\system32) and the user value
    // of the system's registry come first, then the current value without what they hold
    // already (in any letter case, with or without a closing backslash), then WindowsApps.
    void process_path_from_the_system_registry() {
        const QString system32 = QDir::toNativeSeparators(qEnvironmentVariable("SystemRoot") + QStringLiteral("/system32"));
        // Guards against an unset SystemRoot, which would leave only "\system32" and make the
        // comparisons below meaningless.
        QVERIFY(system32.size() > QStringLiteral("/system32").size());
        // Holds an empty piece, a second spelling of the tools folder, and system32 in capitals
        // with a closing backslash; all three have to vanish from the result.
        const QString current = QStringLiteral("C:\\KeelgateTools;;c:\\keelgatetools\\;") + system32.toUpper() + QStringLiteral("\\");
        write_path(current);

        const QString fresh = get_fresh_path();
        const QStringList segments = fresh.split(QLatin1Char(';'));
        QVERIFY2(segments.first().compare(system32, Qt::CaseInsensitive) == 0, qPrintable(fresh));
        QCOMPARE(segments.count(QStringLiteral("C:\\KeelgateTools")), 1);
        QVERIFY2(!fresh.contains(QStringLiteral("c:\\keelgatetools"), Qt::CaseSensitive), qPrintable(fresh));
        QVERIFY2(!fresh.contains(system32.toUpper()), qPrintable(fresh));
        QVERIFY2(!segments.contains(QString()), qPrintable(fresh));
        QCOMPARE(segments.last(), windows_apps_of(original_localappdata_));
        // The contents of the system's registry are unknown here, so positions are counted from
        // the end: the tools folder is the only entry that the current value adds before
        // WindowsApps.
        QVERIFY(segments.indexOf(QStringLiteral("C:\\KeelgateTools")) == segments.size() - 2);
        // get_fresh_path only works out the value; the process's PATH changes with
        // refresh_process_path.
        QCOMPARE(read_path(), std::optional<QString>(current));

        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(fresh));
        QCOMPARE(qEnvironmentVariable("PATH"), fresh);
        // A second refresh takes its own result as the current value and must neither add nor
        // reorder anything.
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(fresh));
    }
#endif

    void process_path_from_the_registry_file() {
#ifdef Q_OS_WIN
        QSKIP("the stand-in's registry file: the Windows program reads the system's registry "
              "(process_path_from_the_system_registry)");
#endif
        const QString reg = files_.filePath(QStringLiteral("process.reg"));
        // "%kg_tools%" has to find KG_TOOLS in spite of its letter case. The user value is a plain
        // string whose escaped quotes reach the splitter as real ones and come off there, leaving
        // "/opt/with space".
        write_reg_file(reg, {QStringLiteral("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment]"),
                             QStringLiteral("\"Path\"=") + hex_expand_sz(QStringLiteral("/opt/machine/bin:%kg_tools%/bin")),
                             QString(), QStringLiteral("[HKEY_CURRENT_USER\\Environment]"),
                             QStringLiteral("\"Path\"=\"/home/ada/bin:\\\"/opt/with space\\\"\"")});
        qputenv("KEELGATE_REGISTRY_FILE", reg.toLocal8Bit());
        qputenv("KG_TOOLS", "/srv/tools");
        // Two of the four entries are repeats: "/usr/bin/" of the first, and "/opt/machine/bin/"
        // of the machine value. Only "/usr/bin" and "/bin" are left to add after the registry's
        // folders.
        write_path(QStringLiteral("/usr/bin:/bin:/usr/bin/:/opt/machine/bin/"));

        const QString expected = QStringLiteral("/opt/machine/bin:/srv/tools/bin:/home/ada/bin:/opt/with space:/usr/bin:/bin:") +
                                 original_localappdata_ + QStringLiteral("/Microsoft/WindowsApps");
        const LogWatch log = watch();
        QCOMPARE(get_fresh_path(), expected);
        QCOMPARE(read_path(), std::optional<QString>(QStringLiteral("/usr/bin:/bin:/usr/bin/:/opt/machine/bin/")));
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(expected));
        // Read through Qt as well, to show that the new value is in the real environment, where
        // child processes inherit it.
        QCOMPARE(qgetenv("PATH"), expected.toLocal8Bit());
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(expected));
        QCOMPARE(log.lines(), QStringList());
    }

    void process_path_left_alone_on_failure() {
#ifdef Q_OS_WIN
        QSKIP("the stand-in's registry file: the Windows program reads the system's registry, whose "
              "value is not changed here (rebuild_with_a_value_that_is_not_text covers the failure)");
#endif
        const QString reg = files_.filePath(QStringLiteral("dword.reg"));
        write_reg_file(reg, {QStringLiteral("[HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment]"),
                             QStringLiteral("\"Path\"=dword:00000005")});
        qputenv("KEELGATE_REGISTRY_FILE", reg.toLocal8Bit());
        // The repeated folder is deliberate: a rebuild would have removed it, so finding it
        // afterwards proves that PATH was left alone.
        write_path(QStringLiteral("/usr/bin:/usr/bin"));
        const LogWatch log = watch();
        QCOMPARE(get_fresh_path(), QStringLiteral("/usr/bin:/usr/bin"));
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(QStringLiteral("/usr/bin:/usr/bin")));
        // The same warning appears twice, once for get_fresh_path and once for
        // refresh_process_path, since each call tries the rebuild anew.
        QCOMPARE(log.lines(), QStringList(2, QStringLiteral("WARNING Impossibile ricostruire il PATH aggiornato dal registro: "
                                                             "il valore 'Path' non è un testo (REG_DWORD)")));
    }

    void process_path_without_a_registry() {
#ifdef Q_OS_WIN
        QSKIP("Windows always has a registry");
#endif
        // Without this variable there is no registry at all here, so the refresh has only the
        // current value to clean and the WindowsApps folder to add.
        qunsetenv("KEELGATE_REGISTRY_FILE");
        write_path(QStringLiteral("/usr/bin::/bin:/usr/bin"));
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(QStringLiteral("/usr/bin:/bin:") + original_localappdata_ +
                                                     QStringLiteral("/Microsoft/WindowsApps")));
    }

    void process_path_unset() {
        qunsetenv("KEELGATE_REGISTRY_FILE");
        qunsetenv("PATH");
        qunsetenv("LOCALAPPDATA");
        // An unset PATH is reported as no value, not as an empty text; the checks after the
        // refresh depend on that difference.
        QCOMPARE(read_path(), std::optional<QString>());
#ifdef Q_OS_WIN
        // The registry's values alone, without the WindowsApps folder.
        const QString fresh = get_fresh_path();
        QVERIFY2(fresh.startsWith(QDir::toNativeSeparators(qEnvironmentVariable("SystemRoot") + QStringLiteral("/system32")),
                                  Qt::CaseInsensitive),
                 qPrintable(fresh));
        QVERIFY2(!fresh.contains(QStringLiteral("WindowsApps")), qPrintable(fresh));
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(fresh));

        qputenv("LOCALAPPDATA", "C:\\Users\\Ada\\AppData\\Local");
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(fresh + QStringLiteral(";C:\\Users\\Ada\\AppData\\Local\\Microsoft\\WindowsApps")));
#else
        // No registry, no PATH and no LOCALAPPDATA leave nothing to build from. The result is
        // empty, and the refresh then keeps PATH unset instead of setting it to an empty text.
        QCOMPARE(get_fresh_path(), QString());
        refresh_process_path();  // nothing to write
        QCOMPARE(read_path(), std::optional<QString>());

        // With PATH still unset, the WindowsApps folder becomes the whole value, with no separator
        // in front.
        qputenv("LOCALAPPDATA", "/home/ada/.local");
        refresh_process_path();
        QCOMPARE(read_path(), std::optional<QString>(QStringLiteral("/home/ada/.local/Microsoft/WindowsApps")));
#endif
    }

    // Rebuilds on several threads at once, beside readers that hold the lock.
    void concurrent_refreshes() {
        qunsetenv("KEELGATE_REGISTRY_FILE");
#ifdef Q_OS_WIN
        const QString initial = QStringLiteral("C:\\A;C:\\B;c:\\a");
        write_path(initial);
        // The system's registry decides the first entries, so the expected value is computed once,
        // before the threads start.
        const QString expected = get_fresh_path();
        QVERIFY2(expected.endsWith(QStringLiteral("C:\\A;C:\\B;") + windows_apps_of(original_localappdata_)), qPrintable(expected));
#else
        const QString initial = QStringLiteral("/usr/bin:/bin:/usr/bin");
        write_path(initial);
        const QString expected = QStringLiteral("/usr/bin:/bin:") + windows_apps_of(original_localappdata_);
#endif
        std::atomic<int> torn{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 50; ++i) {
                    refresh_process_path();
                    // The environment is shared by the whole process and must not be read while
                    // another thread writes it, so the read happens under the path lock.
                    with_path_lock([&] {
                        const auto value = read_path();
                        // Only the value from before and the finished one are allowed; a missing
                        // or half-built value counts as torn. The threads just count, because a
                        // QCOMPARE here would return from the lambda and not from the test.
                        if (!value || (*value != expected && *value != initial)) ++torn;
                    });
                }
            });
        }
        // The threads hold references to this function's locals, so they must all end before the
        // counter is judged and those locals go away.
        for (auto& thread : threads) thread.join();
        QCOMPARE(torn.load(), 0);
        QCOMPARE(read_path(), std::optional<QString>(expected));
    }

private:
    // The WindowsApps folder under a LOCALAPPDATA, joined as the program joins it.
    static QString windows_apps_of(const QString& localappdata) {
        // Only the fixed part is converted to native separators; the given folder is used as it is
        // and must not end in one.
        return localappdata + QDir::toNativeSeparators(QStringLiteral("/Microsoft/WindowsApps"));
    }

    // Empty when the program was started without a PATH, which tells cleanup to unset the
    // variable.
    std::optional<QString> original_path_;
    QString original_localappdata_;
    // Holds the registry files written by the process tests and is deleted together with this
    // object.
    QTemporaryDir files_;
};

// The guiless form creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestWindowsPath)
#include "tst_windows_path.moc"
