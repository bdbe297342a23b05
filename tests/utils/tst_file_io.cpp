// The file chores shared by the data-file modules: paths, OS-error texts in their three
// wordings, whole-file and JSON reads, atomic writes (success, two writers of one file, a
// failed move, a temporary file that cannot be made, the step before the move, a disk that
// refuses the flush, the flush before the move as the system sees it; no temporary file is
// ever left), and the ".bad" copy of an unreadable file.

#include "platform/platform.h"
#include "support/refused_flush.h"
#include "support/test_files.h"
#include "utils/file_io.h"
#include "utils/file_io_internal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <memory>
#include <system_error>


using namespace keelgate;
using namespace keelgate::file_io;
using keelgate::testing::read_file;
using keelgate::testing::write_file;

// Makes the type known to Qt's meta-type system, through which addColumn and QFETCH pass the
// values of a data table from a "_data" slot to its test.
Q_DECLARE_METATYPE(std::error_code)
Q_DECLARE_METATYPE(keelgate::file_io::Wording)

namespace {

// Gets Qt's own sentence for a missing file by really failing to open one, since that text depends
// on the system and its language and cannot be written into a table. The path must not exist: a
// successful open ends the whole test program by qFatal, as no expected text could be built from
// it.
QString qt_text_of_missing(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) qFatal("%s should not exist", qPrintable(path));
    return file.errorString();
}

// The expected text with "{qt}" and "{path}" filled in.
QString fill(QString text, QString qt, const QString& path) {
    // Qt's descriptions are the system's sentences on Windows: before a path they lose
    // their full stop.
    if (text.contains(QLatin1String("{qt}: ")) && qt.endsWith(QLatin1Char('.'))) qt.chop(1);
    // With "The file is missing." as Qt's text and "x.json" as the path, "{qt}: '{path}'" gives
    // "The file is missing: 'x.json'", while a bare "{qt}" keeps its full stop. The path goes in
    // last, so braces inside a path are not taken for a placeholder of Qt's text.
    return text.replace(QLatin1String("{qt}"), qt).replace(QLatin1String("{path}"), path);
}

// Options with just the wording chosen; the rest keep the defaults of WriteOptions. Tests that
// need a step before the move set before_replace on the returned object.
WriteOptions options_for(Wording wording = Wording::System) {
    WriteOptions options;
    options.wording = wording;
    return options;
}

// "<base name>_<six random characters>.tmp"
bool is_temp_name(const QString& name, const QString& base_name) {
    // The base name is escaped so that a dot or bracket in it stands for itself. For "state",
    // "state_a1B2c3.tmp" matches, but "state.tmp" and "state_a1B2.tmp" do not: the underscore and
    // exactly six characters are required.
    return QRegularExpression(QStringLiteral("^%1_[A-Za-z0-9]{6}\\.tmp$").arg(QRegularExpression::escape(base_name)))
        .match(name)
        .hasMatch();
}

}  // namespace

