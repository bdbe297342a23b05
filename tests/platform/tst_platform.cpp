// The process, shell and operating-system services of the platform layer: on Linux the
// stand-in, with the environment variables through which tests choose what elevation and
// the shell answer; on Windows the real services (the Win32 layer's own checks in
// tests/platform/win go further).

#include "platform/platform.h"
#include "platform/windows_release.h"
#include "support/native_forms.h"
#include "support/test_files.h"

#include <QtTest>

#include <chrono>
#include <cstring>
#include <thread>

using namespace keelgate::platform;
using keelgate::testing::ScopedEnv;

namespace {

QString q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Started with this option, the test program only waits to be ended.
constexpr char kSleepOption[] = "--sleep";

}  // namespace

// Qt Test finds the slots by name and runs them in the order declared, so renaming one of a pair
// cuts the test off from its rows and leaves QFETCH nothing to fetch. The class has no fields;
// what the tests share is the process and its environment.
class TestPlatform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void admin_check_data();
    void admin_check();
    void shell_result_data();
    void shell_result();
    void shell_calls_are_logged();
    void error_texts_data();
    void error_texts();
    void program_and_process_paths();
    void command_line_arguments_follow_the_program_name();
    void os_description_names_the_system();
    void hidden_start_options_of_the_system();
    void oem_text();
    void windows_release_names_data();
    void windows_release_names();
};

void TestPlatform::admin_check_data() {
    QTest::addColumn<QByteArray>("value");  // "<unset>" leaves the variable out
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("admin");
#ifdef Q_OS_WIN
    // Windows is asked, whatever the stand-in's variable says.
    QTest::newRow("Windows' answer") << QByteArray("0") << true << keelgate::testing::token_is_administrator();
    return;
#endif
    QTest::newRow("unset: not admin") << QByteArray("<unset>") << true << false;
    QTest::newRow("0") << QByteArray("0") << true << false;
    QTest::newRow("1") << QByteArray("1") << true << true;
    QTest::newRow("error") << QByteArray("error") << false << false;
    QTest::newRow("anything else: not admin") << QByteArray("yes") << true << false;
}

void TestPlatform::admin_check() {
    QFETCH(QByteArray, value);
    QFETCH(bool, ok);
    QFETCH(bool, admin);
    const ScopedEnv guard("KEELGATE_FAKE_ADMIN");
    // The marker is needed because an empty value is not the same as a missing variable: on Linux
    // qputenv would set an empty text.
    if (value == "<unset>") qunsetenv("KEELGATE_FAKE_ADMIN");
    else qputenv("KEELGATE_FAKE_ADMIN", value);
    const AdminCheck check = is_user_an_admin();
    QCOMPARE(check.ok, ok);
    QCOMPARE(check.is_admin, admin);
    // The error text goes with the ok flag in both directions: the full wording when the query
    // failed, nothing when it succeeded, even if the answer was no.
    if (!ok) QCOMPARE(q(check.error), QStringLiteral("[WinError 127] The specified procedure could not be found"));
    else QVERIFY(check.error.empty());
#ifdef Q_OS_WIN
    // Wine runs every program as an administrator.
    if (keelgate::testing::running_under_wine()) QVERIFY(check.is_admin);
#endif
}

// ok tells whether the shell could be called, not whether the program started. Codes such as 2, 32
// and -1 therefore come with ok true and are handed on unchanged, and judging them is left to the
// caller.
void TestPlatform::shell_result_data() {
#ifdef Q_OS_WIN
    // Skipping in the data slot skips the test itself, so shell_result needs no branch for
    // Windows.
    QSKIP("the stand-in's fake shell result: the Windows program asks the real shell, which would start the program");
#endif
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("code");
    // A test that forgets to set the variable gets a refusal, not a started program.
    QTest::newRow("unset: the prompt is refused") << QByteArray("<unset>") << true << qint64(5);
    QTest::newRow("started") << QByteArray("42") << true << qint64(42);
    // ShellExecute reports success with a value above 32, so this row and the next lie on either
    // side of that limit.
    QTest::newRow("33, just started") << QByteArray("33") << true << qint64(33);
    QTest::newRow("32, just refused") << QByteArray("32") << true << qint64(32);
    QTest::newRow("file not found") << QByteArray("2") << true << qint64(2);
    QTest::newRow("negative") << QByteArray("-1") << true << qint64(-1);
    QTest::newRow("cannot be called") << QByteArray("error") << false << qint64(0);
}

