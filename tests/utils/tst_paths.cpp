// The base folder, portable mode and the data folder.
//
// The base folder is the folder of the running program file, which for this test is
// the build's test folder, shared with every other test executable. Cases that put a
// "portable" folder beside the program therefore run a copy of this executable in a
// temporary folder (started with --paths-probe), so no other test ever sees it.

#include "support/native_forms.h"
#include "utils/errors.h"
#include "utils/paths.h"
#include "utils/paths_internal.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

using namespace keelgate;
using keelgate::testing::program_data_path;
using keelgate::testing::program_path;

namespace {

// The test passes this word to the copy it starts, and main looks for it before Qt Test can take
// it for an option of its own.
constexpr char kProbeOption[] = "--paths-probe";

// One line of key=value in UTF-8, the form parse_probe reads back. The bytes are written with
// their length, so paths outside the local code page arrive unchanged.
void print_line(const QString& key, const QString& value) {
    const QByteArray line = (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

// The prefix lets one run report several states under different keys. Asking for the data folder
// also creates it, so this function leaves traces on the disk that the tests look at.
void print_state(const QString& prefix) {
    print_line(prefix + QStringLiteral("portable"), is_portable_mode() ? QStringLiteral("true") : QStringLiteral("false"));
    try {
        print_line(prefix + QStringLiteral("data_dir"), get_app_data_dir());
    } catch (const OsError& e) {
        // A failure becomes the printed value and does not end the probe. The comparison in the
        // test then fails with the reason in view.
        print_line(prefix + QStringLiteral("data_dir"), QStringLiteral("error: ") + e.message());
    }
}

// The probe: what the paths module decides when this file is the running program.
// "afresh" also puts a "portable" folder beside the program and takes it away again.
int run_probe(const char* mode) {
    // main comes here before it makes a QCoreApplication, so the folder of the program must be
    // found without one.
    print_line(QStringLiteral("base"), paths::app_base_dir());
    print_line(QStringLiteral("program_dir"), program_dir());
    print_state(QString());
    if (std::strcmp(mode, "afresh") == 0) {
        const QString portable = paths::app_base_dir() + QStringLiteral("/portable");
        // The result needs no check: if the folder could not be made, after_create_portable says
        // false and the test fails on that.
        QDir().mkdir(portable);
        print_state(QStringLiteral("after_create_"));
        // The data folder was just asked for in portable mode, so anything put into it has to go
        // along with the folder.
        QDir(portable).removeRecursively();
        print_state(QStringLiteral("after_remove_"));
    }
    // The lines may still sit in the stdio buffer, and they must be out before the parent reads
    // them.
    std::fflush(stdout);
    return 0;
}

QMap<QString, QString> parse_probe(const QByteArray& out) {
    QMap<QString, QString> values;
    // Lines end in CR LF on Windows, where the standard output is a text stream.
    for (QString line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Only the first equals sign divides the line, so a path may contain more of them:
        // base=/tmp/a=b gives the key base and the value /tmp/a=b. Lines without a key are
        // dropped, and no usable line at all gives an empty map, which the tests take as a failed
        // run.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

// Links in the path are resolved, which the expected values need because the program reports its
// real folder and the temporary folder may itself lie behind a link. A path that does not exist
// gives an empty string.
QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The outermost folder of `path` that does not exist yet (empty when all of it does).
QString first_missing(const QString& path) {
    QString missing;
    // The walk goes upwards until something exists or the root is reached, remembering the last
    // folder that was missing. If only /tmp/x exists, /tmp/x/home/.local/share passes share and
    // .local and ends with /tmp/x/home.
    for (QFileInfo info(path); !info.exists() && !info.isRoot(); info = QFileInfo(info.absolutePath()))
        missing = info.absoluteFilePath();
    return missing;
}

}  // namespace

// Cases that depend on a "portable" folder or on how the program was started copy the executable
// and read what the child prints. The others call the path functions in this process and steer
// them with environment variables, which the later cases would see too unless they are put back.
class TestPaths : public QObject {
    Q_OBJECT

private:
    // Copies this test executable into `folder` and returns the copy's path.
    QString copy_of_this_program(const QString& folder) {
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // QFile::copy does not overwrite, so the folder must not hold the file yet. An empty
        // result tells the caller that the copy failed.
        if (!QFile::copy(QCoreApplication::applicationFilePath(), target)) return {};
        // The owner's right to execute is added to whatever rights the copy has, since the file is
        // about to be started.
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
        return target;
    }

    // Runs the program in probe mode with its own LOCALAPPDATA and returns the printed values. The
    // environment of this process is not touched. An empty map stands for every kind of failure.
    QMap<QString, QString> probe(const QString& program, const QString& local_appdata, const QString& mode = QStringLiteral("plain")) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOCALAPPDATA"), local_appdata);
        process.setProcessEnvironment(env);
        process.start(program, {QString::fromLatin1(kProbeOption), mode});
        // This is false when the program could not be started as well as when it is still running
        // after 60 seconds.
        if (!process.waitForFinished(60000)) return {};
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
        return parse_probe(process.readAllStandardOutput());
    }

private Q_SLOTS:
    void user_agent_is_id_slash_version() {
        const QString agent = QString::fromUtf8(USER_AGENT);
        QCOMPARE(agent, QString::fromUtf8(APP_ID) + QLatin1Char('/') + QString::fromUtf8(APP_VERSION));
        // A space would split the text into two parts in a User-Agent header.
        QVERIFY(!agent.contains(QLatin1Char(' ')));
    }

    void base_folder_is_the_program_folder() {
        // The link is resolved on the file first and the folder taken afterwards. The other way
        // round, a link to the program file would yield the folder of the link.
        const QString expected = QDir::toNativeSeparators(QFileInfo(canonical(QCoreApplication::applicationFilePath())).absolutePath());
        QCOMPARE(paths::app_base_dir(), expected);
        QCOMPARE(program_dir(), expected);
        QVERIFY(QFileInfo(paths::app_base_dir()).isAbsolute());
    }

    void portable_marker_data() {
        QTest::addColumn<QString>("marker");  // what lies beside the program as "portable"
        QTest::addColumn<bool>("portable");
        // Only a real folder switches portable mode on: a file of the same name leaves the program
        // in per-user mode.
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("folder") << QStringLiteral("folder") << true;
        QTest::newRow("empty file") << QStringLiteral("file") << false;
    }

    void portable_marker() {
        QFETCH(QString, marker);
        QFETCH(bool, portable);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // The child reports its folder with links resolved, so the expected path starts from the
        // resolved form too.
        const QString bin = canonical(tmp.path()) + QStringLiteral("/bin");
        const QString program = copy_of_this_program(bin);
        QVERIFY(!program.isEmpty());
        if (marker == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(bin + QStringLiteral("/portable")));
        } else if (marker == QStringLiteral("file")) {
            QFile file(bin + QStringLiteral("/portable"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // This folder is not created here, which lets the last check see whether the program made
        // it. The space in the name tests that the path is taken whole.
        const QString local = tmp.path() + QStringLiteral("/Local AppData");

        const auto result = probe(program, local);
        QVERIFY2(!result.isEmpty(), "the probe did not run");
        QCOMPARE(result.value(QStringLiteral("base")), native(bin));
        QCOMPARE(result.value(QStringLiteral("program_dir")), native(bin));
        QCOMPARE(result.value(QStringLiteral("portable")), portable ? QStringLiteral("true") : QStringLiteral("false"));
        // In portable mode the data folder is the marker folder itself, and otherwise the per-user
        // folder below LOCALAPPDATA.
        const QString expected_data = portable ? program_path(native(bin), QStringLiteral("portable")) : program_data_path(local);
        QCOMPARE(result.value(QStringLiteral("data_dir")), expected_data);
        QVERIFY(QFileInfo(expected_data).isDir());
        // A portable program must leave no trace in the user's profile, so the folder may have
        // come into being only in the other cases.
        QCOMPARE(QFileInfo::exists(local), !portable);
    }

    void portable_mode_is_decided_at_every_call() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString bin = canonical(tmp.path()) + QStringLiteral("/bin");
        const QString program = copy_of_this_program(bin);
        QVERIFY(!program.isEmpty());
        const QString local = tmp.path() + QStringLiteral("/la");
        const QString per_user = program_data_path(local);

        // The three answers come from one process while the marker appears and goes away. An
        // answer remembered from the first call would show up as a false after the folder was
        // made.
        const auto result = probe(program, local, QStringLiteral("afresh"));
        QVERIFY2(!result.isEmpty(), "the probe did not run");
        QCOMPARE(result.value(QStringLiteral("portable")), QStringLiteral("false"));
        QCOMPARE(result.value(QStringLiteral("data_dir")), per_user);
        QCOMPARE(result.value(QStringLiteral("after_create_portable")), QStringLiteral("true"));
        QCOMPARE(result.value(QStringLiteral("after_create_data_dir")), program_path(native(bin), QStringLiteral("portable")));
        QCOMPARE(result.value(QStringLiteral("after_remove_portable")), QStringLiteral("false"));
        // Once the marker is gone the program must return to the per-user folder, even though it
        // has used the portable one meanwhile.
        QCOMPARE(result.value(QStringLiteral("after_remove_data_dir")), per_user);
    }

    void symbolic_links_to_the_program_are_resolved() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString root = canonical(tmp.path());
        const QString bin = root + QStringLiteral("/bin");
        const QString program = copy_of_this_program(bin);
        QVERIFY(!program.isEmpty());
        const QString elsewhere = root + QStringLiteral("/shortcut");
        // Making the marker also makes the folder around it, which must exist before the link can
        // be put there.
        QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/portable")));
        const QString suffix = QFileInfo(program).suffix();  // "exe" on Windows
        // The link keeps the program's suffix, as Windows needs it to start the file: keelgate.exe
        // there, and plain keelgate where programs have none.
        const QString link = elsewhere + QStringLiteral("/keelgate") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
        // A real symbolic link (QFile::link makes a shortcut file on Windows).
        std::error_code ec;
        // The paths are passed as UTF-16, so no narrow encoding can spoil them on the way.
        std::filesystem::create_symlink(std::filesystem::path(program.toStdU16String()),
                                        std::filesystem::path(link.toStdU16String()), ec);
#ifdef Q_OS_WIN
        // Windows lets only some users make them, and Wine makes none.
        if (ec) QSKIP(qPrintable(QStringLiteral("no symbolic link could be made: ") + QString::fromStdString(ec.message())));
#endif
        // Where links can be expected to work, failing to make one is a failure and not a reason
        // to skip.
        QVERIFY2(!ec, ec.message().c_str());
        const QString local = root + QStringLiteral("/la");

        // A "portable" folder beside the link does not count: the program file is elsewhere.
        auto result = probe(link, local);
        QVERIFY2(!result.isEmpty(), "the probe did not run");
        QCOMPARE(result.value(QStringLiteral("base")), native(bin));
        QCOMPARE(result.value(QStringLiteral("portable")), QStringLiteral("false"));
        QCOMPARE(result.value(QStringLiteral("data_dir")), program_data_path(local));

        // One beside the real program file does.
        QVERIFY(QDir().mkdir(bin + QStringLiteral("/portable")));
        // The same link is started again, and the only change is the folder beside the real file.
        // That alone has to turn the answer round.
        result = probe(link, local);
        QCOMPARE(result.value(QStringLiteral("portable")), QStringLiteral("true"));
        QCOMPARE(result.value(QStringLiteral("data_dir")), program_path(native(bin), QStringLiteral("portable")));
    }

    // Empty and unset are separate rows because the environment tells them apart, while the
    // program must treat them alike.
    void per_user_folder_data() {
        QTest::addColumn<int>("how");  // 0: LOCALAPPDATA set, 1: set but empty, 2: unset
        QTest::newRow("LOCALAPPDATA set") << 0;
        QTest::newRow("LOCALAPPDATA empty") << 1;
        QTest::newRow("LOCALAPPDATA unset") << 2;
    }

    void per_user_folder() {
        QFETCH(int, how);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray saved_local = qgetenv("LOCALAPPDATA");
        const QByteArray saved_home = qgetenv("HOME");
        const QString local = tmp.path() + QStringLiteral("/local");
        const QString home = tmp.path() + QStringLiteral("/home");
        // The home folder is moved in all three rows, so that the fallback lands in the temporary
        // folder wherever HOME decides it.
        qputenv("HOME", QFile::encodeName(home));
        if (how == 0) qputenv("LOCALAPPDATA", QFile::encodeName(local));
        else if (how == 1) qputenv("LOCALAPPDATA", QByteArray());
        else qunsetenv("LOCALAPPDATA");

#ifdef Q_OS_WIN
        // The home folder is the user's profile folder, which no variable moves.
        const QString user_home = native(QDir::homePath());
#else
        const QString user_home = home;
#endif
        // Without a usable LOCALAPPDATA the base is .local/share below the home folder.
        const QString expected_base = how == 0 ? local : program_path(user_home, QStringLiteral(".local/share"));
        // This must be found before the call, because afterwards nothing is missing. It marks the
        // outermost folder the test itself brings into being, so the clean-up cannot take away one
        // that was there already.
        const QString made = first_missing(program_data_path(expected_base));
        const QString appdata = paths::local_appdata();
        QString data_dir;
        try {
            data_dir = get_app_data_dir();
        } catch (const OsError& e) {
            // The exception is turned into text so that the lines restoring the environment are
            // reached in any case.
            data_dir = QStringLiteral("error: ") + e.message();
        }
        // The variables go back before the first check: a failed QCOMPARE leaves the function at
        // once, and the next cases would run with the changed values.
        qputenv("LOCALAPPDATA", saved_local);
        qputenv("HOME", saved_home);

        QCOMPARE(appdata, expected_base);
        QCOMPARE(data_dir, program_data_path(expected_base));
        QVERIFY(QFileInfo(data_dir).isDir());
        // What was made outside the temporary folder (the profile on Windows) goes again.
        if (!made.isEmpty()) QVERIFY(QDir(made).removeRecursively());
    }

    void path_functions_create_their_folders() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray saved = qgetenv("LOCALAPPDATA");
        // None of these three levels exists, so the functions have to create the whole chain and
        // not just the last folder.
        const QString local = tmp.path() + QStringLiteral("/deep/er/local");
        qputenv("LOCALAPPDATA", QFile::encodeName(local));
        const QString data = program_data_path(local);
        const QString logs = program_data_path(local, QStringLiteral("logs"));
        const QString cache = program_data_path(local, QStringLiteral("cache"));

        // Asking for the path of the configuration creates the data folder around it, but neither
        // the file nor the folders for logs and cache. Those appear only when they are asked for.
        const QString config = get_config_path();
        QCOMPARE(config, program_data_path(local, QStringLiteral("config.json")));
        QVERIFY(QFileInfo(data).isDir());
        QVERIFY(!QFileInfo::exists(config));
        QVERIFY(!QFileInfo::exists(logs));
        QVERIFY(!QFileInfo::exists(cache));

        QCOMPARE(get_log_dir(), logs);
        QVERIFY(QFileInfo(logs).isDir());
        QCOMPARE(get_cache_dir(), cache);
        QVERIFY(QFileInfo(cache).isDir());

        // Existing folders are no error.
        QCOMPARE(get_app_data_dir(), data);
        QCOMPARE(get_log_dir(), logs);
        // The functions make folders only and leave no file behind in the data folder.
        QVERIFY(QDir(data).entryList(QDir::Files).isEmpty());
        qputenv("LOCALAPPDATA", saved);
    }

    void folder_that_cannot_be_made_data() {
        QTest::addColumn<QString>("blocker");  // a file lying where a folder must go
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("folder");   // the folder that cannot be made, below LOCALAPPDATA
        QTest::addColumn<QString>("message");  // %1 = that folder as the program names it
        // When a file stands in the middle of a path the system's words depend on the platform, so
        // they come from a helper. The %1 stays open until the test knows its temporary folder.
        const QString below_a_file = testing::path_through_a_file_text() + QStringLiteral(": '%1'");
        // The file lies one level above the folder that is wanted. The message still names the
        // whole folder and not the file in the way.
        QTest::newRow("file instead of the maker folder") << QStringLiteral("Tarvello") << QStringLiteral("data")
                                                          << QStringLiteral("Tarvello/Keelgate") << below_a_file;
        // Here the file has the very name of the folder, which is a different error: something
        // exists already. Going through the configuration path shows that it passes the error on.
        QTest::newRow("file instead of the data folder") << QStringLiteral("Tarvello/Keelgate") << QStringLiteral("config")
                                                         << QStringLiteral("Tarvello/Keelgate")
                                                         << QStringLiteral("[Errno 17] File exists: '%1'");
        QTest::newRow("file instead of logs") << QStringLiteral("Tarvello/Keelgate/logs") << QStringLiteral("logs")
                                              << QStringLiteral("Tarvello/Keelgate/logs") << QStringLiteral("[Errno 17] File exists: '%1'");
        QTest::newRow("file instead of cache") << QStringLiteral("Tarvello/Keelgate/cache") << QStringLiteral("cache")
                                               << QStringLiteral("Tarvello/Keelgate/cache") << QStringLiteral("[Errno 17] File exists: '%1'");
    }

    void folder_that_cannot_be_made() {
        QFETCH(QString, blocker);
        QFETCH(QString, function);
        QFETCH(QString, folder);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString local = tmp.path();
        const QString blocker_path = local + QLatin1Char('/') + blocker;
        // Only the folders above the blocker are made. For Tarvello/Keelgate/logs that is
        // Tarvello/Keelgate, which leaves the name logs free for the file.
        QVERIFY(QDir().mkpath(QFileInfo(blocker_path).absolutePath()));
        {
            // The block ends the life of the file object, so the empty file is closed before the
            // functions meet it.
            QFile file(blocker_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QByteArray saved = qgetenv("LOCALAPPDATA");
        qputenv("LOCALAPPDATA", QFile::encodeName(local));
        // If nothing is thrown this stays empty, and the comparison with the message fails.
        QString error;
        try {
            if (function == QStringLiteral("data")) get_app_data_dir();
            else if (function == QStringLiteral("config")) get_config_path();
            else if (function == QStringLiteral("logs")) get_log_dir();
            else get_cache_dir();
        } catch (const OsError& e) {
            error = e.message();
        }
        qputenv("LOCALAPPDATA", saved);
        QCOMPARE(error, message.arg(program_path(local, folder)));
        // The file in the way must survive: it may not be deleted or replaced to make room for the
        // folder.
        QVERIFY(QFileInfo(blocker_path).isFile());
    }

    void private_temp_folder_is_new_and_owner_only() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
#ifdef Q_OS_WIN
        const char* variable = "TMP";  // the first that Windows asks for the user's temporary folder
#else
        const char* variable = "TMPDIR";
#endif
        const QByteArray saved = qgetenv(variable);
        qputenv(variable, QFile::encodeName(tmp.path()));
        QString error;
        // Both calls use the same prefix, and both folders are alive together, so the names have
        // to differ by what is added to the prefix.
        std::optional<QTemporaryDir> first = make_private_temp_folder(QStringLiteral("tarvello_probe_"), &error);
        std::optional<QTemporaryDir> second = make_private_temp_folder(QStringLiteral("tarvello_probe_"), &error);
        // The variable is put back before the checks, which may leave the function early.
        qputenv(variable, saved);
        QVERIFY2(first && second, qPrintable(error));
        // The parent of the new folder has to be the one the variable names, so the setting is
        // honoured at the time of the call.
        QCOMPARE(QFileInfo(first->path()).absolutePath(), tmp.path());
        QVERIFY(QFileInfo(first->path()).fileName().startsWith(QStringLiteral("tarvello_probe_")));
        QVERIFY(first->path() != second->path());
#ifndef Q_OS_WIN
        // On Windows the user's temporary folder is the user's alone; the folder's own
        // rights are the ones it inherits from there.
        QCOMPARE(QFile::permissions(first->path()) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
#endif
        // The path is copied first, since the object it belongs to is gone after the reset.
        const QString path = first->path();
        // The optional owns the QTemporaryDir, and destroying it deletes the folder. The check
        // below shows that this still holds after the object was handed out of the function.
        first.reset();
        QVERIFY(!QFileInfo::exists(path));
    }
};

int main(int argc, char** argv) {
    // The probe must branch off before Qt Test reads the arguments, which is why main is written
    // by hand. Asking for three arguments makes sure that the mode in argv[2] is there.
    if (argc >= 3 && std::strcmp(argv[1], kProbeOption) == 0) return run_probe(argv[2]);
    QCoreApplication app(argc, argv);
    TestPaths test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paths.moc"
