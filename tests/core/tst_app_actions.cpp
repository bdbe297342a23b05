// Update, uninstall and install: the command lines of both package managers and of the
// registered uninstallers, run through the real process runner against the fake tools,
// and the exit codes turned into results.

#include "core/app_actions.h"
#include "core/app_actions_internal.h"
#include "core/logger.h"
#include "support/fake_tools.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/test_files.h"
#include "support/time_limits.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace keelgate;
using namespace keelgate::app_actions;
using keelgate::testing::FakeTools;
using keelgate::testing::LogTail;

// The data tables below hold these two types as columns, which needs them known to Qt's type
// system. The macro has to stand outside all namespaces, with full names, and before the first
// column that uses the type.
Q_DECLARE_METATYPE(keelgate::MergedApp)
Q_DECLARE_METATYPE(keelgate::Command)

namespace {

// The logger that LogTail reads here. Several tests compare its complete list of lines, so a
// further message under this name shows up as a failure.
const QString kLogger = QStringLiteral("tarvello.core.app_actions");

// Builds an application with just the fields the commands depend on. An omitted uninstall string
// stays absent (nullopt), which is not the same input as an empty QString; uninstall_command_data
// passes both forms.
MergedApp make_app(const QString& name, const QList<std::pair<QString, QString>>& ids, OptText quiet = std::nullopt,
                   OptText plain = std::nullopt) {
    MergedApp app = MergedApp::named(name);
    for (const auto& [source, id] : ids) app.package_ids.set(source, id);
    app.quiet_uninstall_string = std::move(quiet);
    app.uninstall_string = std::move(plain);
    return app;
}

const QString W = QStringLiteral("winget");
// This is the key in package_ids and the name in the log, but the program that gets started is
// "choco". For WinGet both are "winget", which is why W also appears as the first element of
// command lines.
const QString C = QStringLiteral("chocolatey");

// The shared end of the WinGet command lines. The lists are compared element by element, so the
// order here is part of the expectation. Both modes pass --disable-interactivity; only the last
// switch tells them apart.
QStringList winget_tail(bool silent) {
    return {QStringLiteral("--accept-source-agreements"), QStringLiteral("--disable-interactivity"),
            silent ? QStringLiteral("--silent") : QStringLiteral("--interactive")};
}

// Creates the missing parent folders too, so a caller can name a deep path in a new temporary
// folder. QVERIFY returns from the function it stands in, which therefore has to be void: after a
// failure the calling test goes on, though it is marked as failed.
void write_file(const QString& path, const QByteArray& bytes, bool executable) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    if (executable) QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

// The list form of a command as the log shows it: ['choco', 'upgrade', 'git', '-y'].
QString log_form(const QStringList& args) { return log_arg(args); }

}  // namespace

namespace QTest {
// Lets QCOMPARE print both results when they differ. It has to stand before the first comparison
// of this type. Qt Test frees the returned text itself, so it must be a heap copy from qstrdup and
// not a pointer into the temporary string. The three-argument arg() fills its places in one pass,
// so a "%1" inside a message stays as it is.
template <>
char* toString(const keelgate::ActionResult& r) {
    return qstrdup(qPrintable(QStringLiteral("ActionResult(success=%1, message=%2, reboot_required=%3)")
                                  .arg(r.success ? QStringLiteral("True") : QStringLiteral("False"), log_arg(QStringList{r.message}),
                                       r.reboot_required ? QStringLiteral("True") : QStringLiteral("False"))));
}
}  // namespace QTest

// Follows an action from the choice of the package source over the command line to the result.
// Builders such as build_update_command are checked by their return value; update_app,
// uninstall_app and install_new_package then really start a fake program from fakes_, which
// records its arguments and answers with a prepared output and exit code. Each run is checked
// three ways: the ActionResult, the recorded calls and the log lines. Outputs, exit codes and the
// LogTail have to be in place before the action starts.
class TestAppActions : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeTools> fakes_;