void TestPlatform::shell_result() {
    QFETCH(QByteArray, value);
    QFETCH(bool, ok);
    QFETCH(qint64, code);
    const ScopedEnv guard("KEELGATE_FAKE_RUNAS_RESULT");
    const ScopedEnv log_guard("KEELGATE_FAKE_SHELL_LOG");
    // Cleared as well, so that a log file named in the surrounding session does not receive this
    // test's calls.
    qunsetenv("KEELGATE_FAKE_SHELL_LOG");
    if (value == "<unset>") qunsetenv("KEELGATE_FAKE_RUNAS_RESULT");
    else qputenv("KEELGATE_FAKE_RUNAS_RESULT", value);
    const ShellResult result = shell_execute(u"runas", u"C:\\Program Files\\App\\app.exe", u"");
    QCOMPARE(result.ok, ok);
    // Widened to the column's 64-bit type, so that both sides of the comparison have one type and
    // -1 keeps its sign.
    QCOMPARE(qint64(result.code), code);
    QCOMPARE(result.error.empty(), ok);
}

void TestPlatform::shell_calls_are_logged() {
#ifdef Q_OS_WIN
    QSKIP("the stand-in's log of shell calls: the Windows program asks the real shell, which would start the program");
#endif
    const ScopedEnv guard("KEELGATE_FAKE_RUNAS_RESULT");
    const ScopedEnv log_guard("KEELGATE_FAKE_SHELL_LOG");
    QTemporaryDir dir;
    const QString log = dir.filePath("shell.log");
    // The environment carries bytes, so the path is given in the encoding of file names.
    qputenv("KEELGATE_FAKE_SHELL_LOG", QFile::encodeName(log));
    qputenv("KEELGATE_FAKE_RUNAS_RESULT", "42");
    shell_execute(u"runas", u"/opt/Keelgate/TarvelloKeelgate", u"\"--flag\" \"caf\u00e9 \u65e5\"");
    // The second call cannot be made, yet its line is expected in the log too: what is logged does
    // not depend on the answer.
    qputenv("KEELGATE_FAKE_RUNAS_RESULT", "error");
    shell_execute(u"runas", u"C:\\App\\app.exe", u"");
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // One line for each call, in order: verb, program and parameters with tabs between them, in
    // UTF-8, so U+00E9 becomes C3 A9 and U+65E5 becomes E6 97 A5. Empty parameters still leave the
    // second tab, and the second call adds to the file without replacing the first line.
    QCOMPARE(file.readAll(), QByteArray("runas\t/opt/Keelgate/TarvelloKeelgate\t\"--flag\" \"caf\xc3\xa9 \xe6\x97\xa5\"\n"
                                        "runas\tC:\\App\\app.exe\t\n"));
}

// Windows' wording; Wine words its system messages in its own way.
void TestPlatform::error_texts_data() {
    QTest::addColumn<long>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wine_text");
    // The texts stand without the full stop and line break with which Windows ends its system
    // messages.
    QTest::newRow("2") << 2L << "[WinError 2] The system cannot find the file specified" << "[WinError 2] File not found";
    QTest::newRow("3") << 3L << "[WinError 3] The system cannot find the path specified" << "[WinError 3] Path not found";
    QTest::newRow("5") << 5L << "[WinError 5] Access is denied" << "[WinError 5] Access denied";
    QTest::newRow("6") << 6L << "[WinError 6] The handle is invalid" << "[WinError 6] Invalid handle";
    QTest::newRow("259") << 259L << "[WinError 259] No more data is available" << "[WinError 259] No more data available";
    QTest::newRow("1223") << 1223L << "[WinError 1223] The operation was canceled by the user"
                          << "[WinError 1223] Operation canceled by user";
    // A code with no message is written out in hexadecimal: 12345 is 0x3039.
    QTest::newRow("unknown") << 12345L << "[WinError 12345] Windows Error 0x3039" << "[WinError 12345] Windows Error 0x3039";
}