// Each test, and each row of a data table, works in a temporary folder of its own, so the full
// listing from entries() can prove that nothing was left behind. A slot ending in "_data" fills
// the table for the slot of the same name without the ending. Failures are staged with real
// obstacles, such as a folder where a file belongs, or through the hooks that the write calls
// between its steps.
class TestFileIo : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString& name) const { return dir_->filePath(name); }
    // Lists hidden entries too, so a leftover under a dotted name would be noticed, and sorts by
    // name, so the result can be compared with a fixed list.
    QStringList entries() const {
        return QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

private Q_SLOTS:
    // Runs before each test and again before each row of its table. A folder that could not be
    // made fails the test here, before its body starts.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }
    // Destroying the QTemporaryDir deletes the folder with all that the test put into it,
    // including folders left in the way on purpose.
    void cleanup() { dir_.reset(); }

    // ---- paths ---------------------------------------------------------------------

    void fs_path_names_the_same_file() {
        // The name needs two, three and four bytes for a character in UTF-8, and the last
        // character is a surrogate pair in QString's UTF-16. A wrong conversion in fs_path would
        // name another file, and the size would not be the 5 bytes just written through the
        // QString path.
        const QString name = path(QStringLiteral("Caf\u00e9 \u65e5\u672c \U0001F600.json"));
        QVERIFY(write_file(name, "12345"));
        std::error_code ec;
        QCOMPARE(std::filesystem::file_size(fs_path(name), ec), std::uintmax_t(5));
        QVERIFY(!ec);
    }

    void native_uses_the_platform_separators() {
#ifdef Q_OS_WIN
        QCOMPARE(native(QStringLiteral("C:/Users/a b/x.json")), QStringLiteral("C:\\Users\\a b\\x.json"));
#else
        QCOMPARE(native(QStringLiteral("/home/a b/x.json")), QStringLiteral("/home/a b/x.json"));
#endif
    }

    // ---- error texts ------------------------------------------------------------------

    void error_code_text_data() {
        // An empty "first" or "second" means that the path is absent: with none the text ends
        // after the sentence, with one it gets ": 'a'", with two ": 'a' -> 'b'".
        QTest::addColumn<std::error_code>("ec");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("expected");
        const auto missing = std::make_error_code(std::errc::no_such_file_or_directory);
        QTest::newRow("no path") << missing << QString() << QString() << QStringLiteral("[Errno 2] No such file or directory");
        QTest::newRow("one path") << missing << QStringLiteral("C:/a b/x.json") << QString()
                                  << QStringLiteral("[Errno 2] No such file or directory: 'C:/a b/x.json'");
        QTest::newRow("two paths") << std::make_error_code(std::errc::is_a_directory) << QStringLiteral("a.tmp")
                                   << QStringLiteral("a.json") << QStringLiteral("[Errno 21] Is a directory: 'a.tmp' -> 'a.json'");
        // The category decides the form. The generic codes above get the "[Errno n]" prefix and a
        // fixed English sentence; a code of the system category gets the text of
        // platform::error_text and no prefix. Both sides of the comparison ask the system for that
        // text, so the row holds in any system language.
        const std::error_code windows(5, std::system_category());
        QTest::newRow("a Windows code") << windows << QStringLiteral("x") << QString()
                                        << QStringLiteral("%1: 'x'").arg(QString::fromStdU16String(platform::error_text(5)));
    }
    void error_code_text() {
        QFETCH(std::error_code, ec);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, expected);
        // The namespace is needed: inside the class the bare name finds this slot, which has the
        // same name, and not the function under test. The same goes for file_error_text and
        // read_json below.
        QCOMPARE(file_io::error_code_text(ec, first, second), expected);
    }

    void file_error_text_data() {
        QTest::addColumn<Wording>("wording");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");  // {qt}: Qt's text, {path}: the path
        // EACCES is deliberately not the reason for the failure staged by the test, which opens a
        // missing file. "Permission denied" can therefore come from nowhere but the code passed
        // in, and a code of 0 shows the fallback to Qt's text. In the Qt wording the code makes no
        // difference.
        QTest::newRow("system, errno set") << Wording::System << EACCES << QStringLiteral("[Errno 13] Permission denied: '{path}'");
        QTest::newRow("system, no errno") << Wording::System << 0 << QStringLiteral("{qt}: '{path}'");
        QTest::newRow("bare Qt text, errno set") << Wording::SystemOrBareQt << EACCES
                                                 << QStringLiteral("[Errno 13] Permission denied: '{path}'");
        QTest::newRow("bare Qt text, no errno") << Wording::SystemOrBareQt << 0 << QStringLiteral("{qt}");
        QTest::newRow("Qt, errno set") << Wording::Qt << EACCES << QStringLiteral("{qt}: '{path}'");
        QTest::newRow("Qt, no errno") << Wording::Qt << 0 << QStringLiteral("{qt}: '{path}'");
    }
    void file_error_text() {
        QFETCH(Wording, wording);
        QFETCH(int, code);
        QFETCH(QString, expected);
        const QString missing = path(QStringLiteral("no/such.json"));
        QFile file(missing);
        // The open has to fail first: it is what gives the QFile the error text that
        // file_error_text and fill() both take from it.
        QVERIFY(!file.open(QIODevice::ReadOnly));
        QVERIFY(!file.errorString().isEmpty());
        QCOMPARE(file_io::file_error_text(file, missing, code, wording), fill(expected, file.errorString(), native(missing)));
    }

    // ---- reading ------------------------------------------------------------------------

    void read_all_gives_the_bytes_as_they_are() {
        // The length is given because the bytes hold a NUL: without it the array would end there,
        // after 19 of the 24 bytes. The line ends would show a read in text mode, and the byte
        // 0xE9, which is not valid UTF-8 here, would show a detour through a string.
        const QByteArray bytes("{\r\n  \"a\": \"caf\xe9\"\r\n}\x00tail", 24);
        QVERIFY(write_file(path(QStringLiteral("x.json")), bytes));
        QString error;
        QCOMPARE(read_all(path(QStringLiteral("x.json")), &error), std::optional<QByteArray>(bytes));
        QVERIFY(error.isEmpty());
        // A missing file and an empty one must stay apart: the first gives no value, the second a
        // value that holds no bytes. A caller that tested the bytes for emptiness instead of the
        // optional would confuse the two.
        QCOMPARE(read_all(path(QStringLiteral("empty")), &error), std::nullopt);  // missing
        QVERIFY(write_file(path(QStringLiteral("empty")), QByteArray()));
        QCOMPARE(read_all(path(QStringLiteral("empty")), &error), std::optional<QByteArray>(QByteArray()));
    }

    void read_failures_data() {
        QTest::addColumn<bool>("folder");
        QTest::addColumn<Wording>("wording");
        QTest::addColumn<QString>("expected");  // {qt}: Qt's text for a missing file, {path}: the path; empty: Qt's own text
        QTest::newRow("missing, system") << false << Wording::System << QStringLiteral("[Errno 2] No such file or directory: '{path}'");
        QTest::newRow("missing, bare Qt text") << false << Wording::SystemOrBareQt
                                               << QStringLiteral("[Errno 2] No such file or directory: '{path}'");
        QTest::newRow("missing, Qt") << false << Wording::Qt << QStringLiteral("{qt}: '{path}'");
#ifdef Q_OS_WIN
        // Systems refuse to read a folder as a file with different codes, 13 on Windows and 21
        // elsewhere, so the expected text is chosen when the test is built.
        const QString folder_text = QStringLiteral("[Errno 13] Permission denied: '{path}'");
#else
        const QString folder_text = QStringLiteral("[Errno 21] Is a directory: '{path}'");
#endif
        QTest::newRow("folder, system") << true << Wording::System << folder_text;
        QTest::newRow("folder, bare Qt text") << true << Wording::SystemOrBareQt << folder_text;
        QTest::newRow("folder, Qt") << true << Wording::Qt << QString();
    }
    void read_failures() {
        QFETCH(bool, folder);
        QFETCH(Wording, wording);
        QFETCH(QString, expected);
        const QString target = path(QStringLiteral("data.json"));
        // Making "data.json/inside" makes "data.json" itself a folder, so the path exists but has
        // no content to read.
        if (folder) QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        // Asked just for the missing file, the case the helper demands; the texts expected for a
        // folder contain no "{qt}" to fill.
        const QString qt_missing = folder ? QString() : qt_text_of_missing(target);

        QString error;
        QCOMPARE(read_all(target, &error, wording), std::nullopt);
        if (expected.isEmpty()) {
            // Qt refuses the folder in its own words.
            QVERIFY2(!error.startsWith(QLatin1String("[Errno")) && error.endsWith(QStringLiteral(": '%1'").arg(native(target))),
                     qPrintable(error));
        } else {
            QCOMPARE(error, fill(expected, qt_missing, native(target)));
        }
        // A file that cannot be read must give the same text through read_json as through
        // read_all, with no JSON position mixed in.
        QString json_error;
        QCOMPARE(file_io::read_json(target, &json_error, wording), std::nullopt);
        QCOMPARE(json_error, error);
    }

    void read_json_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");  // empty: the document is read
        QTest::newRow("object") << QByteArray("{\"a\": [1, 2.5, null]}") << QString();
        QTest::newRow("a top level that is no object") << QByteArray("\"text\"") << QString();
        // Parse errors count the column from 1 and the character from 0. An empty file fails at
        // its very start, column 1 and char 0; the cut-off document below has six characters,
        // numbers 0 to 5, so the missing value is reported at column 7, char 6.
        QTest::newRow("empty file") << QByteArray() << QStringLiteral("Expecting value: line 1 column 1 (char 0)");
        QTest::newRow("byte-order mark") << QByteArray("\xef\xbb\xbf{}")
                                         << QStringLiteral("Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)");
        QTest::newRow("cut off") << QByteArray("{\"a\": ") << QStringLiteral("Expecting value: line 1 column 7 (char 6)");
    }
    void read_json() {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        const QString target = path(QStringLiteral("data.json"));
        QVERIFY(write_file(target, content));
        QString got_error;
        const std::optional<json::Value> value = file_io::read_json(target, &got_error);
        // Value and error exclude each other: a document that was read leaves the error empty, and
        // a failure gives a text and no value.
        QCOMPARE(value.has_value(), error.isEmpty());
        QCOMPARE(got_error, error);
        // The expected value comes from parsing the same bytes directly, so this checks that
        // reading through the file changes nothing; it does not test the parser itself.
        if (value) QCOMPARE(*value, *json::parse(content));
    }

    // ---- atomic writes ----------------------------------------------------------------------

    void write_replaces_the_target_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("{\r\n  \"k\": \"v\u00e8\"\r\n}");
        QTest::newRow("nothing") << QByteArray();
        // Every byte value, NUL included, over several pages of the disk.
        QByteArray all;
        // As 7 is odd, each run of 256 bytes holds every value once, and i / 256 shifts each run
        // by one: byte 0 is 0, byte 256 is (1792 + 1) & 0xff = 1. Neighbouring blocks therefore
        // differ, and one written twice or in the wrong order would show. The pattern repeats
        // after 65536 bytes.
        for (int i = 0; i < 3 * 1024 * 1024; ++i) all.append(char((i * 7 + i / 256) & 0xff));
        QTest::newRow("3 MB, every byte value") << all;
    }
    void write_replaces_the_target() {
        QFETCH(QByteArray, bytes);
        const QString target = path(QStringLiteral("state.json"));
        // The old content is longer than two of the new ones, so a write that overwrote the file
        // without shortening it would leave a tail of 'o'.
        QVERIFY(write_file(target, QByteArray(5000, 'o')));
        // A temporary file of an older version of the program: not this write's.
        QVERIFY(write_file(path(QStringLiteral("state.tmp")), QByteArray(7000, 't')));

        const WriteResult result = write_atomically(target, bytes, options_for());
        QVERIFY2(result.ok, qPrintable(result.error));
        QVERIFY(result.temp_created);
        QVERIFY(result.error.isEmpty());
        QCOMPARE(read_file(target), bytes);
        // The full listing proves two things at once: the write's own temporary file is gone, and
        // the neighbour "state.tmp" was neither used nor cleared away.
        QCOMPARE(entries(), (QStringList{QStringLiteral("state.json"), QStringLiteral("state.tmp")}));
        QCOMPARE(read_file(path(QStringLiteral("state.tmp"))), QByteArray(7000, 't'));
    }

    void two_writers_never_share_a_temporary_file() {
        // Two writers of one file (two copies of the program on one data folder) at the
        // same moment: the second writes and moves its file while the first one's is
        // complete and waiting for its move. Each has a file of its own, and the last move
        // wins with a whole file.
        const QString target = path(QStringLiteral("favorites.json"));
        QStringList seen_by_second;
        WriteOptions second = options_for();
        // Runs inside the first writer's hook, when both temporary files are complete. It collects
        // their contents and lets the second move go on.
        second.before_replace = [&](QString*) {
            for (const QString& name : entries()) {
                if (is_temp_name(name, QStringLiteral("favorites"))) seen_by_second << QString::fromLatin1(read_file(path(name)));
            }
            return true;
        };
        WriteOptions first = options_for();
        // The second write runs from start to end inside the first one's step before the move,
        // which gives the overlap without threads or timing. The target must then read "second";
        // returning true lets the first writer move its file over that.
        first.before_replace = [&](QString* error) {
            const WriteResult result = write_atomically(target, "second", second);
            if (!result.ok) *error = result.error;
            return result.ok && read_file(target) == "second";
        };
        const WriteResult result = write_atomically(target, "first", first);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The files were listed by their random names, so the order of their contents is a matter
        // of chance until sorted. Finding both texts shows that neither writer had overwritten the
        // other's file.
        seen_by_second.sort();
        QCOMPARE(seen_by_second, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QCOMPARE(read_file(target), QByteArray("first"));
        QCOMPARE(entries(), QStringList{QStringLiteral("favorites.json")});
    }

    void unique_temporary_file_is_the_owners_only() {
#ifdef Q_OS_UNIX
        const QString target = path(QStringLiteral("config.json"));
        QVERIFY(write_atomically(target, "{}", options_for()).ok);
        // The target did not exist before, so its permissions are those of the temporary file that
        // was moved there. A config file must not become readable or writable for the group or for
        // others on the way; the mask picks out just those four bits.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther;
        QCOMPARE(QFileInfo(target).permissions() & others, QFileDevice::Permissions());
        QVERIFY(QFileInfo(target).permissions() & QFileDevice::ReadOwner);
#else
        QSKIP("POSIX permission bits");
#endif
    }

    void a_failed_move_leaves_the_target_data() {
        QTest::addColumn<Wording>("wording");
        QTest::addColumn<QString>("expected");  // a pattern; %1: the temporary file, %2: the target
        // A failed move names both files, since either may be the cause. The Qt wording drops the
        // "[Errno 21]" prefix but keeps the sentence, as a move has no QFile whose text could be
        // used.
        QTest::newRow("system") << Wording::System << QStringLiteral("^\\[Errno 21\\] Is a directory: '%1' -> '%2'$");
        QTest::newRow("Qt wording") << Wording::Qt << QStringLiteral("^Is a directory: '%1' -> '%2'$");
        QTest::newRow("bare Qt text") << Wording::SystemOrBareQt
                                      << QStringLiteral("^\\[Errno 21\\] Is a directory: '%1' -> '%2'$");
    }
    void a_failed_move_leaves_the_target() {
#ifdef Q_OS_UNIX
        QFETCH(Wording, wording);
        QFETCH(QString, expected);
        // A non-empty folder where the file belongs can be neither read nor replaced.
        const QString target = path(QStringLiteral("rules.json"));
        // A file cannot be renamed over a folder on a POSIX system, which gives error 21 even to a
        // user with all rights; taking away permissions would not stop such a user. The write goes
        // through all its retries first, so each row takes about a second.
        QVERIFY(QDir().mkpath(target));
        QVERIFY(write_file(target + QStringLiteral("/keep.txt"), "precious"));

        const WriteResult result = write_atomically(target, "new", options_for(wording));
        QVERIFY(!result.ok);
        QVERIFY(result.temp_created);
        const QString temp_name = QStringLiteral("rules_[A-Za-z0-9]{6}\\.tmp");
        // The folder and the target are escaped because they are plain text, while the temporary
        // file's name stays a pattern, as its six characters are random.
        const QRegularExpression pattern(expected.arg(QRegularExpression::escape(native(dir_->path()) + QDir::separator()) + temp_name,
                                                      QRegularExpression::escape(native(target))));
        QVERIFY2(pattern.match(result.error).hasMatch(), qPrintable(result.error));
        QCOMPARE(read_file(target + QStringLiteral("/keep.txt")), QByteArray("precious"));
        // The temporary file is gone: a failed write leaves nothing behind.
        QCOMPARE(entries(), QStringList{QStringLiteral("rules.json")});
#else
        QSKIP("the error texts of a POSIX system");
#endif
    }

    void a_move_that_fails_is_tried_again_data() {
        QTest::addColumn<int>("freed_at");  // the retry before which the target is free again; 0: never
        // The first and the last retry are the two ends of the range: a loop that stopped one try
        // early would fail the row for the last one. With 0 the hook never frees the target,
        // because retries count from 1.
        QTest::newRow("free at the first retry") << 1;
        QTest::newRow("free at the last retry") << kReplaceRetries;
        QTest::newRow("held throughout") << 0;
    }
    void a_move_that_fails_is_tried_again() {
        // Another program holding the target for a moment is played by a folder in its
        // place, taken away between two tries.
        QFETCH(int, freed_at);
        const QString target = path(QStringLiteral("favorites.json"));
        QVERIFY(QDir().mkpath(target + QStringLiteral("/held")));
        QList<int> retries;
        // The hook is called before a retry with its number, so the folder is taken away between
        // two tries. The first try is not a retry and makes no call.
        set_replace_retry_hook([&](int retry) {
            retries.append(retry);
            if (retry == freed_at) QDir(target).removeRecursively();
        });
        const WriteResult result = write_atomically(target, "new", options_for());
        // The hook outlives this write and refers to local variables of this test; left in place,
        // it would be called by a later test's failing move after those variables are gone.
        set_replace_retry_hook({});

        QList<int> expected;
        // A success ends the retries at once: freed at 1, the list is just {1}; never freed, it
        // runs from 1 to kReplaceRetries.
        for (int retry = 1; retry <= (freed_at ? freed_at : kReplaceRetries); ++retry) expected.append(retry);
        QCOMPARE(retries, expected);
        QCOMPARE(result.ok, freed_at != 0);
        if (freed_at) {
            QCOMPARE(read_file(target), QByteArray("new"));
            QCOMPARE(entries(), QStringList{QStringLiteral("favorites.json")});
        } else {
            // The folder in the way must survive with its content: giving up on the move must not
            // clear the target. The listing again shows that no temporary file was left.
            QVERIFY(QFileInfo(target + QStringLiteral("/held")).isDir());
            QCOMPARE(entries(), QStringList{QStringLiteral("favorites.json")});
        }
        // Checks the table of waits itself, whatever the row. It must be long enough for another
        // program to let go of the file, and short enough not to hold up the caller for long.
        int waited = 0;
        for (int ms : kReplaceRetryWaitsMs) waited += ms;
        QVERIFY(waited >= 900 && waited <= 1500);  // about a second in all
    }

    void a_temporary_file_that_cannot_be_made_data() {
        QTest::addColumn<Wording>("wording");
        QTest::addColumn<QString>("expected");  // {qt}: Qt's text for the temporary file, {path}: its name in the text
        QTest::newRow("system") << Wording::System << QStringLiteral("[Errno 2] No such file or directory: '{path}'");
        QTest::newRow("Qt wording") << Wording::Qt << QStringLiteral("{qt}: '{path}'");
    }
    void a_temporary_file_that_cannot_be_made() {
#ifdef Q_OS_UNIX
        QFETCH(Wording, wording);
        QFETCH(QString, expected);
        // The folder is never made, so there is nowhere to put a temporary file, and the write
        // fails at its first step.
        const QString folder = path(QStringLiteral("missing"));
        const QString target = folder + QStringLiteral("/last_scan.json");
        // The temporary file is named by its pattern: it was never made.
        const QString temp_path = folder + QStringLiteral("/last_scan_XXXXXX.tmp");

        const WriteResult result = write_atomically(target, "x", options_for(wording));
        QVERIFY(!result.ok);
        // Tells this failure from those of the later steps, where a temporary file was made and
        // had to be removed again.
        QVERIFY(!result.temp_created);
        QCOMPARE(result.error, fill(expected, qt_text_of_missing(temp_path), native(temp_path)));
        // The write must not make the missing folder on its own.
        QVERIFY(!QFileInfo::exists(folder));
#else
        QSKIP("the error texts of a POSIX system");
#endif
    }

    void the_step_before_the_move_data() {
        QTest::addColumn<bool>("go_ahead");
        QTest::newRow("goes ahead") << true;
        QTest::newRow("refuses") << false;
    }
    void the_step_before_the_move() {
        QFETCH(bool, go_ahead);
        const QString target = path(QStringLiteral("favorites.json"));
        QVERIFY(write_file(target, "old"));

        int calls = 0;
        WriteOptions options = options_for();
        // The hook reports what it finds through its return value and error text, because QVERIFY
        // returns without a value and cannot be used in a function that returns bool. An
        // unexpected state thus makes the write fail, and the checks below notice it.
        options.before_replace = [&](QString* error) {
            ++calls;
            // The temporary file is complete and closed; the target is still the old one.
            const QStringList temps = QDir(dir_->path()).entryList({QStringLiteral("favorites*.tmp")}, QDir::Files | QDir::Hidden);
            if (temps.size() != 1 || read_file(path(temps.first())) != "new" || read_file(target) != "old") {
                *error = QStringLiteral("unexpected state");
                return false;
            }
            if (!go_ahead) *error = QStringLiteral("the old file could not be kept");
            return go_ahead;
        };
        const WriteResult result = write_atomically(target, "new", options);
        QCOMPARE(calls, 1);
        QCOMPARE(result.ok, go_ahead);
        // This says that the file was made, not that it is still there: after a refusal it is true
        // although the file has been removed.
        QVERIFY(result.temp_created);
        // The hook's text becomes the error of the write as it stands, with no path or prefix
        // added.
        QCOMPARE(result.error, go_ahead ? QString() : QStringLiteral("the old file could not be kept"));
        QCOMPARE(read_file(target), go_ahead ? QByteArray("new") : QByteArray("old"));
        QCOMPARE(entries(), QStringList{QStringLiteral("favorites.json")});
    }

    void a_refused_flush_leaves_the_target_data() {
        QTest::addColumn<Wording>("wording");
        QTest::addColumn<QString>("expected");  // a pattern; %1: the temporary file
        // The text names just the temporary file, with no "->" part: the failure belongs to its
        // content, and the move had not been tried.
        QTest::newRow("system") << Wording::System << QStringLiteral("^\\[Errno 5\\] Input/output error: '%1'$");
        QTest::newRow("Qt wording") << Wording::Qt << QStringLiteral("^Input/output error: '%1'$");
    }
    void a_refused_flush_leaves_the_target() {
#ifdef Q_OS_LINUX
        // The disk refuses to take the temporary file's content: the old file stays, whole,
        // and the temporary file goes.
        QFETCH(Wording, wording);
        QFETCH(QString, expected);
        const QString target = path(QStringLiteral("favorites.json"));
        QVERIFY(write_file(target, "old"));
        bool hook_ran = false;
        WriteOptions options = options_for(wording);
        // The assignment is also the returned value, so the hook would let the move go on if it
        // were ever reached.
        options.before_replace = [&](QString*) { return hook_ran = true; };

        WriteResult result;
        // An empty answer means that the block ran with flushes refused; otherwise it is the
        // reason why this could not be arranged. The result has a meaning in the first case alone,
        // so the test is skipped before looking at it.
        const QString why = keelgate::testing::run_with_flushes_refused([&] { result = write_atomically(target, "new", options); });
        if (!why.isEmpty()) QSKIP(qPrintable(why));
        QVERIFY(!result.ok);
        QVERIFY(result.temp_created);
        const QRegularExpression pattern(expected.arg(QRegularExpression::escape(native(dir_->path()) + QDir::separator()) +
                                                      QStringLiteral("favorites_[A-Za-z0-9]{6}\\.tmp")));
        QVERIFY2(pattern.match(result.error).hasMatch(), qPrintable(result.error));
        QVERIFY(!hook_ran);  // nothing of the replace was begun
        QCOMPARE(read_file(target), QByteArray("old"));
        QCOMPARE(entries(), QStringList{QStringLiteral("favorites.json")});
#else
        QSKIP("a refused flush is played by a seccomp filter of Linux");
#endif
    }

    void the_flush_comes_before_the_move() {
#ifdef Q_OS_LINUX
        // The system calls of a real write, as strace sees them (scripts/setup.sh installs it):
        // this program runs one of its own writes under strace.
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        if (strace.isEmpty()) QSKIP("strace is not installed");
        const QString log = path(QStringLiteral("strace.log"));
        QProcess child;
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The leak check of a sanitized build cannot run under a tracer.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        // Options already set are kept and the new one is appended after a colon: "a=1" becomes
        // "a=1:detect_leaks=0", and an unset variable becomes "detect_leaks=0".
        environment.insert(QStringLiteral("ASAN_OPTIONS"), asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(environment);
        // "-f" follows threads and child processes, "-y" prints the path behind each descriptor,
        // which the flush pattern below needs, and "-o" keeps the trace apart from the test's own
        // output. The child runs a single row in its own temporary folder, so its write does not
        // touch this test's files.
        child.start(strace, {QStringLiteral("-f"), QStringLiteral("-y"), QStringLiteral("-qq"), QStringLiteral("-o"), log,
                             QStringLiteral("-e"), QStringLiteral("trace=fsync,fdatasync,rename,renameat,renameat2"),
                             QCoreApplication::applicationFilePath(), QStringLiteral("write_replaces_the_target:text")});
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAll();
        // A system that forbids tracing, as some containers do, says nothing about the write and
        // is a reason to skip. Any other failure of the child fails the test, so the log is read
        // only after a write that passed.
        if (output.startsWith("strace: ") && output.contains("Operation not permitted"))
            QSKIP(qPrintable(QStringLiteral("strace may not trace here: ") + QString::fromLocal8Bit(output)));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());

        // "<pid> fsync(3</tmp/x/state_a1B2c3.tmp>) = 0" gives "flush /tmp/x/state_a1B2c3.tmp";
        // "<pid> rename("/tmp/x/state_a1B2c3.tmp", "/tmp/x/state.json") = 0" (or renameat,
        // renameat2) "move /tmp/x/state_a1B2c3.tmp /tmp/x/state.json".
        QStringList calls;
        // Only calls that returned 0 count; a flush that failed would not have protected anything.
        const QRegularExpression flush(QStringLiteral("\\b(?:fsync|fdatasync)\\(\\d+<([^>]*)>\\)\\s+= 0$"));
        const QRegularExpression move(QStringLiteral("\\brename\\w*\\(.*\\)\\s+= 0$"));
        const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
        for (const QByteArray& line : read_file(log).split('\n')) {
            const QString text = QString::fromUtf8(line).trimmed();
            if (const QRegularExpressionMatch m = flush.match(text); m.hasMatch()) calls << QStringLiteral("flush ") + m.captured(1);
            if (move.match(text).hasMatch()) {
                QStringList names;
                for (const QRegularExpressionMatch& m : quoted.globalMatch(text)) names << m.captured(1);
                // The last two quoted strings are the source and the destination in all three
                // calls: renameat and renameat2 put descriptors and flags between or after them,
                // but no further quoted text.
                if (names.size() >= 2) calls << QStringLiteral("move %1 %2").arg(names.at(names.size() - 2), names.last());
            }
        }
        // The write's own calls: the temporary file flushed, moved over the target, and the
        // folder they are in flushed.
        const QRegularExpression its_move(QStringLiteral("^move (.*/)state_[A-Za-z0-9]{6}\\.tmp \\1state\\.json$"));
        const qsizetype moved = calls.indexOf(its_move);
        // Rejects -1, when the move was not found, and 0, when nothing came before it and there
        // would be no entry to compare as its flush.
        QVERIFY2(moved > 0, qPrintable(calls.join(u'|')));
        const QStringList move_parts = calls.at(moved).split(u' ');
        // Without this flush the new name could reach the disk before the content, and a power cut
        // would leave an empty or partial file in place of the old one.
        QCOMPARE(calls.at(moved - 1), QStringLiteral("flush ") + move_parts.at(1));
        QVERIFY2(moved + 1 < calls.size(), qPrintable(calls.join(u'|')));
        // The move itself is a change to the folder, so the folder is flushed after it; otherwise
        // a power cut could bring back the old file after the write had reported success.
        QCOMPARE(calls.at(moved + 1), QStringLiteral("flush ") + QFileInfo(move_parts.at(2)).absolutePath());
#else
        QSKIP("strace is a Linux tool");
#endif
    }

    // ---- the ".bad" copy ---------------------------------------------------------------------

    void bad_copy_replaces_an_older_one() {
        const QString target = path(QStringLiteral("ignored_apps.json"));
        QCOMPARE(bad_copy_path(target), target + QStringLiteral(".bad"));
        // The older copy is longer than the 9 bytes that replace it, so any rest of it would show
        // in the comparison below.
        QVERIFY(write_file(bad_copy_path(target), "an older copy, longer than the new one"));
        // Neither valid JSON nor valid UTF-8, like the files this copy is kept for: the bytes must
        // pass through without being decoded.
        const QByteArray broken("{\"a\": \xff\r\n");
        QVERIFY(write_file(target, broken));

        QString error;
        QVERIFY2(keep_bad_copy(target, &error), qPrintable(error));
        QCOMPARE(read_file(bad_copy_path(target)), broken);
        QCOMPARE(read_file(target), broken);  // a copy: the file itself stays
        QCOMPARE(entries(), (QStringList{QStringLiteral("ignored_apps.json"), QStringLiteral("ignored_apps.json.bad")}));
    }

    void bad_copy_failure_is_reported() {
        const QString target = path(QStringLiteral("config.json"));
        QVERIFY(write_file(target, "{"));
        QVERIFY(QDir().mkpath(bad_copy_path(target) + QStringLiteral("/inside")));  // in the way of the copy

        QString error;
        QVERIFY(!keep_bad_copy(target, &error));
        // The number is left open because systems refuse the folder with different codes; the two
        // paths, source first, are fixed.
        QVERIFY2(error.startsWith(QLatin1String("[Errno ")) &&
                     error.endsWith(QStringLiteral(": '%1' -> '%2'").arg(native(target), native(bad_copy_path(target)))),
                 qPrintable(error));
        QVERIFY(QFileInfo(bad_copy_path(target) + QStringLiteral("/inside")).isDir());

        // The second way to fail is a source that does not exist. It must be reported too, and no
        // empty ".bad" file may appear for it.
        QVERIFY(!keep_bad_copy(path(QStringLiteral("missing.json")), &error));
        QVERIFY2(error.startsWith(QLatin1String("[Errno 2] ")), qPrintable(error));
        QVERIFY(!QFileInfo::exists(bad_copy_path(path(QStringLiteral("missing.json")))));
    }

    void bad_copy_that_cannot_reach_the_disk_is_a_failure() {
        // The copy must be on the disk before the file it keeps is replaced.
        const QString target = path(QStringLiteral("favorites.json"));
        QVERIFY(write_file(target, "{"));
        QString error;
        // Starts as true so that the check below can pass only if keep_bad_copy really ran and
        // returned false.
        bool kept = true;
        const QString why = keelgate::testing::run_with_flushes_refused([&] { kept = keep_bad_copy(target, &error); });
        if (!why.isEmpty()) QSKIP(qPrintable(why));
        QVERIFY(!kept);
        // Unlike a refused flush in write_atomically, this names both files, as the other failures
        // of the copy do.
        QCOMPARE(error, QStringLiteral("[Errno 5] Input/output error: '%1' -> '%2'").arg(native(target), native(bad_copy_path(target))));
        QCOMPARE(read_file(target), QByteArray("{"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The main function it makes
// also takes test names as arguments, which the strace test relies on when it starts this program
// again for one row.
QTEST_GUILESS_MAIN(TestFileIo)
#include "tst_file_io.moc"
