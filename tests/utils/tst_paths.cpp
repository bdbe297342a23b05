// The base folder, portable mode and the data folder.
//
// The base folder is the folder of the running program file, which for this test is
// the build's test folder, shared with every other test executable. Cases that put a
// "portable" folder beside the program therefore run a copy of this executable in a
// temporary folder (started with --paths-probe), so no other test ever sees it.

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
#include <optional>

using namespace keelgate;

namespace {

constexpr char kProbeOption[] = "--paths-probe";

void print_line(const QString& key, const QString& value) {
    const QByteArray line = (key + QLatin1Char('=') + value + QLatin1Char('\n')).toUtf8();
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
}

void print_state(const QString& prefix) {
    print_line(prefix + QStringLiteral("portable"), is_portable_mode() ? QStringLiteral("true") : QStringLiteral("false"));
    try {
        print_line(prefix + QStringLiteral("data_dir"), get_app_data_dir());
    } catch (const OsError& e) {
        print_line(prefix + QStringLiteral("data_dir"), QStringLiteral("error: ") + e.message());
    }
}

// The probe: what the paths module decides when this file is the running program.
// "afresh" also puts a "portable" folder beside the program and takes it away again.
int run_probe(const char* mode) {
    print_line(QStringLiteral("base"), paths::app_base_dir());
    print_line(QStringLiteral("program_dir"), program_dir());
    print_state(QString());
    if (std::strcmp(mode, "afresh") == 0) {
        const QString portable = paths::app_base_dir() + QStringLiteral("/portable");
        QDir().mkdir(portable);
        print_state(QStringLiteral("after_create_"));
        QDir(portable).removeRecursively();
        print_state(QStringLiteral("after_remove_"));
    }
    std::fflush(stdout);
    return 0;
}

QMap<QString, QString> parse_probe(const QByteArray& out) {
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0) values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

}  // namespace

class TestPaths : public QObject {
    Q_OBJECT

private:
    // Copies this test executable into `folder` and returns the copy's path.
    QString copy_of_this_program(const QString& folder) {
        QDir().mkpath(folder);
        const QString target = folder + QStringLiteral("/") + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        if (!QFile::copy(QCoreApplication::applicationFilePath(), target)) return {};
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
        return target;
    }

    QMap<QString, QString> probe(const QString& program, const QString& local_appdata, const QString& mode = QStringLiteral("plain")) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LOCALAPPDATA"), local_appdata);
        process.setProcessEnvironment(env);
        process.start(program, {QString::fromLatin1(kProbeOption), mode});
        if (!process.waitForFinished(60000)) return {};
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return {};
        return parse_probe(process.readAllStandardOutput());
    }

