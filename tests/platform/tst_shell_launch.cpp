// The shell launches of the platform layer: command-line quoting, console children, and the
// Linux stand-ins for the browser, the elevated run and the signature check (on Windows
// the Win32 layer's own checks in tests/platform/win take their real roads).

#include "platform/platform.h"
#include "platform/shell_launch.h"
#include "support/native_forms.h"

#include <QtTest>

#include <cstdlib>
#include <cstring>

using namespace keelgate::platform;

namespace {

// Started with this option and a number, the test program ends at once with that exit code.
constexpr char kExitOption[] = "--exit";

// The child tests hand this to start_in_new_console as the program. Qt gives the path in absolute
// form with forward slashes, and toNativeSeparators turns them into backslashes on Windows. It
// needs the QCoreApplication that main creates before the tests run.
std::u16string own_program() { return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdU16String(); }

#ifdef Q_OS_WIN
constexpr char kStandInOnly[] = "a stand-in of Linux: the Win32 layer's own checks take the Windows road under Wine";
#endif

}  // namespace

// Qt Test runs the private slots in order of declaration, and a slot whose name ends in _data
// supplies the rows for the slot named before that suffix. PATH, the KEELGATE_FAKE_ variables and
// the current folder belong to the whole process, so the tests that change them also put them back
// for the slots that follow.
class TestShellLaunch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void command_line_quoting_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("line");
        QTest::newRow("plain") << QStringList{"powershell.exe", "-NoProfile", "-File", "C:\\Temp\\a.ps1"}
                               << "powershell.exe -NoProfile -File C:\\Temp\\a.ps1";
        // A tab forces quotes just as a space does. The blanks themselves stay as they are inside
        // the quotes.
        QTest::newRow("blanks") << QStringList{"C:\\Program Files\\x.exe", "a b", "c\td"}
                                << "\"C:\\Program Files\\x.exe\" \"a b\" \"c\td\"";
        // Without the pair of quotes the empty argument would vanish and "y" would move up into
        // its place.
        QTest::newRow("empty argument") << QStringList{"x.exe", "", "y"} << "x.exe \"\" y";
        // A double quote is escaped with a backslash but does not by itself call for surrounding
        // quotes: a"b becomes a\"b, while the other argument is wrapped because of its blank.
        QTest::newRow("double quotes") << QStringList{"x.exe", "say \"hi\"", "a\"b"}
                                       << "x.exe \"say \\\"hi\\\"\" a\\\"b";
        // Backslashes are doubled only where a quote follows them. Here two become four, and a
        // fifth escapes the quote itself.
        QTest::newRow("backslashes before a quote") << QStringList{"x.exe", "a\\\\\"b"} << "x.exe a\\\\\\\\\\\"b";
        // The blank puts quotes around this argument, so its last backslash comes right before the
        // closing quote. It is doubled, or it would escape that quote and the argument would run
        // on.
        QTest::newRow("trailing backslashes, quoted") << QStringList{"x.exe", "C:\\My Dir\\"} << "x.exe \"C:\\My Dir\\\\\"";
        // With no quote after it, the trailing backslash stays single.
        QTest::newRow("trailing backslashes, unquoted") << QStringList{"x.exe", "C:\\Dir\\"} << "x.exe C:\\Dir\\";
    }

    void command_line_quoting() {
        QFETCH(QStringList, args);
        QFETCH(QString, line);
        std::vector<std::u16string> argv;
        for (const QString& a : args) argv.push_back(a.toStdU16String());
        QCOMPARE(QString::fromStdU16String(join_command_line(argv)), line);
    }

    void console_child_runs_and_is_waited_for() {
        // The child is this same test program. main sees "--exit" and returns 7 before any test
        // starts, and the further argument makes no difference to it.
        ChildStart start = start_in_new_console({own_program(), u"--exit", u"7", u"ignored"});
        QVERIFY(start.ok);
        QVERIFY(start.child.pid > 0);
        const ChildExit exit = wait_for_child(start.child);
        QVERIFY(exit.ok);
        QCOMPARE(exit.exit_code, std::int64_t(7));
    }

    void console_child_missing_program() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The folder exists and is empty, so the program file is the only part of the path that is
        // missing.
        const QString missing = QDir::toNativeSeparators(dir.filePath(QStringLiteral("program-here.exe")));
        const ChildStart start = start_in_new_console({missing.toStdU16String(), u"-x"});
        QVERIFY(!start.ok);
#ifdef Q_OS_WIN
        // The system's text alone, as Windows gives it for a process it could not create.
        QCOMPARE(QString::fromStdU16String(start.error), keelgate::testing::missing_file_text());
#else
        // Here the full path follows the system's text in single quotes, unlike on Windows.
        QCOMPARE(QString::fromStdU16String(start.error), QStringLiteral("%1: '%2'").arg(keelgate::testing::missing_file_text(), missing));