void TestPlatform::error_texts() {
    QFETCH(long, code);
    QFETCH(QString, text);
    QFETCH(QString, wine_text);
#ifdef Q_OS_WIN
    if (keelgate::testing::running_under_wine()) text = wine_text;
#endif
    QCOMPARE(q(error_text(code)), text);
}

void TestPlatform::program_and_process_paths() {
    // The system's own form: "\" between the pieces on Windows.
    const QString own = q(program_file_path());
    // The canonical path has symbolic links resolved, so a program started through a link must
    // still name the real file.
    QCOMPARE(own, QDir::toNativeSeparators(QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath()));
    QVERIFY(own.endsWith(QDir::toNativeSeparators(QStringLiteral("/") + QFileInfo(own).fileName())));
    QVERIFY(QFileInfo(own).completeBaseName() == QStringLiteral("tst_platform"));
    // Asking by process id must lead to the same text as asking for the program's own path.
    const auto image = process_image_path(static_cast<std::uint32_t>(QCoreApplication::applicationPid()));
    QVERIFY(image.has_value());
    QCOMPARE(q(*image), own);

    // Another process (a copy of this program that waits), then the same id once it has ended.
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kSleepOption)});
    QVERIFY(child.waitForStarted());
    // Taken while the child runs, because QProcess gives 0 as the id of a process that has ended.
    const auto pid = static_cast<std::uint32_t>(child.processId());
    const auto other = process_image_path(pid);
    QVERIFY(other.has_value());
    QCOMPARE(q(*other), own);
    // The child sleeps for an hour without an event loop, so it is killed, not asked to close.
    child.kill();
    QVERIFY(child.waitForFinished());
    // Windows keeps an ended process while anyone holds it open (under Wine its console's
    // host lets go of it a little later); Linux has reaped it by now.
    QTRY_VERIFY_WITH_TIMEOUT(!process_image_path(pid).has_value(), 60000);
    QVERIFY(!process_image_path(0xFFFFFFF0u).has_value());
}

void TestPlatform::command_line_arguments_follow_the_program_name() {
    QStringList got;
    for (const auto& a : command_line_arguments()) got << q(a);
    // Qt keeps the program name as the first argument, and mid(1) drops it. Without further
    // arguments both lists are empty.
    QCOMPARE(got, QCoreApplication::arguments().mid(1));
}

void TestPlatform::os_description_names_the_system() {
    const OsDescription d = os_description();
    QVERIFY(!d.release.empty());
    // Exactly three numbers with dots between them; the Windows branch below relies on this when
    // it takes pieces 0, 1 and 2.
    QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(q(d.version)).hasMatch());
    QVERIFY(!d.machine.empty());
#ifdef Q_OS_WIN
    // The release is the name of the version (the test session reports Windows 10).
    QCOMPARE(q(d.system), QStringLiteral("Windows"));
    const QStringList numbers = q(d.version).split(QLatin1Char('.'));
    QCOMPARE(q(d.release), QString::fromStdString(windows_release_name(numbers[0].toUInt(), numbers[1].toUInt(),
                                                                         numbers[2].toUInt(), false)));
    QCOMPARE(q(d.machine), QSysInfo::currentCpuArchitecture() == "x86_64" ? QStringLiteral("AMD64") : q(d.machine));
#else
    QCOMPARE(q(d.system), QStringLiteral("Linux"));
    // section(0, 1) keeps the first two numbers: version 6.8.0 asks for a release that begins with
    // "6.8".
    QVERIFY2(q(d.release).startsWith(q(d.version).section('.', 0, 1)), qPrintable(q(d.release) + " / " + q(d.version)));
    QCOMPARE(q(d.machine), QSysInfo::currentCpuArchitecture() == "x86_64" ? QStringLiteral("x86_64") : q(d.machine));
#endif
}

// No console window and a hidden window on Windows; nothing to ask for on Linux.
void TestPlatform::hidden_start_options_of_the_system() {
    const HiddenStartOptions o = hidden_start_options();
#ifdef Q_OS_WIN
    QCOMPARE(o.creation_flags, 0x08000000u);
    QVERIFY(o.has_startup_info);
    QCOMPARE(o.startup_flags, 0x1u);
#else
    QCOMPARE(o.creation_flags, 0u);
    QVERIFY(!o.has_startup_info);
    QCOMPARE(o.startup_flags, 0u);
#endif
    // Stands outside the branches because both systems must give 0 here.
    QCOMPARE(o.show_window, std::uint16_t(0));
}

