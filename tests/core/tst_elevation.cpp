// The elevation check and the elevated relaunch, through the platform's stand-in:
// KEELGATE_FAKE_ADMIN answers the check, KEELGATE_FAKE_RUNAS_RESULT is the shell's
// result, and every shell call is written to KEELGATE_FAKE_SHELL_LOG. On Windows the
// check asks Windows; the relaunch would start this program elevated for real.

#include "core/elevation.h"
#include "core/elevation_internal.h"
#include "core/logger.h"
#include "platform/platform.h"
#include "support/log_reading.h"
#include "support/native_forms.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace keelgate;
using keelgate::testing::LogWatch;

namespace {

// Checks how the program finds out whether it is elevated, and how it asks the shell to start it
// again elevated. The pure steps, filtering the arguments and quoting them, are tested as tables;
// the relaunch itself is judged by its result, its log lines and the recorded shell calls. init()
// gives each case a new shell log and cleanup() removes the variables again, so cases do not
// affect each other. One test starts this same program as a child process, and main() uses the
// variable named here to tell that child from the normal test run.
constexpr char kChildMode[] = "KEELGATE_TEST_RELAUNCH_CHILD";

#ifdef Q_OS_WIN
// Defined just for Windows, where the relaunch tests pass it to QSKIP as their reason.
constexpr char kRealRelaunch[] =
    "the stand-in's shell result and log: on Windows the relaunch asks the real shell, which would start "
    "this program elevated";
#endif

// Watches the one logger the elevation code writes to. The tests create it right before the call
// they check, so the lines they compare come from that call.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.elevation")); }

// Returns one entry per recorded shell call. A file that cannot be opened gives an empty list,
// which is also how "the shell was not called" looks; the empty piece after the last newline is
// dropped.
QStringList shell_calls(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString program_file() { return QString::fromStdU16String(platform::program_file_path()); }

}  // namespace

class TestElevation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setup_logging(true); }

    void init() {
        QVERIFY(shell_dir_.isValid());
        // Qt Test runs init() before every data row, so the number rises per row, not per
        // function: shell-1.log, shell-2.log and so on. Calls recorded by an earlier row can
        // therefore not appear in a later one.
        shell_log_ = shell_dir_.filePath(QStringLiteral("shell-%1.log").arg(++case_number_));
        qputenv("KEELGATE_FAKE_SHELL_LOG", shell_log_.toLocal8Bit());
    }

    // Runs after a failed case too. The rows that expect an unset variable depend on this, since
    // they set nothing themselves.
    void cleanup() {
        qunsetenv("KEELGATE_FAKE_ADMIN");
        qunsetenv("KEELGATE_FAKE_RUNAS_RESULT");
        qunsetenv("KEELGATE_FAKE_SHELL_LOG");
    }

    // Joined so that the elevated copy splits them back as they were (the splitting of the
    // Microsoft C run-time).
    void parameter_text_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no arguments") << QStringList() << "";
        QTest::newRow("plain words stay bare") << QStringList{"first", "second"} << "first second";
        QTest::newRow("blank inside the second") << QStringList{"first", "two words", "third"}
                                                 << "first \"two words\" third";
        // Without the C++ escapes, the argument say "hi" becomes "say \"hi\"": the blank calls for
        // outer quotes, and each inner quote gets a backslash.
        QTest::newRow("double quote escaped") << QStringList{"say \"hi\""} << "\"say \\\"hi\\\"\"";
        // A single backslash before the closing quote would escape that quote, and the next
        // argument would be joined to this one. Doubling it keeps x separate.
        QTest::newRow("trailing backslash before the closing quote doubled")
            << QStringList{"C:\\Program Files\\", "x"} << "\"C:\\Program Files\\\\\" x";
        // Backslashes are special just in front of a quote. None follows here, so both arguments
        // pass unchanged and unquoted.
        QTest::newRow("backslashes without a quote stay") << QStringList{"C:\\dir\\", "a\\\\b"} << "C:\\dir\\ a\\\\b";
        // Without the C++ escapes, a\"b becomes a\\\"b: the one backslash is doubled and a third
        // escapes the quote. There is no blank, so no outer quotes are added.
        QTest::newRow("backslashes before a quote doubled") << QStringList{"a\\\"b"} << "a\\\\\\\"b";
        // Left bare, an empty argument would vanish when the text is split and the later ones
        // would move up a place.
        QTest::newRow("empty argument") << QStringList{""} << "\"\"";
        QTest::newRow("tab") << QStringList{"a\tb"} << "\"a\tb\"";
        QTest::newRow("non-ASCII") << QStringList{QStringLiteral("C:\\Users\\Jos\u00e9\\f\u00fcr.txt")}
                                   << QStringLiteral("C:\\Users\\Jos\u00e9\\f\u00fcr.txt");
    }

    void parameter_text() {
        QFETCH(QStringList, args);
        QFETCH(QString, expected);
        QCOMPARE(elevation::build_parameters(args), expected);
    }

    // Only the program's own arguments go to the elevated copy: it has no options, so
    // nothing Qt would read (and no value of such an option) is handed on.
    void relaunch_arguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList() << QStringList();
        QTest::newRow("plain arguments kept in order") << QStringList{"b", "a b", "C:\\x\\"} << QStringList{"b", "a b", "C:\\x\\"};
        // The option takes the following argument as its value, so both are dropped. Dropping just
        // the option would leave its value behind as if it were an argument of the program.
        QTest::newRow("plugin path with its value") << QStringList{"-platformpluginpath", "C:\\evil", "kept"}
                                                    << QStringList{"kept"};
        QTest::newRow("double-dash form") << QStringList{"--platformpluginpath", "C:\\evil", "kept"} << QStringList{"kept"};
        // The value is part of the same argument here, so the next one must be kept.
        QTest::newRow("value after the equals sign") << QStringList{"-style=fusion", "kept"} << QStringList{"kept"};
        QTest::newRow("platform, theme, plugin, style sheet")
            << QStringList{"-platform", "windows:darkmode=1", "-platformtheme", "x", "-plugin", "y", "-stylesheet",
                           "z.qss", "kept"}
            << QStringList{"kept"};
        QTest::newRow("window options") << QStringList{"-qwindowgeometry", "1x1", "-qwindowtitle", "t", "-qwindowicon", "i"}
                                        << QStringList();
        // These options take no value, so the argument after -reverse survives. The bare double
        // dash is dropped as well.
        QTest::newRow("options without a value") << QStringList{"-reverse", "kept", "-widgetcount", "--"} << QStringList{"kept"};
        // An unknown option is dropped alone, because nothing says that the next argument is its
        // value.
        QTest::newRow("unknown option, its next argument kept") << QStringList{"-unknown", "kept"} << QStringList{"kept"};
        // The option expects a value but the list ends, so the filter must cope with having
        // nothing left to drop.
        QTest::newRow("value-taking option last") << QStringList{"kept", "-style"} << QStringList{"kept"};
        QTest::newRow("dash inside an argument") << QStringList{"a-b"} << QStringList{"a-b"};
    }

    void relaunch_arguments() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, expected);
        QCOMPARE(elevation::relaunch_arguments(args), expected);
    }

    void admin_check_data() {
        QTest::addColumn<QByteArray>("fake");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QStringList>("lines");
#ifdef Q_OS_WIN
        // Windows is asked, whatever the stand-in's variable says.
        QTest::newRow("Windows' answer") << QByteArray("0") << testing::token_is_administrator() << QStringList();
        return;
#endif
        QTest::newRow("elevated") << QByteArray("1") << true << QStringList();
        QTest::newRow("not elevated") << QByteArray("0") << false << QStringList();
        // A default QByteArray is null, which admin_check() takes as "leave the variable unset".
        // An empty but non-null value would set it.
        QTest::newRow("unset") << QByteArray() << false << QStringList();
        // A failing check counts as not elevated and leaves a warning, so the caller gets a plain
        // false and no error.
        QTest::newRow("check fails")
            << QByteArray("error") << false
            << QStringList{"WARNING Impossibile determinare lo stato di elevazione: "
                           "[WinError 127] The specified procedure could not be found"};
    }

    void admin_check() {
        QFETCH(QByteArray, fake);
        QFETCH(bool, expected);
        QFETCH(QStringList, lines);
        if (!fake.isNull()) qputenv("KEELGATE_FAKE_ADMIN", fake);
        const LogWatch log = watch();
        QCOMPARE(is_running_as_admin(), expected);
        QCOMPARE(log.lines(), lines);
        // Asking for the state must not start anything: the shell log has to stay empty in each
        // case, including the failing one.
        QVERIFY(shell_calls(shell_log_).isEmpty());
    }

    void relaunch_data() {
#ifdef Q_OS_WIN
        // Skipping in the data function skips the test function as a whole, so relaunch() needs no
        // check of its own.
        QSKIP(kRealRelaunch);
#endif
        QTest::addColumn<QByteArray>("result");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("started (42)") << QByteArray("42") << true << QStringList();
        // Together with the 32 row this fixes the border: the shell reports success with values
        // above 32, so 33 is the smallest that counts as started.
        QTest::newRow("started (33)") << QByteArray("33") << true << QStringList();
        QTest::newRow("refused (5)") << QByteArray("5") << false
                                     << QStringList{"WARNING Richiesta di elevazione non riuscita o annullata (codice 5)"};
        QTest::newRow("failed (32)") << QByteArray("32") << false
                                     << QStringList{"WARNING Richiesta di elevazione non riuscita o annullata (codice 32)"};
        QTest::newRow("failed (0)") << QByteArray("0") << false
                                    << QStringList{"WARNING Richiesta di elevazione non riuscita o annullata (codice 0)"};
        QTest::newRow("prompt refused by default") << QByteArray() << false
                                                   << QStringList{"WARNING Richiesta di elevazione non riuscita o annullata (codice 5)"};
    }

    // Besides the result and the log, this expects exactly one shell call per case, even a refused
    // one. The expected parameter text is built with the same two functions the tables above test,
    // after mid(1) has removed the program's own path.
    void relaunch() {
        QFETCH(QByteArray, result);
        QFETCH(bool, expected);
        QFETCH(QStringList, lines);
        if (!result.isNull()) qputenv("KEELGATE_FAKE_RUNAS_RESULT", result);
        const LogWatch log = watch();
        QCOMPARE(relaunch_as_admin(), expected);
        QCOMPARE(log.lines(), lines);
        // The test's own arguments (none under ctest: an empty parameter text).
        QCOMPARE(shell_calls(shell_log_),
                 QStringList{QStringLiteral("runas\t%1\t%2")
                                 .arg(program_file(), elevation::build_parameters(elevation::relaunch_arguments(
                                                          QCoreApplication::arguments().mid(1))))});
    }

    // Here the request itself fails instead of returning a code, which has its own warning text.
    // It must still end in false, not in an error reaching the caller.
    void relaunch_that_cannot_be_attempted() {
#ifdef Q_OS_WIN
        QSKIP(kRealRelaunch);
#endif
        qputenv("KEELGATE_FAKE_RUNAS_RESULT", "error");
        const LogWatch log = watch();
        QVERIFY(!relaunch_as_admin());
        QCOMPARE(log.lines(), QStringList{"WARNING Impossibile richiedere l'elevazione: "
                                          "[WinError 127] The specified procedure could not be found"});
    }

    // A real process started with arguments hands on its own ones, quoted to split back.
    void relaunch_passes_the_arguments_on() {
#ifdef Q_OS_WIN
        QSKIP(kRealRelaunch);
#endif
        QProcess child;
        // The child starts from this process's environment and gets the additions below; setting
        // up a bare environment could cost it what it needs to start.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildMode), QStringLiteral("1"));
        env.insert(QStringLiteral("KEELGATE_FAKE_RUNAS_RESULT"), QStringLiteral("42"));
        env.insert(QStringLiteral("KEELGATE_FAKE_SHELL_LOG"), shell_log_);
        child.setProcessEnvironment(env);
        // Three of the six are dropped: --minimized as an option, and -platformpluginpath with its
        // value. The folder, the quoted text and the accented letter remain, in that order.
        const QStringList args{QStringLiteral("--minimized"), QStringLiteral("C:\\My Files\\"),
                               QStringLiteral("-platformpluginpath"), QStringLiteral("/tmp/plugins"),
                               QStringLiteral("say \"hi\""), QStringLiteral("\u00e8")};
        child.start(QCoreApplication::applicationFilePath(), args);
        // Also false when the child could not be started or is still running after 60 seconds.
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // main() returns 0 in the child when relaunch_as_admin() gave true and 3 otherwise, so
        // this checks the result across the process border.
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(shell_calls(shell_log_),
                 QStringList{QStringLiteral("runas\t%1\t\"C:\\My Files\\\\\" \"say \\\"hi\\\"\" \u00e8")
                                 .arg(QCoreApplication::applicationFilePath())});
    }

private:
    // One folder serves the whole run and is removed with the test object; the files in it differ
    // by case_number_.
    QTemporaryDir shell_dir_;
    QString shell_log_;
    int case_number_ = 0;
};

// The child mode is decided before any test object exists. Otherwise the child would run the whole
// suite and start another child in turn. It is enough that the variable is set; its value is not
// read.
int main(int argc, char** argv) {
    // The child of relaunch_passes_the_arguments_on: only the relaunch, with the
    // arguments it was started with; exit code 0 when the relaunch reported success.
    if (qEnvironmentVariableIsSet(kChildMode)) {
        QCoreApplication app(argc, argv);
        return relaunch_as_admin() ? 0 : 3;
    }
    QCoreApplication app(argc, argv);
    TestElevation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_elevation.moc"