private Q_SLOTS:
    void initTestCase() { setup_logging(true); }
    // Built without the LowByte option of the scanner tests, because exit_codes expects codes such
    // as 3010 and 2316632320 in full on each platform. Qt Test calls this before each data row, so
    // no recorded call carries over to the next one.
    void init() { fakes_ = std::make_unique<FakeTools>(); }
    // Takes the fake tools down before the next init builds new ones, so that two of them never
    // exist side by side.
    void cleanup() { fakes_.reset(); }

    // ---- picking the source -------------------------------------------------

    void pick_source_data() {
        QTest::addColumn<MergedApp>("app");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("source");  // empty: none
        QTest::addColumn<QString>("id");

        const MergedApp both = make_app(QStringLiteral("Git"), {{W, QStringLiteral("Git.Git")}, {C, QStringLiteral("git")}});
        const MergedApp choco_only = make_app(QStringLiteral("Git"), {{C, QStringLiteral("git")}});
        QTest::newRow("primary chocolatey, both") << both << C << C << QStringLiteral("git");
        QTest::newRow("primary winget, both") << both << W << W << QStringLiteral("Git.Git");
        // The primary source has no identifier for this application, so the choice falls back to
        // the one that has. The primary is a preference and not a condition.
        QTest::newRow("primary winget, only chocolatey") << choco_only << W << C << QStringLiteral("git");
        // There is no package identifier under "registry". With both managers to choose from,
        // WinGet comes before Chocolatey, whatever the order in which the identifiers were added.
        QTest::newRow("primary registry: winget first") << both << QStringLiteral("registry") << W << QStringLiteral("Git.Git");
        QTest::newRow("unknown primary: winget first") << both << QStringLiteral("whatever") << W << QStringLiteral("Git.Git");
        QTest::newRow("no identifiers") << make_app(QStringLiteral("Tool"), {}) << W << QString() << QString();
        // The primary source is taken as the application's key, whatever its name.
        QTest::newRow("primary is another key") << make_app(QStringLiteral("X"), {{QStringLiteral("scoop"), QStringLiteral("x")}})
                                                << QStringLiteral("scoop") << QStringLiteral("scoop") << QStringLiteral("x");
    }
    void pick_source() {
        QFETCH(MergedApp, app);
        QFETCH(QString, primary);
        QFETCH(QString, source);
        QFETCH(QString, id);
        // The namespace is needed: inside the class the plain name means this test slot, which
        // hides the function under test.
        const auto picked = app_actions::pick_source(app, primary);
        if (source.isEmpty()) {
            QVERIFY(!picked);
        } else {
            // Stops the test before an empty optional is read. The pair holds the source key first
            // and the identifier second.
            QVERIFY(picked);
            QCOMPARE(picked->first, source);
            QCOMPARE(picked->second, id);
        }
    }

    // ---- the command table, run against the fakes --------------------------

    void command_table_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("argv");

        // Two modes times three operations times two managers give twelve rows. The mode becomes
        // part of each row name, so that a failing row can be told from its counterpart.
        for (const bool silent : {true, false}) {
            const QString mode = silent ? QStringLiteral("silent") : QStringLiteral("interactive");
            QTest::addRow("update winget %s", qPrintable(mode))
                << QStringLiteral("update") << W << silent
                << (QStringList{W, QStringLiteral("upgrade"), QStringLiteral("--id"), QStringLiteral("Git.Git"), QStringLiteral("--exact"),
                                QStringLiteral("--accept-package-agreements")} + winget_tail(silent));
            QTest::addRow("install winget %s", qPrintable(mode))
                << QStringLiteral("install") << W << silent
                << (QStringList{W, QStringLiteral("install"), QStringLiteral("--id"), QStringLiteral("Git.Git"), QStringLiteral("--exact"),
                                QStringLiteral("--accept-package-agreements")} + winget_tail(silent));
            // No package agreements to accept when removing.
            QTest::addRow("uninstall winget %s", qPrintable(mode))
                << QStringLiteral("uninstall") << W << silent
                << (QStringList{W, QStringLiteral("uninstall"), QStringLiteral("--id"), QStringLiteral("Git.Git"), QStringLiteral("--exact")} +
                    winget_tail(silent));
            // Chocolatey takes the bare identifier without a switch and gets -y in both modes.
            // Interactive runs add --notsilent, as in choco upgrade git -y --notsilent; silent
            // runs add nothing.
            for (const char* verb : {"upgrade", "install", "uninstall"}) {
                QStringList argv{QStringLiteral("choco"), QString::fromLatin1(verb), QStringLiteral("git"), QStringLiteral("-y")};
                if (!silent) argv << QStringLiteral("--notsilent");
                // The operation is called "update" in this program, while the managers' verb is
                // "upgrade". The other two verbs are the same on both sides.
                const QString operation = QString::fromLatin1(verb) == QLatin1String("upgrade") ? QStringLiteral("update") : QString::fromLatin1(verb);
                QTest::addRow("%s chocolatey %s", qPrintable(operation), qPrintable(mode)) << operation << C << silent << argv;
            }
        }
    }
    void command_table() {
        QFETCH(QString, operation);
        QFETCH(QString, source);
        QFETCH(bool, silent);
        QFETCH(QStringList, argv);

        const QString id = source == W ? QStringLiteral("Git.Git") : QStringLiteral("git");
        // The other manager as primary source: the application only has this one's identifier.
        const MergedApp app = make_app(QStringLiteral("Git"), {{source, id}});
        // The preferred source is always the manager the application has no identifier for, so
        // update and uninstall also go through the fallback of pick_source. Installing takes its
        // source directly and does not use this value.
        const QString primary = source == W ? C : W;
        (*fakes_)->with_tool_output(argv.first(), argv.at(1), "done\r\n");
        LogTail log(kLogger);

        ActionResult result;
        QString expected_log;
        if (operation == QLatin1String("update")) {
            // The command is built once for the comparison and once more inside update_app. The
            // log is already being read at this point, so the single expected line also shows that
            // building a command logs nothing.
            QCOMPARE(build_update_command(app, silent, primary), std::optional<QStringList>(argv));
            result = update_app(app, silent, primary);
            expected_log = QStringLiteral("INFO Aggiornamento di 'Git' con comando: ") + log_form(argv);
        } else if (operation == QLatin1String("install")) {
            QCOMPARE(build_install_new_package_command(id, source, silent), std::optional<QStringList>(argv));
            result = install_new_package(id, source, silent);
            // The log names the source by its key, so a Chocolatey row reads 'git' (chocolatey),
            // followed by a command that starts with 'choco'.
            expected_log = QStringLiteral("INFO Installazione di '%1' (%2) con comando: ").arg(id, source) + log_form(argv);
        } else {
            // The uninstall builder returns a Command instead of a plain list, since it may also
            // yield a registered line. The second argument marks the command as interactive, the
            // opposite of silent.
            QCOMPARE(build_uninstall_command(app, silent, primary), std::optional<Command>(Command::argv(argv, !silent)));
            result = uninstall_app(app, silent, primary);
            expected_log = QStringLiteral("INFO Disinstallazione di 'Git' con comando: ") + log_form(argv);
        }
        // The fake program as found on the search path got exactly this list.
        QCOMPARE((*fakes_)->tool_calls(), QList<QStringList>{argv});
        // The fake printed "done" with CR LF, and the message carries a plain line feed: line ends
        // are unified, but the last one is not trimmed off.
        QCOMPARE(result, (ActionResult{true, QStringLiteral("done\n"), false}));
        QCOMPARE(log.lines(), QStringList{expected_log});
    }

    void log_form_of_a_command() {
        QCOMPARE(Command::argv({QStringLiteral("choco"), QStringLiteral("upgrade"), QStringLiteral("git"), QStringLiteral("-y")}, false).plain_text(),
                 QStringLiteral("['choco', 'upgrade', 'git', '-y']"));
        // A registered line is logged exactly as it stands, with its own quotes and backslashes.
        // The list form above would escape or quote it a second time.
        QCOMPARE(Command::raw(QStringLiteral("\"C:\\App\\un.exe\" /S"), false).plain_text(), QStringLiteral("\"C:\\App\\un.exe\" /S"));
    }

    void no_command_no_run() {
        LogTail log(kLogger);
        const MergedApp bare = make_app(QStringLiteral("Tool"), {});
        // Both a missing identifier and an unknown source end in an ordinary failed result with a
        // message, without an exception. Removing has a wording of its own, because it does not
        // depend on a package source alone.
        QCOMPARE(update_app(bare, true, W), (ActionResult{false, QStringLiteral("No package source available for this app"), false}));
        QCOMPARE(uninstall_app(bare, true, W), (ActionResult{false, QStringLiteral("No uninstall method available for this app"), false}));
        QCOMPARE(install_new_package(QStringLiteral("x"), QStringLiteral("scoop"), true),
                 (ActionResult{false, QStringLiteral("No package source available for this app"), false}));
        // A source picked by name that no command line exists for.
        const MergedApp scoop = make_app(QStringLiteral("X"), {{QStringLiteral("scoop"), QStringLiteral("x")}});
        // pick_source does return "scoop" here, as its own test shows. The builder is the second
        // barrier: it knows no command line for that source and gives none.
        QCOMPARE(update_app(scoop, true, QStringLiteral("scoop")).message, QStringLiteral("No package source available for this app"));
        QCOMPARE(uninstall_app(scoop, false, QStringLiteral("scoop")).message, QStringLiteral("No uninstall method available for this app"));
        QVERIFY((*fakes_)->tool_calls().isEmpty());
        // The log stays empty as well: the "con comando" line is written only once there is a
        // command to run.
        QCOMPARE(log.lines(), QStringList());
    }

    // The identifiers would be read as switches by the package manager, or hold control
    // characters. The second column gives the escaped form for the log, so that a line break
    // inside an identifier cannot start a log line of its own.
    void identifiers_that_are_options_are_refused_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("logged");  // the identifier as the warning shows it
        QTest::newRow("long option") << QStringLiteral("--override") << QStringLiteral("'--override'");
        QTest::newRow("short option") << QStringLiteral("-h") << QStringLiteral("'-h'");
        QTest::newRow("slash switch") << QStringLiteral("/y") << QStringLiteral("'/y'");
        QTest::newRow("line break") << QStringLiteral("Git.Git\n--force") << QStringLiteral("'Git.Git\\n--force'");
        // The literal keeps its NUL, because QStringLiteral takes the length from the array and
        // does not stop at the first zero. The string is five characters long.
        QTest::newRow("NUL") << QStringLiteral("git\u0000x") << QStringLiteral("'git\\x00x'");
        // U+0085 lies above the ASCII control characters, so a check for values below 0x20 would
        // let it pass. It sits at the very end of the identifier and has to be found there too.
        QTest::newRow("C1 control") << QStringLiteral("git\u0085") << QStringLiteral("'git\\x85'");
    }
    void identifiers_that_are_options_are_refused() {
        // No command is built, nothing runs: a warning and the no-source result.
        QFETCH(QString, id);
        QFETCH(QString, logged);
        const QString refused = QStringLiteral("WARNING Identificativo di pacchetto non valido rifiutato: ") + logged;
        // Each source gets its own LogTail and four calls: update, uninstall, install and the bare
        // builder. Each call gives one warning, so the expected list has four equal lines and no
        // "con comando" line between them.
        for (const QString& source : {W, C}) {
            LogTail log(kLogger);
            const MergedApp app = make_app(QStringLiteral("Hostile"), {{source, id}});
            QCOMPARE(update_app(app, true, source), (ActionResult{false, QStringLiteral("No package source available for this app"), false}));
            QCOMPARE(uninstall_app(app, false, source),
                     (ActionResult{false, QStringLiteral("No uninstall method available for this app"), false}));
            QCOMPARE(install_new_package(id, source, true),
                     (ActionResult{false, QStringLiteral("No package source available for this app"), false}));
            // The builder alone, in interactive mode: the refusal happens while the command is
            // built and does not depend on the run or on the silent flag.
            QCOMPARE(build_install_new_package_command(id, source, false), std::nullopt);
            QCOMPARE(log.lines(), (QStringList{refused, refused, refused, refused}));
        }
        QVERIFY((*fakes_)->tool_calls().isEmpty());
        // Blanks inside an identifier are the tool's to judge: the command is built.
        QVERIFY(build_install_new_package_command(QStringLiteral("Some Tool"), W, true).has_value());
    }

    // ---- uninstall: which command -------------------------------------------

    void uninstall_command_data() {
        // At most one of raw and argv is filled and says which kind of command is expected. The
        // interactive column is not simply the opposite of silent: a plain uninstall string opens
        // its wizard even when silence was asked for.
        QTest::addColumn<MergedApp>("app");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("raw");          // expected raw line, or empty
        QTest::addColumn<QStringList>("argv");     // expected list, or empty
        QTest::addColumn<bool>("interactive");

        const QList<std::pair<QString, QString>> ids{{W, QStringLiteral("Vendor.App")}};
        const QString quiet = QStringLiteral("\"C:\\Program Files\\App\\uninst.exe\" /S");
        const QString plain = QStringLiteral("\"C:\\Program Files\\App\\uninst.exe\"");
        const QStringList winget_interactive = QStringList{W, QStringLiteral("uninstall"), QStringLiteral("--id"), QStringLiteral("Vendor.App"),
                                                           QStringLiteral("--exact")} + winget_tail(false);

        // The application also has a WinGet identifier, which must not be used as long as a quiet
        // string is registered. The switch is appended at the end, behind the arguments already
        // there.
        QTest::newRow("silent, quiet string wins over identifiers")
            << make_app(QStringLiteral("App"), ids, quiet, plain) << true << quiet + QStringLiteral(" /norestart") << QStringList() << false;
        // The plain string is taken although a quiet one exists, and gets no switch added, since a
        // person is there to decide about a restart.
        QTest::newRow("interactive, plain string unchanged")
            << make_app(QStringLiteral("App"), ids, quiet, plain) << false << plain << QStringList() << true;
        // Only the no-restart switch is added: the wizard still waits for a person.
        QTest::newRow("silent, only plain string: no-restart switch only")
            << make_app(QStringLiteral("App"), {}, std::nullopt, plain) << true << plain + QStringLiteral(" /norestart") << QStringList() << true;
        // A quiet string is no use to someone who wants to see the wizard, so it is passed over
        // and the package manager is asked to remove the application interactively.
        QTest::newRow("interactive, only quiet string: package manager")
            << make_app(QStringLiteral("App"), ids, quiet) << false << QString() << winget_interactive << true;
        // The strings are present but empty. Taken at face value they would give an empty command
        // line, so the choice has to go on to the package manager.
        QTest::newRow("empty strings count as missing")
            << make_app(QStringLiteral("App"), ids, QString(), QString()) << false << QString() << winget_interactive << true;
        // No special treatment of installer-database command lines.
        QTest::newRow("msi line as registered")
            << make_app(QStringLiteral("App"), ids, std::nullopt, QStringLiteral("MsiExec.exe /X{1AB2C3D4-0000-1111-2222-333344445555}")) << true
            << QStringLiteral("MsiExec.exe /X{1AB2C3D4-0000-1111-2222-333344445555} /norestart") << QStringList() << true;
    }
    void uninstall_command() {
        QFETCH(MergedApp, app);
        QFETCH(bool, silent);
        QFETCH(QString, raw);
        QFETCH(QStringList, argv);
        QFETCH(bool, interactive);
        const std::optional<Command> command = build_uninstall_command(app, silent, W);
        // Has to come before the comparisons, which read the optional without checking it again.
        QVERIFY(command);
        if (!raw.isEmpty()) QCOMPARE(*command, Command::raw(raw, interactive));
        else QCOMPARE(*command, Command::argv(argv, interactive));
        // A wizard a person answers gets the hour; a quiet line the usual limit.
        QCOMPARE(timeout_for(*command), interactive ? kInteractiveTimeoutSeconds : kActionTimeoutSeconds);
    }

    // The end of the line for interactive removal: the quiet string is not used as a substitute,
    // and without an identifier there is no package manager to turn to. The result is a message
    // instead of a silent removal that nobody asked for.
    void interactive_uninstall_with_only_a_quiet_string_and_no_identifier() {
        const MergedApp app = make_app(QStringLiteral("App"), {}, QStringLiteral("C:\\App\\u.exe /S"));
        QCOMPARE(build_uninstall_command(app, false, W), std::nullopt);
        QCOMPARE(uninstall_app(app, false, W).message, QStringLiteral("No uninstall method available for this app"));
    }

    // ---- time limits and windows --------------------------------------------

    void limits_and_windows_data() {
        // The limits are written as numbers here, 300 and 3600, while uninstall_command compares
        // with the named constants. A changed constant is therefore noticed in this test alone.
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("timeout");
        QTest::addColumn<bool>("hidden");
        const QStringList args{W, QStringLiteral("upgrade")};
        QTest::newRow("silent package manager: hidden, 300 s") << Command::argv(args, false) << 300 << true;
        // A person answers: windows stay visible, and there is an hour to answer.
        QTest::newRow("interactive package manager") << Command::argv(args, true) << 3600 << false;
        // The window of a registered uninstaller stays visible even when the line is quiet. Hiding
        // needs both a package manager's list and silent mode; the limit depends on the
        // interactive flag alone.
        QTest::newRow("quiet registered uninstaller") << Command::raw(QStringLiteral("u.exe /S /norestart"), false) << 300 << false;
        QTest::newRow("registered uninstaller wizard") << Command::raw(QStringLiteral("u.exe"), true) << 3600 << false;
    }
    void limits_and_windows() {
        QFETCH(Command, command);
        QFETCH(int, timeout);
        QFETCH(bool, hidden);
        QCOMPARE(timeout_for(command), timeout);
        QCOMPARE(hides_window(command), hidden);
    }

    // ---- registered uninstall lines, run ------------------------------------

    void registered_line_with_unquoted_path_runs_the_right_file() {
        QTemporaryDir dir;
        // "<dir>/Program Files/App/uninst.exe", and a decoy "<dir>/Program" that a naive
        // split at the first blank would start.
        const QString uninstaller = dir.filePath(QStringLiteral("Program Files/App/uninst.exe"));
        // Puts the fake program at this path. It records its calls under the file name without
        // extension, hence "uninst" in the output and call checks below.
        QVERIFY(fakes_->install_fake_as(uninstaller));
        const QString marker = dir.filePath(QStringLiteral("decoy-ran"));
        // Two decoys, because Windows tries a name without extension with ".exe" added. Both would
        // leave the same marker file if the line were split after "Program".
        write_file(dir.filePath(QStringLiteral("Program")), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8(), true);
        write_file(dir.filePath(QStringLiteral("Program.exe")), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8(), true);

        const QString quiet = uninstaller + QStringLiteral(" /S");
        // The WinGet identifier is there so that a wrong choice of command would show up as a call
        // of "winget" among the recorded ones.
        const MergedApp app = make_app(QStringLiteral("App"), {{W, QStringLiteral("Vendor.App")}}, quiet);
        (*fakes_)->with_tool_output(QStringLiteral("uninst"), QStringLiteral("/S"), "Uninstalled\r\n");
        LogTail log(kLogger);

        const ActionResult result = uninstall_app(app, true, W);
        QCOMPARE(result, (ActionResult{true, QStringLiteral("Uninstalled\n"), false}));
        QCOMPARE((*fakes_)->tool_calls(),
                 (QList<QStringList>{{QStringLiteral("uninst"), QStringLiteral("/S"), QStringLiteral("/norestart")}}));
        QVERIFY(!QFile::exists(marker));
        // The log shows the line as registered (with the switch added).
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Disinstallazione di 'App' con comando: ") + quiet + QStringLiteral(" /norestart")});
    }

    // Runs the same registered line twice, interactive and then silent. Both calls have to reach
    // the program with the quoted argument in one piece, its blank kept and its quotes gone.
    void registered_quoted_line_runs_as_written() {
        QTemporaryDir dir;
        const QString uninstaller = dir.filePath(QStringLiteral("My Apps/Tool/unins000.exe"));
        QVERIFY(fakes_->install_fake_as(uninstaller));
        const QString plain = QLatin1Char('"') + uninstaller + QStringLiteral("\" \"/LOG=C:\\Temp\\un install.log\"");
        const MergedApp app = make_app(QStringLiteral("Tool"), {}, std::nullopt, plain);

        QVERIFY(uninstall_app(app, false, W).success);
        // No quiet string is registered, so the silent run uses the plain line too and merely
        // gains /norestart. The fake keeps recording, which is why the check below lists two
        // calls.
        QVERIFY(uninstall_app(app, true, W).success);
        QCOMPARE((*fakes_)->tool_calls(),
                 (QList<QStringList>{{QStringLiteral("unins000"), QStringLiteral("/LOG=C:\\Temp\\un install.log")},
                                     {QStringLiteral("unins000"), QStringLiteral("/LOG=C:\\Temp\\un install.log"), QStringLiteral("/norestart")}}));
    }

    // The function puts quotes around the program of an unquoted line when that part contains
    // blanks and names an existing .exe file. In the other cases the line comes back as it was.
    void quote_program_path_data() {
        QTest::addColumn<QString>("line");      // "@" stands for the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("unquoted path with blanks") << QStringLiteral("@/Program Files/App/uninst.exe /S")
                                                   << QStringLiteral("\"@/Program Files/App/uninst.exe\" /S");
        QTest::newRow("no arguments") << QStringLiteral("@/Program Files/App/uninst.exe") << QStringLiteral("\"@/Program Files/App/uninst.exe\"");
        // The line holds two places that end in .exe. The part up to "x.exe" names no file, so the
        // quotes close after UNWISE.EXE. The extension is compared without regard to case.
        QTest::newRow("extension in capitals") << QStringLiteral("@/Program Files/App/UNWISE.EXE /A x.exe")
                                               << QStringLiteral("\"@/Program Files/App/UNWISE.EXE\" /A x.exe");
        // The longest leading part that names a file.
        QTest::newRow("longest existing file") << QStringLiteral("@/Program Files/App/uninst.exe more/setup.exe /S")
                                               << QStringLiteral("\"@/Program Files/App/uninst.exe more/setup.exe\" /S");
        QTest::newRow("already quoted") << QStringLiteral("\"@/Program Files/App/uninst.exe\" /S")
                                        << QStringLiteral("\"@/Program Files/App/uninst.exe\" /S");
        // Without a blank in the path there is nothing to mistake, so a file that does exist is
        // still left without quotes.
        QTest::newRow("no blank in the path") << QStringLiteral("@/plain/tool.exe /S") << QStringLiteral("@/plain/tool.exe /S");
        // With no existing file there is no telling where the program ends and its arguments
        // begin. The line stays as it is rather than being quoted on a guess.
        QTest::newRow("no such file") << QStringLiteral("@/Program Files/Gone/uninst.exe /S") << QStringLiteral("@/Program Files/Gone/uninst.exe /S");
        QTest::newRow("not an exe") << QStringLiteral("@/Program Files/App/readme.txt /S") << QStringLiteral("@/Program Files/App/readme.txt /S");
        // A bare program name is not a path to check against the disk; finding it is left to the
        // start of the command.
        QTest::newRow("relative name") << QStringLiteral("MsiExec.exe /X{GUID}") << QStringLiteral("MsiExec.exe /X{GUID}");
    }
    void quote_program_path() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The files are empty and not executable, since only their existence matters. "uninst.exe
        // more" is a folder next to the file uninst.exe, which gives the longest-match row two
        // real candidates.
        for (const char* file : {"Program Files/App/uninst.exe", "Program Files/App/UNWISE.EXE", "Program Files/App/uninst.exe more/setup.exe",
                                 "Program Files/App/readme.txt", "plain/tool.exe"})
            write_file(dir.filePath(QString::fromLatin1(file)), "", false);
        // The "@" is replaced just now because the temporary folder has a new name in each run.
        // replace() changes the fetched copies in place. The namespace is needed again, as the
        // slot has the name of the function.
        QCOMPARE(app_actions::quote_program_path(line.replace(QLatin1Char('@'), dir.path())), expected.replace(QLatin1Char('@'), dir.path()));
    }

    // ---- exit codes ---------------------------------------------------------

    void exit_codes_data() {
        // The code is 64 bits wide because the WinGet codes lie above the range of a signed 32-bit
        // number. A row states the output and error output of the fake, then the three parts of
        // the result and the extra log line.
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::addColumn<bool>("success");
        QTest::addColumn<bool>("reboot");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("log");  // the line after the "Aggiornamento" one, or empty

        // The command of a silent WinGet update as the log prints it. It has to agree with the
        // arguments built for Git.Git, or each row with an extra log line fails.
        const QString cmd = QStringLiteral("['winget', 'upgrade', '--id', 'Git.Git', '--exact', '--accept-package-agreements', "
                                           "'--accept-source-agreements', '--disable-interactivity', '--silent']");
        // The two reboot flags of success are logged with one sentence that differs only in the
        // code. The lambda holds cmd by reference, which is fine as it is used inside this
        // function only.
        const auto reboot_line = [&cmd](const char* code) {
            return QStringLiteral("INFO Comando %1 completato con successo, riavvio del PC necessario per finalizzare (codice %2). "
                                  "Il riavvio NON viene eseguito automaticamente.")
                .arg(cmd, QString::fromLatin1(code));
        };
        // Progress lines that end in a lone CR arrive as lines of their own.
        QTest::newRow("0") << qint64(0) << QByteArray("Downloading\r  \xe2\x96\x88\xe2\x96\x92 1 MB / 2 MB\rSuccessfully installed\r\n")
                           << QByteArray() << true << false
                           << QStringLiteral("Downloading\n  \u2588\u2592 1 MB / 2 MB\nSuccessfully installed\n") << QString();
        // An update without any output is still a success, and its message is empty rather than a
        // made-up text.
        QTest::newRow("0, no output") << qint64(0) << QByteArray() << QByteArray() << true << false << QString() << QString();
        // With an empty standard output the error output becomes the message. The result keeps the
        // leading blanks, while the log line shows the text trimmed.
        QTest::newRow("1, error output only") << qint64(1) << QByteArray() << QByteArray("  Installer failed\r\n") << false << false
                                              << QStringLiteral("  Installer failed\n")
                                              << QStringLiteral("WARNING Comando %1 terminato con codice 1: Installer failed").arg(cmd);
        // As soon as there is standard output, the error output is left out: "ignored" appears
        // neither in the message nor in the log. The message keeps its first, empty line.
        QTest::newRow("1, output wins") << qint64(1) << QByteArray("\r\n  No applicable upgrade found.\r\n") << QByteArray("ignored")
                                        << false << false << QStringLiteral("\n  No applicable upgrade found.\n")
                                        << QStringLiteral("WARNING Comando %1 terminato con codice 1: No applicable upgrade found.").arg(cmd);
        // A code that asks for a restart counts as success with the reboot flag set, and is logged
        // as INFO. The same treatment applies to 1641 and to WinGet's 0x8A150109, which is
        // 2316632329 in decimal.
        QTest::newRow("3010") << qint64(3010) << QByteArray("Restart needed\r\n") << QByteArray() << true << true
                              << QStringLiteral("Restart needed\n") << reboot_line("3010");
        QTest::newRow("WinGet restart required") << qint64(0x8A150109) << QByteArray("Restart your PC to finish installation.\r\n")
                                                 << QByteArray() << true << true
                                                 << QStringLiteral("Restart your PC to finish installation.\n") << reboot_line("2316632329");
        QTest::newRow("1641") << qint64(1641) << QByteArray("reboot initiated\r\n") << QByteArray() << true << true
                              << QStringLiteral("reboot initiated\n") << reboot_line("1641");
        // Low byte 0: only the full code tells it from success.
        QTest::newRow("WinGet install failed 0x8A150100") << qint64(0x8A150100) << QByteArray() << QByteArray() << false << false
                                                         << QString()
                                                         << QStringLiteral("WARNING Comando %1 terminato con codice 2316632320: ").arg(cmd);
        // The direct neighbour of 3010 is an ordinary failure, so the restart codes have to be
        // compared exactly and not as a range.
        QTest::newRow("3011") << qint64(3011) << QByteArray("x") << QByteArray() << false << false << QStringLiteral("x")
                              << QStringLiteral("WARNING Comando %1 terminato con codice 3011: x").arg(cmd);
    }
    void exit_codes() {
        QFETCH(qint64, code);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QFETCH(bool, success);
        QFETCH(bool, reboot);
        QFETCH(QString, message);
        QFETCH(QString, log);
        const QString args = QStringLiteral("upgrade --id Git.Git");
        // Outputs are registered only when the row has some; otherwise the fake is left with just
        // its exit code. The leading arguments "upgrade --id Git.Git" are enough to match the
        // longer real command line.
        if (!out.isEmpty()) (*fakes_)->with_tool_output(W, args, out);
        if (!err.isEmpty()) (*fakes_)->with_tool_stderr(W, args, err);
        (*fakes_)->with_tool_exit(W, args, code);
        LogTail tail(kLogger);

        const ActionResult result = update_app(make_app(QStringLiteral("Git"), {{W, QStringLiteral("Git.Git")}}), true, W);
        QCOMPARE(result, (ActionResult{success, message, reboot}));
        QStringList lines = tail.lines();
        // takeFirst needs a list that is not empty. The first line announces the command and is
        // the same for each row; what is left must be nothing at all or exactly the one line of
        // the row.
        QVERIFY(!lines.isEmpty());
        QVERIFY(lines.takeFirst().startsWith(QStringLiteral("INFO Aggiornamento di 'Git' con comando: ")));
        QCOMPARE(lines, log.isEmpty() ? QStringList() : QStringList{log});
    }

    // Checks that a registered uninstaller goes through the same treatment as the package
    // managers: its output is decoded, a lone CR becomes a line feed, and 3010 means success with
    // a restart.
    void exit_code_of_a_registered_uninstaller() {
        QTemporaryDir dir;
        const QString uninstaller = dir.filePath(QStringLiteral("App Folder/uninstall.exe"));
        QVERIFY(fakes_->install_fake_as(uninstaller));
        // Console programs write in the OEM code page (on Windows "\x85" is "à" in the
        // Western ones); the stand-in's console code page is UTF-8, where "\xff" is no text.
#ifdef Q_OS_WIN
        unsigned code_page = 0;
        // The expected "à" depends on the console code page of the machine. Where 0x85 means
        // something else, the row is skipped instead of failing for a reason outside the program.
        if (!testing::western_oem_code_page(&code_page))
            QSKIP(qPrintable(QStringLiteral("the console code page %1 of this machine has no \"\u00e0\" at 0x85").arg(code_page)));
        const QByteArray output("Rimozione\rcompletata \x85\r\n");
        const QString message = QStringLiteral("Rimozione\ncompletata \u00e0\n");
#else
        // The byte 0xFF cannot occur in UTF-8, so it has to come out as the replacement character
        // U+FFFD, without losing the text before it or the line end behind it.
        const QByteArray output("Rimozione\rcompletata \xff\r\n");
        const QString message = QStringLiteral("Rimozione\ncompletata \ufffd\n");
#endif
        (*fakes_)->with_tool_output(QStringLiteral("uninstall"), QStringLiteral("/quiet"), output);
        (*fakes_)->with_tool_exit(QStringLiteral("uninstall"), QStringLiteral("/quiet"), 3010);
        // The path holds a blank and no quotes, so this run depends on quote_program_path as well.
        // The silent run adds /norestart, and the fake still matches on the leading /quiet.
        const MergedApp app = make_app(QStringLiteral("App"), {}, uninstaller + QStringLiteral(" /quiet"));
        QCOMPARE(uninstall_app(app, true, W), (ActionResult{true, message, true}));
    }

    // ---- failures to run ----------------------------------------------------

    void missing_program() {
        (*fakes_)->without_tool(W);
        // A "winget" in the current folder is never started.
        QTemporaryDir here;
        // Declared after the temporary folder, so it is destroyed first and the process can leave
        // the folder before that is deleted.
        const testing::ScopedWorkingFolder working_folder;
        const QString marker = here.filePath(QStringLiteral("planted-ran"));
        write_file(here.filePath(W), QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8(), true);
#ifdef Q_OS_WIN
        // Windows would start a program of the current folder: the fake, which records a call.
        QVERIFY(fakes_->install_fake_as(here.filePath(W + QStringLiteral(".exe"))));
#endif
        QDir::setCurrent(here.path());
        LogTail log(kLogger);

        // Starts with the tool gone from the search path and a program of the same name in the
        // current folder. The result has to be the system's "not found" text, with neither a
        // marker file nor a recorded call.
        const ActionResult result = install_new_package(QStringLiteral("Git.Git"), W, true);
        QVERIFY(!result.success);
        QVERIFY(!result.reboot_required);
        QCOMPARE(result.message, testing::missing_program_text(W));
        QVERIFY(!QFile::exists(marker));
        QCOMPARE((*fakes_)->tool_calls(), QList<QStringList>());
        const QStringList lines = log.lines();
        // The announcement of the command comes first, then the failure. The command was built and
        // logged before anyone knew that the program is not there.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(1), QStringLiteral("WARNING Errore nell'esecuzione del comando ['winget', 'install', '--id', 'Git.Git', '--exact', "
                                             "'--accept-package-agreements', '--accept-source-agreements', '--disable-interactivity', "
                                             "'--silent']: ") + testing::missing_program_text(W));
    }

    void missing_registered_uninstaller() {
        QTemporaryDir dir;
        // The path is quoted in the registered line, but the expected text names it without
        // quotes: the program has been separated from the line before the start failed.
        const MergedApp app = make_app(QStringLiteral("Gone"), {}, std::nullopt, QLatin1Char('"') + dir.filePath(QStringLiteral("Gone App/u.exe")) + QLatin1Char('"'));
        const ActionResult result = uninstall_app(app, false, W);
        QVERIFY(!result.success);
        // Asks only that the system's text is contained, so a message with something around it
        // passes too. On failure the full message is printed.
        QVERIFY2(result.message.contains(testing::missing_program_text(dir.filePath(QStringLiteral("Gone App/u.exe")))),
                 qPrintable(result.message));
    }

    void time_limit_ends_the_tool_and_its_child() {
        // The fake starts a child of its own, then waits far longer than the limit. The
        // limit grows until the fake got as far as its child before it was ended.
        const QString base = QDir((*fakes_)->fixtures_dir()).filePath(QStringLiteral("choco_upgrade"));
        // The .spawn file next to the fixtures of "choco upgrade" makes the fake start a child.
        // The fake writes the child's process number to the .pid file, which serves as the sign
        // that it got that far.
        QFile spawn(base + QStringLiteral(".spawn"));
        QVERIFY(spawn.open(QIODevice::WriteOnly));
        spawn.write("120");
        spawn.close();
        (*fakes_)->with_tool_sleep(QStringLiteral("choco"), QStringLiteral("upgrade"), 120);
        const QString pid_path = base + QStringLiteral(".spawn.pid");

        const Command command = Command::argv({QStringLiteral("choco"), QStringLiteral("upgrade"), QStringLiteral("git"), QStringLiteral("-y")}, false);
        ActionResult result;
        QStringList lines;
        qint64 overrun_ms = 0;  // how long past its limit the slowest attempt ran
        // Begins with a limit of two seconds and repeats the action with more time until the .pid
        // file has content. The return value is the limit of the attempt that succeeded; zero or
        // less would mean that none did.
        const int limit = keelgate::testing::run_until_started(
            2,
            [&](int seconds) {
                LogTail log(kLogger);
                QElapsedTimer clock;
                clock.start();
                // Called directly with its own limit, since update_app would use the 300 seconds
                // of timeout_for. The result and the lines are overwritten by each attempt, so
                // those left at the end belong to the returned limit.
                result = run_action_command(command, seconds);
                // Subtracts the limit of the attempt from its duration, e.g. 2300 ms at a limit of
                // 2 s gives 300 ms. The largest value is kept, so an early attempt that hung
                // cannot hide behind a later quick one.
                overrun_ms = qMax(overrun_ms, clock.elapsed() - seconds * 1000);
                lines = log.lines();
            },
            [&] { return QFile(pid_path).size() > 0; });
        QVERIFY(limit > 0);
        QVERIFY(overrun_ms < 60000);  // ended at the limit, not after the fake's two minutes
        // The text holds the limit actually used, which is not known beforehand. The same text
        // appears in the result and behind the prefix of the log line, and the announcing INFO
        // line is absent because update_app is not involved.
        const QString message = QStringLiteral("Command '['choco', 'upgrade', 'git', '-y']' timed out after %1 seconds").arg(limit);
        QCOMPARE(result, (ActionResult{false, message, false}));
        QCOMPARE(lines, QStringList{QStringLiteral("WARNING Errore nell'esecuzione del comando ['choco', 'upgrade', 'git', '-y']: ") + message});

        QFile pid_file(pid_path);
        QVERIFY(pid_file.open(QIODevice::ReadOnly));
        const qint64 child = pid_file.readAll().trimmed().toLongLong();
        // toLongLong gives 0 for text that is not a number. Without this check a broken file would
        // lead to a question about process 0 instead of the child.
        QVERIFY(child > 0);
        // The child was started by the fake and not by the runner, so ending the tool alone would
        // leave it running for up to two minutes. Its end may take a moment to show, hence the
        // repeated check for up to 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!keelgate::testing::process_alive(child), 30000);
    }
};

// A QCoreApplication is enough, as no window is opened by the tests themselves. The .moc file has
// to follow the class, because the code in it refers to the complete definition.
QTEST_GUILESS_MAIN(TestAppActions)
#include "tst_app_actions.moc"