#endif
    }

    // A program is named by its full path: nothing is looked for, neither on PATH nor in
    // the current folder (where a program of that name waits here).
    void console_child_by_bare_name_is_not_looked_for() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QByteArray path = qgetenv("PATH");
#ifdef Q_OS_WIN
        // A copy of this program as "planted.exe", in the current folder and on the search path.
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), dir.filePath(QStringLiteral("planted.exe"))));
        // The folder is offered both by its full path and as ".", ahead of the old entries, so a
        // search of PATH would find the copy.
        qputenv("PATH", QDir::toNativeSeparators(dir.path()).toLocal8Bit() + ";.;" + path);
        const std::u16string relative_name = u".\\planted.exe";
        const std::vector<std::u16string> searched = {u"cmd.exe", u"/c", u"exit 0"};
#else
        const QString planted = dir.filePath(QStringLiteral("planted"));
        QFile file(planted);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A valid script that ends with 0: if any lookup did take place, the start would succeed
        // and the checks below would notice.
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // The empty entry before the first colon means the current folder, as "." does, so a
        // search of PATH would reach the planted script in two ways.
        qputenv("PATH", ":.:" + path);
        const std::u16string relative_name = u"./planted";
        // A shell that the ordinary PATH would supply, so this start tests the search path without
        // the planted file.
        const std::vector<std::u16string> searched = {u"sh", u"-c", u"exit 0"};