private Q_SLOTS:
    void user_agent_is_id_slash_version() {
        const QString agent = QString::fromUtf8(USER_AGENT);
        QCOMPARE(agent, QString::fromUtf8(APP_ID) + QLatin1Char('/') + QString::fromUtf8(APP_VERSION));
        QVERIFY(!agent.contains(QLatin1Char(' ')));
    }

    void base_folder_is_the_program_folder() {
        const QString expected = QDir::toNativeSeparators(QFileInfo(canonical(QCoreApplication::applicationFilePath())).absolutePath());
        QCOMPARE(paths::app_base_dir(), expected);
        QCOMPARE(program_dir(), expected);
        QVERIFY(QFileInfo(paths::app_base_dir()).isAbsolute());
    }

    void portable_marker_data() {
        QTest::addColumn<QString>("marker");  // what lies beside the program as "portable"
        QTest::addColumn<bool>("portable");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("folder") << QStringLiteral("folder") << true;
        QTest::newRow("empty file") << QStringLiteral("file") << false;
    }

    void portable_marker() {
        QFETCH(QString, marker);
        QFETCH(bool, portable);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString bin = canonical(tmp.path()) + QStringLiteral("/bin");
        const QString program = copy_of_this_program(bin);
        QVERIFY(!program.isEmpty());
        if (marker == QStringLiteral("folder")) {
            QVERIFY(QDir().mkdir(bin + QStringLiteral("/portable")));
        } else if (marker == QStringLiteral("file")) {
            QFile file(bin + QStringLiteral("/portable"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString local = tmp.path() + QStringLiteral("/Local AppData");

        const auto result = probe(program, local);
        QVERIFY2(!result.isEmpty(), "the probe did not run");
        QCOMPARE(result.value(QStringLiteral("base")), bin);
        QCOMPARE(result.value(QStringLiteral("program_dir")), bin);
        QCOMPARE(result.value(QStringLiteral("portable")), portable ? QStringLiteral("true") : QStringLiteral("false"));
        const QString expected_data = portable ? bin + QStringLiteral("/portable") : local + QStringLiteral("/Tarvello/Keelgate");
        QCOMPARE(result.value(QStringLiteral("data_dir")), expected_data);
        QVERIFY(QFileInfo(expected_data).isDir());
        QCOMPARE(QFileInfo::exists(local), !portable);
    }

    void portable_mode_is_decided_at_every_call() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString bin = canonical(tmp.path()) + QStringLiteral("/bin");
        const QString program = copy_of_this_program(bin);
        QVERIFY(!program.isEmpty());
        const QString local = tmp.path() + QStringLiteral("/la");
        const QString per_user = local + QStringLiteral("/Tarvello/Keelgate");

        const auto result = probe(program, local, QStringLiteral("afresh"));
        QVERIFY2(!result.isEmpty(), "the probe did not run");
        QCOMPARE(result.value(QStringLiteral("portable")), QStringLiteral("false"));
        QCOMPARE(result.value(QStringLiteral("data_dir")), per_user);
        QCOMPARE(result.value(QStringLiteral("after_create_portable")), QStringLiteral("true"));
        QCOMPARE(result.value(QStringLiteral("after_create_data_dir")), bin + QStringLiteral("/portable"));
        QCOMPARE(result.value(QStringLiteral("after_remove_portable")), QStringLiteral("false"));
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
        QVERIFY(QDir().mkpath(elsewhere + QStringLiteral("/portable")));
        const QString link = elsewhere + QStringLiteral("/keelgate");
        QVERIFY(QFile::link(program, link));
        const QString local = root + QStringLiteral("/la");

        // A "portable" folder beside the link does not count: the program file is elsewhere.
        auto result = probe(link, local);
        QVERIFY2(!result.isEmpty(), "the probe did not run");
        QCOMPARE(result.value(QStringLiteral("base")), bin);
        QCOMPARE(result.value(QStringLiteral("portable")), QStringLiteral("false"));
        QCOMPARE(result.value(QStringLiteral("data_dir")), local + QStringLiteral("/Tarvello/Keelgate"));

        // One beside the real program file does.
        QVERIFY(QDir().mkdir(bin + QStringLiteral("/portable")));
        result = probe(link, local);
        QCOMPARE(result.value(QStringLiteral("portable")), QStringLiteral("true"));
        QCOMPARE(result.value(QStringLiteral("data_dir")), bin + QStringLiteral("/portable"));
    }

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
        qputenv("HOME", QFile::encodeName(home));
        if (how == 0) qputenv("LOCALAPPDATA", QFile::encodeName(local));
        else if (how == 1) qputenv("LOCALAPPDATA", QByteArray());
        else qunsetenv("LOCALAPPDATA");

        const QString expected_base = how == 0 ? local : home + QStringLiteral("/.local/share");
        const QString appdata = paths::local_appdata();
        QString data_dir;
        try {
            data_dir = get_app_data_dir();
        } catch (const OsError& e) {
            data_dir = QStringLiteral("error: ") + e.message();
        }
        qputenv("LOCALAPPDATA", saved_local);
        qputenv("HOME", saved_home);

        QCOMPARE(appdata, expected_base);
        QCOMPARE(data_dir, expected_base + QStringLiteral("/Tarvello/Keelgate"));
        QVERIFY(QFileInfo(data_dir).isDir());
    }

    void path_functions_create_their_folders() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray saved = qgetenv("LOCALAPPDATA");
        const QString local = tmp.path() + QStringLiteral("/deep/er/local");
        qputenv("LOCALAPPDATA", QFile::encodeName(local));
        const QString data = local + QStringLiteral("/Tarvello/Keelgate");

        const QString config = get_config_path();
        QCOMPARE(config, data + QStringLiteral("/config.json"));
        QVERIFY(QFileInfo(data).isDir());
        QVERIFY(!QFileInfo::exists(config));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/logs")));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/cache")));

        QCOMPARE(get_log_dir(), data + QStringLiteral("/logs"));
        QVERIFY(QFileInfo(data + QStringLiteral("/logs")).isDir());
        QCOMPARE(get_cache_dir(), data + QStringLiteral("/cache"));
        QVERIFY(QFileInfo(data + QStringLiteral("/cache")).isDir());

        // Existing folders are no error.
        QCOMPARE(get_app_data_dir(), data);
        QCOMPARE(get_log_dir(), data + QStringLiteral("/logs"));
        QVERIFY(QDir(data).entryList(QDir::Files).isEmpty());
        qputenv("LOCALAPPDATA", saved);
    }

    void folder_that_cannot_be_made_data() {
        QTest::addColumn<QString>("blocker");  // a file lying where a folder must go
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");  // %1 = LOCALAPPDATA
        QTest::newRow("file instead of the maker folder") << QStringLiteral("Tarvello") << QStringLiteral("data")
                                                          << QStringLiteral("[Errno 20] Not a directory: '%1/Tarvello/Keelgate'");
        QTest::newRow("file instead of the data folder") << QStringLiteral("Tarvello/Keelgate") << QStringLiteral("config")
                                                         << QStringLiteral("[Errno 17] File exists: '%1/Tarvello/Keelgate'");
        QTest::newRow("file instead of logs") << QStringLiteral("Tarvello/Keelgate/logs") << QStringLiteral("logs")
                                              << QStringLiteral("[Errno 17] File exists: '%1/Tarvello/Keelgate/logs'");
        QTest::newRow("file instead of cache") << QStringLiteral("Tarvello/Keelgate/cache") << QStringLiteral("cache")
                                               << QStringLiteral("[Errno 17] File exists: '%1/Tarvello/Keelgate/cache'");
    }

    void folder_that_cannot_be_made() {
        QFETCH(QString, blocker);
        QFETCH(QString, function);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString local = tmp.path();
        const QString blocker_path = local + QLatin1Char('/') + blocker;
        QVERIFY(QDir().mkpath(QFileInfo(blocker_path).absolutePath()));
        {
            QFile file(blocker_path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QByteArray saved = qgetenv("LOCALAPPDATA");
        qputenv("LOCALAPPDATA", QFile::encodeName(local));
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
        QCOMPARE(error, message.arg(local));
        QVERIFY(QFileInfo(blocker_path).isFile());
    }

    void private_temp_folder_is_new_and_owner_only() {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray saved = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmp.path()));
        QString error;
        std::optional<QTemporaryDir> first = make_private_temp_folder(QStringLiteral("tarvello_probe_"), &error);
        std::optional<QTemporaryDir> second = make_private_temp_folder(QStringLiteral("tarvello_probe_"), &error);
        qputenv("TMPDIR", saved);
        QVERIFY2(first && second, qPrintable(error));
        QCOMPARE(QFileInfo(first->path()).absolutePath(), tmp.path());
        QVERIFY(QFileInfo(first->path()).fileName().startsWith(QStringLiteral("tarvello_probe_")));
        QVERIFY(first->path() != second->path());
        QCOMPARE(QFile::permissions(first->path()) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                 QFileDevice::Permissions());
        const QString path = first->path();
        first.reset();
        QVERIFY(!QFileInfo::exists(path));
    }
};

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], kProbeOption) == 0) return run_probe(argv[2]);
    QCoreApplication app(argc, argv);
    TestPaths test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paths.moc"