void TestPlatform::oem_text() {
#ifdef Q_OS_WIN
    // The console's code page of the session; 437 and 850 (of English and western
    // European systems, and of Wine) both have "\x82" for "\u00e9".
    const std::uint32_t page = oem_code_page();
    if (page != 437 && page != 850) QSKIP("an OEM code page other than 437 and 850");
    QCOMPARE(q(decode_oem_text("caf\x82")), QString::fromUtf16(u"caf\u00e9"));
    // The literal is split because a hex escape takes in the hex digits after it: "b" and "e"
    // would become part of the number.
    QCOMPARE(q(decode_oem_text("\x81" "ber")), QString::fromUtf16(u"\u00fcber"));
    QVERIFY(decode_oem_text("").empty());
#else
    QCOMPARE(oem_code_page(), 65001u);
    QCOMPARE(q(decode_oem_text("caf\xc3\xa9")), QString::fromUtf16(u"caf\u00e9"));
    // A byte that cannot occur in UTF-8 becomes U+FFFD, and decoding goes on with the next byte.
    QCOMPARE(q(decode_oem_text("a\xff" "b")), QString::fromUtf16(u"a\ufffdb"));
    // A byte-order mark at the start is kept as U+FEFF, as the code page conversion keeps it.
    QVERIFY(decode_oem_text("\xef\xbb\xbf" "ab") == u"\ufeffab");
    // The second mark is kept like the first, so neither is swallowed as a sign of the encoding.
    QVERIFY(decode_oem_text("\xef\xbb\xbf\xef\xbb\xbf") == u"\ufeff\ufeff");
    // EF BF BE is U+FFFE, the mark with its bytes swapped. It has to pass through as a character
    // and must not change how the rest is read.
    QVERIFY(decode_oem_text("\xef\xbf\xbe" "ab") == u"\ufffeab");
#endif
}

void TestPlatform::windows_release_names_data() {
    QTest::addColumn<uint>("major");
    QTest::addColumn<uint>("minor");
    QTest::addColumn<uint>("build");
    QTest::addColumn<bool>("server");
    QTest::addColumn<QString>("name");
    QTest::newRow("10 22H2") << 10u << 0u << 19045u << false << "10";
    // Windows 11 still reports major version 10, so the build decides: 21999 gives "10" and 22000
    // gives "11".
    QTest::newRow("11 first build") << 10u << 0u << 22000u << false << "11";
    QTest::newRow("11 24H2") << 10u << 0u << 26100u << false << "11";
    QTest::newRow("last 10 build before 11") << 10u << 0u << 21999u << false << "10";
    QTest::newRow("8.1") << 6u << 3u << 9600u << false << "8.1";
    QTest::newRow("7") << 6u << 1u << 7601u << false << "7";
    QTest::newRow("server 2019") << 10u << 0u << 17763u << true << "2019Server";
    QTest::newRow("server 2016") << 10u << 0u << 14393u << true << "2016Server";
    QTest::newRow("server 2022") << 10u << 0u << 20348u << true << "2022Server";
    // The same build as the "11 24H2" row: the server flag alone turns "11" into "2025Server".
    QTest::newRow("server 2025") << 10u << 0u << 26100u << true << "2025Server";
    QTest::newRow("after 11") << 10u << 1u << 0u << false << "post11";
    // A version without a known name gives an empty text.
    QTest::newRow("older than 2000") << 4u << 0u << 1381u << false << "";
}

void TestPlatform::windows_release_names() {
    QFETCH(uint, major);
    QFETCH(uint, minor);
    QFETCH(uint, build);
    QFETCH(bool, server);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(windows_release_name(major, minor, build, server)), name);
}

int main(int argc, char** argv) {
    // Looked at before Qt Test sees the arguments, since it would refuse an option it does not
    // know. The child also needs no application object.
    if (argc >= 2 && std::strcmp(argv[1], kSleepOption) == 0) {
        std::this_thread::sleep_for(std::chrono::hours(1));
        return 0;
    }
    // Must exist before the tests run, because they ask it for the program's path, process id and
    // arguments.
    QCoreApplication app(argc, argv);
    TestPlatform test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_platform.moc"