#endif
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const ChildStart bare = start_in_new_console({u"planted"});
        const ChildStart relative = start_in_new_console({relative_name});
        const ChildStart on_path = start_in_new_console(searched);
        // PATH and the folder are restored before the results are checked, because a failing
        // QVERIFY or QCOMPARE leaves the slot at once.
        qputenv("PATH", path);
        QVERIFY(QDir::setCurrent(previous));
        QVERIFY(!bare.ok);
        // A bare name is reported with the name in quotes on both systems, whereas a missing full
        // path on Windows gives the text alone.
        QCOMPARE(QString::fromStdU16String(bare.error), keelgate::testing::missing_file_text() + QStringLiteral(": 'planted'"));
        QVERIFY(!relative.ok);
        QVERIFY(!on_path.ok);
    }

    void browser_stand_in_runs_xdg_open_from_the_search_path() {
#ifdef Q_OS_WIN
        QSKIP(kStandInOnly);
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString record = dir.filePath(QStringLiteral("opened.txt"));
        const QString opener = dir.filePath(QStringLiteral("xdg-open"));
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes each argument followed by a bar, so one argument gives "a|" and two
        // give "a|b|". It fills a .part file and then renames it, so that the record is complete
        // as soon as it exists.
        script.write("#!/bin/sh\nprintf '%s|' \"$@\" > '" + record.toUtf8() + ".part' && mv '" + record.toUtf8() + ".part' '" +
                     record.toUtf8() + "'\n");
        script.close();
        QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        const QByteArray saved_path = qgetenv("PATH");

        // The folder goes first, so this script wins over an installed xdg-open. The old entries
        // stay because the script itself needs mv.
        qputenv("PATH", dir.path().toLocal8Bit() + ':' + saved_path);
        const BrowserLaunch launch = open_in_browser(u"https://tarvello.example/a%20b?x=1&y=2#frag");
        QVERIFY2(launch.ok, qPrintable(QString::fromStdU16String(launch.error)));
        // The launch does not hand back the script's end, so the test polls for the record, for up
        // to a minute.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 60000);
        QFile result(record);
        QVERIFY(result.open(QIODevice::ReadOnly));
        // The single bar at the end shows that the address arrived as one argument, with its %, &
        // and # untouched.
        QCOMPARE(result.readAll(), QByteArray("https://tarvello.example/a%20b?x=1&y=2#frag|"));

        // This folder is never created, so the search path holds no xdg-open at all.
        qputenv("PATH", dir.filePath(QStringLiteral("empty")).toLocal8Bit());
        const BrowserLaunch missing = open_in_browser(u"https://tarvello.example/");
        qputenv("PATH", saved_path);
        QVERIFY(!missing.ok);
        QCOMPARE(QString::fromStdU16String(missing.error),
                 QStringLiteral("[Errno 2] No such file or directory: 'xdg-open'"));
    }

    void elevated_stand_in_records_each_call() {
#ifdef Q_OS_WIN
        QSKIP(kStandInOnly);
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString log = dir.filePath(QStringLiteral("shell.log"));
        qputenv("KEELGATE_FAKE_SHELL_LOG", log.toLocal8Bit());

        qputenv("KEELGATE_FAKE_ELEVATED_RESULT", "declined");
        ElevatedRun run = run_elevated_and_wait(u"C:\\ps.exe", u"-Command \"x\"");
        QCOMPARE(run.status, ElevatedRun::Status::LaunchFailed);
        // A declined prompt counts as a failed launch with code 1223, not as a run with an exit
        // code.
        QCOMPARE(run.error_code, 1223L);

        // A number stands for an accepted prompt and becomes the exit code of the run.
        qputenv("KEELGATE_FAKE_ELEVATED_RESULT", "42");
        run = run_elevated_and_wait(u"ps.exe", u"-A");
        QCOMPARE(run.status, ElevatedRun::Status::Ran);
        QCOMPARE(run.exit_code, 42u);

        qunsetenv("KEELGATE_FAKE_ELEVATED_RESULT");  // unset: the prompt is declined
        run = run_elevated_and_wait(u"ps.exe", u"-B");
        QCOMPARE(run.status, ElevatedRun::Status::LaunchFailed);

        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // All three calls are there in order, so declined runs are logged as well. The parameters
        // appear exactly as passed, inner quotes included.
        QCOMPARE(f.readAll(), QByteArray("runas\tC:\\ps.exe\t-Command \"x\"\nrunas\tps.exe\t-A\nrunas\tps.exe\t-B\n"));
        qunsetenv("KEELGATE_FAKE_SHELL_LOG");
    }

    void signature_stand_in() {
#ifdef Q_OS_WIN
        QSKIP(kStandInOnly);
#endif
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        QVERIFY(verify_file_signature(u"/bin/sh").trusted);
        qputenv("KEELGATE_FAKE_SIGNATURE", "unsigned");
        SignatureCheck check = verify_file_signature(u"/bin/sh");
        QVERIFY(!check.trusted);
        QCOMPARE(check.code, 0x800B0100L);
        qputenv("KEELGATE_FAKE_SIGNATURE", "bad");
        check = verify_file_signature(u"/bin/sh");
        QVERIFY(!check.trusted);
        QCOMPARE(check.code, 0x80096010L);
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
    }

    void signature_stand_in_with_an_expected_signer_data() {
#ifdef Q_OS_WIN
        QSKIP(kStandInOnly);
#endif
        QTest::addColumn<QByteArray>("fake");  // KEELGATE_FAKE_SIGNATURE; empty: unset
        QTest::addColumn<QString>("expected_signer");
        QTest::addColumn<QString>("error");  // empty: trusted
        // An empty expected signer sets no condition, so whoever signed is accepted.
        QTest::newRow("any signer will do") << QByteArray("signer:Someone") << QString() << QString();
        QTest::newRow("the expected signer") << QByteArray("signer:Tarvello S.r.l.") << QStringLiteral("Tarvello S.r.l.") << QString();
        QTest::newRow("another signer") << QByteArray("signer:Someone") << QStringLiteral("Tarvello S.r.l.")
                                        << QStringLiteral("the file is signed by 'Someone', not by 'Tarvello S.r.l.' (0x800B0004)");
        QTest::newRow("letter case counts") << QByteArray("signer:tarvello s.r.l.") << QStringLiteral("Tarvello S.r.l.")
                                            << QStringLiteral("the file is signed by 'tarvello s.r.l.', not by 'Tarvello S.r.l.' (0x800B0004)");
        // Unset is trusted only while no signer is expected. Here the signer's name is empty and
        // therefore does not match.
        QTest::newRow("no signer named") << QByteArray() << QStringLiteral("Tarvello S.r.l.")
                                         << QStringLiteral("the file is signed by '', not by 'Tarvello S.r.l.' (0x800B0004)");
        // The missing signature is reported ahead of any mismatch of names, with its own code.
        QTest::newRow("unsigned stays unsigned") << QByteArray("unsigned") << QStringLiteral("Tarvello S.r.l.")
                                                 << QStringLiteral("the file has no digital signature (0x800B0100)");
    }
    void signature_stand_in_with_an_expected_signer() {
        QFETCH(QByteArray, fake);
        QFETCH(QString, expected_signer);
        QFETCH(QString, error);
        if (fake.isEmpty()) qunsetenv("KEELGATE_FAKE_SIGNATURE");
        else qputenv("KEELGATE_FAKE_SIGNATURE", fake);
        const SignatureCheck check = verify_file_signature(u"/bin/sh", expected_signer.toStdU16String());
        // Cleared before the comparisons, since a failing one returns early and would leave the
        // value to later tests.
        qunsetenv("KEELGATE_FAKE_SIGNATURE");
        // An error text and trust exclude each other: a row without an expected error must be
        // trusted.
        QCOMPARE(check.trusted, error.isEmpty());
        QCOMPARE(QString::fromStdU16String(check.error), error);
    }
};

int main(int argc, char** argv) {
    // The child's role, settled before Qt starts. Given "--exit 7 ignored", argc is 4 and the
    // result is 7. Without this branch the child would go on to the test run itself.
    if (argc >= 3 && std::strcmp(argv[1], kExitOption) == 0) return std::atoi(argv[2]);
    QCoreApplication app(argc, argv);
    TestShellLaunch test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_shell_launch.moc"
