// The package-manager installers, run against a fake PowerShell (tests/fakes/fake_powershell.sh,
// on Windows tests/fakes/fake_powershell_win.cpp) and the stand-in's elevation (on Windows
// the system's own, which runs the fake PowerShell too).

#include "core/logger.h"
#include "core/package_manager_installer.h"
#include "core/package_manager_installer_internal.h"
#include "support/log_reading.h"
#include "support/native_forms.h"
#include "support/program_harness.h"
#include "support/test_files.h"
#include "utils/errors.h"

#include <QtTest>

using namespace keelgate;
using keelgate::testing::LogWatch;
using keelgate::testing::program_path;
using keelgate::testing::read_file;

// Runs the WinGet and Chocolatey installers whole and checks what they leave behind: the outcome,
// the exact log lines, the arguments and files the fake PowerShell recorded, and the temporary
// folder. init builds a scratch tree and points the environment at it, a case puts the fake where
// it should be found and picks an exit code, and cleanup undoes both. Environment variables carry
// these choices, so they must be set before the installer is called. The declaration here lets
// InstallOutcome be a column of the test tables, and has to stand outside the namespaces.
Q_DECLARE_METATYPE(keelgate::InstallOutcome)

namespace {

// The category must match the one the installers log under: with another name, the cases that
// expect no line could not fail.
LogWatch watch() { return LogWatch(QStringLiteral("tarvello.core.package_manager_installer")); }

// Decoded as UTF-8, so the checks on it work on characters; the byte-level check of the written
// file goes back to the constant itself.
QString script_text() { return QString::fromUtf8(WINGET_INSTALL_SCRIPT); }
QString choco_text() { return QString::fromUtf8(CHOCOLATEY_INSTALL_COMMAND); }

// Environment variables a test changes, put back afterwards.
class EnvGuard {
public:
    // remember has to run before the change, or the test's own value would be saved as the one to
    // put back.
    void set(const char* name, const QByteArray& value) {
        remember(name);
        qputenv(name, value);
    }
    void unset(const char* name) {
        remember(name);
        qunsetenv(name);
    }
    // A name is stored once, so the reverse order makes no difference to the result. The list is
    // emptied at the end because the guard outlives a case: the next init must record the values
    // afresh.
    void restore() {
        for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
            // A variable that was unset is removed again, not set to an empty text; programs can
            // tell the two apart.
            if (it->second) qputenv(it->first.constData(), *it->second);
            else qunsetenv(it->first.constData());
        }
        saved_.clear();
    }

private:
    void remember(const char* name) {
        // A name already stored keeps its first value, the one from before the case. When init
        // unsets SystemRoot and a case then sets it twice, there is still one entry.
        for (const auto& entry : saved_)
            if (entry.first == name) return;
        saved_.append({QByteArray(name), qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
    }
    // Name and earlier value, in the order of the first change; nullopt stands for a variable that
    // was not set.
    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

// PowerShell's place under a SystemRoot.
const QString kPowerShellFolder = QStringLiteral("System32/WindowsPowerShell/v1.0");
// Relative, with forward slashes. The cases pass it through program_path together with a root to
// get the form a result is compared in.
const QString kPowerShell = kPowerShellFolder + QStringLiteral("/powershell.exe");

// Installs the fake PowerShell as `folder`/`name` (executable).
bool install_fake_powershell(const QString& folder, const QString& name) {
    // mkpath also succeeds when the folder is already there, so the fake can go into bin_ as well
    // as into a new SystemRoot.
    if (!QDir().mkpath(folder)) return false;
    const QString target = QDir(folder).filePath(name);
    // QFile::copy refuses to overwrite, so a file left under that name goes first. The result is
    // ignored because there may be nothing to remove.
    QFile::remove(target);
#ifdef Q_OS_WIN
    const QString fake = QStringLiteral(KEELGATE_FAKE_POWERSHELL_EXE);
#else
    const QString fake = QStringLiteral(KEELGATE_TEST_FAKES_DIR "/fake_powershell.sh");
#endif
    if (!QFile::copy(fake, target)) return false;
    // The copy needs its execute bit where the system checks one;
    // winget_installer_program_not_executable takes it away again to force a failed start.
    return QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadGroup | QFileDevice::ExeGroup);
}

// A folder that does not exist gives an empty list too. An empty result therefore means that no
// work folder is left, not that one was made and removed.
QStringList work_folders_in(const QString& temp) {
    return QDir(temp).entryList({QStringLiteral("tarvello_winget_*")}, QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

// init and cleanup run around every case and every row of a data table, so no case may rely on
// files or variables of an earlier one.
class TestPackageManagerInstaller : public QObject {
    Q_OBJECT

private:
    // Lives as long as the fixture object, hence the explicit restore in cleanup.
    EnvGuard env_;
    // Held by pointer so that each case gets a new folder, and cleanup can delete the old one with
    // its content by resetting it.
    std::unique_ptr<QTemporaryDir> scratch_;
    QString temp_;      // TMPDIR of the case
    QString record_;    // where the fake PowerShell writes
    QString bin_;       // a folder first on PATH
    // Where the elevation off Windows records its call, as one tab-separated line: verb, program,
    // parameters. It is absent when no elevated start was asked for.
    QString shell_log_;

private Q_SLOTS:
    // Runs once, before the first init, since the cases read log lines back.
    void initTestCase() { setup_logging(true); }

    void init() {
        scratch_ = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch_->isValid());
        temp_ = scratch_->filePath(QStringLiteral("tmp"));
        record_ = scratch_->filePath(QStringLiteral("record"));
        bin_ = scratch_->filePath(QStringLiteral("bin"));
        shell_log_ = scratch_->filePath(QStringLiteral("shell.log"));
        QVERIFY(QDir().mkpath(temp_));
        QVERIFY(QDir().mkpath(record_));
        // bin_ starts empty: a search of it finds nothing until a case installs the fake there.
        QVERIFY(QDir().mkpath(bin_));
        set_temp(temp_);
#ifdef Q_OS_WIN
        env_.set("PATH", QDir::toNativeSeparators(bin_).toLocal8Bit());
#else
        // The fake PowerShell is a shell script: the system's tools stay on PATH.
        env_.set("PATH", (bin_ + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit());
#endif
        env_.set("KEELGATE_FAKE_PS_DIR", record_.toLocal8Bit());
        env_.set("KEELGATE_FAKE_SHELL_LOG", shell_log_.toLocal8Bit());
#ifdef Q_OS_WIN
        // Windows has a PowerShell in its own folder, which comes first: SystemRoot names a
        // folder without one (a case that wants one there installs the fake).
        env_.set("SystemRoot", QDir::toNativeSeparators(scratch_->filePath(QStringLiteral("NoPowerShell"))).toLocal8Bit());
#else
        env_.unset("SystemRoot");
#endif
        // A value left in the environment the tests are started from would otherwise decide the
        // outcome of cases that set none.
        env_.unset("KEELGATE_FAKE_PS_EXIT");
        env_.unset("KEELGATE_FAKE_ELEVATED_RESULT");
    }

    void cleanup() {
        env_.restore();
        scratch_.reset();
    }

private:
    // The user's temporary folder: TMPDIR on the stand-in, TMP and TEMP on Windows.
    void set_temp(const QString& path) {
#ifdef Q_OS_WIN
        // Both names are set, so the result does not depend on which of them is looked up first.
        env_.set("TMP", QDir::toNativeSeparators(path).toLocal8Bit());
        env_.set("TEMP", QDir::toNativeSeparators(path).toLocal8Bit());
#else
        env_.set("TMPDIR", path.toLocal8Bit());
#endif
    }

private Q_SLOTS:

    // ---- the two texts ------------------------------------------------------

    void outcome_values() {
        // The texts are pinned letter for letter: renaming an enumerator must not change them.
        QCOMPARE(install_outcome_value(InstallOutcome::NOT_STARTED), QStringLiteral("not_started"));
        QCOMPARE(install_outcome_value(InstallOutcome::COMPLETED), QStringLiteral("completed"));
        QCOMPARE(install_outcome_value(InstallOutcome::FAILED), QStringLiteral("failed"));
    }

    void winget_script_lines() {
        const QString script = script_text();
        QVERIFY(script.endsWith(QLatin1Char('\n')));
        // A later check leans on this one: winget_installer_runs_the_script turns every LF into CR
        // LF to get its expected bytes, and a CR already in the text would come out doubled.
        QVERIFY(!script.contains(QLatin1Char('\r')));
        QVERIFY(!script.contains(QStringLiteral("\n\n\n")));
    }

    // Each row is a fragment the script must contain, searched for as plain text. Order and
    // position are not checked, so a step that moves still passes while its wording is unchanged.
    void winget_script_holds_data() {
        QTest::addColumn<QString>("text");
        // The messages the user reads, with their indentation.
        QTest::newRow("step 1") << "Write-Host '[1/3] Registering App Installer (WinGet) for the current user...'";
        QTest::newRow("step 1 error") << "'      Not available yet: ' + $_.Exception.Message";
        QTest::newRow("step 2") << "'[2/3] Downloading WinGet and its dependencies from GitHub (microsoft/winget-cli)...'";
        QTest::newRow("dependency") << "'      Installing dependency ' + $package.Name";
        QTest::newRow("dependency skipped") << "'      Skipped: ' + $_.Exception.Message";
        QTest::newRow("bundle") << "'      Installing App Installer (WinGet)...'";
        QTest::newRow("github failed") << "'      GitHub method failed: ' + $_.Exception.Message";
        QTest::newRow("step 3") << "'[3/3] Trying the Microsoft.WinGet.Client module from PowerShell Gallery...'";
        QTest::newRow("not found") << "throw 'WinGet was not found after the installation.'";
        QTest::newRow("success") << "Write-Host 'WinGet installed successfully.' -ForegroundColor Green";
        QTest::newRow("failure") << "('Installation failed: ' + $_.Exception.Message) -ForegroundColor Red";
        QTest::newRow("prompt") << "Read-Host 'Press Enter to close this window'";
        // The steps.
        QTest::newRow("stop on errors") << "$ErrorActionPreference = 'Stop'";
        QTest::newRow("no progress") << "$ProgressPreference = 'SilentlyContinue'";
        QTest::newRow("tls 1.2") << "-bor 3072";
        QTest::newRow("alias") << "Join-Path $env:LOCALAPPDATA 'Microsoft\\WindowsApps\\winget.exe'";
        QTest::newRow("work folder") << "Join-Path $env:TEMP ('TarvelloWinGet_' + [guid]::NewGuid().ToString('N'))";
        QTest::newRow("register") << "Add-AppxPackage -RegisterByFamilyName -MainPackage Microsoft.DesktopAppInstaller_8wekyb3d8bbwe";
        QTest::newRow("arm64") << "$env:PROCESSOR_ARCHITECTURE -eq 'ARM64') { $arch = 'arm64' }";
        QTest::newRow("x86") << "$env:PROCESSOR_ARCHITECTURE -eq 'x86') { $arch = 'x86' }";
        QTest::newRow("releases") << "/microsoft/winget-cli/releases/latest/download'";
        QTest::newRow("deps asset") << "\"$base/DesktopAppInstaller_Dependencies.zip\" -OutFile $deps";
        QTest::newRow("deps name") << "Join-Path $work 'deps.zip'";
        QTest::newRow("bundle asset") << "\"$base/Microsoft.DesktopAppInstaller_8wekyb3d8bbwe.msixbundle\" -OutFile $bundle";
        QTest::newRow("expand") << "Expand-Archive -LiteralPath $deps -DestinationPath (Join-Path $work 'deps') -Force";
        // In the script this reads [\\._], a regular-expression class of backslash, dot and
        // underscore on both sides of the architecture. With arm64, a_arm64.b matches and xarm64y
        // does not.
        QTest::newRow("arch match") << "'[\\\\._]' + $arch + '[\\\\._]'";
        QTest::newRow("nuget") << "Install-PackageProvider -Name NuGet -MinimumVersion 2.8.5.201 -Scope CurrentUser -Force";
        QTest::newRow("module") << "Install-Module -Name Microsoft.WinGet.Client -Repository PSGallery -Scope CurrentUser -Force -AllowClobber";
        QTest::newRow("import") << "Import-Module Microsoft.WinGet.Client";
        QTest::newRow("repair") << "Repair-WinGetPackageManager -Latest -Force";
        // At most ten sleeps of one second. The loop tests before it sleeps, so a winget that is
        // found at once costs no wait.
        QTest::newRow("wait") << "for ($i = 0; $i -lt 10 -and -not (Test-WinGet); $i++) { Start-Sleep -Seconds 1 }";
        // The line end belongs to the match, so an exit 0 followed by more text on its line does
        // not satisfy this row.
        QTest::newRow("exit 0") << "    exit 0\n";
        QTest::newRow("exit 1") << "    exit 1\n";
        QTest::newRow("clean-up") << "Remove-Item -LiteralPath $work -Recurse -Force -ErrorAction SilentlyContinue";
    }

    void winget_script_holds() {
        QFETCH(QString, text);
        QVERIFY2(script_text().contains(text), qPrintable(text));
    }

    void chocolatey_command() {
        const QString command = choco_text();
        // The command travels as one argument between double quotes, so a double quote inside
        // would end it early; run_chocolatey_installer_with refuses such a text.
        QVERIFY(!command.contains(QLatin1Char('"')));
        QVERIFY(!command.contains(QLatin1Char('\n')));
        QVERIFY(!command.contains(QLatin1Char('\r')));
        // The length catches text added between the statements below, which the ordered search
        // skips over. It has to be updated together with the command.
        QCOMPARE(command.size(), qsizetype(557));
        const QStringList statements = {
            "Set-ExecutionPolicy Bypass -Scope Process -Force;",
            "[Net.ServicePointManager]::SecurityProtocol -bor 3072;",
            "DownloadString('https://community.chocolatey.org/install.ps1')",
            "catch { Write-Host $_.Exception.Message -ForegroundColor Red };",
            "(Join-Path $env:ProgramData 'chocolatey\\bin\\choco.exe')) { exit 0 };",
            "Write-Host 'Installation failed: choco.exe was not found.' -ForegroundColor Red;",
            "Read-Host 'Press Enter to close this window'; exit 1"};
        // Each search starts behind the previous match: a statement of 20 characters found at 100
        // moves the start to 120, so a statement that stands earlier in the text counts as
        // missing.
        qsizetype from = 0;
        for (const QString& statement : statements) {
            const qsizetype at = command.indexOf(statement, from);
            QVERIFY2(at >= 0, qPrintable(statement));  // present, and in this order
            from = at + statement.size();
        }
        // Nothing may follow the last exit: the path on which choco.exe was not found ends with 1,
        // which the installer reports as FAILED.
        QVERIFY(command.endsWith(QStringLiteral("exit 1")));
    }

    // ---- locating PowerShell ---------------------------------------------------

    // Always a full path: a bare name would be looked for in the current folder first.
    void powershell_location() {
        // On Windows init has set this to a folder without PowerShell; the case starts from no
        // value at all.
        env_.unset("SystemRoot");
        const QString default_path = program_path(QStringLiteral("C:\\Windows"), kPowerShell);
        // SystemRoot unset: C:\Windows\... (not there on the stand-in, nor is anything on PATH).
        QCOMPARE(package_manager_installer::powershell_exe(), default_path);

        // The current folder holding a powershell.exe changes nothing.
        QVERIFY(install_fake_powershell(scratch_->path(), QStringLiteral("powershell.exe")));
        // The current folder belongs to the whole process. It is put back before the result is
        // compared, because a failing QCOMPARE returns at once and would leave later cases in a
        // folder that cleanup deletes.
        const QString previous_folder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(scratch_->path()));
        const QString from_current_folder = package_manager_installer::powershell_exe();
        QVERIFY(QDir::setCurrent(previous_folder));
        QCOMPARE(from_current_folder, default_path);

        const QString root = scratch_->filePath(QStringLiteral("Windows"));
        const QString system_folder = QDir(root).filePath(kPowerShellFolder);
        const QString on_path = QDir::toNativeSeparators(bin_ + QStringLiteral("/powershell.exe"));
        env_.set("SystemRoot", root.toLocal8Bit());
        // Neither place has the program yet, and the answer is still the full path under
        // SystemRoot, not an empty text.
        QCOMPARE(package_manager_installer::powershell_exe(), program_path(root, kPowerShell));

        // Found on PATH when the system folder has none.
        QVERIFY(install_fake_powershell(bin_, QStringLiteral("powershell.exe")));
        QCOMPARE(package_manager_installer::powershell_exe(), on_path);

        // The system folder's program comes first.
        QVERIFY(install_fake_powershell(system_folder, QStringLiteral("powershell.exe")));
        QCOMPARE(package_manager_installer::powershell_exe(), program_path(root, kPowerShell));
        // With a trailing slash on SystemRoot the program in the system folder must still win over
        // the one on PATH, which is there as well.
        env_.set("SystemRoot", (root + QLatin1Char('/')).toLocal8Bit());
        QCOMPARE(package_manager_installer::powershell_exe(), program_path(root + QLatin1Char('/'), kPowerShell));

        // A folder of that name is not the program.
        QVERIFY(QFile::remove(system_folder + QStringLiteral("/powershell.exe")));
        // The folder takes the place of the removed file. A test for mere existence would pick it;
        // the lookup has to go on to PATH instead.
        QVERIFY(QDir().mkpath(system_folder + QStringLiteral("/powershell.exe")));
        QCOMPARE(package_manager_installer::powershell_exe(), on_path);
    }

    // ---- the WinGet installer --------------------------------------------------

    void winget_installer_runs_the_script_data() {
        // The exit code is kept as bytes because it goes into an environment variable and,
        // unchanged, into the expected log line.
        QTest::addColumn<QByteArray>("exit_code");
        QTest::addColumn<bool>("from_system_folder");
        QTest::addColumn<InstallOutcome>("outcome");
        QTest::newRow("success, on PATH") << QByteArray("0") << false << InstallOutcome::COMPLETED;
        QTest::newRow("script failure, on PATH") << QByteArray("1") << false << InstallOutcome::FAILED;
        // Of the codes tried here, 0 alone counts as completed: 130 gives FAILED just like 1,
        // while the log keeps the number itself.
        QTest::newRow("console closed early") << QByteArray("130") << false << InstallOutcome::FAILED;
        QTest::newRow("success, system folder") << QByteArray("0") << true << InstallOutcome::COMPLETED;
    }

    void winget_installer_runs_the_script() {
        QFETCH(QByteArray, exit_code);
        QFETCH(bool, from_system_folder);
        QFETCH(InstallOutcome, outcome);

        QString expected_program;
        // Each row puts the fake in one of the two places and leaves the other without it, so
        // argv[0] shows which lookup found the program.
        if (from_system_folder) {
            const QString root = scratch_->filePath(QStringLiteral("Windows"));
            QVERIFY(install_fake_powershell(QDir(root).filePath(kPowerShellFolder), QStringLiteral("powershell.exe")));
            env_.set("SystemRoot", root.toLocal8Bit());
            expected_program = program_path(root, kPowerShell);
        } else {
            QVERIFY(install_fake_powershell(bin_, QStringLiteral("powershell.exe")));
            expected_program = QDir::toNativeSeparators(bin_ + QStringLiteral("/powershell.exe"));  // found on PATH
        }
        env_.set("KEELGATE_FAKE_PS_EXIT", exit_code);

        // The watch starts before the run, so that the launch line is among those it sees.
        const LogWatch log = watch();
        QCOMPARE(run_winget_installer(), outcome);

        // One argument per line; SkipEmptyParts drops the empty piece that a final line end
        // leaves. The size is checked next because the lines after it index up to argv[5].
        const QStringList argv = QString::fromUtf8(read_file(record_ + QStringLiteral("/argv.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(argv.size(), 6);
        QCOMPARE(argv[0], expected_program);
        QCOMPARE(argv.mid(1, 4), (QStringList{"-NoProfile", "-ExecutionPolicy", "Bypass", "-File"}));
        const QFileInfo script(argv[5]);
        QCOMPARE(script.fileName(), QStringLiteral("install_winget.ps1"));
        QVERIFY2(script.dir().dirName().startsWith(QStringLiteral("tarvello_winget_")), qPrintable(argv[5]));
        // The script lies two levels below the temporary folder, as
        // temp_/tarvello_winget_.../install_winget.ps1, so the parent of its folder is what must
        // equal temp_.
        QCOMPARE(QFileInfo(script.dir().absolutePath()).dir().absolutePath(), QDir(temp_).absolutePath());

        // While PowerShell ran, the folder held the script alone; afterwards it is gone.
        QCOMPARE(QString::fromUtf8(read_file(record_ + QStringLiteral("/work_folder.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{".", "..", "install_winget.ps1"}));
        // The first check takes the folder's name from the recorded argument; the second finds any
        // other work folder left beside it.
        QVERIFY(!script.dir().exists());
        QVERIFY(work_folders_in(temp_).isEmpty());

        // UTF-8 with a byte-order mark, CR LF at every line end, otherwise the script itself.
        const QByteArray written = read_file(record_ + QStringLiteral("/script_copy.ps1"));
        QVERIFY(written.startsWith("\xEF\xBB\xBF"));
        QVERIFY(written.endsWith("\r\n"));
        // The mark takes three bytes; the rest must equal the script byte for byte.
        const QByteArray body = written.mid(3);
        // Equal counts mean that no LF stands without a CR before it, and the next line checks the
        // reverse. Two lines ending in CR LF give 2 and 2; if one of them ended in LF alone, it
        // would be 2 against 1.
        QCOMPARE(body.count('\n'), body.count("\r\n"));
        QCOMPARE(body.count('\r'), body.count("\r\n"));
        QByteArray expected = QByteArray(WINGET_INSTALL_SCRIPT);
        expected.replace("\n", "\r\n");
        QCOMPARE(body, expected);

        const QStringList lines = log.lines();
        // One line at the start and one at the end. The process number differs between runs, so a
        // pattern checks that it is a number above zero.
        QCOMPARE(lines.size(), 2);
        QVERIFY2(QRegularExpression(QStringLiteral("^INFO Installazione di WinGet avviata \\(PID [1-9][0-9]*\\)$"))
                     .match(lines[0]).hasMatch(), qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("INFO Installazione di WinGet terminata con codice %1").arg(QString::fromLatin1(exit_code)));
    }

    void winget_installer_without_powershell() {
        // Nothing named powershell.exe on PATH, nothing under SystemRoot.
#ifdef Q_OS_WIN
        // Windows has one in its own folder: SystemRoot names another (its PowerShell folder
        // there, empty).
        const QString root = scratch_->filePath(QStringLiteral("Windows"));
        // The folder has to exist for the expected error: 2 is a missing file, while a missing
        // folder would give 3.
        QVERIFY(QDir().mkpath(QDir(root).filePath(kPowerShellFolder)));
        env_.set("SystemRoot", root.toLocal8Bit());
        const QString error = testing::windows_error_text(2);
#else
        // SystemRoot is unset here, so the path tried is the default below C:\Windows. The
        // backslash comes from that default, the slashes from joining the rest to it.
        const QString error = QStringLiteral("[Errno 2] No such file or directory: 'C:\\Windows/System32/WindowsPowerShell/v1.0/powershell.exe'");
#endif
        const LogWatch log = watch();
        QCOMPARE(run_winget_installer(), InstallOutcome::NOT_STARTED);
        // The whole list is compared: one warning, and no launch line, since a start that failed
        // has no process number to report.
        QCOMPARE(log.lines(), QStringList{QStringLiteral("WARNING Impossibile avviare l'installazione di WinGet: ") + error});
        QVERIFY(work_folders_in(temp_).isEmpty());
    }

    void winget_installer_program_not_executable() {
        const QString root = scratch_->filePath(QStringLiteral("Windows"));
        const QString system_folder = QDir(root).filePath(kPowerShellFolder);
#ifdef Q_OS_WIN
        // A file that is no program image.
        QVERIFY(QDir().mkpath(system_folder));
        QVERIFY(testing::write_file(system_folder + QStringLiteral("/powershell.exe"), "no program\r\n"));
        const QString error = QStringLiteral("[WinError 193]");
#else
        QVERIFY(install_fake_powershell(system_folder, QStringLiteral("powershell.exe")));
        // The file is still there and is still the one chosen, so the failure comes from starting
        // it and not from looking it up.
        QVERIFY(QFile::setPermissions(system_folder + QStringLiteral("/powershell.exe"),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QString error = QStringLiteral("[Errno 13]");
#endif
        env_.set("SystemRoot", root.toLocal8Bit());
        const LogWatch log = watch();
        QCOMPARE(run_winget_installer(), InstallOutcome::NOT_STARTED);
        const QStringList lines = log.lines();
        QCOMPARE(lines.size(), 1);
        // Only the beginning is fixed; the rest of the error text is left open.
        QVERIFY2(lines[0].startsWith(QStringLiteral("WARNING Impossibile avviare l'installazione di WinGet: ") + error),
                 qPrintable(lines[0]));
        QVERIFY(work_folders_in(temp_).isEmpty());
    }

    void winget_installer_without_temporary_folder_data() {
        QTest::addColumn<bool>("file_in_the_way");
        QTest::newRow("TMPDIR is a file") << true;
        QTest::newRow("TMPDIR does not exist") << false;  // Qt's temporary path is then empty
    }
    void winget_installer_without_temporary_folder() {
        // The work folder cannot be made: that error is the caller's, and nothing is
        // written or run, in the current folder least of all.
        QFETCH(bool, file_in_the_way);
        const QString not_a_folder = scratch_->filePath(QStringLiteral("not_a_folder"));
        if (file_in_the_way) {
            // Opening for writing creates the empty file, and leaving the block closes it. The
            // other row uses the same name with nothing there.
            QFile f(not_a_folder);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        set_temp(not_a_folder);
        const QString here = scratch_->filePath(QStringLiteral("here"));
        QVERIFY(QDir().mkpath(here));
        const QString saved_cwd = QDir::currentPath();
        QVERIFY(QDir::setCurrent(here));
        // A working PowerShell is in reach, so the missing argv.txt below shows that the installer
        // gave up before starting it, not that it found none.
        QVERIFY(install_fake_powershell(bin_, QStringLiteral("powershell.exe")));
        const LogWatch log = watch();
        QVERIFY_THROWS_EXCEPTION(OsError, run_winget_installer());
        QDir::setCurrent(saved_cwd);
        // The exception alone carries this error. A failed start is handled differently: it
        // becomes a logged warning and NOT_STARTED.
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!QFileInfo::exists(record_ + QStringLiteral("/argv.txt")));
        QCOMPARE(QDir(here).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // ---- the Chocolatey installer -------------------------------------------------

    void chocolatey_installer_data() {
        QTest::addColumn<QByteArray>("elevated");
        QTest::addColumn<InstallOutcome>("outcome");
        QTest::addColumn<QString>("line");
        // Tells whether the elevation call is made at all. It is true for "declined" and "no
        // process handle" as well: the call was made but left nothing to wait for.
        QTest::addColumn<bool>("launched");
        QTest::newRow("declined") << QByteArray("declined") << InstallOutcome::NOT_STARTED
                                  << "WARNING Avvio elevato non riuscito o annullato (errore 1223)" << true;
        QTest::newRow("ran, exit 0") << QByteArray("0") << InstallOutcome::COMPLETED
                                     << "INFO Installazione di Chocolatey terminata con codice 0" << true;
        QTest::newRow("ran, exit 1") << QByteArray("1") << InstallOutcome::FAILED
                                     << "INFO Installazione di Chocolatey terminata con codice 1" << true;
        // The value is above 2147483647: held in a signed 32-bit number it would be logged as
        // -1073741510.
        QTest::newRow("ran, large exit code") << QByteArray("3221225786") << InstallOutcome::FAILED
                                              << "INFO Installazione di Chocolatey terminata con codice 3221225786" << true;
        // An exit code that cannot be read is logged as 1 and so ends as FAILED.
        QTest::newRow("exit code unreadable") << QByteArray("noexitcode") << InstallOutcome::FAILED
                                              << "INFO Installazione di Chocolatey terminata con codice 1" << true;
        QTest::newRow("no process handle") << QByteArray("nohandle") << InstallOutcome::NOT_STARTED
                                           << "WARNING Avvio elevato senza handle di processo: impossibile attenderne la fine" << true;
        QTest::newRow("shell unavailable") << QByteArray("error") << InstallOutcome::NOT_STARTED
                                           << "WARNING Impossibile avviare il processo elevato: shell32.ShellExecuteExW is not available"
                                           << false;
    }

    void chocolatey_installer() {
#ifdef Q_OS_WIN
        QSKIP("the stand-in's elevation (KEELGATE_FAKE_ELEVATED_RESULT): Windows asks the user "
              "(chocolatey_installer_uses_powershell_from_the_system_folder runs the system's road)");
#endif
        QFETCH(QByteArray, elevated);
        QFETCH(InstallOutcome, outcome);
        QFETCH(QString, line);
        QFETCH(bool, launched);
        env_.set("KEELGATE_FAKE_ELEVATED_RESULT", elevated);

        const LogWatch log = watch();
        QCOMPARE(run_chocolatey_installer(), outcome);
        QCOMPARE(log.lines(), QStringList{line});

        // No PowerShell anywhere here: the system folder's path all the same, never the bare name.
        const QString expected_call = QStringLiteral("runas\tC:\\Windows/System32/WindowsPowerShell/v1.0/powershell.exe\t"
                                                     "-NoProfile -ExecutionPolicy Bypass -Command \"") +
                                      choco_text() + QStringLiteral("\"\n");
        // When no call is made there is no log file, and read_file answers with this text in place
        // of content.
        QCOMPARE(QString::fromUtf8(read_file(shell_log_)), launched ? expected_call : QStringLiteral("<unreadable>"));
    }

    void chocolatey_installer_uses_powershell_from_the_system_folder() {
        const QString root = scratch_->filePath(QStringLiteral("Windows"));
        QVERIFY(install_fake_powershell(QDir(root).filePath(kPowerShellFolder), QStringLiteral("powershell.exe")));
        env_.set("SystemRoot", root.toLocal8Bit());
#ifdef Q_OS_WIN
        // The system's elevation (which does not ask here: the tests run as an administrator)
        // starts the fake; its 32-bit exit code comes back.
        env_.set("KEELGATE_FAKE_PS_EXIT", "3221225786");
        const LogWatch log = watch();
        QCOMPARE(run_chocolatey_installer(), InstallOutcome::FAILED);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("INFO Installazione di Chocolatey terminata con codice 3221225786")});
        // The command contains spaces but arrives as one argument, and the quotes put around it
        // for the command line are gone.
        QCOMPARE(QString::fromUtf8(read_file(record_ + QStringLiteral("/argv.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{program_path(root, kPowerShell), "-NoProfile", "-ExecutionPolicy", "Bypass", "-Command", choco_text()}));
#else
        env_.set("KEELGATE_FAKE_ELEVATED_RESULT", "0");
        QCOMPARE(run_chocolatey_installer(), InstallOutcome::COMPLETED);
        // The beginning of the line is enough here, as chocolatey_installer compares the whole of
        // it.
        QVERIFY(read_file(shell_log_).startsWith(("runas\t" + program_path(root, kPowerShell) + "\t-NoProfile ").toUtf8()));
        QVERIFY(!QFileInfo::exists(record_ + QStringLiteral("/argv.txt")));  // elevated, not started directly
#endif
    }

    void chocolatey_command_with_a_double_quote_is_refused() {
        // Set to a success, so that a command that got past the check would end as COMPLETED and
        // leave a shell log.
        env_.set("KEELGATE_FAKE_ELEVATED_RESULT", "0");
        const LogWatch log = watch();
        QCOMPARE(package_manager_installer::run_chocolatey_installer_with(QStringLiteral("Write-Host \"hi\"")),
                 InstallOutcome::NOT_STARTED);
        QCOMPARE(log.lines(), QStringList{QStringLiteral("ERROR Comando di installazione di Chocolatey non valido (contiene doppi apici)")});
        QVERIFY(!QFileInfo::exists(shell_log_));  // no elevation prompt
    }
};

// A core application is enough, so the tests need no display. The moc output is included below
// because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestPackageManagerInstaller)
#include "tst_package_manager_installer.moc"
